/*
 * Simulates short-lived particles in world units and draws them as sprites or squares. Play
 * appends new ones, Update ages, moves and removes them, and worldBounds and Draw only read the
 * list. Age divided by lifetime drives both size and colour, so every stored particle needs a
 * lifetime above zero.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Painter.h"

namespace engine {

void ParticleBurst::Awake() {
  WorldRenderer::Awake();
  if (playOnAwake) Play();
}

void ParticleBurst::Play() {
  Random& rnd = context().effectsRandom;
  Vec2 at = transform().position().xy();
  particles_.reserve(particles_.size() + static_cast<std::size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = at;
    p.lifetime = rnd.Range(minLifetime, maxLifetime);
    float speed = rnd.Range(minSpeed, maxSpeed);
    float angle = direction + rnd.Range(-spread / 2, spread / 2);
    float s, c;
    SinCosDeg(angle, s, c);
    p.velocity = {c * speed, s * speed};
    // Dropping zero lifetimes here keeps the division in Draw valid.
    if (p.lifetime > 0) particles_.push_back(p);
  }
  played_ = true;
}

void ParticleBurst::Update() {
  float dt = time().deltaTime;
  if (dt <= 0) return;
  // Survivors are moved down over the dead in one pass, keeping their order; w never passes r.
  std::size_t w = 0;
  for (std::size_t r = 0; r < particles_.size(); ++r) {
    Particle p = particles_[r];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position, so the new speed already counts for this step.
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    particles_[w++] = p;
  }
  particles_.resize(w);
  // Without played_, a burst still waiting for its first Play would destroy its object at once.
  if (destroyWhenDone && played_ && particles_.empty()) scenes().Destroy(&gameObject());
}

Rect ParticleBurst::worldBounds() const {
  if (particles_.empty()) return {};
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (const Particle& p : particles_) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y);
    maxY = std::max(maxY, p.position.y);
  }
  // Positions are centres, so the box grows by half the largest size a particle can have.
  float h = std::max(startSize, endSize) / 2;
  return {minX - h, minY - h, maxX - minX + 2 * h, maxY - minY + 2 * h};
}

void ParticleBurst::Draw(const DrawContext& ctx) const {
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    float size = Lerp(startSize, endSize, t);
    Rect world{p.position.x - size / 2, p.position.y - size / 2, size, size};
    if (!ctx.view.Overlaps(world)) continue;
    Color c = Lerp(startColor, endColor, t);
    // The renderer's own colour tints the whole burst, alpha included, on top of the fade.
    c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    if (c.a <= 0) continue;
    if (sprite.valid())
      ctx.painter.DrawSprite(sprite, ctx.ToPixels(world), c);
    else
      ctx.painter.FillRect(ctx.ToPixels(world), c);
  }
}

}  // namespace engine
