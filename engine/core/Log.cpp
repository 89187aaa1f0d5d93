/*
 * Keeps each log line in memory and may also echo it to stderr. Every level goes through Write,
 * which escapes the line, records it, and only then applies the echo settings. The record and the
 * settings share one static state, created on first use.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Quote.h"

namespace engine {
namespace {
struct LogState {
  std::vector<std::string> record;
  bool echo = true;
  Log::Level echoLevel = Log::Level::Debug;
};
LogState& State() {
  static LogState state;
  return state;
}
constexpr std::size_t kMaxRecord = 10000;  // keep memory bounded in long runs
}  // namespace

void Log::Debug(std::string_view line) { Write(Level::Debug, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line) {
  auto& s = State();
  // At 10000 lines the oldest 5000 go at once, so the remaining lines are not shifted on every
  // write.
  if (s.record.size() >= kMaxRecord) s.record.erase(s.record.begin(), s.record.begin() + kMaxRecord / 2);
  std::string& kept = s.record.emplace_back(EscapeControl(line, true));
  if (s.echo && level >= s.echoLevel) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, kept.c_str());
  }
}

const std::vector<std::string>& Log::Record() { return State().record; }
void Log::ClearRecord() { State().record.clear(); }
bool Log::Contains(std::string_view text) {
  for (const auto& l : State().record)
    if (l.find(text) != std::string::npos) return true;
  return false;
}
void Log::SetEcho(bool echo) { State().echo = echo; }
// Also ends an earlier SetEcho(false).
void Log::SetEchoLevel(Level level) {
  State().echo = true;
  State().echoLevel = level;
}

}  // namespace engine
