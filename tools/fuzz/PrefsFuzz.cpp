// libFuzzer entry: arbitrary bytes as the player's settings file, read through the real
// store from a scratch folder. Besides crashes, checks that a file the store refuses is
// moved aside untouched, and that what it accepts is written back and read again alike.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "tools/fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("prefs-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  engine::Log::ClearRecord();
  const fs::path& dir = Folder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(dir / "prefs.json", std::ios::binary) << bytes;

  engine::SettingsStore::Entries entries;
  {
    engine::SettingsStore store(dir.string());
    FuzzCheck(store.Problems().size() <= 1);
    if (!store.Problems().empty()) {
      FuzzCheck(store.Problems()[0].what == "settings file moved aside");
      FuzzCheck(store.All().empty());
      FuzzCheck(ReadFile(dir / "prefs.json.corrupt-1") == bytes);
      FuzzCheck(!fs::exists(dir / "prefs.json"));
      return 0;
    }
    entries = store.All();
    store.SetInt("fuzz-written", 1);  // forces a write of everything read
  }
  engine::SettingsStore again(dir.string());
  FuzzCheck(again.Problems().empty());
  entries["fuzz-written"] = 1;
  FuzzCheck(again.All() == entries);
  return 0;
}
