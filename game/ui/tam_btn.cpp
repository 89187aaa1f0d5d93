/*
 * Clicks and key presses share one path: a handler picks a weapon's counter, its button image and
 * a member function of the player, and hands all three to Click, which decides, recolours and
 * fires. Update adds the keys to that path under its own conditions. Start looks the images up by
 * tag; a missing one costs only the recolouring, not the shot.
 */
#include "game/ui/tam_btn.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"

namespace {

engine::Image* ImageTagged(engine::SceneManager& scenes, const char* tag) {
  engine::GameObject* go = scenes.FindWithTag(tag);
  return go ? go->GetComponent<engine::Image>() : nullptr;
}

/// Fires with `fire` when `counter` allows it, and shows the button accordingly.
void Click(int counter, const engine::Handle<engine::Image>& image, void (PlayerController::*fire)()) {
  // Readiness is read before the shot, so a press at counter 1 leaves the button opaque; a press
  // at 0 dims it. The colour is refreshed on a press, not each frame.
  bool ready = counter > 0 || StaticStrings::UnlimitedWeapons;
  if (engine::Image* i = image.get()) i->color = {1, 1, 1, ready ? 1.0f : 0.5f};
  if (!ready) return;
  if (PlayerController* pc = GameManager::Instance().playerController.get()) (pc->*fire)();
}

}  // namespace

tam_btn::tam_btn() {
  Method("C_btn_Clicked", &tam_btn::C_btn_Clicked);
  Method("F_btn_Clicked", &tam_btn::F_btn_Clicked);
  Method("L_btn_Clicke", &tam_btn::L_btn_Clicke);
}

void tam_btn::Start() {
  bomb_Button_IMG = ImageTagged(scenes(), Tags::bomb_Button);
  Fire_Button_IMG = ImageTagged(scenes(), Tags::Fire_Button);
  Leaser_Button_IMG = ImageTagged(scenes(), Tags::Leaser_Button);
}

void tam_btn::Update() {
  const engine::Input* in = context().input;
  // This check and the one for a dead player hold back the keys alone; a click enters its handler
  // directly.
  if (!in || context().time.timeScale == 0) return;
  // As the player's other keys: not while he is dead.
  const PlayerController* pc = GameManager::Instance().playerController.get();
  if (!pc || pc->GetDead()) return;
  if (in->GetKeyDown(engine::Key::Laser)) L_btn_Clicke();
  if (in->GetKeyDown(engine::Key::Flame)) F_btn_Clicked();
  if (in->GetKeyDown(engine::Key::Bomb)) C_btn_Clicked();
}

void tam_btn::C_btn_Clicked() { Click(GameManager::Instance().BombVal, bomb_Button_IMG, &PlayerController::Shot_Boom); }
void tam_btn::F_btn_Clicked() { Click(GameManager::Instance().FlameVal, Fire_Button_IMG, &PlayerController::Shot_Fire_flame); }
void tam_btn::L_btn_Clicke() { Click(GameManager::Instance().LeaserVal, Leaser_Button_IMG, &PlayerController::Shot_Leaser); }
