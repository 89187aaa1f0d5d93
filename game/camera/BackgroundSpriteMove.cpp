#include "game/camera/BackgroundSpriteMove.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/GameBackground.h"
#include "game/state/Tags.h"

float BackgroundSpriteMove::WidthOf(engine::GameObject& go) {
  auto* r = go.GetComponent<engine::SpriteRenderer>();
  return r ? r->sprite().bounds().w * go.transform().localScale().x : 0.0f;
}

void BackgroundSpriteMove::Awake() {
  sizeX_ = WidthOf(gameObject());
  if (auto* s = secondBack.get()) sizeXSecond_ = WidthOf(*s);
}

void BackgroundSpriteMove::Start() {
  render_ = gameObject().GetComponent<engine::SpriteRenderer>();
  if (auto* bo = BackgroundObject.get()) gameBack_ = bo->GetComponent<GameBackground>();
  if (render_ && gameBack_) render_->SetSprite(isForeground ? gameBack_->back1 : gameBack_->back2);
  cam_ = scenes().FindWithTag(Tags::MainCamera);
}

void BackgroundSpriteMove::Update() {
  if (time().timeScale == 0 || !render_ || !gameBack_) return;
  const std::string& want = isForeground ? gameBack_->back1 : gameBack_->back2;
  if (render_->sprite().name() != want) render_->SetSprite(want);
}

void BackgroundSpriteMove::LateUpdate() {
  if (time().timeScale == 0) return;
  engine::GameObject* cam = cam_.get();
  if (!cam) return;
  float camX = cam->transform().position().x;
  engine::Vec3 p = transform().position();
  float a = camX - p.x;
  if (std::abs(a) > sizeX_) {
    // Jump ahead of (or behind) the other tile, overlapping it by 1/16 unit to hide the
    // seam. Placing it from the other tile rather than from the camera keeps the overlap
    // when the camera has moved more than that 1/16 in the last frame.
    float step = (sizeX_ + sizeXSecond_) / 2 - 0.0625f;
    engine::GameObject* other = secondBack.get();
    float base = other ? other->transform().position().x : camX;
    p.x = a > 0 ? base + step : base - step;
    transform().SetPosition(p);
  }
}
