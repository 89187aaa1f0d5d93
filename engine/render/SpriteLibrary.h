#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SceneManager;

/// The game's pictures by name. A sprite's name is its path under the asset folder
/// without ".svg" ("sprites/player/normal/idle_0"). Sizes and pivots are read from the
/// files' headers and from sprites/pivots.json without drawing anything, so headless
/// runs know them too; the drawing backends rasterize the sprites that were asked for.
class SpriteLibrary {
 public:
  /// The largest picture file read (ReadBoundedFile refuses a larger one).
  static constexpr std::size_t kMaxPictureBytes = 64u * 1024 * 1024;

  /// `assetRoot` empty: FindAssetRoot().
  explicit SpriteLibrary(std::string assetRoot = {});
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  /// The library of a running game (kept with the scene manager; made on first use).
  static SpriteLibrary& Of(SceneManager& scenes);

  /// The first "assets" folder found in the working folder or beside the program (or up
  /// to four folders above it); "assets" when there is none.
  static std::string FindAssetRoot();
  /// The sprites folder in the program's cache folder (UserFolders::cache); empty when
  /// that is empty.
  static std::string CacheFolderIn(const std::string& programCache);

  /// Changes where names are looked up. Sprites handed out before keep their files.
  void SetAssetRoot(std::string root);
  const std::string& assetRoot() const { return root_; }
  /// Where rasterized sprites are kept between runs; empty (the default): nothing is kept.
  /// A running game's library keeps them in the app's cache folder (Context::folders).
  void SetCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }
  const std::string& cacheFolder() const { return cacheFolder_; }
  /// The cache folder is kept under this many bytes, least recently used files out first.
  void SetCacheLimit(std::uint64_t bytes) { cacheLimit_ = bytes; }
  std::uint64_t cacheLimit() const { return cacheLimit_; }

  /// The sprite of `name` (".svg", then ".png"; a name without its top folder is also
  /// looked up under sprites/). A missing or unreadable file is logged once and gives
  /// a sprite that draws nothing. Marks the sprite as needed for drawing.
  Sprite Get(std::string_view name);
  /// A picture by file path (tile set images); named by its path under the asset
  /// folder when it lies there.
  Sprite GetFile(const std::string& path);
  /// Every picture in `folder` (a path under the asset folder; "" for all) and its
  /// sub-folders, in name order. Marks them needed, so a backend loads them together.
  std::vector<Sprite> Preload(std::string_view folder);

  // The drawing backends' side.
  std::size_t count() const { return infos_.size(); }
  const SpriteInfo& at(std::size_t i) const { return infos_[i]; }
  /// True when the sprite was asked for and should be drawable.
  bool needed(std::size_t i) const { return needed_[i] != 0; }
  /// Marks sprite `i` needed (again), and asked for by the scene being played.
  void NeedAgain(std::size_t i) { Need(infos_[i]); }
  /// A new scene is being built. The drawing backends may let go of the sprites it does
  /// not ask for (see askedByThisScene) and no longer draw; they call Unneed for them.
  void BeginScene();
  /// Grows with every BeginScene.
  std::uint64_t scenesBegun() const { return scene_; }
  /// Sprite `i` was asked for since the last BeginScene.
  bool askedByThisScene(std::size_t i) const { return asked_[i] == scene_; }
  /// Sprite `i` is not needed any more (until it is asked for again).
  void Unneed(std::size_t i) { needed_[i] = 0; }
  /// Grows whenever another sprite becomes needed.
  std::uint64_t generation() const { return generation_; }

 private:
  const SpriteInfo* Resolve(std::string_view name);
  const SpriteInfo& Make(std::string name, std::string file, SpriteInfo::Kind kind);
  void LoadPivots();
  void Need(const SpriteInfo& info);

  std::string root_;
  std::string cacheFolder_;
  std::uint64_t cacheLimit_ = 256ull * 1024 * 1024;
  std::deque<SpriteInfo> infos_;  // stable addresses: sprites point into it
  std::vector<std::uint8_t> needed_;
  std::map<std::string, std::uint32_t, std::less<>> byName_;
  std::map<std::string, Vec2, std::less<>> pivots_;
  bool pivotsLoaded_ = false;
  std::uint64_t generation_ = 0;
  std::vector<std::uint64_t> asked_;  // the scene that last asked for each sprite
  std::uint64_t scene_ = 0;
};

}  // namespace engine
