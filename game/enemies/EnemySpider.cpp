/*
 * Moves a spider between two heights by tweens that call each other, and keeps its thread
 * stretched to above the view. The two components affect each other through the spider's lives:
 * destroying the web takes a life, and the spider's Update sees the low count, hides the web and
 * lets the body fall.
 */
#include "game/enemies/EnemySpider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"
#include "game/state/Tags.h"

namespace {
/// The thread's picture is one unit long.
constexpr float kWebPictureLength = 1;
}  // namespace

EnemySpider::EnemySpider() {
  Method("moveUp", &EnemySpider::moveUp);
  Method("moveDown", &EnemySpider::moveDown);
}

void EnemySpider::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  rigid_ = gameObject().GetComponent<engine::Rigidbody2D>();
  initY = transform().position().y;
  // A world height, not a distance from the start: a half height of 5 gives y 3.75 wherever the
  // spider was placed.
  moveTo = 0.75f * variant::OrthographicSize(variant::MainCamera(*this));
  // Drawn once, between 2 and 3 seconds, and used for both the climb and the descent.
  time = random().Range(1.0f, 2.0f) + 1;
}

void EnemySpider::Update() {
  if (variant::TimeStopped(*this) || !baseScript) return;
  if (!started && baseScript->Started() && baseScript->lifes >= 2) {
    started = true;
    moveUp();
  }
  if (!disabledWeb && (baseScript->lifes == 1 || baseScript->lifes == 0)) {
    disabledWeb = true;
    // Hidden, not destroyed, so the web's OnDestroy does not take another life here.
    if (engine::GameObject* web = spiderWeb.get()) web->SetActive(false);
    // The tweens must end before physics takes over, or they would keep setting the height of the
    // falling body.
    scenes().tweens().Stop(gameObject());
    if (rigid_) rigid_->SetBodyType(engine::BodyType2D::Dynamic);
  }
}

void EnemySpider::moveUp() {
  variant::MoveY(*this, moveTo, time, delayInit, engine::TweenCallback::To(*this, &EnemySpider::moveDown));
  // Set after the first climb has used its zero, so later climbs wait.
  delayInit = delay;
}

void EnemySpider::moveDown() { variant::MoveY(*this, initY, time, 0, engine::TweenCallback::To(*this, &EnemySpider::moveUp)); }

void EnemySpiderWeb::Start() {
  camera_ = variant::MainCamera(*this);
  halfHeight_ = variant::OrthographicSize(camera_);
  if (engine::GameObject* s = mainSpider.get())
    if (auto* box = s->GetComponent<engine::BoxCollider2D>()) spiderTop_ = box->offset().y + box->size().y / 2;
}

void EnemySpiderWeb::LateUpdate() {
  // From the top of the spider up past the top of the view.
  const engine::GameObject* spider = mainSpider.get();
  if (!spider) return;
  float bottom = spider->transform().position().y + spiderTop_;
  float top = (camera_ ? camera_->transform().position().y : 0) + halfHeight_ + 1;
  // With bottom 2 and top 6 the length is 4 and the middle lies 2 above the tie point; a spider
  // above the top gets length 0.
  float length = top > bottom ? top - bottom : 0;
  engine::Transform& t = transform();
  t.SetLocalPosition({0, spiderTop_ + length / 2, 0});
  t.SetLocalScale({1, length / kWebPictureLength, 1});
}

void EnemySpiderWeb::OnDestroy() {
  // The level going away takes the spider and its web together: nothing to do then.
  if (gameObject().scene().unloading()) return;
  engine::GameObject* spider = mainSpider.get();
  if (!spider || spider->isDestroyPending() || !spider->activeInHierarchy()) return;
  EnemyControllerBase* base = spider->GetComponent<EnemyControllerBase>();
  if (base && !base->isDead()) base->DecreaseLife();
}
