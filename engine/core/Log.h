#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The debug log: the literal diagnostic lines the game writes, plus engine errors.
/// Lines go to stderr (unless muted) and to an in-memory record that tests read.
class Log {
 public:
  enum class Level { Debug, Warning, Error };

  static void Debug(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(Level level, std::string_view line);

  /// Every line written since the last ClearRecord(), in order.
  static const std::vector<std::string>& Record();
  static void ClearRecord();
  /// True when a recorded line contains `text`.
  static bool Contains(std::string_view text);

  /// Stops echoing to stderr (the record is kept). Headless runs print JSON on stdout.
  static void SetEcho(bool echo);
};

}  // namespace engine
