// The player's creation, per-frame and per-physics-step work and the movement
// repertoire: walking, running, jumping, squatting, swimming, facing and frames.
#include "game/player/PlayerController.h"

#include <cmath>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/CameraFollowPlayer.h"
#include "game/camera/GameBackground.h"
#include "game/player/PlayerJump.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"

using engine::BodyType2D;
using engine::Key;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Facing left is a half turn about the vertical axis.
constexpr Quat kFacingLeft{0, 1, 0, 0};
using PlayerJump::kFallAcceleration;
using PlayerJump::kMaxJumpRise;
using PlayerJump::kMinJumpSpeed;
using PlayerJump::kRisingDrag;
/// Below this the player has fallen out of the level.
constexpr float kFallDeathY = -14;
/// Where a swim stroke releases its bubble, from the player (x mirrored when facing left).
constexpr Vec2 kBubbleOffset{1.0f, 1.4f};

// Zero counts as positive, so the callers test v.x != 0 first; otherwise a standing player would
// be pushed to the right.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

// Pairs names with methods. The ones run here by Invoke, InvokeRepeating and the tween callbacks,
// such as WalkAnimation, IncreaseJump and MoveToBonus, are among them.
PlayerController::PlayerController() {
  Method("WalkAnimation", &PlayerController::WalkAnimation);
  Method("IncreaseJump", &PlayerController::IncreaseJump);
  Method("DieAnimTam", &PlayerController::DieAnimTam);
  Method("CountDown", &PlayerController::CountDown);
  Method("UpdateBulletControllersVisibility", &PlayerController::UpdateBulletControllersVisibility);
  Method("StartProtectedAnimation", &PlayerController::StartProtectedAnimation);
  Method("StartProtectedByStar", &PlayerController::StartProtectedByStar);
  Method("DisableProtectedByStar", &PlayerController::DisableProtectedByStar);
  Method("CancelWalkAnimation", &PlayerController::CancelWalkAnimation);
  Method("ResumeWalkAnimation", &PlayerController::ResumeWalkAnimation);
  Method("CancelMoveInvoke", &PlayerController::CancelMoveInvoke);
  Method("ChangeVelocity", &PlayerController::ChangeVelocity);
  Method("IncreaseFeetContact", &PlayerController::IncreaseFeetContact);
  Method("SetIdleFrame", &PlayerController::SetIdleFrame);
  Method("SetJumpFrame", &PlayerController::SetJumpFrame);
  Method("SetSquatFrame", &PlayerController::SetSquatFrame);
  Method("MoveToCastle", &PlayerController::MoveToCastle);
  Method("FinishCastle", &PlayerController::FinishCastle);
  Method("UpdateScoreTextAlpha", &PlayerController::UpdateScoreTextAlpha);
  Method("LevelFinished", &PlayerController::LevelFinished);
  Method("resumeAfterShot", &PlayerController::resumeAfterShot);
  Method("DisableRandomColorsEffect", &PlayerController::DisableRandomColorsEffect);
  Method("MoveToBonus", &PlayerController::MoveToBonus);
  Method("ExitBonus", &PlayerController::ExitBonus);
  Method("ExitBonusFinish", &PlayerController::ExitBonusFinish);
  Method("MoveToClouds", &PlayerController::MoveToClouds);
}

// --- Creation ------------------------------------------------------------------------

bool PlayerController::CheckFrameSets() {
  struct Named {
    const char* name;
    const FrameSet* set;
  };
  // A set is indexed first by playerColor (0 normal, 1 shooting) and then by frame, which is why
  // the checks below look at both levels.
  const Named sets[] = {{"idleFrames", &idleFrames},   {"jumpFrames", &jumpFrames}, {"squatFrames", &squatFrames},
                        {"shotFrames", &shotFrames},   {"dieFrames", &dieFrames},   {"walkFrames", &walkFrames},
                        {"swimFrames", &swimFrames}};
  bool ok = true;
  // Records the failure without stopping, so one run reports all the problems of a template.
  auto fail = [&](const std::string& what) {
    engine::Log::Error("player template \"" + gameObject().name() + "\": " + what);
    ok = false;
  };
  for (const Named& n : sets) {
    if (n.set->size() < 2) {
      fail(std::string(n.name) + " has " + std::to_string(n.set->size()) +
           " colour entries; it needs 2 (normal, shooting)");
      // The checks below read entries 0 and 1, which a shorter set does not have.
      continue;
    }
    for (std::size_t c = 0; c < n.set->size(); ++c)
      if ((*n.set)[c].array.empty()) fail(std::string(n.name) + " entry " + std::to_string(c) + " has no frames");
    // WalkAnimation and SwimAnimation take their frame count from entry 0 but draw from the entry
    // of the current colour, so unequal counts would make the two colours animate differently.
    if ((*n.set)[0].array.size() != (*n.set)[1].array.size())
      fail(std::string(n.name) + ": the normal colour has " + std::to_string((*n.set)[0].array.size()) +
           " frames and the shooting colour " + std::to_string((*n.set)[1].array.size()) +
           "; both need the same count");
  }
  // The empty test is needed because a set that is too short was reported above but still reaches
  // this line. The walk cycle is one frame shorter than the set, so two frames are the least that
  // leave one to show.
  if (!walkFrames.empty() && walkFrames[0].array.size() < 2)
    fail("walkFrames entry 0 has " + std::to_string(walkFrames[0].array.size()) +
         " frames; the walk cycle needs at least 2");
  return ok;
}

void PlayerController::Awake() {
  // A bad template is reported once; the player goes on with the frames it has.
  framesValid_ = CheckFrameSets();
  if (engine::GameObject* s = spriteObject.get()) render = s->GetComponent<engine::SpriteRenderer>();
  // Kept because StartPipeDescent overwrites the order to draw him behind the pipe; EndTransition
  // puts this value back.
  if (render) templateSortingOrder_ = render->sortingOrder;
  if (engine::GameObject* d = gameObject().FindChild(ObjectNames::dieEffect)) dieEffect_ = d;
}

// Scales the body object and its sprite object together. GrowAnimation flips between the two sizes
// through this method to make the player flicker while he changes.
void PlayerController::SetScales(bool big) {
  transform().SetLocalScale(big ? bigScale : smallScale);
  if (engine::GameObject* s = spriteObject.get()) s->transform().SetLocalScale(big ? bigSpriteScale : smallSpriteScale);
}

// The order matters: the small scale and the first frame set come before the size is applied, and
// the map bounds are settled by either branch before the wall is placed on them.
void PlayerController::Start() {
  GameManager& gm = GameManager::Instance();
  InvokeRepeating(&PlayerController::UpdateBulletControllersVisibility, 2, 1);

  engine::GameObject* camera = scenes().FindWithTag(Tags::MainCamera);
  if (camera)
    if (auto* follow = camera->GetComponent<CameraFollowPlayer>()) follow->followedObject = &gameObject();

  // Set before IncreaseLifeTo below: a start at size 3 calls ShowCurrentFrame, which draws nothing
  // while there is no current set.
  currentFrameArray = &idleFrames;
  time = StaticStrings::TimeForLevel;
  backgroundObject = camera;

  gm.player = &gameObject();
  gm.playerController = this;
  if (engine::GameObject* s = spriteObject.get()) render = s->GetComponent<engine::SpriteRenderer>();

  // Without a settings store the count starts at 0.
  int storedCoins = gm.prefs() ? gm.prefs()->GetInt(StaticStrings::PrefsCoins) : 0;
  if (GameMenusController* menus = gm.gameMenusController.get()) menus->UpdateCoinsText(storedCoins, true);
  else gm.coins = storedCoins;

  // IncreaseLifeTo changes the scale for sizes 2 and 3 alone, so this is what gives a player of
  // size 1 his scale.
  SetScales(false);

  if (!gm.checkpointReached) {
    gm.Reset();
    // Not animated: GrowAnimation would play its sound and hold the player in place at the start
    // of the level, and the body it saves and restores is not looked up until further down.
    IncreaseLifeTo(gm.PlayerSizeAtLevelStart(), false);
    if (GameMenusController* menus = gm.gameMenusController.get()) menus->UpdateScoreText(0, true);
  } else {
    // Return to a checkpoint: position, bounds, swimming, area and backgrounds come from what
    // CheckpointContact recorded. The size is not applied in this branch, so the small scale set
    // above stands.
    transform().SetPosition({gm.checkpointPosition.x, gm.checkpointPosition.y, 0});
    gm.mapBoundsMin = gm.checkpointMinMapBounds;
    gm.mapBoundsMax = gm.checkpointMaxMapBounds;
    isSwimming = gm.checkpointIsSwimming;
    exitedBonus = gm.checkpointExitedBonus;
    // Restored together with areaEntry_, because Update places the map marker at that entry while
    // the player is in the bonus area.
    inBonusArea_ = gm.checkpointInBonusArea;
    areaEntry_ = gm.checkpointAreaEntry;
    if (camera)
      if (auto* back = camera->GetComponent<GameBackground>()) back->SetSprites(gm.checkpointBackgroundSprites);
    if (GameMenusController* menus = gm.gameMenusController.get()) menus->UpdateScoreText(gm.scoreCheckpoint, true);
    else gm.score = gm.scoreCheckpoint;
  }

  rigid = gameObject().GetComponent<engine::Rigidbody2D>();
  coll = gameObject().GetComponent<engine::BoxCollider2D>();
  animationSpeed = animationSpeedSlow;
  // Also when a checkpoint restores swimming; the swim speeds are set by the next feet contact
  // that begins or ends.
  moveVelocity = moveVelocitySlow;

  if (!cameraColliderPrefab.empty())
    if (engine::GameObject* wall = scenes().templates().Instantiate(scenes().active(), cameraColliderPrefab)) {
      // Must be stored before SetLeftBound, which finds the wall through this handle and would
      // otherwise move the bound alone.
      cameraCollider = wall;
      SetLeftBound(gm.mapBoundsMin);  // the wall stands on the bound from the start
    }
}

// --- Every frame -----------------------------------------------------------------------

void PlayerController::Update() {
  if (ActiveRandomColorsEffect)
    if (engine::GameObject* s = gameObject().FindChild(ObjectNames::Sprite))
      if (auto* r = s->GetComponent<engine::SpriteRenderer>()) {
        // The division turns the drawn number into a colour channel between 0 and 1.
        auto byte = [this] { return static_cast<float>(random().Range(0, 255)) / 255.0f; };
        float red = byte(), green = byte(), blue = byte();
        r->color = {red, green, blue, 1};
      }

  if (Playermap) {
    if (!playermapRect_) playermapRect_ = Playermap->GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rt = playermapRect_.get()) {
      Vec3 p = transform().localPosition();
      // In the bonus area the marker stays where the player went in, since his real position there
      // is not a place on the level's own stretch of the map.
      rt->SetAnchoredPosition(inBonusArea_ ? areaEntry_ : Vec2{p.x, p.y});
    }
  } else if (scenes().lookupVersion() != playermapLookedUpAt_) {
    // The marker may appear later: look again only once objects have changed.
    playermapLookedUpAt_ = scenes().lookupVersion();
    if (engine::GameObject* marker = scenes().FindWithTag(Tags::playermap)) {
      Playermap = marker;
      playermapRect_ = marker->GetComponent<engine::RectTransform>();
    }
  }

  // Keys do nothing while the game is paused (time scale 0) or the player is dead.
  if (context().time.timeScale != 0 && !isDead) KeyboardStep();
}

// Releases are handled before presses. If Left goes up and Right goes down in the same frame, the
// walk is cancelled and then started anew; the other order would cancel the new walk.
void PlayerController::KeyboardStep() {
  const engine::Input* in = context().input;
  if (!in) return;
  // W, A, S and D work as the arrows and Space.
  auto up = [in](Key k, Key alt) { return in->GetKeyUp(k) || in->GetKeyUp(alt); };
  auto down = [in](Key k, Key alt) { return in->GetKeyDown(k) || in->GetKeyDown(alt); };

  // Releasing either direction ends the walk, even if the opposite key is still held; it takes a
  // new press to walk again.
  if (up(Key::Left, Key::A)) CancelWalk();
  if (up(Key::Right, Key::D)) CancelWalk();
  if (up(Key::Down, Key::S)) CancelWalk();
  if (in->GetKeyUp(Key::Z)) {
    CancelRunFast();
    canShotNow = true;
  }
  if (up(Key::Space, Key::W)) cancelCanIncreaseJump();

  // Presses are dropped while he grows or shrinks, but the releases above still count, so a walk
  // or a held jump let go during the change does not carry on after it.
  if (growingUp) return;
  if (down(Key::Left, Key::A)) StartWalk(true);
  if (down(Key::Right, Key::D)) StartWalk(false);
  if (down(Key::Down, Key::S)) Squat();
  if (down(Key::Space, Key::W)) Jump();
  if (in->GetKeyDown(Key::Z)) {
    Shot();
    RunFast();
  }
}

// --- Every physics step ----------------------------------------------------------------

void PlayerController::FixedUpdate() {
  if (!rigid) return;
  // Taken before anything below alters the speed. EnemyContact uses it to recognise a fall that
  // the ground has already stopped by the time the contact is reported.
  stepStartVelocityY_ = rigid->velocity().y;
  GameManager& gm = GameManager::Instance();
  if (!isDead) {
    // The left bound follows half a camera width behind the player and never moves back.
    Vec3 pos = transform().position();
    float half = gm.cameraWidth / 2;
    // With a camera width of 20, half is 10: at x = 15 the bound moves to 5, and walking back to x
    // = 12 would give 2, which is less, so it stays at 5. The last test stops the bound once the
    // view's right edge reaches mapBoundsMax.
    if (pos.x > half && gm.mapBoundsMin < pos.x - half && pos.x < gm.mapBoundsMax - half)
      SetLeftBound(pos.x - half);
    // Pipe and balloon moves are exempt, since a tween and not a fall sets the height then.
    if (!isEnteringBonus && pos.y <= kFallDeathY) StartRoutine(Die(false));
    if (!isDead && !growingUp) {
      // Checked in each step and not on contact, so a player who stays in the trap is hurt again
      // once his protection ends.
      if (collidesWithTrap && !isProtected) DecreaseLife();
      // Pushing against a wall: keep pushing.
      Vec2 v = rigid->velocity();
      // The floor makes this true for speeds below 1: 0.6 counts as stopped, 1.2 does not.
      if (walkActivated && std::floor(std::fabs(v.x)) == 0)
        rigid->SetVelocity({isFlipped() ? -moveVelocity : moveVelocity, v.y});
    }
  }

  // Read again, because the wall push or the harm above may have changed the speed.
  Vec2 v = rigid->velocity();
  if (v.y < 0) {
    // Once he falls, a jump that is still held can no longer lift him.
    canIncreaseJump = false;
    if (rigid->bodyType() == BodyType2D::Dynamic) rigid->SetDrag(0);
    // Subtracted once per physics step and not scaled by its length, so the fall depends on the
    // step rate. A living swimmer is spared this extra pull; a dead one is not.
    if (!(isSwimming && !isDead)) rigid->SetVelocity({v.x, v.y - kFallAcceleration});
    if (feetContact == 0 && !isSwimming && render && !jumpFrames.empty()) {
      const auto& frames = jumpFrames[static_cast<std::size_t>(playerColor) < jumpFrames.size() ? playerColor : 0].array;
      // Switches to the jump frame only when another sprite is showing, so the frame is not set
      // again in each step of the fall.
      if (frames.empty() || !(render->sprite() == frames[0])) {
        CancelInvoke(&PlayerController::WalkAnimation);
        SetJumpFrame();
      }
    }
  } else if (!growingUp && !levelFinished) {
    rigid->SetDrag(kRisingDrag);
  }

  // Rewrites the walking speed in each step, so drag and bumps do not wear it down. The Dynamic
  // test leaves alone a body held still by a pipe, a balloon ride or a size change.
  if (!isDead && walkActivated && rigid->bodyType() == BodyType2D::Dynamic) {
    Vec2 w = rigid->velocity();
    rigid->SetVelocity({walkRight ? moveVelocity : -moveVelocity, w.y});
  }
}

// --- Walking and running ---------------------------------------------------------------

void PlayerController::StartWalk(bool GoLeft) {
  if (isEnteringBonus || isDead || growingUp) return;
  if (walkActivated) {
    float vx = GetXVelocity();
    // Only a press against the current motion turns the walk round.
    bool turns = (vx < 0 && !GoLeft) || (vx > 0 && GoLeft);
    // Walking right at 5, a press of Right returns here, while a press of Left goes on and turns
    // him.
    if (!turns) return;
  }
  walkActivated = true;
  // WalkAnimation schedules itself again, so a pending call has to go or two chains would run and
  // double the pace.
  CancelInvoke(&PlayerController::WalkAnimation);
  walkRight = !GoLeft;
  Flip(GoLeft);
  // In the air only the direction and the flag are set; TriggerEnter2DPlayerFeet starts the
  // animation on landing.
  if (feetContact >= 1) WalkAnimation();
}

void PlayerController::CancelWalk() {
  // After the finish, letting go of a key must not stop the walk.
  if (levelFinished) return;
  walkActivated = false;
  CancelInvoke(&PlayerController::WalkAnimation);
  if (isDead) return;
  if (rigid) rigid->SetVelocity({0, rigid->velocity().y});
  // In the air the current frame stays until he lands.
  if (feetContact >= 1 && !growingUp && !isEnteringBonus) setRendererSprite(idleFrames, 0);
}

// Applies a changed moveVelocity at once and keeps the direction. A player without sideways speed
// stays still.
void PlayerController::ChangeVelocity() {
  if (!rigid) return;
  Vec2 v = rigid->velocity();
  if (v.x != 0) rigid->SetVelocity({Sign(v.x) * moveVelocity, v.y});
}

void PlayerController::RunFast() {
  if (isSwimming || growingUp) return;
  animationSpeed = animationSpeedFast;
  // DecreaseFeetContact compares moveVelocity with this value to decide on the hop off an edge.
  moveVelocity = moveVelocityFast;
  if (!rigid) return;
  Vec2 v = rigid->velocity();
  if (v.x != 0) rigid->SetVelocity({Sign(v.x) * moveVelocityFast, v.y});
}

void PlayerController::CancelRunFast() {
  // Also while swimming: the walking speed holds until the next ground contact change.
  if (growingUp) return;
  animationSpeed = animationSpeedSlow;
  moveVelocity = moveVelocitySlow;
  if (isDead || !rigid) return;
  Vec2 v = rigid->velocity();
  if (v.x != 0) rigid->SetVelocity({Sign(v.x) * moveVelocitySlow, v.y});
}

// --- Jumping -----------------------------------------------------------------------------

void PlayerController::Jump() {
  if (isEnteringBonus || isDead || growingUp || !rigid) return;
  GameMusicManager* music = GameManager::Instance().MusicManager.get();
  Vec3 pos = transform().position();
  if (isSwimming) {
    // A stroke: at any height, as often as pressed.
    if (music) music->PlayJumpWaterSound();
    // The upward speed is replaced, not added to, so quick strokes do not build up speed.
    rigid->SetVelocity({rigid->velocity().x, jumpDistanceSwim});
    if (!bubble.empty()) {
      float dx = isFlipped() ? -kBubbleOffset.x : kBubbleOffset.x;
      scenes().templates().Instantiate(scenes().active(), bubble, {pos.x + dx, pos.y + kBubbleOffset.y, 0});
    }
    return;
  }
  if (feetContact < 1) return;
  if (music) music->PlayJumpNormalSound();
  canIncreaseJump = true;
  CancelInvoke(&PlayerController::WalkAnimation);
  setRendererSprite(jumpFrames, 0);
  // IncreaseJump measures the rise from here.
  jumpStart = pos.y;
  rigid->SetVelocity({rigid->velocity().x, jumpDistance});
  // Each jump adds a repetition; they stack until the jump control is released.
  InvokeRepeating(&PlayerController::IncreaseJump, 0.01f, 0.01f);
}

// Makes a held jump higher: it keeps resetting the upward speed to jumpDistance until the rise
// reaches kMaxJumpRise. A speed at or below kMinJumpSpeed also ends the lift, as when a ceiling
// has stopped him.
void PlayerController::IncreaseJump() {
  if (!canIncreaseJump || isSwimming || !rigid) return;
  Vec2 v = rigid->velocity();
  if (transform().position().y - jumpStart < kMaxJumpRise && v.y > kMinJumpSpeed)
    rigid->SetVelocity({v.x, jumpDistance});
}

void PlayerController::cancelCanIncreaseJump() {
  CancelInvoke(&PlayerController::IncreaseJump);
  canIncreaseJump = false;
}

// The bounce off a stomped enemy. It needs no ground contact, and it clears canIncreaseJump and
// starts no repetition, so holding the jump control does not make it higher.
void PlayerController::JumpEnemy() {
  if (growingUp || !rigid) return;
  if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayEnemyStompSound();
  canIncreaseJump = false;
  CancelInvoke(&PlayerController::WalkAnimation);
  setRendererSprite(jumpFrames, 0);
  jumpStart = transform().position().y;
  rigid->SetVelocity({rigid->velocity().x, jumpDistance});
}

// --- Squatting and facing ------------------------------------------------------------------

void PlayerController::Squat() {
  if (isEnteringBonus || isDead || growingUp || !rigid) return;
  Vec2 v = rigid->velocity();
  // He can squat only at complete rest, so not while walking or in the air with any speed.
  if (v.x != 0 || v.y != 0) return;
  setRendererSprite(squatFrames, 0);
  // StartPipeDescent picks its destination from these same flags; if both are set, the entrance
  // wins.
  if (collidesWithBonusEnter || collidesWithBonusExit) StartPipeDescent();
}

void PlayerController::Flip(bool GoLeft) { transform().SetRotation(GoLeft ? kFacingLeft : Quat::Identity()); }

// The exact comparison works because Flip writes either kFacingLeft, whose y is 1, or the
// identity. A rotation set to something in between would read as facing right.
bool PlayerController::isFlipped() const { return transform().rotation().y == 1; }

float PlayerController::GetXVelocity() const { return rigid ? rigid->velocity().x : 0.0f; }
float PlayerController::GetYVelocity() const { return rigid ? rigid->velocity().y : 0.0f; }

// Half the height of the drawn sprite in world units, or 0 without a renderer.
float PlayerController::rendererHeight() const { return render ? render->worldBounds().h * 0.5f : 0.0f; }

// --- Frames ----------------------------------------------------------------------------------

void PlayerController::setRendererSprite(const FrameSet& frames, int index) {
  // Remembered even when nothing can be drawn, so that ShowCurrentFrame can repeat the pose later.
  currentFrameArray = &frames;
  currentFrameIndex = index;
  if (!render || frames.empty()) return;
  // A template short of a colour or of frames shows what it has (reported at creation).
  std::size_t colour = static_cast<std::size_t>(playerColor) < frames.size() ? static_cast<std::size_t>(playerColor) : 0;
  const auto& array = frames[colour].array;
  if (array.empty()) return;
  // An index outside the array, negative ones included, shows the last frame: with 3 frames, both
  // 5 and -1 give 2.
  std::size_t i = index >= 0 && static_cast<std::size_t>(index) < array.size() ? static_cast<std::size_t>(index)
                                                                               : array.size() - 1;
  render->SetSprite(array[i]);
}

// Draws the same pose again after playerColor has changed; callers set the colour first.
void PlayerController::ShowCurrentFrame() {
  if (currentFrameArray) setRendererSprite(*currentFrameArray, currentFrameIndex);
}

void PlayerController::SetIdleFrame() {
  if (!isDead) setRendererSprite(idleFrames, 0);
}

void PlayerController::SetSquatFrame() {
  if (!isDead) setRendererSprite(squatFrames, 0);
}

void PlayerController::SetJumpFrame() {
  if (isDead) return;
  if (isSwimming) {
    // SwimAnimation clears this flag while it runs, so repeated strokes do not start a second one
    // beside it.
    if (swimAnimationinished) StartRoutine(SwimAnimation());
    return;
  }
  setRendererSprite(jumpFrames, 0);
}

void PlayerController::WalkAnimation() {
  // The chain ends by itself when he stops, dies or leaves the ground, and is started again by a
  // landing or a new walk. After the finish it runs without walkActivated or ground contact.
  if (!((!isDead && walkActivated && feetContact >= 1) || levelFinished)) return;
  // The cycle is one frame shorter than the set: the last frame is never shown.
  int n = walkFrames.empty() ? 0 : static_cast<int>(walkFrames[0].array.size());
  // At least 1, so that the remainder below never divides by zero when the set has one frame or
  // none.
  int cycle = n - 1 >= 1 ? n - 1 : 1;
  currentFrame = (currentFrame + 1) % cycle;
  setRendererSprite(walkFrames, currentFrame);
  // The delay is read anew for each frame, so a change between walking and running shows from the
  // next one.
  Invoke(&PlayerController::WalkAnimation, animationSpeed);
}

// The same cycle as WalkAnimation but without its conditions, so it also runs while he is dead and
// repeats until its pending call is cancelled.
void PlayerController::DieAnimTam() {
  int n = walkFrames.empty() ? 0 : static_cast<int>(walkFrames[0].array.size());
  int cycle = n - 1 >= 1 ? n - 1 : 1;
  currentFrame = (currentFrame + 1) % cycle;
  setRendererSprite(walkFrames, currentFrame);
  Invoke(&PlayerController::DieAnimTam, animationSpeed);
}

void PlayerController::CancelWalkAnimation() { CancelInvoke(&PlayerController::WalkAnimation); }
void PlayerController::CancelMoveInvoke() { CancelInvoke(&PlayerController::WalkAnimation); }

// GrowAnimation ends with this after giving back the speed he had before. If the walk was let go
// meanwhile, the sideways part is cleared so that he does not slide on.
void PlayerController::ResumeWalkAnimation() {
  if (walkActivated) WalkAnimation();
  else if (rigid) rigid->SetVelocity({0, rigid->velocity().y});
}

engine::Routine PlayerController::SwimAnimation() {
  // One cycle of strokes at a time; it goes on while the player floats free.
  do {
    if (isDead) co_return;
    swimAnimationinished = false;
    int n = swimFrames.empty() ? 0 : static_cast<int>(swimFrames[0].array.size());
    for (int i = 0; i < n; ++i) {
      // After a landing the frames are no longer drawn, but the cycle is still waited out, and the
      // flag is set again only then.
      if (feetContact == 0 && !isDead) setRendererSprite(swimFrames, i);
      co_await engine::WaitSeconds(animationSpeedSlow);
    }
    swimAnimationinished = true;
    // Without frames the loop above never waits, so going round again would spin forever while he
    // floats.
    if (n == 0) co_return;
  } while (feetContact == 0 && !isDead);
}
