// One frame drawn by the engine's software renderer at 1280 x 741: a full screen of
// tiles from a tile map plus 1,000 sprites (a third of them facing left), beside a raw
// SDL loop that draws the same pictures at the same places with the same textures.
// Also: a cold and a warm load of every picture under assets/ (rasterized from SVG,
// then read back from the raster cache).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/tmx/TmxReader.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// 1280 / 19 x 11 is about 741, so the picture has the shape of the 19:11 camera. At 16 units high,
// one unit is about 46.3 pixels.
constexpr int kWidth = 1280, kHeight = 741;
constexpr int kSprites = 1000;
constexpr int kMapWidth = 120, kMapHeight = 16;
constexpr float kCameraX = 40.3f;  // not on a tile edge: every column is cut somewhere

std::string Assets() { return std::string(GAME_SOURCE_DIR) + "/assets"; }

const char* const kSpriteNames[] = {
    "sprites/player/normal/idle_0", "sprites/player/normal/walk_1", "sprites/player/fire/jump_0",
    "sprites/objects/coin/spin_0",  "sprites/objects/coin/spin_2",  "sprites/objects/question_block/idle_0",
    "sprites/objects/brick/normal_0", "sprites/objects/brick/fragment_0", "sprites/ui/hud/icon_coins_0",
    "sprites/objects/question_block/used_0",
};

/// A level-sized map over the world 1 tile set, every cell filled, one in ten flipped.
std::shared_ptr<const tmx::TmxMap> MakeMap() {
  // The fixed seed makes each call build the same map, which the comparison needs: EngineScene and
  // RawFrame call this separately.
  std::string csv;
  std::mt19937 rng(7);
  for (int i = 0; i < kMapWidth * kMapHeight; ++i) {
    std::uint32_t gid = 1 + rng() % 27;
    // The flag is a high bit beside the tile number, so a flipped cell still names one of tiles 1
    // to 27.
    if (rng() % 10 == 0) gid |= tmx::TmxTileId::kFlippedHorizontallyFlag;
    csv += std::to_string(gid) + (i + 1 < kMapWidth * kMapHeight ? "," : "");
  }
  std::string text = "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
                     std::to_string(kMapWidth) + "\" height=\"" + std::to_string(kMapHeight) +
                     "\" tilewidth=\"64\" tileheight=\"64\"><tileset firstgid=\"1\" source=\"world1.tsx\"/>"
                     "<layer id=\"1\" name=\"Ground\" width=\"" +
                     std::to_string(kMapWidth) + "\" height=\"" + std::to_string(kMapHeight) +
                     "\"><data encoding=\"csv\">" + csv + "</data></layer></map>";
  tmx::TmxLoadResult r = tmx::ParseTmx(text, Assets() + "/tilesets", "bench.tmx");
  // Without a map the benchmark would time a frame with no tiles, so the process ends here.
  if (!r.ok) {
    std::fprintf(stderr, "%s\n", r.error.c_str());
    std::abort();
  }
  return std::make_shared<tmx::TmxMap>(std::move(r.map));
}

// One sprite to draw, in world units. Both renderers are fed from this list, so a new field has to
// be honoured by EngineScene and by RawFrame.
struct SpritePlace {
  std::string name;
  Vec3 position;
  bool left;
  int order;
};

// Seeded like MakeMap, so every call returns the same list. The braces evaluate left to right,
// which fixes the order of the random draws: name, x, y, side, order.
std::vector<SpritePlace> Places() {
  std::vector<SpritePlace> out;
  std::mt19937 rng(11);
  // The view reaches 13.82 units to each side of the camera and 8 up and down, so these ranges
  // keep every sprite's position inside it.
  std::uniform_real_distribution<float> x(kCameraX - 13.5f, kCameraX + 13.5f), y(-7.5f, 7.5f);
  for (int i = 0; i < kSprites; ++i)
    out.push_back({kSpriteNames[rng() % std::size(kSpriteNames)], {x(rng), y(rng), 0}, rng() % 3 == 0,
                   static_cast<int>(rng() % 8)});
  return out;
}

/// The level's set-up: a fixed 19:11 camera 16 units high, the map's top at y = 8.
struct EngineScene {
  // Members are destroyed in reverse order: the backend goes before the scenes, and the scenes
  // before the context they were built on.
  Context ctx;
  std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>(ctx);
  std::unique_ptr<OffscreenBackend> backend = std::make_unique<OffscreenBackend>(kWidth, kHeight);
  std::string cache;

  explicit EngineScene(std::string cacheFolder) : cache(std::move(cacheFolder)) {
    InstallRender(*scenes);
    SpriteLibrary::Of(*scenes).SetAssetRoot(Assets());
    SpriteLibrary::Of(*scenes).SetCacheFolder(cache);
    scenes->Register("Level", [](Scene& s) {
      auto& cam = s.CreateObject("Main Camera");
      cam.SetTag("MainCamera");
      cam.transform().SetPosition({kCameraX, 0, -10});
      auto& c = cam.AddComponent<Camera>();
      c.orthographicSize = 8;
      // Half the width is 8 x 19 / 11, about 13.82, so the view runs from x = 26.48 to 54.12, well
      // within the 120 columns of the map.
      const float a = 19.0f / 11.0f;
      c.SetOrthographicProjection(-8 * a, 8 * a, -8, 8);
      auto& map = s.CreateObject("Map");
      map.transform().SetPosition({0, 8, 0});
      TileLayerRenderer::AddLayers(map, MakeMap(), 0);
      for (const SpritePlace& p : Places()) {
        auto& go = s.CreateObject(p.name);
        go.transform().SetPosition(p.position);
        // Half a turn about the y axis shows the picture mirrored around its position; RawFrame
        // gets the same result with a mirrored texture and a shifted left edge.
        if (p.left) go.transform().SetRotation(Quat::Euler(0, 180, 0));
        auto& r = go.AddComponent<SpriteRenderer>(p.name);
        // Orders run from 10 to 17. RawFrame sorts by the plain 0 to 7, which gives the same
        // sequence.
        r.sortingOrder = 10 + p.order;
      }
    });
    scenes->LoadSceneNow("Level");
    // Five ticks of 1/300 s make one frame of 1/60 s.
    scenes->Simulate(5, 1 / 60.0);
    backend->Render(*scenes);  // loads the sprites
  }
  void Frame() { backend->Render(*scenes); }
};

/// The same pictures drawn straight with SDL, with textures of its own made from the
/// engine's rasters: positions worked out once, the draw list sorted once, and each
/// frame only clears and copies.
struct RawFrame {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  struct Copy {
    SDL_Texture* texture;
    SDL_Rect src, dst;
  };
  std::vector<Copy> copies;
  std::vector<SDL_Texture*> owned;

  // The engine must have drawn a frame already, because the pictures are taken from its atlas. One
  // that is not found there gets no texture and is left out of the copies.
  explicit RawFrame(EngineScene& engine) {
    SpriteAtlas& atlas = engine.backend->drawer().atlas();
    SpriteLibrary& lib = SpriteLibrary::Of(*engine.scenes);
    // One texture per picture and turn, made from the engine's raster of it.
    std::vector<std::array<SDL_Texture*, 8>> made(lib.count());
    // Returns the texture for picture s in turn o, building it on first use, and sets src to its
    // full size. When the atlas has no entry it returns null and leaves src untouched.
    auto texture = [&](const Sprite& s, std::uint8_t o, SDL_Rect& src) -> SDL_Texture* {
      const SpriteAtlas::Entry* e = atlas.Find(*s.info());
      if (!e) return nullptr;
      // A reference into the table, so the assignment below also stores the texture for the next
      // caller.
      SDL_Texture*& t = made[s.info()->index][o];
      int w = e->rect.w, h = e->rect.h;
      if (!t) {
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        atlas.ReadPixels(*e, [&](const std::uint32_t* px, int pitch) {
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
              // Mirrors a row by reading it backwards: with w = 4, x = 0 reads pixel 3 and x = 3
              // reads pixel 0. This is the one turn the callers ask for.
              int sx = (o & orient::kFlipX) ? w - 1 - x : x;
              // Rows are found by pitch in bytes, since a row can be longer than w pixels; only
              // then is the address treated as 32-bit pixels.
              reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pic->pixels) + y * pic->pitch)[x] =
                  reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(px) + y * pitch)[sx];
            }
        });
        // The texture gets its own copy of the pixels, so the surface can be freed right after.
        t = SDL_CreateTextureFromSurface(renderer, pic);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(pic);
        // The lookup table ends with the constructor; this list is what the destructor frees.
        owned.push_back(t);
      }
      src = {0, 0, w, h};
      return t;
    };
    Camera* cam = Camera::main(*engine.scenes);
    const Rect view = cam->viewRect();
    const float ppu = kHeight / view.h;
    // Turns world units into pixels and flips y, which grows upwards in the world and downwards on
    // the surface. With a view from -8 to 8, y = 8 gives row 0 and y = 7 gives row 46 (46.3
    // rounded).
    auto px = [&](float wx, float wy) {
      return SDL_Point{static_cast<int>(std::lround((wx - view.x) * ppu)),
                       static_cast<int>(std::lround((view.y + view.h - wy) * ppu))};
    };
    // Tiles: the cells in view, row by row.
    auto mapHeld = MakeMap();
    const tmx::TmxMap& map = *mapHeld;
    // One spare column is taken on each side for tiles cut by the edge: a view from 26.48 to 54.12
    // gives columns 25 to 55.
    for (int cy = 0; cy < kMapHeight; ++cy)
      for (int cx = static_cast<int>(view.x) - 1; cx <= static_cast<int>(view.x + view.w) + 1; ++cx) {
        if (cx < 0 || cx >= kMapWidth) continue;
        tmx::TmxTileId id = map.tileLayers[0].At(cx, cy);
        auto r = map.ResolveGid(id.gid);
        const tmx::TmxTilesetTile* t = r->tileset->FindTile(r->localId);
        Sprite s = lib.GetFile(t->image.path);
        Copy c;
        c.texture = texture(s, id.flippedHorizontally ? orient::kFlipX : 0, c.src);
        // A cell is one unit wide and high, and row 0 has its top at y = 8, so row 15 starts at y
        // = -7.
        SDL_Point tl = px(static_cast<float>(cx), 8.0f - static_cast<float>(cy));
        // The target has the size of the source, so SDL copies pixel for pixel and never scales.
        c.dst = {tl.x, tl.y, c.src.w, c.src.h};
        if (c.texture) copies.push_back(c);
      }
    // Sprites, in drawing order.
    std::vector<SpritePlace> places = Places();
    // Many of the 1,000 sprites share one of 8 orders; a stable sort keeps those in the order they
    // were placed.
    std::stable_sort(places.begin(), places.end(),
                     [](const SpritePlace& a, const SpritePlace& b) { return a.order < b.order; });
    for (const SpritePlace& p : places) {
      Sprite s = lib.Get(p.name);
      Rect b = s.bounds();
      Copy c;
      c.texture = texture(s, p.left ? orient::kFlipX : 0, c.src);
      // Bounds are relative to the position, and mirroring swaps their ends. With b.x = -0.25, b.w
      // = 1 and a position of 10, the left edge is 9.75 normally and 9.25 when turned.
      float left = p.left ? p.position.x - (b.x + b.w) : p.position.x + b.x;
      SDL_Point tl = px(left, p.position.y + b.y + b.h);
      c.dst = {tl.x, tl.y, c.src.w, c.src.h};
      if (c.texture) copies.push_back(c);
    }
  }
  // Textures belong to the renderer and the renderer draws into the surface, so they are released
  // in that order.
  ~RawFrame() {
    for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Frame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderFillRect(renderer, nullptr);
    for (const Copy& c : copies) SDL_RenderCopy(renderer, c.texture, &c.src, &c.dst);
    // SDL may queue drawing commands; the flush carries them out here, so their cost falls within
    // the measured frame.
    SDL_RenderFlush(renderer);
  }
};

// Holds a randomly numbered folder name, so that runs side by side do not share a cache, and
// removes the folder at the end. Declared before the scene in each benchmark, it outlives the
// scene that uses it. The error code keeps a failed removal from throwing in the destructor.
struct CacheDir {
  fs::path path = fs::temp_directory_path() / ("bench-render-" + std::to_string(std::random_device{}()));
  ~CacheDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void BM_EngineFrame(benchmark::State& state) {
  CacheDir cache;
  EngineScene scene(cache.path.string());
  for (auto _ : state) scene.Frame();
  state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The engine scene only supplies the rasters and the camera; the timed loop touches nothing but
// RawFrame's own textures.
void BM_RawSdlFrame(benchmark::State& state) {
  CacheDir cache;
  EngineScene scene(cache.path.string());
  RawFrame raw(scene);
  for (auto _ : state) raw.Frame();
  state.counters["copies"] = static_cast<double>(raw.copies.size());
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond);

// Both in one loop, frame for frame, so that they see the same machine at the same time.
void BM_EngineOverRawSdl(benchmark::State& state) {
  CacheDir cache;
  EngineScene scene(cache.path.string());
  RawFrame raw(scene);
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, rawTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // The middle reading ends one span and starts the other. The time the benchmark library
    // reports per iteration covers both frames; the counters below split it.
    raw.Frame();
    const auto t1 = Clock::now();
    scene.Frame();
    const auto t2 = Clock::now();
    rawTime += t1 - t0;
    engineTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double rawMs = std::chrono::duration<double, std::milli>(rawTime).count() / n;
  const double engineMs = std::chrono::duration<double, std::milli>(engineTime).count() / n;
  state.counters["raw_ms"] = rawMs;
  state.counters["engine_ms"] = engineMs;
  // Above 1 the engine is slower: 5 ms against 4 ms gives 1.25.
  state.counters["ratio"] = engineMs / rawMs;
}
BENCHMARK(BM_EngineOverRawSdl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// Every picture under assets/ loaded for the level's camera at 1280 x 741.
void LoadEverything(benchmark::State& state, bool warm) {
  CacheDir cache;
  // This scene exists only to fill the cache folder. It is gone before the loop starts, so just
  // the files on disk carry over.
  if (warm) {
    EngineScene first(cache.path.string());
    SpriteLibrary::Of(*first.scenes).Preload("");
    first.Frame();
  }
  // Overwritten in each pass, so the counters show the last one.
  double pictures = 0, rasterized = 0, fromCache = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A cold pass must find no rasters left by the pass before it.
    if (!warm) fs::remove_all(cache.path);
    Context ctx;
    auto scenes = std::make_unique<SceneManager>(ctx);
    InstallRender(*scenes);
    SpriteLibrary& lib = SpriteLibrary::Of(*scenes);
    lib.SetAssetRoot(Assets());
    lib.SetCacheFolder(cache.path.string());
    scenes->Register("Level", [](Scene& s) {
      auto& cam = s.CreateObject("Main Camera");
      cam.SetTag("MainCamera");
      auto& c = cam.AddComponent<Camera>();
      c.orthographicSize = 8;
      c.SetOrthographicProjection(-8 * 19.0f / 11.0f, 8 * 19.0f / 11.0f, -8, 8);
    });
    scenes->LoadSceneNow("Level");
    auto backend = std::make_unique<OffscreenBackend>(kWidth, kHeight);
    state.ResumeTiming();
    // The timed part is the preload plus the first frame; set-up, statistics and teardown happen
    // while the clock is paused.
    pictures = static_cast<double>(lib.Preload("").size());
    backend->Render(*scenes);
    state.PauseTiming();
    rasterized = backend->drawer().atlas().stats().rasterized;
    fromCache = backend->drawer().atlas().stats().fromCache;
    // The statistics are read before this, as the atlas goes with the backend, which is released
    // before the scenes it drew.
    backend.reset();
    scenes.reset();
    state.ResumeTiming();
  }
  state.counters["pictures"] = pictures;
  state.counters["rasterized"] = rasterized;
  state.counters["from_cache"] = fromCache;
}
void BM_LoadAllSpritesCold(benchmark::State& state) { LoadEverything(state, false); }
void BM_LoadAllSpritesWarm(benchmark::State& state) { LoadEverything(state, true); }
BENCHMARK(BM_LoadAllSpritesCold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadAllSpritesWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
