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

inline void PutLE(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
inline void PutBE(std::string& s, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

/// A 16-bit mono PCM WAV of a 440 Hz square wave.
inline std::string SquareWav(double seconds, int rate = 22050) {
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  std::string s = "RIFF";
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
  const int half = rate / 880;
  for (std::uint32_t i = 0; i < frames; ++i) {
    std::int16_t v = (i / static_cast<std::uint32_t>(half)) % 2 ? 8000 : -8000;
    PutLE(s, static_cast<std::uint16_t>(v), 2);
  }
  return s;
}

/// A one-track MIDI file: middle C on a square lead for `beats` beats at 120 bpm.
inline std::string OneNoteMidi(int beats = 1) {
  std::string track;
  auto event = [&](std::uint32_t delta, std::vector<int> bytes) {
    // Variable-length delta time.
    std::string d;
    d.push_back(static_cast<char>(delta & 0x7f));
    while (delta >>= 7) d.insert(d.begin(), static_cast<char>(0x80 | (delta & 0x7f)));
    track += d;
    for (int b : bytes) track.push_back(static_cast<char>(b));
  };
  event(0, {0xC0, 80});       // program: square lead
  event(0, {0x90, 60, 110});  // note on
  event(static_cast<std::uint32_t>(96 * beats), {0x80, 60, 0});
  event(0, {0xFF, 0x2F, 0x00});  // end of track
  std::string s = "MThd";
  PutBE(s, 6, 4);
  PutBE(s, 0, 2);   // format 0
  PutBE(s, 1, 2);   // one track
  PutBE(s, 96, 2);  // ticks per beat
  s += "MTrk";
  PutBE(s, static_cast<std::uint32_t>(track.size()), 4);
  return s + track;
}

}  // namespace audiotest
