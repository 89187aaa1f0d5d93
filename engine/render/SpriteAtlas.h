#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary;

/// The sprites of a library as textures of one SDL renderer, rasterized at one pixel
/// density and packed onto atlas pages (1 px of edge extrusion around each sprite so
/// that filtering never reaches a neighbour; pages are as large as what is packed on
/// them). A sprite drawn steadily at another size than the density gives it (a scaled
/// background, an interface picture) gets a raster of its own at that size, so it is
/// copied 1:1 and stays crisp. Rasterized sprites are kept in the library's cache
/// folder (see RasterCache), so a warm start rasterizes nothing. Loading runs on
/// several threads; textures are made on the calling (main) thread. Sprites the
/// library no longer needs are let go, and pages with nothing left on them are freed.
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
    int sized = 0;       ///< rasters made for a size drawn (see the class comment)
    int released = 0;    ///< sprites let go
    int pages = 0;       ///< pages alive
    std::uint64_t pageBytes = 0;  ///< their pixels
    double seconds = 0;  ///< wall time of the loads
  };

  /// Sets the density sprites are rasterized at; a new one drops everything.
  void SetDensity(float pixelsPerUnit);
  /// True when the next Update loads sprites (the library needs some not loaded).
  bool WillLoad(const SpriteLibrary& library) const;
  /// A measuring pass (see Painter::measureOnly) draws `info` at its density (w = 0) or
  /// at w x h pixels; the next Update loads a sprite not loaded yet at the size it is
  /// drawn at, and only at its density if it is drawn so too.
  void Measured(const SpriteInfo& info, int w, int h);
  /// Once a frame, before drawing: lets go of what the library no longer needs and
  /// loads what it needs that is not loaded yet, at `pixelsPerUnit`, with the sizes
  /// drawn steadily since the last call. A new density drops everything and loads it
  /// again at the new size.
  void Update(SpriteLibrary& library, float pixelsPerUnit);
  float pixelsPerUnit() const { return ppu_; }
  const Stats& stats() const { return stats_; }
  /// Worker threads for a load (0: one per core, at most 8).
  void SetThreads(int n) { threads_ = n; }
  /// Frames a drawn size must hold before it gets its own raster (0: the next frame).
  void SetSettleFrames(int n) { settle_ = n; }

  struct Entry {
    SDL_Texture* texture = nullptr;  ///< the page, or null when not loaded
    SDL_Rect rect{};                 ///< the sprite on its page, without the padding
    int page = -1;
    mutable std::array<SDL_Texture*, 8> turned{};  ///< software only: copies by orientation
    mutable std::uint64_t drawn = 0;               ///< the last frame drawn from (see Drawn)
    mutable std::uint64_t keptDrawn = 0;           ///< the last frame a kept object drew it
  };
  /// The loaded entry of a sprite at the library's density, or nullptr.
  const Entry* Find(const SpriteInfo& info) const {
    return info.index < entries_.size() && entries_[info.index].texture ? &entries_[info.index] : nullptr;
  }
  /// The sprite's own raster of w x h pixels, or nullptr; asks for one when there is
  /// none (see SetSettleFrames).
  const Entry* Sized(const SpriteInfo& info, int w, int h);
  /// Notes that `e` is drawn this frame: what is not drawn after a scene change, nor
  /// asked for by the new scene, is let go.
  /// `kept`: by an object of the kept scene, which goes on drawing after a change.
  void Drawn(const Entry& e, bool kept = false) const {
    e.drawn = frame_;
    if (kept) e.keptDrawn = frame_;
  }
  /// A sprite drawn that is not loaded: the next Update asks the library for it again.
  void Request(const SpriteInfo& info);
  /// Software only: the entry's picture turned by `orientation` (see Painter) as its
  /// own texture.
  SDL_Texture* Turned(const Entry& e, std::uint8_t orientation);
  bool software() const { return software_; }
  /// Software only: reads an entry's pixels (rect.w x rect.h ARGB rows, `pitch` bytes
  /// apart) in `fn(const std::uint32_t* pixels, int pitch)`; false when it cannot.
  template <class F>
  bool ReadPixels(const Entry& e, F&& fn) const {
    void* px = nullptr;
    int pitch = 0;
    if (!software_ || !e.texture || SDL_LockTexture(e.texture, &e.rect, &px, &pitch) != 0) return false;
    fn(static_cast<const std::uint32_t*>(px), pitch);
    SDL_UnlockTexture(e.texture);
    return true;
  }

  /// The size in pixels a sprite is rasterized at for a density.
  static void PixelSize(const SpriteInfo& info, float pixelsPerUnit, int& w, int& h);
  /// Rounds a wanted density to one of the densities rasters are made at.
  static float Bucket(float exactPixelsPerUnit, bool software);

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int live = 0;  // entries on it
  };
  struct Want {
    std::uint64_t lastFrame = 0;
    int streak = 0;
  };
  struct Job;
  static std::uint64_t SizedKey(std::uint32_t index, int w, int h) {
    return (std::uint64_t{index} << 32) | (std::uint64_t(w & 0xffff) << 16) | std::uint64_t(h & 0xffff);
  }
  void Clear();
  void Release(SpriteLibrary& library, std::uint64_t drawn, bool keptOnly);
  void FreeEntry(Entry& e);
  void Supersede(std::uint64_t drawn);
  void Load(std::vector<Job>& jobs, SpriteLibrary& library);

  SDL_Renderer* renderer_;
  bool software_;
  int maxTexture_ = 4096;
  int threads_ = 0;
  int settle_ = 0;
  float ppu_ = 0;
  std::uint64_t generation_ = ~0ull;
  std::uint64_t frame_ = 1;
  std::uint64_t scenesSeen_ = 0;
  std::uint64_t releaseAfter_ = 0;  // a release waits for one frame drawn after it
  bool releasePending_ = false;
  std::vector<Entry> entries_;
  std::vector<std::uint8_t> failed_;
  std::unordered_map<std::uint64_t, Entry> sized_;
  std::unordered_map<std::uint64_t, Want> wants_;
  std::vector<std::uint8_t> sizedCount_;  // per sprite: own-size rasters made
  std::vector<std::uint8_t> superseded_;  // per sprite: only drawn at other sizes; let go
  std::vector<std::uint32_t> requests_;
  std::unordered_map<std::uint32_t, std::uint32_t> measured_;  // index -> w << 16 | h (0: its density)
  std::vector<Page> pages_;
  Stats stats_;
};

}  // namespace engine
