#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ShelfPacker.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary;

/// The sprites of a library as textures of one SDL renderer, rasterized at one pixel
/// density and packed onto atlas pages (1 px of edge extrusion around each sprite so
/// that filtering never reaches a neighbour). Rasterized sprites are kept in the
/// library's cache folder, keyed by the file's content and the pixel size, so a warm
/// start rasterizes nothing. Loading runs on several threads; textures are made on the
/// calling (main) thread.
class SpriteAtlas {
 public:
  /// `software`: the renderer draws on the CPU. Its flipped draws then use flipped
  /// copies of the sprites, made once, instead of flipping at every draw.
  SpriteAtlas(SDL_Renderer* renderer, bool software);
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;
  ~SpriteAtlas();

  struct Stats {
    int rasterized = 0;  ///< SVGs drawn from their source
    int fromCache = 0;   ///< read back from the cache folder
    int decoded = 0;     ///< other pictures (PNG) read
    int failed = 0;
    int pages = 0;
    double seconds = 0;  ///< wall time of the loads
  };

  /// Loads every sprite the library needs that is not loaded yet, at `pixelsPerUnit`.
  /// A new density drops everything and loads it again at the new size.
  void Update(SpriteLibrary& library, float pixelsPerUnit);
  float pixelsPerUnit() const { return ppu_; }
  const Stats& stats() const { return stats_; }
  /// Worker threads for a load (0: one per core, at most 8).
  void SetThreads(int n) { threads_ = n; }

  struct Entry {
    SDL_Texture* texture = nullptr;  ///< the page, or null when not loaded
    SDL_Rect rect{};                 ///< the sprite on its page, without the padding
    SDL_Surface* pixels = nullptr;   ///< software only: the padded picture, for flipped copies
    std::array<SDL_Texture*, 8> turned{};  ///< software only: copies by orientation
  };
  /// The loaded entry of a sprite, or nullptr.
  const Entry* Find(const SpriteInfo& info) const {
    return info.index < entries_.size() && entries_[info.index].texture ? &entries_[info.index] : nullptr;
  }
  /// Software only: the sprite turned by `orientation` (see Painter) as its own texture.
  SDL_Texture* Turned(const SpriteInfo& info, std::uint8_t orientation);
  bool software() const { return software_; }

  /// The size in pixels a sprite is rasterized at for a density.
  static void PixelSize(const SpriteInfo& info, float pixelsPerUnit, int& w, int& h);
  /// Rounds a wanted density to one of the densities rasters are made at.
  static float Bucket(float exactPixelsPerUnit, bool software);

 private:
  struct Page {
    SDL_Texture* texture;
    ShelfPacker packer;
  };
  void Clear();
  SDL_Texture* MakePage(int w, int h);

  SDL_Renderer* renderer_;
  bool software_;
  int maxTexture_ = 4096;
  int threads_ = 0;
  float ppu_ = 0;
  std::uint64_t generation_ = ~0ull;
  std::vector<Entry> entries_;
  std::vector<std::uint8_t> failed_;
  std::vector<Page> pages_;
  Stats stats_;
};

}  // namespace engine
