// The shared platform behaviour, the shuttling and zig-zag platforms and the dropping one.
#include "game/objects/MovingPlatforms.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

using engine::Vec2;
using engine::Vec3;

namespace {

/// A platform starts when the camera is this many view widths from it.
constexpr float kStartDistance = 0.75f;
/// Shuttling speeds are chosen between these, once per platform.
constexpr float kMinSpeed = 6;
// A width, not an upper limit: a random share of 0.5 gives 6 + 2 * 0.5 = 7.
constexpr float kSpeedSpread = 2;
// Used on both axes, so the speed along a leg is about 8.5.
constexpr float kZigZagSpeed = 6;
constexpr float kDropDelay = 0.05f;
constexpr float kRemoveBelowY = -14;

bool IsFeet(engine::Collider2D& other) { return other.gameObject().CompareTag(Tags::PlayerFeet); }

}  // namespace

// --- PlatformSurface ---------------------------------------------------------------------

void PlatformSurface::OnTriggerEnter2D(engine::Collider2D& other) {
  if (IsFeet(other)) ++feet_;
}

void PlatformSurface::OnTriggerExit2D(engine::Collider2D& other) {
  // The lower bound keeps an exit without a counted entry from driving the count negative, which
  // would hide the next landing.
  if (IsFeet(other) && feet_ > 0) --feet_;
}

// --- MovingPlatformBase ------------------------------------------------------------------

Vec3 MovingPlatformBase::position() const { return transform().position(); }

Vec2 MovingPlatformBase::velocity() const { return rigid ? rigid->velocity() : Vec2{}; }

void MovingPlatformBase::SetVelocity(Vec2 v) {
  if (rigid) rigid->SetVelocity(v);
}

void MovingPlatformBase::Start() {
  rigid = gameObject().GetComponent<engine::Rigidbody2D>();
  lastXPos = position().x;
  if (engine::GameObject* p = scenes().FindWithTag(Tags::Player)) {
    player = p;
    playerRigid = p->GetComponent<engine::Rigidbody2D>();
  }
  camera_ = scenes().FindWithTag(Tags::MainCamera);
  // Last, because Init may use the references found above and may overwrite `lastXPos`, as the
  // zig-zag does.
  Init();
}

void MovingPlatformBase::FixedUpdate() {
  update();
  if (started) return;
  engine::GameObject* cam = camera_.get();
  if (!cam) return;
  // Only the horizontal distance counts: with a view 20 wide, the platform starts at 15 units or
  // nearer. Without a camera it keeps waiting.
  if (std::fabs(position().x - cam->transform().position().x) <= kStartDistance * GameManager::Instance().cameraWidth) {
    StartMovement();
    started = true;
  }
}

void MovingPlatformBase::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsFeet(other)) return;
  collidesWithPlayer = true;
  // Measured afresh on landing; otherwise the first stay would add the platform's whole travel
  // since the last contact to the player.
  lastXPos = position().x;
}

void MovingPlatformBase::OnTriggerStay2D(engine::Collider2D& other) {
  if (!IsFeet(other)) return;
  float x = position().x;
  if (x != lastXPos) {
    engine::GameObject* p = player.get();
    PlayerController* pc = GameManager::Instance().playerController.get();
    if (p && !(pc && pc->isWalkActivated())) {
      Vec3 at = p->transform().position();
      // A platform gone from x = 4 to 4.1 shifts him by 0.1 from wherever he stands, so his own
      // walking is kept.
      const Vec3 to{at.x + (x - lastXPos), at.y, 0};
      // Carried with the step, so he is drawn riding along rather than jumping each step.
      if (engine::Rigidbody2D* pr = playerRigid.get()) pr->CarryTo(to);
      else p->transform().SetPosition(to);
    }
  }
  // Updated even when the carrying was skipped, so the missed distance isn't made up later in one
  // jump.
  lastXPos = x;
}

void MovingPlatformBase::OnTriggerExit2D(engine::Collider2D& other) {
  if (IsFeet(other)) collidesWithPlayer = false;
}

void MovingPlatformBase::ChangeHorizontalVelocity() {
  Vec2 v = velocity();
  SetVelocity({-v.x, v.y});
  // Taken from the new speed: 6 becomes -6 and the flag turns false.
  goRight = -v.x > 0;
}

void MovingPlatformBase::ChangeVerticalVelocity() {
  Vec2 v = velocity();
  float newY = -v.y;
  SetVelocity({v.x, newY});
  // Turning down under a standing player: he follows at once instead of floating off.
  if (v.y > 0 && collidesWithPlayer && newY < 0) {
    engine::Rigidbody2D* pr = playerRigid.get();
    setPlayerVelocity({pr ? pr->velocity().x : 0, newY});
  }
  goUp = newY > 0;
}

void MovingPlatformBase::setPlayerVelocity(Vec2 vel) {
  if (!collidesWithPlayer) return;
  if (engine::Rigidbody2D* pr = playerRigid.get()) pr->SetVelocity({pr->velocity().x, vel.y});
}

// --- MovingPlatformHorizontal ------------------------------------------------------------

void MovingPlatformHorizontal::Init() {
  initX = position().x;
  maxX = initX + static_cast<float>(distance);
  HorizontalVelocity = kMinSpeed + kSpeedSpread * random().Value();
}

void MovingPlatformHorizontal::StartMovement() { SetVelocity({HorizontalVelocity, 0}); }

void MovingPlatformHorizontal::update() {
  float x = position().x;
  // Only the end it is heading for is tested. A platform slightly past `maxX` thus turns once,
  // instead of again on each step until it is back inside.
  if (goRight) {
    if (x >= maxX) ChangeHorizontalVelocity();
  } else if (x <= initX) {
    ChangeHorizontalVelocity();
  }
}

// --- MovingPlatformVertical --------------------------------------------------------------

void MovingPlatformVertical::Init() {
  VerticalVelocity = kMinSpeed + kSpeedSpread * random().Value();
  initY = position().y;
}

void MovingPlatformVertical::StartMovement() { SetVelocity({0, VerticalVelocity}); }

void MovingPlatformVertical::update() {
  float y = position().y;
  if (goUp) {
    // The top is a fixed world height, while the bottom turn is the platform's own starting
    // height.
    if (y >= kTopTurn) ChangeVerticalVelocity();
  } else if (y <= initY) {
    ChangeVerticalVelocity();
  }
}

// --- MovingPlatformZigZag ----------------------------------------------------------------

void MovingPlatformZigZag::Init() {
  Vec3 p = position();
  // The placed point is the middle between the columns: x = 20 with a distance of 4 gives columns
  // at 18 and 22, starting on the left one.
  transform().SetPosition({p.x - distance / 2, p.y, 0});
  initY = p.y;
  initX = p.x - distance / 2;
  // Start stored the x from before this shift, so it has to be replaced.
  lastXPos = initX;
}

void MovingPlatformZigZag::StartMovement() { SetVelocity({kZigZagSpeed, kZigZagSpeed}); }

void MovingPlatformZigZag::updatePos(bool left) {
  Vec3 p = position();
  // A corner is noticed up to a step late; setting x exactly keeps that error from adding up over
  // the rounds.
  transform().SetPosition({left ? initX : initX + distance, p.y, 0});
}

void MovingPlatformZigZag::update() {
  if (!started) return;
  const float y = position().y;
  const float d = distance;
  auto between = [&](float lo, float hi) { return initY + lo * d < y && y < initY + hi * d; };
  auto turnX = [&] {
    Vec2 v = velocity();
    SetVelocity({-v.x, v.y});
  };
  // One corner a step: climb four legs, then come down four, snapping to a column each time.
  struct Corner {
    // Height band in units of `distance` above `initY`, and the column reached at that corner.
    float lo, hi;
    bool left;
  };
  // With `initY` = 2 and a distance of 4, the climb turns on passing 6, 10, 14 and 18, and the
  // descent on dropping below 14, 10, 6 and 2.
  static constexpr Corner kCorners[8] = {{1, 2, false}, {2, 3, true}, {3, 4, false}, {4, 5, true},
                                         {2, 3, false}, {1, 2, true}, {0, 1, false}, {-1, 0, true}};
  const Corner& c = kCorners[direction];
  // Just the current corner is tested, because the climb and the descent share bands: {1, 2} is
  // the right column going up and the left one coming down.
  if (!between(c.lo, c.hi)) return;
  turnX();
  if (direction == 3) {
    // The shared method also sends a standing player down with the platform.
    ChangeVerticalVelocity();
    goUp = false;
  } else if (direction == 7) {
    Vec2 v = velocity();
    // Turning upwards gives the player no speed, so a plain sign change is enough.
    SetVelocity({v.x, -v.y});
    goUp = true;
  }
  updatePos(c.left);
  // After the bottom corner, 7, the count wraps to 0 and the climb begins again.
  direction = (direction + 1) % 8;
}

// --- Platform_Gravity --------------------------------------------------------------------

Platform_Gravity::Platform_Gravity() { Method("setDynamicBody", &Platform_Gravity::setDynamicBody); }

void Platform_Gravity::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsFeet(other) || scheduled_) return;
  scheduled_ = true;  // it falls once, however often the feet come back
  Invoke(&Platform_Gravity::setDynamicBody, kDropDelay);
}

void Platform_Gravity::setDynamicBody() {
  // A dynamic body answers to gravity, which is what makes the platform drop.
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::BodyType2D::Dynamic);
  falling_ = true;
}

void Platform_Gravity::Update() {
  // The pending test avoids a second request if Update runs again before the object is gone.
  if (transform().position().y <= kRemoveBelowY && !gameObject().isDestroyPending()) scenes().Destroy(&gameObject());
}
