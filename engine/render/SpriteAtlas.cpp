#include "engine/render/SpriteAtlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FileBytes.h"
#include "engine/render/RasterCache.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

constexpr int kPageSize = 2048;
constexpr int kPad = 1;              // extruded edge around every sprite on a page
constexpr int kMaxSized = 4;         // own-size rasters of one sprite
constexpr int kOwnPageArea = 512 * 512;  // larger pictures get pages of their own, freed with them
constexpr const char* kCacheVersion = "r2";  // raise when the raster format changes

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

std::uint32_t* Row(std::uint32_t* px, int pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(px) + std::ptrdiff_t(y) * pitch);
}

/// Copies a w x h ARGB surface into `dst`.
void CopyInto(const SDL_Surface* s, std::uint32_t* dst, int pitch) {
  for (int y = 0; y < s->h; ++y)
    std::memcpy(Row(dst, pitch, y), static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch,
                std::size_t(s->w) * 4);
}

/// Repeats the edge pixels of the w x h picture at (kPad, kPad) of `px` into the kPad
/// border around it.
void Extrude(std::uint32_t* px, int pitch, int w, int h) {
  for (int y = kPad; y < h + kPad; ++y) {
    std::uint32_t* row = Row(px, pitch, y);
    for (int x = 0; x < kPad; ++x) row[x] = row[kPad];
    for (int x = w + kPad; x < w + 2 * kPad; ++x) row[x] = row[w + kPad - 1];
  }
  for (int y = 0; y < kPad; ++y) std::memcpy(Row(px, pitch, y), Row(px, pitch, kPad), std::size_t(w + 2 * kPad) * 4);
  for (int y = h + kPad; y < h + 2 * kPad; ++y)
    std::memcpy(Row(px, pitch, y), Row(px, pitch, h + kPad - 1), std::size_t(w + 2 * kPad) * 4);
}

std::string GroupOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

/// Where tile (x, y) of the turned w x h picture comes from in the original.
inline void TurnedSource(std::uint8_t o, int W, int H, int dx, int dy, int& sx, int& sy) {
  int x1 = (o & 1) ? W - 1 - dx : dx;
  int y1 = (o & 2) ? H - 1 - dy : dy;
  if (o & 4) {
    sx = y1;
    sy = x1;
  } else {
    sx = x1;
    sy = y1;
  }
}

}  // namespace

struct SpriteAtlas::Job {
  const SpriteInfo* info = nullptr;
  int w = 0, h = 0;            // the picture, without the padding
  std::uint64_t sizedKey = 0;  // an own-size raster; 0: the sprite at the density
  bool sized = false;
  std::string group;  // folder: sprites of one folder share a page where they fit
  int page = -1, x = 0, y = 0;  // the padded picture's place
  // Where the padded picture is written: straight onto the page (software), or a
  // surface of its own that is uploaded afterwards.
  std::uint32_t* dst = nullptr;
  int pitch = 0;
  SDL_Surface* own = nullptr;
  enum class How { Failed, Rasterized, Cached, Decoded } how = How::Failed;
  std::string error;
  std::string warning;

  int pw() const { return w + 2 * kPad; }
  int ph() const { return h + 2 * kPad; }

  void Run(const std::string& cacheFolder) {
    std::string bytes;
    if (!ReadBoundedFile(info->file, SpriteLibrary::kMaxPictureBytes, bytes, error)) return;
    if (!dst) {
      own = SDL_CreateRGBSurfaceWithFormat(0, pw(), ph(), 32, SDL_PIXELFORMAT_ARGB8888);
      if (!own) {
        error = SDL_GetError();
        return;
      }
      dst = static_cast<std::uint32_t*>(own->pixels);
      pitch = own->pitch;
    }
    std::uint32_t* inner = Row(dst, pitch, kPad) + kPad;
    if (info->kind == SpriteInfo::Kind::Png) {
      SDL_Surface* s = ToArgb(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
      if (!s) {
        error = IMG_GetError();
        return;
      }
      SDL_Surface* raster = s;
      if (s->w != w || s->h != h) {
        raster = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (raster && SDL_SoftStretchLinear(s, nullptr, raster, nullptr) != 0) {
          SDL_FreeSurface(raster);
          raster = nullptr;
        }
        SDL_FreeSurface(s);
        if (!raster) {
          error = SDL_GetError();
          return;
        }
      }
      CopyInto(raster, inner, pitch);
      SDL_FreeSurface(raster);
      how = How::Decoded;
    } else {
      std::uint64_t hash = HashBytes(kCacheVersion, HashBytes(bytes));
      std::string cached = cacheFolder.empty() ? std::string() : RasterCache::PathFor(cacheFolder, hash, w, h);
      if (!cached.empty() && RasterCache::Read(cached, w, h, inner, pitch)) {
        how = How::Cached;
      } else {
        // The rasterizer keeps the picture's shape: a size drawn in another shape (a
        // picture stretched to its place) is rasterized to cover it, then fitted.
        int rw = w, rh = h;
        if (info->pixels.x > 0 && info->pixels.y > 0) {
          float scale = std::max(w / info->pixels.x, h / info->pixels.y);
          rw = std::max(w, static_cast<int>(std::lround(info->pixels.x * scale)));
          rh = std::max(h, static_cast<int>(std::lround(info->pixels.y * scale)));
        }
        SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* raster = ToArgb(IMG_LoadSizedSVG_RW(in, rw, rh));  // leaves `in` open
        SDL_RWclose(in);
        if (!raster) {
          error = std::string("cannot draw it: ") + IMG_GetError();
          return;
        }
        if (raster->w != w || raster->h != h) {
          SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
          if (exact && SDL_SoftStretchLinear(raster, nullptr, exact, nullptr) == 0) {
            SDL_FreeSurface(raster);
            raster = exact;
          } else if (exact) {
            SDL_FreeSurface(exact);
          }
        }
        if (raster->w != w || raster->h != h) {
          error = "the rasterizer gave " + std::to_string(raster->w) + " x " + std::to_string(raster->h) +
                  " px for " + std::to_string(w) + " x " + std::to_string(h);
          SDL_FreeSurface(raster);
          return;
        }
        CopyInto(raster, inner, pitch);
        SDL_FreeSurface(raster);
        how = How::Rasterized;
        std::string why;
        if (!cached.empty() && !RasterCache::Write(cached, w, h, inner, pitch, why))
          warning = "cannot keep rasterized sprites in " + cacheFolder + ": " + why;
      }
    }
    Extrude(dst, pitch, w, h);
  }
};

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {
  IMG_Init(IMG_INIT_PNG);  // on the main thread, before workers read PNGs
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  else
    maxTexture_ = 16384;
}

SpriteAtlas::~SpriteAtlas() { Clear(); }

void SpriteAtlas::FreeEntry(Entry& e) {
  for (SDL_Texture*& t : e.turned)
    if (t) {
      SDL_DestroyTexture(t);
      t = nullptr;
    }
  if (e.page >= 0 && e.page < static_cast<int>(pages_.size())) {
    Page& p = pages_[static_cast<std::size_t>(e.page)];
    if (--p.live <= 0 && p.texture) {
      SDL_DestroyTexture(p.texture);
      p.texture = nullptr;
      --stats_.pages;
      stats_.pageBytes -= std::uint64_t(p.w) * std::uint64_t(p.h) * 4;
    }
  }
  e = Entry{};
}

void SpriteAtlas::Clear() {
  for (Entry& e : entries_) FreeEntry(e);
  for (auto& [key, e] : sized_) FreeEntry(e);
  entries_.clear();
  failed_.clear();
  sized_.clear();
  wants_.clear();
  sizedCount_.clear();
  superseded_.clear();
  requests_.clear();
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
  stats_.pages = 0;
  stats_.pageBytes = 0;
}

float SpriteAtlas::Bucket(float exact, bool software) {
  if (!(exact > 0) || !std::isfinite(exact)) exact = 64;
  exact = std::clamp(exact, 4.0f, 1024.0f);
  // The software renderer draws fastest 1:1, so it rasterizes close to the screen's
  // density; scaling on the graphics card is free, so coarse steps share more rasters.
  return software ? std::ceil(exact * 8.0f - 1e-3f) / 8.0f : std::ceil(exact / 8.0f - 1e-4f) * 8.0f;
}

void SpriteAtlas::PixelSize(const SpriteInfo& info, float ppu, int& w, int& h) {
  w = std::max(1, static_cast<int>(std::ceil(info.size.x * ppu - 0.01f)));
  h = std::max(1, static_cast<int>(std::ceil(info.size.y * ppu - 0.01f)));
}

const SpriteAtlas::Entry* SpriteAtlas::Sized(const SpriteInfo& info, int w, int h) {
  if (w <= 0 || h <= 0 || w > maxTexture_ - 2 * kPad || h > maxTexture_ - 2 * kPad) return nullptr;
  std::uint64_t key = SizedKey(info.index, w, h);
  if (auto it = sized_.find(key); it != sized_.end()) return it->second.texture ? &it->second : nullptr;
  if (info.index < sizedCount_.size() && sizedCount_[info.index] >= kMaxSized) return nullptr;
  Want& want = wants_[key];
  if (want.lastFrame != frame_) {
    want.streak = want.lastFrame + 1 == frame_ ? want.streak + 1 : 1;
    want.lastFrame = frame_;
  }
  return nullptr;
}

void SpriteAtlas::Supersede(std::uint64_t drawn) {
  // A sprite drawn only from rasters of other sizes gives back its own, when that is a
  // page of its own (a large picture: a scaled background).
  for (auto& [key, e] : sized_) {
    if (!e.texture || e.drawn != drawn) continue;
    std::size_t index = static_cast<std::size_t>(key >> 32);
    Entry& base = entries_[index];
    if (!base.texture || base.drawn == drawn || base.page < 0 || pages_[std::size_t(base.page)].live != 1) continue;
    const Page& page = pages_[std::size_t(base.page)];
    if (page.w * page.h < kOwnPageArea) continue;
    FreeEntry(base);
    superseded_[index] = 1;
  }
}

void SpriteAtlas::Request(const SpriteInfo& info) {
  if (info.index < failed_.size() && failed_[info.index]) return;
  if (requests_.size() < 256) requests_.push_back(info.index);
}

void SpriteAtlas::Release(SpriteLibrary& library, std::uint64_t drawn, bool keptOnly) {
  // Drawn in frame `drawn` (at any size; by kept objects only, when the frame is the
  // old scene's last): still needed.
  auto stamp = [&](const Entry& e) { return keptOnly ? e.keptDrawn : e.drawn; };
  std::vector<std::uint8_t> drawnNow(entries_.size(), 0);
  for (const auto& [key, e] : sized_)
    if (e.texture && stamp(e) == drawn && (key >> 32) < drawnNow.size()) drawnNow[key >> 32] = 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].texture && stamp(entries_[i]) == drawn) drawnNow[i] = 1;
    if (!(entries_[i].texture || superseded_[i]) || library.askedByThisScene(i)) continue;
    if (drawnNow[i]) {
      library.NeedAgain(i);
      continue;
    }
    if (entries_[i].texture) {
      FreeEntry(entries_[i]);
      ++stats_.released;
    }
    superseded_[i] = 0;
    library.Unneed(i);
  }
  // Rasters of sizes no longer drawn go too; they are made again when drawn again.
  for (auto it = sized_.begin(); it != sized_.end();) {
    std::size_t index = static_cast<std::size_t>(it->first >> 32);
    if (index < library.count() && library.needed(index) && (stamp(it->second) == drawn || !it->second.texture)) {
      ++it;
      continue;
    }
    FreeEntry(it->second);
    if (index < sizedCount_.size() && sizedCount_[index] > 0) --sizedCount_[index];
    it = sized_.erase(it);
  }
}

void SpriteAtlas::SetDensity(float ppu) {
  if (ppu == ppu_) return;
  Clear();
  ppu_ = ppu;
  generation_ = ~0ull;
}

bool SpriteAtlas::WillLoad(const SpriteLibrary& library) const { return library.generation() != generation_; }

void SpriteAtlas::Measured(const SpriteInfo& info, int w, int h) {
  std::uint32_t size = w > 0 && h > 0 ? (std::uint32_t(w & 0xffff) << 16 | std::uint32_t(h & 0xffff)) : 0;
  auto [it, made] = measured_.try_emplace(info.index, size);
  if (!made && size == 0) it->second = 0;  // drawn at its density somewhere: that is loaded
}

void SpriteAtlas::Update(SpriteLibrary& library, float ppu) {
  SetDensity(ppu);
  const std::uint64_t drawn = frame_++;
  for (std::uint32_t index : requests_) {
    if (index >= library.count()) continue;
    if (!library.needed(index)) library.NeedAgain(index);
    if (index < superseded_.size() && superseded_[index]) {
      superseded_[index] = 0;  // drawn at its own size again
      generation_ = ~0ull;
    }
  }
  requests_.clear();

  if (library.scenesBegun() != scenesSeen_) {
    // The old scene is gone: what the new one does not ask for and kept objects did
    // not draw goes before the new scene's sprites load; after a frame of the new
    // scene, what it does not draw at the sizes it was made for goes too.
    scenesSeen_ = library.scenesBegun();
    Release(library, drawn, true);
    releasePending_ = true;
    releaseAfter_ = drawn;
  }
  if (releasePending_ && drawn > releaseAfter_) {
    releasePending_ = false;
    Release(library, drawn, false);
  }
  std::vector<Job> jobs;
  if (library.generation() != generation_) {
    generation_ = library.generation();
    entries_.resize(library.count());
    failed_.resize(library.count(), 0);
    sizedCount_.resize(library.count(), 0);
    superseded_.resize(library.count(), 0);
    for (std::size_t i = 0; i < library.count(); ++i) {
      const SpriteInfo& info = library.at(i);
      if (!library.needed(i) || !info.valid || entries_[i].texture || failed_[i] || superseded_[i]) continue;
      Job& j = jobs.emplace_back();
      j.info = &info;
      PixelSize(info, ppu_, j.w, j.h);
      j.group = GroupOf(info.name);
      // Drawn only at another size: loaded at that size alone.
      auto m = measured_.find(static_cast<std::uint32_t>(i));
      if (m != measured_.end() && m->second != 0 && sizedCount_[i] < kMaxSized) {
        j.w = static_cast<int>(m->second >> 16);
        j.h = static_cast<int>(m->second & 0xffff);
        j.sizedKey = SizedKey(info.index, j.w, j.h);
        j.sized = true;
        j.group = "sized";
        ++sizedCount_[i];
        sized_[j.sizedKey] = Entry{};
        superseded_[i] = 1;
      }
    }
  }
  measured_.clear();
  // Sizes drawn steadily get rasters of their own.
  for (auto it = wants_.begin(); it != wants_.end();) {
    if (it->second.lastFrame != drawn) {
      it = wants_.erase(it);
      continue;
    }
    std::uint32_t index = static_cast<std::uint32_t>(it->first >> 32);
    if (it->second.streak > settle_ && index < library.count() && library.needed(index) &&
        sizedCount_[index] < kMaxSized) {
      Job& j = jobs.emplace_back();
      j.info = &library.at(index);
      j.w = static_cast<int>((it->first >> 16) & 0xffff);
      j.h = static_cast<int>(it->first & 0xffff);
      j.sizedKey = it->first;
      j.sized = true;
      j.group = "sized";
      ++sizedCount_[index];
      sized_[it->first] = Entry{};  // asked for once, whatever comes of it
      it = wants_.erase(it);
      continue;
    }
    ++it;
  }
  if (!jobs.empty()) Load(jobs, library);
  Supersede(drawn);
}

void SpriteAtlas::Load(std::vector<Job>& jobs, SpriteLibrary& library) {
  auto started = std::chrono::steady_clock::now();
  const int side = std::min(kPageSize, maxTexture_);

  // Pack first (the sizes are known), a folder at a time, larger pictures first, on
  // pages as large as what they hold.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    if (a.group != b.group) return a.group < b.group;
    return a.h > b.h;
  });
  const std::size_t firstPage = pages_.size();
  std::vector<ShelfPacker> packers;
  auto fail = [&](Job& j, const std::string& why) {
    j.page = -1;
    j.error = why;
  };
  for (std::size_t k = 0; k < jobs.size();) {
    std::size_t end = k;
    while (end < jobs.size() && jobs[end].group == jobs[k].group) ++end;
    // A folder that fits on a fresh page but not in what is left of the last one
    // starts a new page, so that a tile set is one texture.
    if (!packers.empty()) {
      auto fitsAll = [&](ShelfPacker trial) {
        for (std::size_t j = k; j < end; ++j) {
          int x, y;
          if (jobs[j].pw() <= side && jobs[j].ph() <= side && !trial.Place(jobs[j].pw(), jobs[j].ph(), x, y))
            return false;
        }
        return true;
      };
      if (!fitsAll(packers.back()) && fitsAll(ShelfPacker(side, side))) packers.emplace_back(side, side);
    }
    for (; k < end; ++k) {
      Job& j = jobs[k];
      if (j.pw() > side || j.ph() > side || j.pw() * j.ph() >= kOwnPageArea) {
        if (j.pw() > maxTexture_ || j.ph() > maxTexture_) {
          fail(j, std::to_string(j.pw()) + " x " + std::to_string(j.ph()) +
                      " px is more than the renderer's largest texture");
          continue;
        }
        packers.emplace_back(j.pw(), j.ph());  // a page of its own
        packers.back().Place(j.pw(), j.ph(), j.x, j.y);
        j.page = static_cast<int>(firstPage + packers.size() - 1);
        packers.emplace_back(side, side);  // the next sprites do not go on it
        continue;
      }
      if (packers.empty() || !packers.back().Place(j.pw(), j.ph(), j.x, j.y)) {
        packers.emplace_back(side, side);
        packers.back().Place(j.pw(), j.ph(), j.x, j.y);
      }
      j.page = static_cast<int>(firstPage + packers.size() - 1);
    }
  }
  // The pages. On the CPU the sprites are written straight onto them.
  std::vector<std::pair<void*, int>> locked(packers.size(), {nullptr, 0});
  for (std::size_t p = 0; p < packers.size(); ++p) {
    Page page;
    page.w = packers[p].usedWidth();
    page.h = packers[p].usedHeight();
    if (page.w > 0 && page.h > 0) {
      page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, page.w,
                                       page.h);
      if (page.texture) {
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
        if (software_ && SDL_LockTexture(page.texture, nullptr, &locked[p].first, &locked[p].second) != 0)
          locked[p] = {nullptr, 0};
        ++stats_.pages;
        stats_.pageBytes += std::uint64_t(page.w) * std::uint64_t(page.h) * 4;
      }
    }
    pages_.push_back(page);
  }
  std::vector<Job*> work;
  work.reserve(jobs.size());
  for (Job& j : jobs) {
    if (j.page < 0) continue;
    Page& page = pages_[static_cast<std::size_t>(j.page)];
    if (!page.texture) {
      fail(j, std::string("cannot make an atlas page: ") + SDL_GetError());
      continue;
    }
    auto [px, pitch] = locked[static_cast<std::size_t>(j.page) - firstPage];
    if (px) {
      j.dst = Row(static_cast<std::uint32_t*>(px), pitch, j.y) + j.x;
      j.pitch = pitch;
    }
    work.push_back(&j);
  }

  // Rasterize (or read back) on worker threads.
  const std::string cache = library.cacheFolder();
  int n = threads_ > 0 ? threads_ : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  n = std::min<int>(n, static_cast<int>(work.size()));
  std::atomic<std::size_t> next{0};
  auto run = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < work.size();) work[k]->Run(cache);
  };
  if (n <= 1) {
    run();
  } else {
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t)
      pool.emplace_back([&] {
        run();
        SDL_TLSCleanup();  // SDL's per-thread error text, which it frees only for its own threads
      });
    for (std::thread& t : pool) t.join();
  }
  for (std::size_t p = 0; p < packers.size(); ++p)
    if (locked[p].first) SDL_UnlockTexture(pages_[firstPage + p].texture);

  bool warned = false, rasterized = false;
  for (Job& j : jobs) {
    const SpriteInfo& info = *j.info;
    if (!j.warning.empty() && !warned) {
      warned = true;
      Log::Warning(j.warning);
    }
    switch (j.how) {
      case Job::How::Rasterized: ++stats_.rasterized; rasterized = true; break;
      case Job::How::Cached: ++stats_.fromCache; break;
      case Job::How::Decoded: ++stats_.decoded; break;
      case Job::How::Failed: break;
    }
    if (j.page < 0 || j.how == Job::How::Failed) {
      if (j.own) SDL_FreeSurface(j.own);
      if (j.sized) continue;  // drawn stretched from the sprite it is a size of
      ++stats_.failed;
      failed_[info.index] = 1;
      Log::Error("sprite \"" + info.name + "\" draws nothing: " + info.file + ": " + j.error);
      continue;
    }
    Page& page = pages_[static_cast<std::size_t>(j.page)];
    if (j.own) {
      SDL_Rect dst{j.x, j.y, j.pw(), j.ph()};
      SDL_UpdateTexture(page.texture, &dst, j.own->pixels, j.own->pitch);
      SDL_FreeSurface(j.own);
    }
    Entry& e = j.sized ? sized_[j.sizedKey] : entries_[info.index];
    e.texture = page.texture;
    e.rect = {j.x + kPad, j.y + kPad, j.w, j.h};
    e.page = j.page;
    ++page.live;
    if (j.sized) ++stats_.sized;
  }
  // Pages whose every sprite failed hold nothing.
  for (std::size_t p = firstPage; p < pages_.size(); ++p)
    if (pages_[p].texture && pages_[p].live == 0) {
      SDL_DestroyTexture(pages_[p].texture);
      pages_[p].texture = nullptr;
      --stats_.pages;
      stats_.pageBytes -= std::uint64_t(pages_[p].w) * std::uint64_t(pages_[p].h) * 4;
    }
  if (rasterized && !cache.empty()) RasterCache::Prune(cache, library.cacheLimit());
  stats_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

SDL_Texture* SpriteAtlas::Turned(const Entry& e, std::uint8_t o) {
  o &= 7;
  if (!e.texture) return nullptr;
  if (o == 0) return e.texture;
  if (e.turned[o]) return e.turned[o];
  int W = e.rect.w, H = e.rect.h;
  int tw = (o & 4) ? H : W, th = (o & 4) ? W : H;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  bool read = ReadPixels(e, [&](const std::uint32_t* px, int pitch) {
    for (int y = 0; y < th; ++y) {
      std::uint32_t* row = Row(static_cast<std::uint32_t*>(s->pixels), s->pitch, y);
      for (int x = 0; x < tw; ++x) {
        int sx, sy;
        TurnedSource(o, tw, th, x, y, sx, sy);
        row[x] = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(px) +
                                                        std::ptrdiff_t(sy) * pitch)[sx];
      }
    }
  });
  if (read) e.turned[o] = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (e.turned[o]) {
    SDL_SetTextureBlendMode(e.turned[o], SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.turned[o], SDL_ScaleModeLinear);
  }
  return e.turned[o];
}

}  // namespace engine
