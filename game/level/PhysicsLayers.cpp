#include "game/level/PhysicsLayers.h"

#include "engine/physics/PhysicsWorld.h"

void ApplyLayerCollisions(engine::Scene& scene) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(scene);
  if (!world) return;
  using namespace layers;
  // Solid bodies: the player and the enemies stand on the ground, not on each other.
  world->SetLayerCollision(Player, Enemy, false);
  world->SetLayerCollision(Enemy, Enemy, false);
  // Projectiles meet through triggers only: they do not push the player's body, the
  // enemies' bodies or one another.
  world->SetLayerCollision(Player, Projectile, false);
  world->SetLayerCollision(Enemy, Projectile, false);
  world->SetLayerCollision(Projectile, Projectile, false);
  // A walking prize stands on the ground and walls; the player takes it through his
  // sensors, without being pushed, and enemies and projectiles pass through it.
  for (int other : {Player, Enemy, EnemySensor, Projectile, Prize}) world->SetLayerCollision(Prize, other, false);
  // The sensors see each other's bodies, not each other.
  world->SetLayerCollision(PlayerSensor, PlayerSensor, false);
  world->SetLayerCollision(EnemySensor, EnemySensor, false);
  world->SetLayerCollision(PlayerSensor, EnemySensor, false);
  // The side strips of ground pieces stop projectiles and nothing else.
  for (int l = 0; l < engine::PhysicsWorld::kLayerCount; ++l)
    if (l != Projectile) world->SetLayerCollision(ProjectileStop, l, false);
}
