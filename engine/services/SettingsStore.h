#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The player's key-value store: integers and strings by key, kept in one file or routed
/// to several (the settings a player chooses in one, the progress the game records in
/// another), behind one set of calls.
///
/// Every change is on disk by the end of the frame in which it was made: EndFrame() writes
/// a temporary file beside each changed file, syncs it and renames it over the old file,
/// so a kill at any moment leaves either the previous or the new contents, never a mix.
/// A frame without changes costs a flag test per file. Main thread only.
class SettingsStore {
 public:
  using Value = std::variant<int, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;
  /// The file (an index into Layout::files) that keeps a key.
  using Route = std::function<std::size_t(std::string_view key)>;

  /// A fault met with the folder or the file, kept for reports (it is logged as well).
  struct Problem {
    std::string what;    // "settings folder cannot be created", "settings file moved aside", ...
    std::string file;    // the folder or file it is about
    std::string reason;  // why, in words
  };

  /// Where the keys are kept.
  struct Layout {
    /// Full paths of the files; each holds the keys routed to it, and its folder is made
    /// when needed. An empty path keeps its keys in memory only. None: memory only.
    std::vector<std::string> files;
    /// Which file keeps a key; unset, or an index past the end: the first.
    Route route;
    /// A file of an earlier layout that held every key. Where it exists, its keys are
    /// taken into the files above (a key that one of them holds already keeps its value
    /// there), those are written at once, and only once every one of them is on disk is
    /// the earlier file removed, with its folder and that folder's parent if they are
    /// left empty. Until then it stays, and the next start takes from it again.
    std::string earlierFile;
  };

  /// One file, `<folder>/prefs.json`, holding every key. An empty folder, or one that
  /// cannot be created, gives a store that lives in memory only.
  explicit SettingsStore(std::string folder);
  /// The keys routed to several files. Each file is opened as the one file above: a
  /// corrupt file (not JSON, nested too deep, not an object, not a regular file, too
  /// large) is moved aside to `<file>.corrupt-<n>`; a file that exists but cannot be
  /// read (no permission, a read error) is not corrupt: it is left as it is, never
  /// written over, and its keys live in memory only. A key found in a file other than
  /// its own is moved to its own at once (its own file's value wins where both hold it).
  explicit SettingsStore(Layout layout);
  /// Writes pending changes (or retries a write that failed).
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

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
    if (Dirty()) Flush();
  }

  /// Every key with its value, sorted by key.
  const Entries& All() const { return entries_; }
  /// The contents as a JSON object, exactly as the file holds them.
  std::string ToJson(int indent = -1) const;

  /// Full path of a file (the first by default); empty when it lives in memory only.
  const std::string& FilePath(std::size_t file = 0) const { return files_[file].path; }
  std::size_t FileCount() const { return files_.size(); }
  /// The file that keeps `key`.
  std::size_t FileOf(std::string_view key) const;
  /// False when the store cannot reach one of its files and keeps its values in memory only.
  bool Persistent() const;
  /// True when changes are waiting for the end of the frame (a file has changes to write).
  bool Dirty() const;
  /// True when a change is not on disk and will not be by the end of the frame: the last
  /// write failed, or the store lives in memory because of a fault (not because no
  /// folder was given).
  bool Unsaved() const;
  /// Every fault met so far, in order.
  const std::vector<Problem>& Problems() const { return problems_; }

 private:
  struct File {
    std::string path;  // empty: memory only
    bool dirty = false;
    bool lastWriteFailed = false;
    bool faulted = false;  // memory only because the folder or file failed us
    bool changedInMemory = false;
  };
  /// Opens `path` for `file` (making its folder); false (with a report) when it cannot.
  bool OpenFile(File& file, const std::string& path);
  /// Reads the file's keys into `out`. `earlier`: the file of an earlier layout, whose
  /// faults are told as such and which is never written.
  void Load(File& file, Entries& out, bool earlier);
  void MoveAside(File& file, const std::string& fault, bool earlier);
  void KeepUnread(File& file, const std::string& fault, bool earlier);
  void TakeEarlier(const std::string& path);
  void RemoveEarlierOnceSaved();
  void Report(std::string what, std::string file, std::string reason);
  bool Write(File& file, std::size_t index);
  std::string FileJson(std::size_t index) const;
  void Changed(std::string_view key) {
    File& f = files_[FileOf(key)];
    f.dirty = true;
    f.changedInMemory = true;
  }
  void ChangedAll();

  std::vector<File> files_;
  Route route_;
  std::string earlier_;  // the earlier layout's file, removed once every file is on disk
  Entries entries_;
  std::vector<Problem> problems_;
};

}  // namespace engine
