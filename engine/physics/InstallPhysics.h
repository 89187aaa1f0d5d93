#pragma once

namespace engine {

class SceneManager;

/// Gives every scene made from now on (and the scenes already loaded) its own
/// PhysicsWorld.
void InstallPhysics(SceneManager& scenes);

}  // namespace engine
