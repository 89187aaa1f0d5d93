#pragma once
#include <cstdint>

namespace engine {

/// Seedable random numbers (xoshiro128**). The game's course uses one stream; effects
/// that only draw use another, so drawing never changes what happens.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  /// Uniform in [0, 1).
  float Value();
  /// Uniform in [min, max].
  float Range(float min, float max);
  /// Uniform integer in [min, max) (min when max <= min).
  int Range(int min, int max);

 private:
  std::uint32_t s_[4];
};

}  // namespace engine
