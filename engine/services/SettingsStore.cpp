/*
 * Keeps integers and strings in an ordered map in memory and mirrors it to one JSON file. The
 * constructor settles the path and loads the file once; after that reads come from entries_, and a
 * setter or delete that really changes something marks the store dirty. Flush turns that mark into
 * a full rewrite of the file. path_ is the shared switch: while it is empty, Flush writes nothing.
 * faulted_ tells a store that lost its file through an error from one that was given no folder.
 */
#include "engine/services/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Decodes each sequence to its code point, since the bit patterns alone would let overlong forms
// and surrogates through. C3 A9 gives cp = 3, then 3 << 6 | 0x29 = 233 (U+00E9); C0 80 gives 0,
// which is too small for two bytes, so it is refused. An empty string is valid.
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
    // A sequence cut off by the end of the string is refused before the loop below can read past
    // it.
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

// Only warns: the value still enters the store unchanged and GetString returns the original bytes.
// The replacement happens in ToJson.
void WarnIfNotUtf8(std::string_view key, std::string_view value) {
  if (IsValidUtf8(key) && IsValidUtf8(value)) return;
  Log::Warning("settings key " + Quote(key) + ": key or value is not valid UTF-8; the file stores replacement characters");
}

// write may take fewer bytes than asked, so the loop goes on from `done`. A call interrupted by a
// signal is repeated, not counted as a failure.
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

// `size` is the length that fstat reported, so bytes appended later are not read. If the file ends
// early, the last resize drops the zero-filled tail, which would otherwise reach the JSON parser.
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

SettingsStore::SettingsStore(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) {
    Log::Warning("settings: no folder given; settings are kept in memory only");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (!ec && !std::filesystem::is_directory(folder_, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    faulted_ = true;
    Report("settings folder cannot be created", folder_, ec.message() + "; settings are kept in memory only");
    return;
  }
  path_ = (std::filesystem::path(folder_) / kFileName).string();
  Load();
}

SettingsStore::~SettingsStore() { Flush(); }

std::string SettingsStore::DefaultFolder(const std::string& org, const std::string& app) {
  char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
  if (!pref) {
    Log::Error("settings: no per-user folder for " + Quote(org + "/" + app) + ": " + SDL_GetError());
    return {};
  }
  std::string folder(pref);
  SDL_free(pref);
  return folder;
}

void SettingsStore::Load() {
  // A temporary file left by a write that was interrupted: the real file is intact.
  ::unlink((path_ + ".tmp").c_str());

  // Non-blocking so that a FIFO in the file's place cannot hang the start.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // With no file there, path_ stays set and the first change creates it. Any other error may
    // hide a file with contents we could not see, hence KeepUnread.
    if (errno == ENOENT) return;  // first launch
    KeepUnread(ErrnoText(errno));
    return;
  }
  struct stat st {};
  std::string text;
  // `fault` means the file was examined and is unusable, so it may be moved; `unread` means its
  // contents are unknown, so it must stay. Both are acted on after close, with errno already
  // turned into text.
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
    KeepUnread(unread);
    return;
  }
  if (!fault.empty()) {
    MoveAside(fault);
    return;
  }

  nlohmann::json doc;
  std::string why;
  if (!ParseBoundedJson(text, doc, why)) {
    MoveAside("is " + why);
    return;
  }
  if (!doc.is_object()) {
    MoveAside(std::string("holds a JSON ") + JsonTypeName(doc) + ", not an object");
    return;
  }
  // The parser stores non-negative integers as unsigned and negative ones as signed, hence two
  // range checks. -5 takes the signed branch and 7 the unsigned one; 3000000000 exceeds INT_MAX
  // and is ignored with a warning, as are 1.0 and true.
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      entries_.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer() && !value.is_number_unsigned() &&
               value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX) {
      entries_.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT_MAX) {
      entries_.emplace(key, static_cast<int>(value.get<std::uint64_t>()));
    } else {
      Log::Warning("settings file " + Quote(path_) + ": key " + Quote(key) + " holds " + JsonTypeName(value) + " " +
                   JsonForMessage(value) + ", not an integer or a string; ignored");
    }
  }
}

void SettingsStore::MoveAside(const std::string& fault) {
  std::string aside;
  // Takes the first free number, so earlier copies are kept: with .corrupt-1 present the file
  // becomes .corrupt-2. lstat looks at the name itself, so a dangling link also counts as taken.
  for (int n = 1; n < 10000; ++n) {
    std::string candidate = path_ + ".corrupt-" + std::to_string(n);
    struct stat st {};
    if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) {
      aside = std::move(candidate);
      break;
    }
  }
  if (!aside.empty() && ::rename(path_.c_str(), aside.c_str()) == 0) {
    Report("settings file moved aside", path_, fault + "; moved aside to " + Quote(aside) + "; starting with empty settings");
    return;
  }
  const std::string why = aside.empty() ? "too many earlier copies" : ErrnoText(errno);
  // Writing would replace a file we could not keep: stay in memory instead.
  Report("settings file cannot be moved aside", path_,
         fault + " and cannot be moved aside (" + why + "); settings are kept in memory only");
  // Cleared only after Report has used it. From here on Flush returns early and leaves the file
  // alone.
  path_.clear();
  faulted_ = true;
}

void SettingsStore::KeepUnread(const std::string& why) {
  // Most likely a permission: the player's progress is in there, so it is neither moved
  // nor written over; this run works on values in memory.
  Report("settings file cannot be read", path_,
         why + "; the file is left as it is and settings are kept in memory only");
  path_.clear();
  faulted_ = true;
}

void SettingsStore::Report(std::string what, std::string file, std::string reason) {
  Log::Error(what + ": " + Quote(file) + ": " + reason);
  problems_.push_back({std::move(what), std::move(file), std::move(reason)});
}

int SettingsStore::GetInt(std::string_view key, int def) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return def;
  // get_if gives null when the entry holds a string, so "5" stored by SetString reads as `def`; no
  // conversion is tried.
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
    // Setting the same value again leaves the store clean, so code that sets a key in every frame
    // causes no write.
    return;
  } else {
    it->second = value;
  }
  Changed();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    WarnIfNotUtf8(key, value);
    entries_.emplace(std::string(key), std::string(value));
  } else if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) {
    return;
  } else {
    WarnIfNotUtf8({}, value);
    it->second = std::string(value);
  }
  Changed();
}

bool SettingsStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  Changed();
}

void SettingsStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  Changed();
}

std::string SettingsStore::ToJson(int indent) const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : entries_) {
    if (const int* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  // By default dump throws on invalid UTF-8; the replace handler writes U+FFFD instead. Valid text
  // beyond ASCII is kept as it is, not escaped.
  return doc.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SettingsStore::Flush() {
  // A memory-only store drops the mark, so EndFrame does not call again until the next change;
  // changedInMemory_ still remembers the change for Unsaved.
  dirty_ = dirty_ && !path_.empty();
  if (path_.empty()) return false;
  // A failed write is retried here even without a new change. EndFrame calls only when dirty_ is
  // set, so the retry comes with the next change, a direct Flush or the destructor, not in every
  // frame.
  if (!dirty_ && !lastWriteFailed_) return true;
  dirty_ = false;
  return Write();
}

bool SettingsStore::Write() {
  const std::string data = ToJson(2) + "\n";
  const std::string tmp = path_ + ".tmp";
  std::string step;
  int err = 0;

  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    step = "create " + Quote(tmp);
    err = errno;
  } else {
    // The data is synced before the rename; otherwise a power cut could leave the real name on a
    // file whose contents never reached the disk.
    if (!WriteAll(fd, data)) {
      step = "write " + Quote(tmp);
      err = errno;
    } else if (::fsync(fd) != 0) {
      step = "sync " + Quote(tmp);
      err = errno;
    }
    if (::close(fd) != 0 && step.empty()) {
      step = "close " + Quote(tmp);
      err = errno;
    }
    if (step.empty() && ::rename(tmp.c_str(), path_.c_str()) != 0) {
      step = "rename over " + Quote(path_);
      err = errno;
    }
    if (!step.empty()) ::unlink(tmp.c_str());
  }

  if (!step.empty()) {
    // One line per run of failures, not one per changed frame.
    if (!lastWriteFailed_)
      Report("settings file cannot be written", path_,
             step + ": " + ErrnoText(err) + "; the values stay in memory and are written at the next change");
    lastWriteFailed_ = true;
    return false;
  }

  // The rename itself must reach the disk, or a power cut could bring back the old file.
  const int dir = ::open(std::filesystem::path(path_).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  if (lastWriteFailed_) Log::Debug("settings file " + Quote(path_) + " written again");
  lastWriteFailed_ = false;
  return true;
}

}  // namespace engine
