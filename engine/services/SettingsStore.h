#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The player's key-value store: integers and strings by key, kept in `<folder>/prefs.json`.
///
/// Every change is on disk by the end of the frame in which it was made: EndFrame() writes
/// a temporary file beside the real one, syncs it and renames it over the old file, so a
/// kill at any moment leaves either the previous or the new contents, never a mix.
/// A frame without changes costs one flag test. Main thread only.
class SettingsStore {
 public:
  using Value = std::variant<int, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  /// A fault met with the folder or the file, kept for reports (it is logged as well).
  struct Problem {
    std::string what;    // "settings folder cannot be created", "settings file moved aside", ...
    std::string file;    // the folder or file it is about
    std::string reason;  // why, in words
  };

  /// Opens (and creates if needed) `folder`, then loads `prefs.json` from it. An empty
  /// folder, or one that cannot be created, gives a store that lives in memory only.
  /// A corrupt file (not JSON, nested too deep, not an object, not a regular file, too
  /// large) is moved aside to `prefs.json.corrupt-<n>`. A file that exists but cannot be
  /// read (no permission, a read error) is not corrupt: it is left as it is, never
  /// written over, and the store lives in memory only.
  explicit SettingsStore(std::string folder);
  /// Writes pending changes (or retries a write that failed).
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The platform's per-user folder for this application (created if needed), ending in
  /// a separator; empty (with a log line) when the platform has none.
  static std::string DefaultFolder(const std::string& org, const std::string& app);

  /// A key that is absent or holds a string reads as `def`.
  int GetInt(std::string_view key, int def = 0) const;
  /// A key that is absent or holds an integer reads as `def`.
  std::string GetString(std::string_view key, std::string_view def = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes now if anything changed since the last write. False when the write failed
  /// (the values stay in memory and the next change tries again).
  bool Flush();
  /// Called by the main loop after every frame: persists the frame's changes.
  void EndFrame() {
    if (dirty_) Flush();
  }

  /// Every key with its value, sorted by key.
  const Entries& All() const { return entries_; }
  /// The contents as a JSON object, exactly as the file holds them.
  std::string ToJson(int indent = -1) const;

  /// Full path of the file; empty for a memory-only store.
  const std::string& FilePath() const { return path_; }
  /// False when the store cannot reach its file and keeps values in memory only.
  bool Persistent() const { return !path_.empty(); }
  /// True when changes are waiting for the end of the frame.
  bool Dirty() const { return dirty_; }
  /// True when a change is not on disk and will not be by the end of the frame: the last
  /// write failed, or the store lives in memory because of a fault (not because no
  /// folder was given).
  bool Unsaved() const { return lastWriteFailed_ || (faulted_ && changedInMemory_); }
  /// Every fault met so far, in order.
  const std::vector<Problem>& Problems() const { return problems_; }

 private:
  void Load();
  void MoveAside(const std::string& fault);
  void KeepUnread(const std::string& fault);
  void Report(std::string what, std::string file, std::string reason);
  bool Write();
  void Changed() {
    dirty_ = true;
    changedInMemory_ = true;
  }

  std::string folder_;
  std::string path_;
  Entries entries_;
  bool dirty_ = false;
  bool lastWriteFailed_ = false;
  bool faulted_ = false;  // memory only because the folder or file failed us
  bool changedInMemory_ = false;
  std::vector<Problem> problems_;
};

}  // namespace engine
