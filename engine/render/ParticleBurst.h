#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

/// A burst of particles thrown out from the object's position: each lives for a while,
/// falls with gravity and changes colour and size over its life. Random values come
/// from the effects stream only, so a burst never changes how the game goes. Particles
/// move in Update on game time (frozen while the game is paused).
class ParticleBurst : public WorldRenderer {
 public:
  int count = 20;
  float minLifetime = 0.5f, maxLifetime = 1.0f;  ///< seconds
  float minSpeed = 2, maxSpeed = 5;              ///< units per second
  float direction = 90;                          ///< degrees, counter-clockwise from +x
  float spread = 360;                            ///< width of the cone around direction
  float gravity = 9.81f;                         ///< units per second², downward
  float startSize = 0.15f, endSize = 0.05f;      ///< units
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  /// Drawn for each particle; squares when none.
  Sprite sprite;
  bool playOnAwake = true;
  /// Destroys the object once the last particle has died.
  bool destroyWhenDone = false;

  void Awake() override;
  void Update() override;

  /// Throws out `count` new particles (those alive go on).
  void Play();
  bool isAlive() const { return !particles_.empty(); }
  int aliveCount() const { return static_cast<int>(particles_.size()); }

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  Rect worldBounds() const override;
  void Draw(const DrawContext& ctx) const override;

 private:
  std::vector<Particle> particles_;
  bool played_ = false;
};

}  // namespace engine
