#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Which folder a clip came from: effects are short sounds mixed on free channels,
/// music is streamed on the one music channel.
enum class ClipKind { Effect, Music };

/// A sound the game can play, known by name ("jump", "levelMusic"). Clips are owned by
/// the AudioSystem and live as long as it does; the game holds `const AudioClip*`.
struct AudioClip {
  std::string name;
  /// Seconds, from the clip-length table (or measured by the backend when absent).
  /// The game times things by it: the star lasts as long as its music.
  float length = 0;
  ClipKind kind = ClipKind::Effect;
  /// The file it plays from; empty when no file was found (the clip then plays silently).
  std::filesystem::path file;
  /// The backend's own index for its decoded data; -1 when it has none.
  int slot = -1;
};

}  // namespace engine
