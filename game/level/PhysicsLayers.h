#pragma once

namespace engine {
class Scene;
}

/// The collider layers of a level. The player's solid body and the enemies' solid
/// bodies pass through each other (and enemies through enemies): they meet only through
/// the trigger boxes that carry the contact rules, so nobody is shoved.
namespace layers {
constexpr int Default = 0;      ///< ground, blocks, markers, pick-ups
constexpr int Player = 8;       ///< the player's solid body
constexpr int PlayerSensor = 9; ///< the player's feet, body and head sensors
constexpr int Enemy = 10;       ///< enemies' solid bodies (the colliders tagged "Enemy")
constexpr int EnemySensor = 11; ///< enemies' trigger boxes (EnemyTriggerController)
constexpr int Projectile = 12;  ///< projectiles, the player's and the enemies'
constexpr int ProjectileStop = 13;  ///< the side strips of ground pieces: met by projectiles only
constexpr int Prize = 14;       ///< walking prizes: on the ground, taken through the player's sensors
}  // namespace layers

/// Sets the layer matrix on the scene's physics world (nothing without physics). Every
/// template that puts objects on these layers calls it; calling it again changes nothing.
void ApplyLayerCollisions(engine::Scene& scene);
