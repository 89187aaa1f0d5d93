/*
 * Picks the loading picture for the current level and puts it and the caption on the panel. Start
 * does all the work once, and BackgroundFor can also be asked about other levels.
 */
#include "game/ui/LoadingCanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"

const std::string& LoadingCanvas::BackgroundFor(int level) const {
  static const std::string none;
  // Leaves before the clamp, whose upper bound would otherwise be -1, below its lower one. The
  // static string gives the returned reference something lasting to refer to.
  if (backgrounds.empty()) return none;
  // Level 45 gives 44 / 20 = 2, which becomes 1 when there are only two pictures.
  int world = std::clamp((level - 1) / 20, 0, static_cast<int>(backgrounds.size()) - 1);
  return backgrounds[static_cast<std::size_t>(world)];
}

void LoadingCanvas::Start() {
  const std::string& picture = BackgroundFor(GameManager::Instance().CurrentLevel);
  if (engine::GameObject* b = background.get(); b && !picture.empty())
    if (auto* image = b->GetComponent<engine::Image>()) image->sprite = engine::SpriteLibrary::Of(scenes()).Get(picture);
  if (engine::GameObject* t = text.get())
    if (auto* label = t->GetComponentInChildren<engine::Text>(true)) label->SetText(StaticStrings::loadingText);
  GameManager::Instance().menusBackSprite = picture;
}
