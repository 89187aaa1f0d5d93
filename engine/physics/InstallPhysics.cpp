/*
 * Registers a factory with the scene manager that builds a PhysicsWorld for the scene it is given.
 */
#include "engine/physics/InstallPhysics.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void InstallPhysics(SceneManager& scenes) {
  scenes.SetSystemFactory<PhysicsWorld>([](Scene& scene) { return std::make_unique<PhysicsWorld>(scene); });
}

}  // namespace engine
