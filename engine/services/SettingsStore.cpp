/*
 * Keeps integer and string settings in one sorted map in memory and mirrors them to one or more
 * JSON files. Construction opens and loads each file, routes every key to its own file and merges
 * in the keys of an earlier layout. After that, reads touch the map alone, while setters and
 * deletions change it and mark the owning file dirty. Flush then rebuilds each dirty file from the
 * map and swaps it in through a temporary file. An empty path in a file's record is the shared
 * signal for memory only: it stops writing and holds back removal of the earlier file.
 */
#include "engine/services/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/services/BoundedJson.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
// A settings file is a few kilobytes; anything far larger is not ours.
constexpr off_t kMaxFileBytes = 16 << 20;

std::string ErrnoText(int err) { return std::strerror(err); }

// Walks the string one code point at a time: the lead byte gives the length and the first bits,
// and each continuation byte adds six more. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC, with len 3.
// An empty string is valid.
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Must come before the loop below, which reads len - 1 bytes past the lead; a sequence cut off
    // by the end of the string stops here.
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      return false;
    i += len;
  }
  return true;
}

// Warns without refusing: the value stays in memory byte for byte, and the replacement happens
// when the JSON is dumped.
void WarnIfNotUtf8(std::string_view key, std::string_view value) {
  if (IsValidUtf8(key) && IsValidUtf8(value)) return;
  Log::Warning("settings key " + Quote(key) + ": key or value is not valid UTF-8; the file stores replacement characters");
}

// A write may take fewer bytes than asked, so the loop goes on from where it stopped: if 4096 of
// 5000 bytes are taken, the next call offers the remaining 904. A signal that interrupts the call
// is no failure. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads at most `size` bytes, so a file that grows after its size was taken is cut at the old
// size. One that shrinks gives a shorter `out`, trimmed by the last resize, so no zero padding
// reaches the parser.
bool ReadAll(int fd, std::string& out, std::size_t size) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, out.data() + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;  // shrank while reading
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return true;
}

const char* JsonTypeName(const nlohmann::json& j) { return j.type_name(); }

}  // namespace

SettingsStore::SettingsStore(std::string folder) {
  files_.emplace_back();
  if (folder.empty()) {
    Log::Warning("settings: no folder given; settings are kept in memory only");
    return;
  }
  if (!OpenFile(files_[0], (std::filesystem::path(folder) / kFileName).string())) return;
  Load(files_[0], entries_, false);
}

// The files are sized before any key is routed, since FileOf checks its index against that count.
// With no files listed there is still one record with an empty path, so index 0 is valid and the
// store lives in memory.
SettingsStore::SettingsStore(Layout layout) : route_(std::move(layout.route)) {
  files_.resize(std::max<std::size_t>(1, layout.files.size()));
  std::vector<Entries> found(files_.size());
  for (std::size_t i = 0; i < layout.files.size(); ++i)
    if (!layout.files[i].empty() && OpenFile(files_[i], layout.files[i])) Load(files_[i], found[i], false);
  // Each file's own keys first; a key in the wrong file moves to its own.
  for (std::size_t i = 0; i < found.size(); ++i)
    for (auto& [key, value] : found[i])
      if (FileOf(key) == i) entries_.insert_or_assign(key, value);
  // Strays come second, so that emplace fails where the right file already gave a value. If files
  // 0 and 1 both hold a key routed to 1, the value of file 1 stays, and file 0 is still marked
  // dirty so that it is rewritten without the key.
  for (std::size_t i = 0; i < found.size(); ++i)
    for (auto& [key, value] : found[i]) {
      const std::size_t own = FileOf(key);
      if (own == i) continue;
      if (entries_.emplace(key, value).second) files_[own].dirty = true;
      files_[i].dirty = true;
    }
  if (!layout.earlierFile.empty()) TakeEarlier(layout.earlierFile);
  // An earlier file whose keys were all held already leaves nothing dirty, yet Flush must still
  // run, because it is what removes that file.
  if (Dirty() || !earlier_.empty()) Flush();
}

SettingsStore::~SettingsStore() { Flush(); }

bool SettingsStore::OpenFile(File& file, const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Tells a path occupied by something other than a directory from a query that failed: the first
  // gets its own error code, the second keeps the one the query set.
  if (!ec && !std::filesystem::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    file.faulted = true;
    Report("settings folder cannot be created", folder.string(), ec.message() + "; settings are kept in memory only");
    return false;
  }
  file.path = path;
  return true;
}

// Runs after the new files are loaded, so emplace lets their values win over the earlier ones. The
// file is only noted in earlier_ here; its removal waits for a Flush that leaves every new file
// saved.
void SettingsStore::TakeEarlier(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return;  // nothing to move (or moved already)
  File earlier;
  earlier.path = path;
  Entries found;
  Load(earlier, found, true);
  // KeepUnread clears the path, and so does a failed MoveAside. A successful move aside leaves it
  // set with no keys found, and the later unlink then accepts that the file is gone.
  if (earlier.path.empty()) return;  // unreadable: it stays, and so do its keys
  int taken = 0;
  for (auto& [key, value] : found)
    if (entries_.emplace(key, value).second) {
      files_[FileOf(key)].dirty = true;
      ++taken;
    }
  std::string into;
  for (const File& f : files_) into += (into.empty() ? "" : ", ") + Quote(f.path);
  Log::Debug("settings: " + std::to_string(taken) + " keys taken from " + Quote(path) + " into " + into);
  earlier_ = path;
}

void SettingsStore::RemoveEarlierOnceSaved() {
  if (earlier_.empty()) return;
  // A single file that is memory only, dirty or failed holds the removal back, since the earlier
  // file may be the sole copy on disk of keys routed there. Flush calls this each time, so the
  // check is repeated after later writes.
  for (const File& f : files_)
    if (f.path.empty() || f.dirty || f.lastWriteFailed) return;
  if (::unlink(earlier_.c_str()) != 0 && errno != ENOENT) {
    Log::Warning("settings: " + Quote(earlier_) + " cannot be removed (" + ErrnoText(errno) +
                 "); its keys are in the new files already, and the next start takes none that these hold");
    earlier_.clear();
    return;
  }
  // Its folder (and the one above, made for it alone) go when nothing else is left there.
  std::filesystem::path folder = std::filesystem::path(earlier_).parent_path();
  // Syncs the folder so that the removal itself reaches the disk.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // rmdir refuses a folder that is not empty, which ends the loop; at most the file's folder and
  // its parent go.
  for (int up = 0; up < 2 && ::rmdir(folder.c_str()) == 0; ++up) folder = folder.parent_path();
  Log::Debug("settings: " + Quote(earlier_) + " removed; its keys are kept in the new files");
  earlier_.clear();
}

// Every result is a valid index into files_, which callers use unchecked: with two files, a route
// that answers 5 gives 0.
std::size_t SettingsStore::FileOf(std::string_view key) const {
  if (!route_) return 0;
  const std::size_t i = route_(key);
  return i < files_.size() ? i : 0;
}

bool SettingsStore::Dirty() const {
  for (const File& f : files_)
    if (f.dirty) return true;
  return false;
}

bool SettingsStore::Persistent() const {
  for (const File& f : files_)
    if (f.path.empty()) return false;
  return true;
}

// changedInMemory is never reset, so a faulted file counts as unsaved from its first change on,
// even after Flush has cleared its dirty flag.
bool SettingsStore::Unsaved() const {
  for (const File& f : files_)
    if (f.lastWriteFailed || (f.faulted && f.changedInMemory)) return true;
  return false;
}

void SettingsStore::ChangedAll() {
  for (File& f : files_) {
    f.dirty = true;
    f.changedInMemory = true;
  }
}

// Adds to `out` and leaves entries_ alone, so the caller decides which value wins. A missing file
// is a normal first start; every other failure goes to KeepUnread or MoveAside.
void SettingsStore::Load(File& file, Entries& out, bool earlier) {
  const std::string& path = file.path;
  // A temporary file left by a write that was interrupted: the real file is intact.
  if (!earlier) ::unlink((path + ".tmp").c_str());

  // Non-blocking so that a FIFO in the file's place cannot hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return;  // first launch
    KeepUnread(file, ErrnoText(errno), earlier);
    return;
  }
  struct stat st {};
  std::string text;
  // `fault` means the file itself is wrong and gets moved aside; `unread` means the system
  // refused, so the contents may be good and the file stays. At most one of the two is set.
  std::string fault;
  std::string unread;
  if (::fstat(fd, &st) != 0) {
    unread = ErrnoText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    fault = "is not a regular file";
  } else if (st.st_size > kMaxFileBytes) {
    fault = "is too large (" + std::to_string(st.st_size) + " bytes)";
  } else if (!ReadAll(fd, text, static_cast<std::size_t>(st.st_size))) {
    unread = ErrnoText(errno);
  }
  ::close(fd);
  if (!unread.empty()) {
    KeepUnread(file, unread, earlier);
    return;
  }
  if (!fault.empty()) {
    MoveAside(file, fault, earlier);
    return;
  }

  nlohmann::json doc;
  std::string why;
  if (!ParseBoundedJson(text, doc, why)) {
    MoveAside(file, "is " + why, earlier);
    return;
  }
  if (!doc.is_object()) {
    MoveAside(file, std::string("holds a JSON ") + JsonTypeName(doc) + ", not an object", earlier);
    return;
  }
  // The parser stores negative integers as signed and the others as unsigned, hence two range
  // checks: -5 passes the first, 12 the second, while 3000000000 exceeds INT_MAX and is ignored
  // with a warning, as are 1.5 and true.
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      out.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer() && !value.is_number_unsigned() &&
               value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX) {
      out.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT_MAX) {
      out.emplace(key, static_cast<int>(value.get<std::uint64_t>()));
    } else {
      Log::Warning("settings file " + Quote(path) + ": key " + Quote(key) + " holds " + JsonTypeName(value) + " " +
                   JsonForMessage(value) + ", not an integer or a string; ignored");
    }
  }
}

// On success the path stays set, so the next change writes a fresh file in the old place.
void SettingsStore::MoveAside(File& file, const std::string& fault, bool earlier) {
  const std::string& path = file.path;
  std::string aside;
  for (int n = 1; n < 10000; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    struct stat st {};
    // lstat counts a dangling link as a taken name. Only ENOENT proves a name free, which matters
    // because rename would silently replace an existing copy.
    if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) {
      aside = std::move(candidate);
      break;
    }
  }
  if (!aside.empty() && ::rename(path.c_str(), aside.c_str()) == 0) {
    Report("settings file moved aside", path,
           fault + "; moved aside to " + Quote(aside) + (earlier ? "; no keys are taken from it" : "; starting with empty settings"));
    return;
  }
  const std::string why = aside.empty() ? "too many earlier copies" : ErrnoText(errno);
  // Writing would replace a file we could not keep: stay in memory instead.
  Report("settings file cannot be moved aside", path,
         fault + " and cannot be moved aside (" + why + ")" +
             (earlier ? "; it is left as it is" : "; settings are kept in memory only"));
  // `path` refers to this string, so it may be cleared only after the report has used it. The
  // empty path is what keeps Flush from writing here.
  file.path.clear();
  file.faulted = !earlier;
}

void SettingsStore::KeepUnread(File& file, const std::string& why, bool earlier) {
  // Most likely a permission: the player's progress is in there, so it is neither moved
  // nor written over; this run works on values in memory.
  Report("settings file cannot be read", file.path,
         why + (earlier ? "; the file is left as it is, to be taken from at a later start"
                        : "; the file is left as it is and settings are kept in memory only"));
  file.path.clear();
  file.faulted = !earlier;
}

void SettingsStore::Report(std::string what, std::string file, std::string reason) {
  // Logs first, because the next line moves the strings away.
  Log::Error(what + ": " + Quote(file) + ": " + reason);
  problems_.push_back({std::move(what), std::move(file), std::move(reason)});
}

int SettingsStore::GetInt(std::string_view key, int def) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
  const auto it = entries_.find(key);
  if (it != entries_.end())
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(def);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    WarnIfNotUtf8(key, {});
    entries_.emplace(std::string(key), value);
  } else if (const int* old = std::get_if<int>(&it->second); old && *old == value) {
    return;
  } else {
    it->second = value;
  }
  Changed(key);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    WarnIfNotUtf8(key, value);
    entries_.emplace(std::string(key), std::string(value));
  } else if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) {
    return;
  } else {
    // An existing key is not checked again; the empty one passed here is valid, so the warning
    // depends on the value alone.
    WarnIfNotUtf8({}, value);
    it->second = std::string(value);
  }
  Changed(key);
}

bool SettingsStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  // Comes before the erase because `key` may view the very string stored in the entry, as when it
  // was taken from All(), and would dangle afterwards.
  Changed(key);
  entries_.erase(it);
}

void SettingsStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  ChangedAll();
}

namespace {
nlohmann::json EntriesJson(const SettingsStore::Entries& entries, const std::function<bool(const std::string&)>& take) {
  // Starts as an object so that no entries give {} and not null, which Load would reject as not an
  // object.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : entries) {
    if (!take(key)) continue;
    if (const int* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  return doc;
}
}  // namespace

std::string SettingsStore::ToJson(int indent) const {
  return EntriesJson(entries_, [](const std::string&) { return true; })
      .dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Filters by the same routing that Changed uses, so a key marks dirty the file it is written to.
// The replace handler turns invalid UTF-8 into replacement characters where dump would otherwise
// throw.
std::string SettingsStore::FileJson(std::size_t index) const {
  return EntriesJson(entries_, [&](const std::string& key) { return FileOf(key) == index; })
      .dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SettingsStore::Flush() {
  bool ok = true;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    File& f = files_[i];
    if (f.path.empty()) {
      // Cleared although nothing was written, or EndFrame would call Flush again on every frame.
      f.dirty = false;
      ok = false;
      continue;
    }
    if (!f.dirty && !f.lastWriteFailed) continue;
    // A failed write is remembered in lastWriteFailed instead of here. EndFrame looks at dirty
    // flags alone, so a full disk is not retried every frame, but at the next change to any file
    // or in the destructor.
    f.dirty = false;
    if (!Write(f, i)) ok = false;
  }
  RemoveEarlierOnceSaved();
  return ok;
}

// The order is what protects the old file: write the temporary file, sync it, close it, then
// rename. Renaming before the sync could leave a new name with incomplete contents after a power
// cut. The first step that fails is the one reported, and the old file stays in place.
bool SettingsStore::Write(File& file, std::size_t index) {
  const std::string& path = file.path;
  const std::string data = FileJson(index) + "\n";
  const std::string tmp = path + ".tmp";
  std::string step;
  int err = 0;

  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    step = "create " + Quote(tmp);
    err = errno;
  } else {
    if (!WriteAll(fd, data)) {
      step = "write " + Quote(tmp);
      err = errno;
    } else if (::fsync(fd) != 0) {
      step = "sync " + Quote(tmp);
      err = errno;
    }
    // Closes after a failed write too, but keeps the earlier error, which is the real cause.
    if (::close(fd) != 0 && step.empty()) {
      step = "close " + Quote(tmp);
      err = errno;
    }
    if (step.empty() && ::rename(tmp.c_str(), path.c_str()) != 0) {
      step = "rename over " + Quote(path);
      err = errno;
    }
    if (!step.empty()) ::unlink(tmp.c_str());
  }

  if (!step.empty()) {
    // One line per run of failures, not one per changed frame.
    if (!file.lastWriteFailed)
      Report("settings file cannot be written", path,
             step + ": " + ErrnoText(err) + "; the values stay in memory and are written at the next change");
    file.lastWriteFailed = true;
    return false;
  }

  // The rename itself must reach the disk, or a power cut could bring back the old file.
  const int dir = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // Must be tested before the flag is cleared; it gives one line when a run of failures ends.
  if (file.lastWriteFailed) Log::Debug("settings file " + Quote(path) + " written again");
  file.lastWriteFailed = false;
  return true;
}

}  // namespace engine
