/*
 * Turns picture names and file paths into shared records holding each picture's size in units, its
 * pivot and its file, reading only headers and the pivot table and drawing nothing. Name lookups,
 * path lookups and folder preloads all end in one step that creates a record on first request, and
 * later requests find it through the name map. A record's index also addresses its needed flag and
 * the scene that last asked for it, so the three containers grow together. Handing out a sprite
 * marks it needed, which moves a generation counter that drawing code can compare to notice new
 * work. Failed pictures get records too, marked invalid.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FileBytes.h"
#include "engine/render/PivotTable.h"
#include "engine/render/SvgHeader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr float kPixelsPerUnit = 64.0f;

// Leaves `kind` untouched when no known extension is found, so the caller's default stands. A name
// that is nothing but ".svg" is returned whole, never as an empty name.
std::string_view WithoutExtension(std::string_view name, SpriteInfo::Kind* kind = nullptr) {
  for (auto [ext, k] : {std::pair{std::string_view(".svg"), SpriteInfo::Kind::Svg},
                        std::pair{std::string_view(".png"), SpriteInfo::Kind::Png}})
    if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) {
      if (kind) *kind = k;
      return name.substr(0, name.size() - ext.size());
    }
  return name;
}

bool IsFile(const std::string& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Works on the text of the path alone: "." and ".." are folded, but links are not followed and the
// file need not exist. Forward slashes throughout let GetFile compare prefixes.
std::string Normal(const std::string& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  if (ec) a = p;
  return a.lexically_normal().generic_string();
}

}  // namespace

const std::string& Sprite::name() const {
  // Static because a reference is returned, which must outlive the call even for a sprite without
  // a record.
  static const std::string kNone;
  return info_ ? info_->name : kNone;
}

SpriteLibrary::SpriteLibrary(std::string assetRoot)
    : root_(assetRoot.empty() ? FindAssetRoot() : std::move(assetRoot)) {}

std::string SpriteLibrary::FindAssetRoot() {
  // A folder counts only if it holds "sprites" or "tilesets", so an unrelated "assets" folder does
  // not end the search.
  auto usable = [](const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "sprites", ec) || fs::is_directory(p / "tilesets", ec);
  };
  if (usable("assets")) return "assets";
  // The running program's folder, ending in a separator.
  fs::path dir;
#if defined(__linux__)
  // As SDL finds it there, without loading SDL for it (a headless run needs none).
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) dir = exe.parent_path() / "";
#else
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
#endif
  if (!dir.empty()) {
    for (int up = 0; up <= 4 && !dir.empty(); ++up) {
      if (usable(dir / "assets")) return (dir / "assets").lexically_normal().generic_string();
      // A file system root is its own parent, so climbing further would test the same place again.
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  return "assets";
}

std::string SpriteLibrary::CacheFolderIn(const std::string& programCache) {
  // Joining onto an empty path would give a relative "sprites" folder in the working folder, so
  // empty stays empty.
  return programCache.empty() ? programCache : (fs::path(programCache) / "sprites").generic_string();
}

void SpriteLibrary::SetAssetRoot(std::string root) {
  root_ = std::move(root);
  pivots_.clear();
  pivotsLoaded_ = false;
  // Names looked up so far stay resolved to their files; new names use the new root.
}

void SpriteLibrary::LoadPivots() {
  if (pivotsLoaded_) return;
  // Set before reading, so a missing or broken table is tried once and not again for every new
  // sprite; SetAssetRoot resets it.
  pivotsLoaded_ = true;
  std::string file = (fs::path(root_) / "sprites" / "pivots.json").generic_string();
  if (!IsFile(file)) return;
  std::string text, error;
  if (!ReadBoundedFile(file, 4u * 1024 * 1024, text, error)) {
    Log::Error("pivot table " + file + ": " + error + "; sprites use their centres");
    return;
  }
  std::map<std::string, Vec2, std::less<>> table;
  if (!ParsePivotTable(text, table, error)) {
    Log::Error("pivot table " + file + ": " + error + "; sprites use their centres");
    return;
  }
  for (auto& [name, p] : table) {
    pivots_[name] = p;
    pivots_["sprites/" + name] = p;  // the table names sprites from inside sprites/
  }
}

const SpriteInfo& SpriteLibrary::Make(std::string name, std::string file, SpriteInfo::Kind kind) {
  LoadPivots();
  SpriteInfo& info = infos_.emplace_back();
  info.index = static_cast<std::uint32_t>(infos_.size() - 1);
  // Must be pushed with every new record, since Need indexes both vectors by `info.index`.
  needed_.push_back(0);
  asked_.push_back(0);
  info.name = std::move(name);
  info.file = std::move(file);
  info.kind = kind;
  std::string bytes, error;
  // The header is near the top; a large file is not read to the end.
  if (!ReadBoundedFile(info.file, kMaxPictureBytes, bytes, error)) {
    info.error = info.file + ": " + error;
  } else if (kind == SpriteInfo::Kind::Svg ? !ReadSvgSize(bytes, info.pixels, error)
                                           : !ReadPngSize(bytes, info.pixels, error)) {
    info.error = info.file + ": " + error;
  } else {
    info.valid = true;
    // A picture of 128 x 32 pixels becomes 2 x 0.5 units.
    info.size = {info.pixels.x / kPixelsPerUnit, info.pixels.y / kPixelsPerUnit};
    if (auto it = pivots_.find(info.name); it != pivots_.end()) info.pivot = it->second;
  }
  if (!info.valid) Log::Error("sprite \"" + info.name + "\" draws nothing: " + info.error);
  // Invalid records are registered as well, so asking again finds them here and neither rereads
  // the file nor logs a second time.
  byName_[info.name] = info.index;
  return info;
}

// Never returns null. The extension in the request does not pick the file: with both "a.svg" and
// "a.png" present, "a.png" gives the SVG. It matters only for the path tried when nothing is
// found.
const SpriteInfo* SpriteLibrary::Resolve(std::string_view rawName) {
  SpriteInfo::Kind kind = SpriteInfo::Kind::Svg;
  std::string_view name = WithoutExtension(rawName, &kind);
  if (auto it = byName_.find(name); it != byName_.end()) return &infos_[it->second];
  std::string base(name);
  for (const std::string& candidate : {base, "sprites/" + base}) {
    for (auto [ext, k] : {std::pair{".svg", SpriteInfo::Kind::Svg}, std::pair{".png", SpriteInfo::Kind::Png}}) {
      std::string file = (fs::path(root_) / (candidate + ext)).generic_string();
      if (!IsFile(file)) continue;
      if (candidate != base) {
        // The short form of a name: one picture, known under both names.
        if (auto it = byName_.find(candidate); it != byName_.end()) {
          byName_[base] = it->second;
          return &infos_[it->second];
        }
        const SpriteInfo& info = Make(candidate, file, k);
        byName_[base] = info.index;
        return &info;
      }
      return &Make(base, file, k);
    }
  }
  std::string file = (fs::path(root_) / (base + (kind == SpriteInfo::Kind::Png ? ".png" : ".svg"))).generic_string();
  return &Make(base, file, kind);
}

void SpriteLibrary::Need(const SpriteInfo& info) {
  // Comes before the early return, so a sprite still needed from an earlier scene also counts as
  // asked for by this one.
  asked_[info.index] = scene_;
  if (needed_[info.index]) return;
  needed_[info.index] = 1;
  ++generation_;
}

void SpriteLibrary::BeginScene() { ++scene_; }

Sprite SpriteLibrary::Get(std::string_view name) {
  const SpriteInfo* info = Resolve(name);
  Need(*info);
  return Sprite(info);
}

Sprite SpriteLibrary::GetFile(const std::string& path) {
  SpriteInfo::Kind kind = SpriteInfo::Kind::Svg;
  std::string file = Normal(path);
  std::string root = Normal(root_);
  // Without the closing slash, a root "/game/assets" would also match "/game/assets2/x.png".
  if (!root.empty() && root.back() != '/') root += '/';
  std::string name;
  if (file.compare(0, root.size(), root) == 0) {
    name = std::string(WithoutExtension(std::string_view(file).substr(root.size()), &kind));
  } else {
    WithoutExtension(file, &kind);
    // Outside the asset folder the full path keeps its extension, so an SVG and a PNG side by side
    // stay separate sprites.
    name = file;
  }
  if (auto it = byName_.find(name); it != byName_.end()) {
    Need(infos_[it->second]);
    return Sprite(&infos_[it->second]);
  }
  const SpriteInfo& info = Make(name, file, kind);
  Need(info);
  return Sprite(&info);
}

std::vector<Sprite> SpriteLibrary::Preload(std::string_view folder) {
  std::vector<Sprite> out;
  fs::path dir = fs::path(root_) / std::string(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    Log::Error("cannot load the sprites of \"" + std::string(folder) + "\": no folder " + dir.generic_string());
    return out;
  }
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    if (ext != ".svg" && ext != ".png") continue;
    fs::path rel = it->path().lexically_relative(root_);
    names.push_back(rel.generic_string());
  }
  // Directory iteration has no defined order; sorting gives new sprites the same relative index
  // order on every run.
  std::sort(names.begin(), names.end());
  out.reserve(names.size());
  // Get drops the extension, so a picture present as both SVG and PNG appears twice in the result,
  // as the same sprite.
  for (const std::string& n : names) out.push_back(Get(n));
  return out;
}

}  // namespace engine
