#pragma once
// The bosses: what every boss adds to the enemy base (the fight when it comes into view,
// the end of the level when it dies), the leaping boss and the swooping boss.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class AudioSource;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct AudioClip;
}  // namespace engine
class EnemyControllerBase;

/// On every boss beside its EnemyControllerBase. When the boss comes into view the fight
/// begins: the level timer stops and the boss music plays. When its lives are gone the
/// music stops, the level-clear sound plays and, `showFinishSceneWithDelay` later, the
/// level ends through the player's LevelFinished: an ordinary boss first unlocks the
/// first level of the next world, the final boss finishes the game. A beaten boss removed
/// before its finish came (fallen out of the level) finishes the level as it goes. A boss
/// beaten while the player is dead (or dies before the level ends) finishes and unlocks
/// nothing, and one beaten after the player died plays none of the win either.
class EnemyBossBase : public engine::Component {
 public:
  EnemyBossBase();

  float dieAnimationSpeed = 0.15f;
  float showFinishSceneWithDelay = 3;
  bool isFinalBoss = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void BossKilled();
  void showLevelClear();

  bool fightStarted() const { return TimerStop; }
  bool dying() const { return started; }
  bool levelCleared() const { return levelClearShowed; }

 private:
  EnemyControllerBase* baseScript = nullptr;
  engine::AudioSource* audioSource = nullptr;
  bool started = false;
  bool levelClearShowed = false;
  bool TimerStop = false;

  /// The death step: the win's music and sound, and the finish scheduled.
  void Beaten();
};

/// A boss that crouches and leaps every 4.5 s (the first 1.5 s after it starts), lands
/// with a thud reported by its EnemyBossTrigger, and runs on until the next crouch.
class EnemyBoss2 : public engine::Component {
 public:
  EnemyBoss2();

  float xVel = 10;
  float yVel = 10;
  std::vector<engine::Sprite> jumpSprites;
  const engine::AudioClip* jumpClip = nullptr;
  const engine::AudioClip* fightClip = nullptr;
  const engine::AudioClip* groundClip = nullptr;

  void Start() override;
  void Update() override;
  void Jump();
  void AddVelocity();
  /// A trigger contact of the boss's feet trigger began.
  void TriggerEnter2D(engine::Collider2D& other);

  bool leaping() const { return started; }

 private:
  engine::Rigidbody2D* rigid = nullptr;
  engine::SpriteRenderer* render = nullptr;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;
};

/// On a child of a leaping boss: passes the beginning of its trigger contacts to the
/// boss's EnemyBoss2.
class EnemyBossTrigger : public engine::Component {
 public:
  engine::Handle<engine::GameObject> mainEnemy;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// A boss that swoops along a dip 21.875 wide and 10.9375 deep, to the left and back,
/// every 6 s (a 4 s pause, then a 2 s swoop).
class EnemyBoss6 : public engine::Component {
 public:
  EnemyBoss6();

  const engine::AudioClip* clip = nullptr;

  void Start() override;
  void Update() override;
  void moveLeft();
  void moveRight();
  void PlaySound();

  const std::vector<engine::Vec3>& swoopPath() const { return path1; }

 private:
  std::vector<engine::Vec3> path1, path2;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
};
