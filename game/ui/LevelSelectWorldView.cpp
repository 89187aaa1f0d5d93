/*
 * Builds one page of level buttons and slides the strip of pages that is its parent. Init gives a
 * page its index, picture, place and buttons; after that the pages meet only through the strip's
 * offset, from which PageInView works out the page on show. An arrow press goes to Slide, which
 * takes the shared GameManager::canSlideWorlds flag and starts a tween. The tween feeds
 * ApplySlide, and its end calls enableCanSlideWorlds, which frees the flag and moves the arrows to
 * the new page.
 */
#include "game/ui/LevelSelectWorldView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/ui/LevelButton.h"

using engine::GameObject;

LevelSelectWorldView::LevelSelectWorldView() {
  Method("NextWorld", &LevelSelectWorldView::NextWorld);
  Method("PrevWorld", &LevelSelectWorldView::PrevWorld);
  Method("ApplySlide", &LevelSelectWorldView::ApplySlide);
  Method("enableCanSlideWorlds", &LevelSelectWorldView::enableCanSlideWorlds);
}

int LevelSelectWorldView::PageCount() {
  // Rounds up in whole numbers: 40 levels give 59 / 20 = 2 pages, 41 give 60 / 20 = 3.
  int n = StaticStrings::LevelsCount;
  return n > 0 ? (n + 19) / 20 : 0;
}

float LevelSelectWorldView::StripOffset(GameObject& strip) {
  return engine::RectTransform::Of(strip).anchoredPosition().x;
}

void LevelSelectWorldView::SetStripOffset(GameObject& strip, float offset) {
  auto& rt = engine::RectTransform::Of(strip);
  rt.SetAnchoredPosition({offset, rt.anchoredPosition().y});
}

int LevelSelectWorldView::PageInView(GameObject& strip) {
  float width = kPageWidth * strip.transform().localScale().x;
  // A strip scaled to zero has no page width to divide by, so it counts as showing page 0.
  if (width == 0) return 0;
  // The strip moves left as pages advance, hence the minus sign: at scale 1 an offset of -1600 is
  // page 2. Rounding picks the nearest page when the strip rests slightly off.
  return static_cast<int>(std::lround(-StripOffset(strip) / width));
}

void LevelSelectWorldView::ShowArrowsOfPageInView(GameObject& strip) {
  int inView = PageInView(strip);
  int last = PageCount() - 1;
  for (engine::Transform* child : strip.transform().children()) {
    auto* view = child->gameObject().GetComponent<LevelSelectWorldView>();
    if (!view) continue;
    if (GameObject* prev = view->prevButton.get()) prev->SetActive(view->index_ == inView && view->index_ > 0);
    if (GameObject* next = view->nextButton.get()) next->SetActive(view->index_ == inView && view->index_ < last);
  }
}

void LevelSelectWorldView::Init(int index) {
  index_ = index;
  // Worlds past the last picture reuse it, and an empty list leaves the image as it is.
  if (!backgroundSprites.empty())
    if (GameObject* back = BackgroundObject.get())
      if (auto* image = back->GetComponent<engine::Image>())
        image->sprite = backgroundSprites[static_cast<std::size_t>(
            std::min(index, static_cast<int>(backgroundSprites.size()) - 1))];
  engine::RectTransform::Of(gameObject()).SetAnchoredPosition({kPageWidth * static_cast<float>(index), 0});
  InitButtons(index);
  if (index == 0)
    if (GameObject* prev = prevButton.get()) prev->SetActive(false);
  if (index == PageCount() - 1)
    if (GameObject* next = nextButton.get()) next->SetActive(false);
}

void LevelSelectWorldView::InitButtons(int index) {
  if (!buttonPrefab) return;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      int n = 20 * index + 5 * r + c + 1;
      // Numbers rise with each step of the loops, so the first one past the last level ends the
      // whole page, which may stay partly filled.
      if (n > StaticStrings::LevelsCount) return;
      GameObject& button = buttonPrefab(gameObject());
      // Page 1, row 2, column 3 is level 20 + 10 + 3 + 1 = 34, placed at x = 255 - 170 = 85 and y
      // = 127.5 - 170 = -42.5.
      if (auto* b = button.GetComponent<LevelButton>())
        b->InitButton(n, {85.0f * static_cast<float>(c) - 170.0f, 127.5f - 85.0f * static_cast<float>(r)});
    }
}

void LevelSelectWorldView::NextWorld() { Slide(-1); }
void LevelSelectWorldView::PrevWorld() { Slide(1); }

void LevelSelectWorldView::Slide(float pages) {
  GameManager& gm = GameManager::Instance();
  engine::Transform* parent = transform().parent();
  // Both checks come before the flag is taken: without a strip no tween would start, and nothing
  // here would free it again.
  if (!gm.canSlideWorlds || !parent) return;
  gm.canSlideWorlds = false;
  GameObject& strip = parent->gameObject();
  float from = StripOffset(strip);
  // At scale 1, NextWorld from offset -800 gives -800 - 800 = -1600. There is no check against the
  // ends, so the hidden arrows are what keep the strip in range.
  float to = from + pages * kPageWidth * strip.transform().localScale().x;
  engine::TweenParams p;
  p.time = kSlideSeconds;
  p.ease = engine::Ease::EaseInOutExpo;
  p.onUpdate = engine::TweenCallback::To(*this, &LevelSelectWorldView::ApplySlide);
  p.onComplete = engine::TweenCallback::To(*this, &LevelSelectWorldView::enableCanSlideWorlds);
  scenes().tweens().ValueTo(gameObject(), from, to, std::move(p));
}

void LevelSelectWorldView::ApplySlide(float position) {
  if (engine::Transform* parent = transform().parent()) SetStripOffset(parent->gameObject(), position);
}

void LevelSelectWorldView::enableCanSlideWorlds() {
  GameManager::Instance().canSlideWorlds = true;
  if (engine::Transform* parent = transform().parent()) ShowArrowsOfPageInView(parent->gameObject());
}
