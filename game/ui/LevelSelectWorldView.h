#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

/// One world page of the level selection: a 5 x 4 grid of level buttons over the world's
/// picture, with arrows to the previous and next pages. The pages sit side by side in a
/// strip (their parent) that slides one page at a time; one slide runs at a time.
class LevelSelectWorldView : public engine::Component {
 public:
  /// Builds one level button under `page`; it carries a LevelButton.
  using ButtonTemplate = std::function<engine::GameObject&(engine::GameObject& page)>;
  /// Page width in the strip's units.
  static constexpr float kPageWidth = 800;
  static constexpr float kSlideSeconds = 0.4f;

  ButtonTemplate buttonPrefab;
  std::vector<engine::Sprite> backgroundSprites;
  engine::Handle<engine::GameObject> BackgroundObject, prevButton, nextButton;

  LevelSelectWorldView();
  void Init(int index);
  void InitButtons(int index);
  void NextWorld();
  void PrevWorld();
  void ApplySlide(float position);
  void enableCanSlideWorlds();

  int index() const { return index_; }
  /// ceil(LevelsCount / 20): the number of pages.
  static int PageCount();
  /// The strip's horizontal offset (its left and right offsets, kept equal).
  static float StripOffset(engine::GameObject& strip);
  static void SetStripOffset(engine::GameObject& strip, float offset);
  /// The page the strip shows now.
  static int PageInView(engine::GameObject& strip);
  /// Only the page on view shows its arrows (and none past the ends), so a press on
  /// "NextWorld" or "PrevWorld" is always the visible arrow's.
  static void ShowArrowsOfPageInView(engine::GameObject& strip);

 private:
  void Slide(float pages);
  int index_ = 0;
};
