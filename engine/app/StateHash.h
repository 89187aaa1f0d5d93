#pragma once
#include <cstdint>

namespace engine {

class SceneManager;

/// A hash of everything that decides a scene's course: every object's name, tag,
/// active flag and transform bits, in creation order, plus the clocks. Two runs with
/// the same inputs must give the same hash.
std::uint64_t HashState(SceneManager& scenes);

}  // namespace engine
