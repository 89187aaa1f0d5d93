#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The debug log: the literal diagnostic lines the game writes, plus engine errors.
/// Lines go to stderr (unless muted) and to an in-memory record that tests read.
/// Control bytes in a line are written as escapes (line breaks are kept).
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

  /// Stops echoing to stderr (the record is kept).
  static void SetEcho(bool echo);
  /// Echoes only lines of `level` and above to stderr: headless runs keep stdout for
  /// their JSON and stderr for warnings and errors, without the game's debug lines.
  static void SetEchoLevel(Level level);
};

}  // namespace engine
