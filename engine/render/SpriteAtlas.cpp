#include "engine/render/SpriteAtlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/FileBytes.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kPageSize = 2048;
constexpr int kPad = 1;              // extruded edge around every sprite on a page
constexpr const char* kCacheVersion = "r1";  // raise when the raster format changes

struct Job {
  const SpriteInfo* info = nullptr;
  int w = 0, h = 0;
  std::string group;  // folder: sprites of one folder share a page where they fit
  SDL_Surface* padded = nullptr;
  enum class How { Failed, Rasterized, Cached, Decoded } how = How::Failed;
  std::string error;
  std::string warning;
};

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

/// Copies `s` (ARGB) into a surface kPad larger on every side, repeating the edge pixels.
SDL_Surface* Pad(SDL_Surface* s) {
  SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, s->w + 2 * kPad, s->h + 2 * kPad, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!p) return nullptr;
  auto src = [&](int x, int y) {
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
  };
  for (int y = 0; y < p->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(p->pixels) + y * p->pitch);
    const auto* inner = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                               std::clamp(y - kPad, 0, s->h - 1) * s->pitch);
    for (int x = 0; x < kPad; ++x) row[x] = src(0, y - kPad);
    std::copy(inner, inner + s->w, row + kPad);
    for (int x = s->w + kPad; x < p->w; ++x) row[x] = src(s->w - 1, y - kPad);
  }
  return p;
}

std::string CachePath(const std::string& folder, std::uint64_t hash, int w, int h) {
  char name[64];
  std::snprintf(name, sizeof name, "%016" PRIx64 "-%dx%d.png", hash, w, h);
  return (fs::path(folder) / name).generic_string();
}

void RunJob(Job& job, const std::string& cacheFolder) {
  const SpriteInfo& info = *job.info;
  std::string bytes;
  if (!ReadFileBytes(info.file, bytes, job.error)) return;
  SDL_Surface* raster = nullptr;
  if (info.kind == SpriteInfo::Kind::Png) {
    SDL_Surface* s = ToArgb(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!s) {
      job.error = IMG_GetError();
      return;
    }
    if (s->w == job.w && s->h == job.h) {
      raster = s;
    } else {
      raster = SDL_CreateRGBSurfaceWithFormat(0, job.w, job.h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (raster && SDL_SoftStretchLinear(s, nullptr, raster, nullptr) != 0) {
        SDL_FreeSurface(raster);
        raster = nullptr;
      }
      SDL_FreeSurface(s);
      if (!raster) {
        job.error = SDL_GetError();
        return;
      }
    }
    job.how = Job::How::Decoded;
  } else {
    std::uint64_t hash = HashBytes(kCacheVersion, HashBytes(bytes));
    std::string cached = cacheFolder.empty() ? std::string() : CachePath(cacheFolder, hash, job.w, job.h);
    if (!cached.empty()) {
      std::error_code ec;
      if (fs::is_regular_file(cached, ec)) {
        SDL_Surface* s = ToArgb(IMG_Load(cached.c_str()));
        if (s && s->w == job.w && s->h == job.h) {
          raster = s;
          job.how = Job::How::Cached;
        } else if (s) {
          SDL_FreeSurface(s);
        }
      }
    }
    if (!raster) {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
      raster = ToArgb(IMG_LoadSizedSVG_RW(rw, job.w, job.h));  // leaves `rw` open
      SDL_RWclose(rw);
      if (!raster || raster->w != job.w || raster->h != job.h) {
        job.error = raster ? "the rasterizer gave the wrong size" : std::string("cannot draw it: ") + IMG_GetError();
        if (raster) SDL_FreeSurface(raster);
        return;
      }
      job.how = Job::How::Rasterized;
      if (!cached.empty()) {
        // Written beside its final name and renamed, so a reader never sees half a file.
        std::error_code ec;
        fs::create_directories(cacheFolder, ec);
        std::string tmp = cached + ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
        if (IMG_SavePNG(raster, tmp.c_str()) == 0) {
          fs::rename(tmp, cached, ec);
          if (ec) fs::remove(tmp, ec);
        } else {
          job.warning = "cannot keep rasterized sprites in " + cacheFolder + ": " + IMG_GetError();
        }
      }
    }
  }
  job.padded = Pad(raster);
  SDL_FreeSurface(raster);
  if (!job.padded) {
    job.error = SDL_GetError();
    job.how = Job::How::Failed;
  }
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

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {
  IMG_Init(IMG_INIT_PNG);  // on the main thread, before workers read or write PNGs
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  else
    maxTexture_ = 16384;
}

SpriteAtlas::~SpriteAtlas() { Clear(); }

void SpriteAtlas::Clear() {
  for (Entry& e : entries_) {
    for (SDL_Texture*& t : e.turned)
      if (t) SDL_DestroyTexture(t);
    if (e.pixels) SDL_FreeSurface(e.pixels);
  }
  entries_.clear();
  failed_.clear();
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
  pages_.clear();
  stats_.pages = 0;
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

SDL_Texture* SpriteAtlas::MakePage(int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  std::vector<std::uint32_t> clear(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
  SDL_UpdateTexture(t, nullptr, clear.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ++stats_.pages;
  return t;
}

void SpriteAtlas::Update(SpriteLibrary& library, float ppu) {
  if (ppu != ppu_) {
    Clear();
    ppu_ = ppu;
    generation_ = ~0ull;
  }
  if (library.generation() == generation_) return;
  generation_ = library.generation();
  entries_.resize(library.count());
  failed_.resize(library.count(), 0);

  std::vector<Job> jobs;
  for (std::size_t i = 0; i < library.count(); ++i) {
    const SpriteInfo& info = library.at(i);
    if (!library.needed(i) || !info.valid || entries_[i].texture || failed_[i]) continue;
    Job& j = jobs.emplace_back();
    j.info = &info;
    PixelSize(info, ppu_, j.w, j.h);
    j.group = GroupOf(info.name);
  }
  if (jobs.empty()) return;
  auto started = std::chrono::steady_clock::now();

  // Rasterize (or read back) on worker threads.
  const std::string cache = library.cacheFolder();
  int n = threads_ > 0 ? threads_ : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  n = std::min<int>(n, static_cast<int>(jobs.size()));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < jobs.size();) RunJob(jobs[k], cache);
  };
  auto worker = [&] {
    work();
    SDL_TLSCleanup();  // SDL's per-thread error text, which it frees only for its own threads
  };
  if (n <= 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
  }

  // Pack on this thread, a folder at a time, larger pictures first.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    if (a.group != b.group) return a.group < b.group;
    return a.h > b.h;
  });
  bool warned = false;
  for (std::size_t k = 0; k < jobs.size();) {
    std::size_t end = k;
    while (end < jobs.size() && jobs[end].group == jobs[k].group) ++end;
    // A folder that fits on a fresh page but not in what is left of the last one
    // starts a new page, so that a tile set is one texture.
    if (!pages_.empty()) {
      ShelfPacker trial = pages_.back().packer;
      bool fits = true;
      for (std::size_t j = k; j < end && fits; ++j) {
        int x, y;
        if (jobs[j].padded && jobs[j].padded->w <= kPageSize && jobs[j].padded->h <= kPageSize)
          fits = trial.Place(jobs[j].padded->w, jobs[j].padded->h, x, y);
      }
      if (!fits) {
        ShelfPacker fresh(kPageSize, kPageSize);
        bool freshFits = true;
        for (std::size_t j = k; j < end && freshFits; ++j) {
          int x, y;
          if (jobs[j].padded && jobs[j].padded->w <= kPageSize && jobs[j].padded->h <= kPageSize)
            freshFits = fresh.Place(jobs[j].padded->w, jobs[j].padded->h, x, y);
        }
        if (freshFits) pages_.push_back({MakePage(std::min(kPageSize, maxTexture_), std::min(kPageSize, maxTexture_)),
                                         ShelfPacker(std::min(kPageSize, maxTexture_), std::min(kPageSize, maxTexture_))});
      }
    }
    for (; k < end; ++k) {
      Job& j = jobs[k];
      const SpriteInfo& info = *j.info;
      if (!j.warning.empty() && !warned) {
        warned = true;
        Log::Warning(j.warning);
      }
      switch (j.how) {
        case Job::How::Rasterized: ++stats_.rasterized; break;
        case Job::How::Cached: ++stats_.fromCache; break;
        case Job::How::Decoded: ++stats_.decoded; break;
        case Job::How::Failed: break;
      }
      if (!j.padded) {
        ++stats_.failed;
        failed_[info.index] = 1;
        Log::Error("sprite \"" + info.name + "\" draws nothing: " + info.file + ": " + j.error);
        continue;
      }
      int pw = j.padded->w, ph = j.padded->h, x = 0, y = 0;
      Page* page = nullptr;
      if (pw > kPageSize || ph > kPageSize) {
        if (pw > maxTexture_ || ph > maxTexture_) {
          ++stats_.failed;
          failed_[info.index] = 1;
          Log::Error("sprite \"" + info.name + "\" draws nothing: " + std::to_string(pw) + " x " +
                     std::to_string(ph) + " px is more than the renderer's largest texture");
          SDL_FreeSurface(j.padded);
          continue;
        }
        pages_.push_back({MakePage(pw, ph), ShelfPacker(pw, ph)});
        page = &pages_.back();
        page->packer.Place(pw, ph, x, y);
      } else {
        if (pages_.empty() || !pages_.back().packer.Place(pw, ph, x, y)) {
          int side = std::min(kPageSize, maxTexture_);
          pages_.push_back({MakePage(side, side), ShelfPacker(side, side)});
          pages_.back().packer.Place(pw, ph, x, y);
        }
        page = &pages_.back();
      }
      if (!page->texture) {
        ++stats_.failed;
        failed_[info.index] = 1;
        Log::Error(std::string("cannot make an atlas page: ") + SDL_GetError());
        SDL_FreeSurface(j.padded);
        continue;
      }
      SDL_Rect dst{x, y, pw, ph};
      SDL_UpdateTexture(page->texture, &dst, j.padded->pixels, j.padded->pitch);
      Entry& e = entries_[info.index];
      e.texture = page->texture;
      e.rect = {x + kPad, y + kPad, pw - 2 * kPad, ph - 2 * kPad};
      if (software_) {
        e.pixels = j.padded;
      } else {
        SDL_FreeSurface(j.padded);
      }
      j.padded = nullptr;
    }
  }
  stats_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

SDL_Texture* SpriteAtlas::Turned(const SpriteInfo& info, std::uint8_t o) {
  o &= 7;
  if (info.index >= entries_.size()) return nullptr;
  Entry& e = entries_[info.index];
  if (!e.texture) return nullptr;
  if (o == 0) return e.texture;
  if (e.turned[o]) return e.turned[o];
  if (!e.pixels) return nullptr;
  int W = e.rect.w, H = e.rect.h;
  int tw = (o & 4) ? H : W, th = (o & 4) ? W : H;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < th; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < tw; ++x) {
      int sx, sy;
      TurnedSource(o, tw, th, x, y, sx, sy);
      row[x] = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(e.pixels->pixels) +
                                                      (sy + kPad) * e.pixels->pitch)[sx + kPad];
    }
  }
  e.turned[o] = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (e.turned[o]) {
    SDL_SetTextureBlendMode(e.turned[o], SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.turned[o], SDL_ScaleModeLinear);
  }
  return e.turned[o];
}

}  // namespace engine
