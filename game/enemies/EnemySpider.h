#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class EnemyControllerBase;
namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

/// A spider on its thread: once its base has started, and while it has two lives or
/// more, it climbs to 0.75 of the view's half height in `time` s and comes down again
/// to where it started, pausing `delay` s at the bottom (not before the first climb).
/// At one life (a stomp, its web destroyed) or none, its web goes and it drops; a
/// spider placed with one life drops at once.
class EnemySpider : public engine::Component {
 public:
  EnemySpider();

  float delay = 3;
  engine::Handle<engine::GameObject> spiderWeb;

  void Start() override;
  void Update() override;

  void moveUp();
  void moveDown();

  float MoveTime() const { return time; }
  bool WebDisabled() const { return disabledWeb; }

 private:
  float time = 2;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  float initY = 0;
  float moveTo = 0;
  float delayInit = 0;
  bool disabledWeb = false;
  engine::Rigidbody2D* rigid_ = nullptr;
};

/// The spider's thread, from the spider up out of the view. Destroyed while its spider
/// lives (not when the spider itself goes, nor when the level is unloaded), it costs the
/// spider a life, and the spider drops.
class EnemySpiderWeb : public engine::Component {
 public:
  engine::Handle<engine::GameObject> mainSpider;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::GameObject> camera_;
  float halfHeight_ = 0;
  float spiderTop_ = 0;  ///< above the spider's position, where the thread is tied
};
