// Ogg Vorbis files for the music: written by the build, read back to check them.
#pragma once

#include <cstdint>
#include <string>

#include "MusicLoop.h"

namespace music {

/// Writes `pcm` as an Ogg Vorbis file at `quality` (-0.1 .. 1; 0.4 is about 128 kbit/s
/// for stereo at 44.1 kHz). The stream serial is fixed, so the same samples give the
/// same bytes. Throws std::runtime_error naming `path` when it cannot.
void writeOggVorbis(const Pcm& pcm, float quality, const std::string& path);

/// Decodes a whole Ogg Vorbis file. Throws std::runtime_error naming `path` when it
/// cannot.
Pcm readOggVorbis(const std::string& path);

}  // namespace music
