/*
 * Keeps a table of named settings, each an integer or a string, with the type fixed by its first
 * declaration. A name must be declared before a JSON file or a name=value override can set it,
 * since both refuse unknown names. The last successful write wins, so the order of those calls
 * decides which source prevails. Both mark the entry as overridden, which keeps its value when the
 * setting is declared again.
 */
#include "engine/services/DeploymentSettings.h"

#include "engine/core/ParseInteger.h"
#include "engine/core/Quote.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/services/BoundedJson.h"

namespace engine {
namespace {

// Deployment files are short; refuse to slurp anything much bigger.
constexpr std::size_t kMaxFileBytes = 4 << 20;

DeploymentSettings::Type TypeOf(const DeploymentSettings::Value& v) {
  return std::holds_alternative<int>(v) ? DeploymentSettings::Type::Int : DeploymentSettings::Type::String;
}

const char* TypeName(DeploymentSettings::Type t) { return t == DeploymentSettings::Type::Int ? "an integer" : "a string"; }


void AddError(std::string& all, const std::string& line) {
  if (!all.empty()) all += '\n';
  all += line;
}

// Writes the message on success too, which clears whatever the caller's string held; `error` may
// be null.
bool Finish(const std::string& errors, std::string* error) {
  if (error) *error = errors;
  return errors.empty();
}

}  // namespace

void DeploymentSettings::DeclareEngineSettings() {
  Declare(kPackageId, "com.example.game");
  Declare(kTargetFrameRate, 60);
  Declare(kKeepScreenOn, 1);
  Declare(kRenderer, "auto");
  Declare(kInterpolation, 1);
  Declare(kVsync, 1);
}

void DeploymentSettings::Declare(std::string_view name, int def) { DeclareValue(name, def); }
void DeploymentSettings::Declare(std::string_view name, std::string_view def) { DeclareValue(name, std::string(def)); }

// Declaring a name again with the same type replaces the default, and the value follows unless it
// was overridden. If the default is 60 and a file set 30, declaring 120 leaves the value at 30.
void DeploymentSettings::DeclareValue(std::string_view name, Value def) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    Value value = def;
    entries_.emplace(std::string(name), Entry{std::move(def), std::move(value), false});
    return;
  }
  if (TypeOf(it->second.def) != TypeOf(def)) {
    Log::Error("deployment setting " + Quote(name) + " is already declared as " + TypeName(TypeOf(it->second.def)) +
               "; the new declaration as " + TypeName(TypeOf(def)) + " is ignored");
    return;
  }
  it->second.def = def;
  if (!it->second.overridden) it->second.value = std::move(def);
}

bool DeploymentSettings::LoadFile(const std::string& path, std::string* error) {
  const std::string origin = "settings file " + Quote(path);
  std::string text;
  std::string why;
  if (!ReadBoundedFile(path, kMaxFileBytes, text, why)) return Finish(origin + ": cannot be read (" + why + ")", error);
  return LoadJson(text, origin, error);
}

// Bad entries are collected, one per line, while the good ones are still applied, so false does
// not mean that nothing changed. Text that does not parse or is not an object changes no setting.
bool DeploymentSettings::LoadJson(std::string_view text, std::string_view origin, std::string* error) {
  const std::string where(origin);
  nlohmann::json doc;
  std::string why;
  if (!ParseBoundedJson(text, doc, why)) return Finish(where + ": " + why, error);
  if (!doc.is_object()) return Finish(where + ": expected a JSON object, found " + doc.type_name(), error);

  std::string errors;
  for (const auto& [key, value] : doc.items()) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      AddError(errors, where + ": unknown setting " + Quote(key));
      continue;
    }
    Entry& e = it->second;
    const std::string found = JsonForMessage(value);
    if (TypeOf(e.def) == Type::String) {
      if (!value.is_string()) {
        AddError(errors, where + ": setting " + Quote(key) + " must be a string, found " + found);
        continue;
      }
      e.value = value.get<std::string>();
    } else {
      bool fits = false;
      int v = 0;
      // The range is checked in 64 bits before narrowing, so 3000000000 is refused rather than
      // wrapped. A number written as 60.0 is floating point, matches neither branch and is refused
      // too.
      if (value.is_number_unsigned()) {
        fits = value.get<std::uint64_t>() <= INT_MAX;
        if (fits) v = static_cast<int>(value.get<std::uint64_t>());
      } else if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        fits = i >= INT_MIN && i <= INT_MAX;
        if (fits) v = static_cast<int>(i);
      }
      if (!fits) {
        AddError(errors, where + ": setting " + Quote(key) + " must be an integer, found " + found);
        continue;
      }
      e.value = v;
    }
    e.overridden = true;
  }
  return Finish(errors, error);
}

bool DeploymentSettings::ApplyOverride(std::string_view assignment, std::string* error) {
  const std::string where = "command-line setting " + Quote(assignment);
  // Splits at the first '=', so "a=b=c" sets a to "b=c", and "a=" passes empty text. An empty name
  // is refused.
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0)
    return Finish(where + ": expected name=value", error);
  std::string why;
  if (!SetFromText(assignment.substr(0, eq), assignment.substr(eq + 1), why)) return Finish(where + ": " + why, error);
  return Finish({}, error);
}

// The declared type decides how the text is read: "60" stays text for a string setting and becomes
// a number for an integer one. On failure the stored value is untouched.
bool DeploymentSettings::SetFromText(std::string_view name, std::string_view text, std::string& error) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    error = "unknown setting " + Quote(name);
    return false;
  }
  Entry& e = it->second;
  if (TypeOf(e.def) == Type::String) {
    e.value = std::string(text);
  } else {
    int v = 0;
    const IntegerParse parsed = ParseInteger(text, v);
    if (parsed != IntegerParse::Ok) {
      error = "setting " + Quote(name) + " must be an integer" +
              (parsed == IntegerParse::OutOfRange ? " that fits in 32 bits" : "") + ", found " + Quote(text);
      return false;
    }
    e.value = v;
  }
  e.overridden = true;
  return true;
}

// An undeclared name or a string setting logs an error and yields 0, which a caller cannot tell
// from a stored 0.
int DeploymentSettings::GetInt(std::string_view name) const {
  const auto it = entries_.find(name);
  if (it != entries_.end())
    if (const int* v = std::get_if<int>(&it->second.value)) return *v;
  Log::Error("deployment setting " + Quote(name) + (it == entries_.end() ? " is not declared" : " is not an integer"));
  return 0;
}

const std::string& DeploymentSettings::GetString(std::string_view name) const {
  // Static because the function returns a reference, which must outlive the call when the lookup
  // fails.
  static const std::string empty;
  const auto it = entries_.find(name);
  if (it != entries_.end())
    if (const std::string* v = std::get_if<std::string>(&it->second.value)) return *v;
  Log::Error("deployment setting " + Quote(name) + (it == entries_.end() ? " is not declared" : " is not a string"));
  return empty;
}

// Writes the current values, defaults included, not just the overridden ones.
std::string DeploymentSettings::ToJson(int indent) const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [name, e] : entries_) {
    if (const int* i = std::get_if<int>(&e.value))
      doc[name] = *i;
    else
      doc[name] = std::get<std::string>(e.value);
  }
  // Invalid UTF-8 is replaced because dump would otherwise throw on it, and override text is
  // stored without an encoding check.
  return doc.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
