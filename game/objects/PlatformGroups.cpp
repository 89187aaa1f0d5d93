// Platforms that move as a group: the endless column and the circling group of four.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/objects/MovingPlatforms.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Init() places index 0 at this height, and the others follow below it.
constexpr float kColumnTop = 14;
constexpr float kColumnSpeed = 6;
constexpr float kColumnBottom = -14;

/// True when `go` is within one view width of the camera (groups start from there).
bool WithinAViewWidth(const engine::GameObject& go, const engine::Handle<engine::GameObject>& camera) {
  // Only x counts, and a missing camera gives false, so the group waits. The distance is to the
  // camera's own x: with a cameraWidth of 20 a group starts when it is less than 20 away, though
  // the view's edge is at 10.
  const engine::GameObject* cam = camera.get();
  return cam && std::fabs(go.transform().position().x - cam->transform().position().x) <
                    GameManager::Instance().cameraWidth;
}

}  // namespace

// --- The column --------------------------------------------------------------------------

void MovingPlatformVerticalMultiSub::Init() {
  // Only x is kept. With a spacing of 7.8, indexes 0 to 3 start at y 14, 6.2, -1.6 and -9.4.
  Vec3 p = position();
  transform().SetPosition({p.x, kColumnTop - spacing * static_cast<float>(index), 0});
  if (engine::GameObject* m = mainPar.get()) main = m->GetComponent<MovingPlatformVerticalMultiMain>();
}

// Each platform gets the same speed and update() changes positions only, so the gaps made by
// Init() last.
void MovingPlatformVerticalMultiSub::startGoDown() { SetVelocity({0, -kColumnSpeed}); }

// A platform that drops below -14 goes one spacing above `last`, the highest one. At 7.8 apart,
// index 3 reaches -14 when index 0 is at 9.4, so it goes to about 17.2. Measuring from the top
// platform keeps a frame's overshoot out of the gaps.
void MovingPlatformVerticalMultiSub::update() {
  Vec3 p = position();
  if (p.y >= kColumnBottom) return;
  MovingPlatformVerticalMultiMain* m = main.get();
  engine::GameObject* top = m ? m->last.get() : nullptr;
  if (!top) return;
  transform().SetPosition({p.x, top->transform().position().y + spacing, 0});
  // The next one to wrap must be measured from here, or it would land on this same spot.
  m->last = &gameObject();
}

void MovingPlatformVerticalMultiMain::Start() {
  player = scenes().FindWithTag(Tags::Player);
  camera_ = scenes().FindWithTag(Tags::MainCamera);
}

void MovingPlatformVerticalMultiMain::Update() {
  if (time().timeScale == 0 || started) return;
  if (!WithinAViewWidth(gameObject(), camera_)) return;
  started = true;
  for (auto& s : smalls)
    if (engine::GameObject* go = s.get())
      if (auto* sub = go->GetComponent<MovingPlatformVerticalMultiSub>()) sub->startGoDown();
}

// --- The circling group ------------------------------------------------------------------

void Moving_Platform_Big::Init() {
  x_init = y_init = 0;
  // The starts are every second corner of the loop, so the first corner ahead in update()'s table
  // is 2 * index.
  direction = 2 * index;
  const float v = velocity;
  // The first leg from each start. From (-d, 0) to (-2d/3, 2d/3) is a step of (d/3, 2d/3), which
  // (v/3, 2v/3) covers in a time of d / v. The later legs take as long, which keeps the four
  // evenly spread.
  const float vx[4] = {v / 3, 2 * v / 3, -v / 3, -2 * v / 3};
  const float vy[4] = {2 * v / 3, -v / 3, -2 * v / 3, v / 3};
  for (int i = 0; i < 4; ++i) {
    velX[i] = vx[i];
    velY[i] = vy[i];
  }
}

void Moving_Platform_Big::StartRotation() {
  // The velocity tables have four entries; with another index `sta` stays unset and the platform
  // rests.
  if (index < 0 || index > 3) return;
  SetVelocity({velX[index], velY[index]});
  sta = true;
}

void Moving_Platform_Big::update() {
  if (!sta) return;
  const float d = distance, v = velocity;
  const Vec3 local = transform().localPosition();
  const float x = local.x, y = local.y;
  struct Corner {
    bool reached;
    Vec2 snap, vel;
    bool follow;
  };
  // Clockwise from the left point: the eight corners of the loop, and the leg after each.
  const Corner corners[8] = {
      {y > 2 * d / 3 && x > -2 * d / 3, {-2 * d / 3, 2 * d / 3}, {2 * v / 3, v / 3}, true},
      {y > d && x > 0, {0, d}, {2 * v / 3, -v / 3}, true},
      {y < 2 * d / 3 && x > 2 * d / 3, {2 * d / 3, 2 * d / 3}, {v / 3, -2 * v / 3}, true},
      {y < 0 && x > d, {d, 0}, {-v / 3, -2 * v / 3}, true},
      {y < -2 * d / 3 && x < 2 * d / 3, {2 * d / 3, -2 * d / 3}, {-2 * v / 3, -v / 3}, true},
      {y < -d && x < 0, {0, -d}, {-2 * v / 3, v / 3}, false},
      {y > -2 * d / 3 && x < -2 * d / 3, {-2 * d / 3, -2 * d / 3}, {-v / 3, 2 * v / 3}, true},
      {y > 0 && x < -d, {-d, 0}, {v / 3, 2 * v / 3}, false},
  };
  // Only the corner ahead is tested, as the condition of one already passed can still hold.
  const Corner& c = corners[direction];
  if (!c.reached) return;
  // A corner is noticed only after it is overshot; snapping back stops these errors from adding
  // up.
  transform().SetLocalPosition({c.snap.x, c.snap.y, 0});
  SetVelocity(c.vel);
  if (c.follow) setPlayerVelocity(c.vel);
  direction = (direction + 1) % 8;
}

void PlatformQuad::Start() {
  player = scenes().FindWithTag(Tags::Player);
  camera_ = scenes().FindWithTag(Tags::MainCamera);
}

void PlatformQuad::Update() {
  if (time().timeScale == 0 || started) return;
  if (!WithinAViewWidth(gameObject(), camera_)) return;
  started = true;
  for (auto& s : smalls)
    if (engine::GameObject* go = s.get())
      if (auto* big = go->GetComponent<Moving_Platform_Big>()) big->StartRotation();
}

void PlatformQuadLine::Start() {
  line = gameObject().GetComponent<engine::LineRenderer>();
  if (line) line->sortingOrder = -1;  // behind the platforms
}

// Both ends are set again each frame because the platform moves. If either object is gone, the
// line keeps its last points.
void PlatformQuadLine::Update() {
  if (time().timeScale == 0 || !line) return;
  const engine::GameObject* a = platform.get();
  const engine::GameObject* b = parent.get();
  if (!a || !b) return;
  line->SetPosition(0, a->transform().position());
  line->SetPosition(1, b->transform().position());
}
