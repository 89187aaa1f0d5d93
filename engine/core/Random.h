#pragma once
#include <array>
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

  /// The stream's whole state, to start another stream exactly where this one stands.
  std::array<std::uint32_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  /// Takes a state from State(); an all-zero state (which would stay zero) counts as Seed(0).
  void SetState(const std::array<std::uint32_t, 4>& s);

 private:
  std::uint32_t s_[4];
};

}  // namespace engine
