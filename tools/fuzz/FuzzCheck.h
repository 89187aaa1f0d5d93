#pragma once

/// A broken promise of the code under test: stops the fuzzer with the input that broke it.
inline void FuzzCheck(bool condition) {
  if (!condition) __builtin_trap();
}
