#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/player/PlayerJump.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class RectTransform;
struct AudioClip;
}  // namespace engine

/// The player character: walking, running, jumping, swimming, frames and keyboard
/// controls (this file's PlayerController.cpp); ground contacts, life and protection
/// (PlayerContacts.cpp); the level countdown and the death (PlayerTimer.cpp); weapons,
/// the level finish and the bonus-area transitions in their own files.
///
/// The player object is built by the "Player" template: the root carries this, a
/// dynamic Rigidbody2D and the body BoxCollider2D; the "Sprite" child draws him; child
/// sensors forward feet and body contacts here.
class PlayerController : public engine::Component {
 public:
  /// The frames of one animation in one colour.
  struct ArraySprite2D {
    std::vector<engine::Sprite> array;
  };
  /// One animation: entry 0 the normal colour, entry 1 the shooting colour.
  using FrameSet = std::vector<ArraySprite2D>;

  PlayerController();

  // --- Set by the template ---------------------------------------------------------
  engine::Handle<engine::GameObject> Playermap;  ///< level progress marker; found by tag when missing
  FrameSet idleFrames, jumpFrames, squatFrames, shotFrames, dieFrames, walkFrames, swimFrames;
  float animationSpeedSlow = 0.15f;
  float animationSpeedFast = 0.05f;
  float moveVelocitySlow = PlayerJump::kWalkSpeed;
  float moveVelocityFast = PlayerJump::kRunSpeed;
  float moveVelocitySwimSlow = 5;
  float moveVelocitySwimFast = 8;
  float growAnimationDelay = 0.06f;
  std::string BulletPrefab, BoomPrefab, Fire_flame, Leaser;  ///< projectile templates
  std::string cameraColliderPrefab;  ///< the wall that follows the left bound
  std::string bubble;                ///< released by a swim stroke
  engine::Handle<engine::GameObject> spriteObject;  ///< the "Sprite" child
  const engine::AudioClip* DiamondClip = nullptr;
  bool canShotNow = true;
  bool exitedBonus = false;
  bool ActiveRandomColorsEffect = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // --- Movement --------------------------------------------------------------------
  void StartWalk(bool GoLeft);
  void CancelWalk();
  void RunFast();
  void CancelRunFast();
  void ChangeVelocity();
  void Jump();
  void IncreaseJump();
  void cancelCanIncreaseJump();
  /// The bounce after stomping an enemy: never prolonged.
  void JumpEnemy();
  void Squat();
  void Flip(bool GoLeft);
  bool isFlipped() const;

  // --- Frames ----------------------------------------------------------------------
  /// Shows frame `index` of `frames` in the current colour; every frame change goes here.
  void setRendererSprite(const FrameSet& frames, int index);
  void SetIdleFrame();
  void SetJumpFrame();
  void SetSquatFrame();
  void WalkAnimation();
  void CancelWalkAnimation();
  void ResumeWalkAnimation();
  void CancelMoveInvoke();
  /// A walk-frame cycle without the walk's guards (nothing in the game starts it).
  void DieAnimTam();
  engine::Routine SwimAnimation();

  // --- Ground contacts (from PlayerFeetController) ---------------------------------
  void TriggerEnter2DPlayerFeet(engine::Collider2D& other);
  void TriggerStay2DPlayerFeet(engine::Collider2D& other);
  void TriggerExit2DPlayerFeet(engine::Collider2D& other);
  void IncreaseFeetContact();
  void DecreaseFeetContact();

  // --- Body contacts, life and protection -----------------------------------------
  void TriggerEnter2D(engine::Collider2D& other);
  void TriggerExit2D(engine::Collider2D& other);
  /// One size up, to at most 3, through the grow animation.
  void IncreaseLife();
  /// Sets his size, the one way it grows: 1 small, 2 big, 3 big and shooting. `animated`:
  /// through the grow animation (a power-up, the store); otherwise at once (the size
  /// stored for the level's start). A size of 1 changes only the count.
  void IncreaseLifeTo(int life, bool animated = true);
  void DecreaseLife();
  void StartProtectedAnimation(int i);
  void StartProtectedByStar(int i);
  void DisableProtectedByStar();
  bool isOverOtherObject(engine::GameObject& other) const;
  void setCanShot(bool canShot);
  /// Grows (or shrinks) in five steps of `growAnimationDelay`, hanging still meanwhile.
  engine::Routine GrowAnimation(bool growUp, bool shotState);

  // --- Level countdown and death --------------------------------------------------
  void startTimer();
  void StopTimer();
  void CountDown();
  /// The death sequence; `addForce` throws the player up first (a hit or a time-out).
  engine::Routine Die(bool addForce);

  // --- Weapons, finish, bonus areas -----------------------------------------------
  void Shot();
  void Shot_Leaser();
  void Shot_Fire_flame();
  void Shot_Boom();
  void SetWeaponsVar();
  void UpdateBulletControllersVisibility();
  void resumeAfterShot();
  void DisableRandomColorsEffect();
  /// Stores the results and shows the level-complete panel: at the end of the flag
  /// sequence, or straight from a beaten boss.
  void LevelFinished(bool gameComplete);
  /// The flag bonus for d = player y - flag y + 7: 500 to 2500, higher for a higher grab.
  static int FlagBonus(float d);
  /// The player touched the finish flag (its trigger object).
  void FinishFlagContact(engine::GameObject& flag);
  /// The slide down the pole at the flag's x.
  void LevelFinish(float x);
  void MoveToCastle(float x);
  void FinishCastle();
  void UpdateScoreTextAlpha(float val);
  /// The level-complete panel's count-up, on real time.
  engine::Routine CountDownCoins(bool newHighScore, int highScore);
  engine::Routine WaitForRealSeconds(float seconds);

  // --- Read by other components ---------------------------------------------------
  float GetXVelocity() const;
  float GetYVelocity() const;
  bool isFalling() const { return GetYVelocity() < 0; }
  bool isWalkActivated() const { return walkActivated; }
  /// Half the height of the frame shown now, in world units.
  float rendererHeight() const;
  bool GetDead() const { return isDead; }
  /// His vertical velocity as the last physics step began. Contacts are reported after
  /// the step that began them, when a ceiling or the ground has already stopped him.
  float stepStartVelocityY() const { return stepStartVelocityY_; }
  int GetLifesCount() const { return lifes; }
  bool isLevelFinished() const { return levelFinished; }
  /// Stars this run earned: 0 until the results are stored.
  int finishStars() const { return finishStars_; }
  /// The best score stored before this finish; -1 until the results are stored.
  int finishHighScore() const { return finishHighScore_; }
  /// The level-complete count-up has ended (the panel's buttons work).
  bool countUpEnded() const { return countUpEnded_; }
  bool GetSwimming() const { return isSwimming; }
  /// Where he is: "main", or the bonus area's kind ("underground", "underwater", "clouds").
  const char* AreaName() const;
  bool InBonusArea() const { return inBonusArea_; }
  /// Arrivals in the bonus area since the player was created.
  int BonusVisits() const { return bonusVisits_; }
  /// In a pipe or on the balloon: moved by the transition, not by the controls.
  bool GetEnteringBonus() const { return isEnteringBonus; }
  /// A checkpoint was touched in this run (the level's record of it may be cleared since).
  bool GetCheckpointTouched() const { return checkpointTouched_; }
  int GetFeetContact() const { return feetContact; }
  bool GetProtected() const { return isProtected; }
  bool GetProtectedByStar() const { return isProtectedByStar; }
  bool GetGrowingUp() const { return growingUp; }
  bool GetCanShot() const { return canShot; }
  int GetPlayerColor() const { return playerColor; }
  /// Level time left, in ticks of 0.5 s.
  int GetTime() const { return time; }
  float GetMoveVelocity() const { return moveVelocity; }
  engine::GameObject* GetCameraCollider() const { return cameraCollider.get(); }
  /// True once the frame sets passed the check at creation.
  bool framesValid() const { return framesValid_; }

 private:
  void KeyboardStep();
  void SetScales(bool big);
  /// Shows the current frame again (after a colour change).
  void ShowCurrentFrame();
  bool CheckFrameSets();
  // --- Bonus areas (PlayerBonus.cpp) ---
  void StartPipeDescent();
  /// Touching a balloon that has come down: the ride up into the clouds area.
  void BaloonContact(engine::GameObject& baloon);
  void CloudsExitContact();
  /// Tween completions: arrival in the area; the exit pipe's descent has ended; the
  /// rise out of the level's pipe has ended; the balloon has reached the top.
  void MoveToBonus();
  void ExitBonus();
  void ExitBonusFinish();
  void MoveToClouds();
  /// The teleport back to the level, shared by the exit pipe and the clouds exit.
  void ExitBonusBase(float x, float y);
  /// A transition has put him where it goes: unprotected, drawn as usual, `feet` ground
  /// contacts, dynamic and still, his body collider on.
  void EndTransition(int feet);
  /// Sets the left bound and moves the wall behind the player onto it.
  void SetLeftBound(float x);
  /// Kinematic and still while a transition moves him; dynamic and still after.
  void HoldStill(bool still);
  /// The enemy rows of the contact table: stomps, kicks, side touches, the star.
  void EnemyContact(engine::GameObject& enemy);
  void CheckpointContact(engine::GameObject& checkpoint);
  /// The basic shot's guards: the shooting size, the fire control re-armed, and not
  /// entering a bonus area, growing or dead.
  bool CanShootNow() const;
  /// The shot frame for 0.16 s, unless swimming.
  void ShowShotFrame();
  engine::GameObject* InstantiateProjectile(const std::string& templ, engine::Vec3 at, engine::Vec3 scale);
  void LookUpWeaponsHud();

  engine::Handle<engine::GameObject> cameraCollider;
  engine::Handle<engine::GameObject> backgroundObject;
  engine::Handle<engine::GameObject> flagObject;
  float jumpDistance = PlayerJump::kJumpSpeed;
  float jumpDistanceSwim = 17;
  float animationSpeed = 0.15f;
  float moveVelocity = 11;
  int playerColor = 0;
  bool canShot = false;
  bool isDead = false;
  int lifes = 1;
  engine::Rigidbody2D* rigid = nullptr;
  engine::SpriteRenderer* render = nullptr;
  engine::BoxCollider2D* coll = nullptr;
  bool canIncreaseJump = false;
  engine::Vec3 smallScale{0.9f, 0.55f, 1};
  engine::Vec3 bigScale{0.9f, 0.9f, 1};
  engine::Vec3 smallSpriteScale{0.8f, 1, 1};
  engine::Vec3 bigSpriteScale{1, 1, 1};
  int currentFrame = 0;
  float jumpStart = 0;
  int feetContact = 0;
  bool walkActivated = false;
  bool growingUp = false;
  bool isProtected = false;
  bool isProtectedByStar = false;
  const FrameSet* currentFrameArray = nullptr;
  int currentFrameIndex = 0;
  bool collidesWithTrap = false;
  bool collidesWithBonusEnter = false;
  bool collidesWithBonusExit = false;
  float bonusEnterXPos = 0;
  bool isEnteringBonus = false;
  /// The pipe being descended leads into the area (decided when the descent starts).
  bool pipeEntersBonus_ = false;
  bool inBonusArea_ = false;
  int bonusVisits_ = 0;
  /// Where he left the level for the bonus area: the progress marker holds there while
  /// he is inside (the area lies past the level's end).
  engine::Vec2 areaEntry_{0, 0};
  /// The sprite's drawing order from the template, given back after a pipe.
  int templateSortingOrder_ = 0;
  bool levelFinished = false;
  bool isSwimming = false;
  bool swimAnimationinished = true;
  bool walkRight = false;
  engine::Handle<engine::GameObject> ScoreText;
  int time = 0;  // hides Component::time() here: the clock is context().time
  engine::Handle<engine::GameObject> Leaser_ValTxt, Bomb_ValTxt, Flamer_ValTxt;
  // The HUD's, looked up when objects change.
  engine::Handle<engine::GameObject> fireButton_, bombLabel_, leaserLabel_, flameLabel_;
  engine::Handle<engine::GameObject> leaserButton_, flameButton_, bombButton_;
  std::uint64_t weaponsLookedUpAt_ = ~0ull;

  engine::Handle<engine::RectTransform> playermapRect_;
  std::uint64_t playermapLookedUpAt_ = ~0ull;  // the scenes' lookup version of the last search
  engine::Handle<engine::GameObject> dieEffect_;
  bool framesValid_ = false;
  /// Vertical velocity when the current physics step began (read by the stomp test).
  float stepStartVelocityY_ = 0;
  bool checkpointTouched_ = false;
  int finishStars_ = 0;
  int finishHighScore_ = -1;
  bool countUpEnded_ = false;
};
