#pragma once

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine

/// Registers "Player" and what the player creates: "CameraCollider" (the wall on the
/// left bound), "bubble" (released by a swim stroke) and the projectiles "Bullet" (the
/// basic shot), "Leaser", "Fire_flame" and "Boom".
void RegisterPlayerTemplates(engine::TemplateRegistry& templates);

/// Fills a fresh object as the player. The tuning below is what levels are built
/// against (docs/level-design.md, "Player jump numbers").
void BuildPlayer(engine::GameObject& go);

/// The player's rigid body: a gravity scale of 3 makes a tapped jump rise about 3
/// units and a held one about 8.
constexpr float kPlayerGravityScale = 3.0f;
/// The death impulse of 10 throws him up at 20 units a second (Δv = impulse / mass).
constexpr float kPlayerMass = 0.5f;
