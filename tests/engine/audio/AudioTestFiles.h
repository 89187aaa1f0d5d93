/*
 * Builds small WAV files in memory, so the audio tests need no sound files of their own.
 */
#pragma once
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace audiotest {

using TempDir = testutil::TempDir;

// Appends the lowest byte first, as WAV requires: 0x1234 in 2 bytes becomes 0x34, 0x12.
inline void PutLE(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

/// A 16-bit mono PCM WAV of a 440 Hz square wave.
inline std::string SquareWav(double seconds, int rate = 22050) {
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  std::string s = "RIFF";
  // The size counts what follows this field, 36 header bytes and 2 per frame: 2205 frames give
  // 4446.
  PutLE(s, 36 + frames * 2, 4);
  s += "WAVEfmt ";
  PutLE(s, 16, 4);
  PutLE(s, 1, 2);  // PCM
  PutLE(s, 1, 2);  // mono
  PutLE(s, static_cast<std::uint32_t>(rate), 4);
  PutLE(s, static_cast<std::uint32_t>(rate * 2), 4);
  PutLE(s, 2, 2);
  PutLE(s, 16, 2);
  s += "data";
  PutLE(s, frames * 2, 4);
  // Samples per half wave, rounded down: 22050 / 880 gives 25. The rate must be at least 880, or
  // the division below is by zero.
  const int half = rate / 880;
  for (std::uint32_t i = 0; i < frames; ++i) {
    std::int16_t v = (i / static_cast<std::uint32_t>(half)) % 2 ? 8000 : -8000;
    PutLE(s, static_cast<std::uint16_t>(v), 2);
  }
  return s;
}

}  // namespace audiotest
