#pragma once
#include <string>

#include "engine/tmx/TmxMap.h"

namespace engine::tmx {

/// The outcome of reading a map: the map when `ok`, otherwise a message of the form
/// "<file>:<line>: <what is wrong>" (the line when known).
struct TmxLoadResult {
  bool ok = false;
  std::string error;
  TmxMap map;

  explicit operator bool() const { return ok; }
};

}  // namespace engine::tmx
