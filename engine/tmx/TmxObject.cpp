#include "engine/tmx/TmxObject.h"

#include <cmath>

namespace engine::tmx {

int TmxObject::QuarterTurns() const {
  // The editor writes angles it was given by hand or by snapping with a few decimals;
  // a hundredth of a degree off a quarter turn still is one.
  const double turns = static_cast<double>(rotation) / 90.0;
  const double whole = std::round(turns);
  if (std::fabs(turns - whole) * 90.0 > 0.01) return -1;
  const long long q = static_cast<long long>(std::fmod(whole, 4.0));
  return static_cast<int>((q + 4) % 4);
}

}  // namespace engine::tmx
