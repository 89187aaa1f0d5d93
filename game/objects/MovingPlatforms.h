#pragma once
// Platforms the player rides: shuttling, zig-zag, the endless column, the circling group
// of four and the platform that drops when stepped on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

/// On every platform object the player can stand on: the map layer it was built from and
/// whether his feet are on it now (what the headless summary reports).
class PlatformSurface : public engine::Component {
 public:
  /// The map layer ("platform_zigzag", ...); set by the level builder.
  std::string layerName;
  bool feetOn() const { return feet_ > 0; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  int feet_ = 0;
};

/// What the shuttling, zig-zag, column and circling platforms share: the start when the
/// platform comes near the view, the turns, and carrying a standing player sideways.
/// The platform moves by the velocity of its own kinematic body.
class MovingPlatformBase : public engine::Component {
 public:
  bool collidesWithPlayer = false;
  engine::Handle<engine::Rigidbody2D> playerRigid;
  engine::Handle<engine::GameObject> player;
  engine::Rigidbody2D* rigid = nullptr;  ///< on this object
  bool goUp = true;
  bool goRight = true;
  float lastXPos = 0;

  bool Started() const { return started; }
  void setStarted() { started = true; }
  /// Reverses the horizontal velocity.
  void ChangeHorizontalVelocity();
  /// Reverses the vertical velocity; at the top turn a standing player follows it down.
  void ChangeVerticalVelocity();
  /// Gives a standing player the vertical part of `vel`, keeping his own horizontal speed.
  void setPlayerVelocity(engine::Vec2 vel);

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  /// Every physics step, before the start test.
  virtual void update() {}
  /// On the first frame, once the references are looked up.
  virtual void Init() {}
  /// Once, when the platform first comes within 0.75 view widths of the camera.
  virtual void StartMovement() {}
  engine::Vec3 position() const;
  engine::Vec2 velocity() const;
  void SetVelocity(engine::Vec2 v);

  bool started = false;

 private:
  engine::Handle<engine::GameObject> camera_;
};

/// Shuttles between its start and `distance` units to the right.
class MovingPlatformHorizontal : public MovingPlatformBase {
 public:
  int distance = 10;

 protected:
  void Init() override;
  void StartMovement() override;
  void update() override;

 private:
  float initX = 0, maxX = 0, HorizontalVelocity = 0;
};

/// Shuttles between its start height and y = 7.
class MovingPlatformVertical : public MovingPlatformBase {
 public:
  /// The height of the top turn.
  static constexpr float kTopTurn = 7;

 protected:
  void Init() override;
  void StartMovement() override;
  void update() override;

 private:
  float VerticalVelocity = 0, initY = 0;
};

/// Climbs a zig-zag of four legs at 45 degrees between two columns `distance` apart,
/// then comes down the same way, for ever.
class MovingPlatformZigZag : public MovingPlatformBase {
 public:
  int stage() const { return direction; }

 protected:
  void Init() override;
  void StartMovement() override;
  void update() override;

 private:
  void updatePos(bool left);
  float distance = 4;
  float initX = 0, initY = 0;
  int direction = 0;
};

class MovingPlatformVerticalMultiMain;

/// One platform of the endless column: it comes down at 6 units per second, and one that
/// leaves the bottom reappears `spacing` above the highest.
class MovingPlatformVerticalMultiSub : public MovingPlatformBase {
 public:
  engine::Handle<engine::GameObject> mainPar;
  engine::Handle<MovingPlatformVerticalMultiMain> main;
  int index = 0;
  static constexpr float kSpacing = 7.8f;

  void startGoDown();

 protected:
  void Init() override;
  void update() override;

 private:
  float spacing = kSpacing;
};

/// The column's centre: starts every platform of it when it comes within a view width.
class MovingPlatformVerticalMultiMain : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> smalls;
  engine::Handle<engine::GameObject> last;  ///< the platform highest in the column now

  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> camera_;
  bool started = false;
};

/// One of the four platforms circling the group's centre on an eight-sided loop.
class Moving_Platform_Big : public MovingPlatformBase {
 public:
  engine::Handle<engine::GameObject> parent;
  int index = 0;

  void StartRotation();
  int stage() const { return direction; }
  static constexpr float kDistance = 6.25f;
  static constexpr float kVelocity = 7;

 protected:
  void Init() override;
  void update() override;

 private:
  float y_init = 0, x_init = 0;
  float distance = kDistance;
  float velocity = kVelocity;
  int direction = 0;
  bool sta = false;
  float velX[4] = {}, velY[4] = {};
};

/// The circling group's centre: starts its four platforms when it comes within a view width.
class PlatformQuad : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> smalls;

  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> camera_;
  bool started = false;
};

/// The arm drawn from a circling platform to the group's centre.
class PlatformQuadLine : public engine::Component {
 public:
  engine::Handle<engine::GameObject> platform;
  engine::Handle<engine::GameObject> parent;

  void Start() override;
  void Update() override;

 private:
  engine::LineRenderer* line = nullptr;
};

/// Rests until the player's feet touch it, then falls 0.05 s later; gone below y = -14.
class Platform_Gravity : public engine::Component {
 public:
  Platform_Gravity();
  void setDynamicBody();
  bool falling() const { return falling_; }

  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  bool scheduled_ = false;
  bool falling_ = false;
};
