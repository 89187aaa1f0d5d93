#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Settings fixed per deployment (package id, server addresses, ad unit ids): each is
/// declared with its type and a compiled-in default, then a settings file and the
/// command line may override it. An ordinary object owned by the app; no global.
///
/// Loading never throws: every problem comes back as a readable text naming the file
/// and the key, and the settings that were fine are still applied.
class DeploymentSettings {
 public:
  enum class Type { Int, String };
  using Value = std::variant<int, std::string>;

  /// Settings the engine itself reads.
  static constexpr const char* kPackageId = "packageId";
  static constexpr const char* kTargetFrameRate = "targetFrameRate";
  static constexpr const char* kKeepScreenOn = "keepScreenOn";
  /// "auto" (the graphics card's renderer unless its driver draws on the CPU),
  /// "software" or "graphics".
  static constexpr const char* kRenderer = "renderer";
  /// 1: moving objects are drawn between physics steps (smooth at any frame rate);
  /// 0: where the last step left them. The game plays the same either way.
  static constexpr const char* kInterpolation = "interpolation";
  /// 1: a window's frames wait for the display's refresh; 0: they do not (paced by the
  /// clock to targetFrameRate, or unpaced at 0).
  static constexpr const char* kVsync = "vsync";

  /// Declares packageId, targetFrameRate, keepScreenOn, renderer, interpolation and vsync
  /// with the engine's defaults.
  void DeclareEngineSettings();

  /// Declares a setting, or gives an already declared one of the same type a new
  /// default (a value loaded earlier is kept). Redeclaring with another type is refused.
  void Declare(std::string_view name, int def);
  void Declare(std::string_view name, std::string_view def);
  void Declare(std::string_view name, const char* def) { Declare(name, std::string_view(def)); }

  /// Applies a JSON object of `name: value` read from `path`.
  [[nodiscard]] bool LoadFile(const std::string& path, std::string* error);
  /// The same for text already in memory; `origin` names it in errors.
  [[nodiscard]] bool LoadJson(std::string_view text, std::string_view origin, std::string* error);
  /// Applies one `name=value` from the command line.
  [[nodiscard]] bool ApplyOverride(std::string_view assignment, std::string* error);

  bool Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  /// Undeclared names and names of the other type read as 0 / "" (with a log line).
  int GetInt(std::string_view name) const;
  const std::string& GetString(std::string_view name) const;

  /// Every setting with its current value, sorted by name.
  std::string ToJson(int indent = -1) const;

 private:
  struct Entry {
    Value def;
    Value value;
    bool overridden = false;
  };
  void DeclareValue(std::string_view name, Value def);
  /// Sets a value parsed from text (command line).
  bool SetFromText(std::string_view name, std::string_view text, std::string& error);

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
