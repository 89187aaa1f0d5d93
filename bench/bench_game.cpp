// The game's own scenes drawn with the software renderer at 1280 x 741, each figure beside
// its baseline in the same run:
// - a level-1 frame beside raw SDL copies of the same pictures at the same drawn sizes
//   (each picture its own texture of exactly that size, copied 1:1; the same fills);
// - a warm level load (sprites read back from the raster cache) to its first drawn
//   frame, beside a cold one (every sprite rasterized);
// - the menu, then level 1 as a player enters it, then 20 s of idle frames, in a process
//   of its own: peak resident memory, CPU time a frame and the share of a core at 60 fps.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 741;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct TempFolder {
  fs::path path = fs::temp_directory_path() / ("bench-game-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(std::random_device{}()));
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

/// The game as its binary sets it up headless, drawing offscreen in software.
struct Game {
  std::unique_ptr<engine::App> app;
  engine::OffscreenBackend* backend = nullptr;

  Game(const fs::path& prefs, const fs::path& cache) {
    engine::Log::SetEcho(false);
    engine::AppOptions o;
    o.prefsDir = prefs.string();
    app = std::make_unique<engine::App>(o);
    auto b = std::make_unique<engine::OffscreenBackend>(kWidth, kHeight);
    backend = b.get();
    app->SetRenderBackend(std::move(b));
    GameConfig config;
    config.assetsDir = GAME_ASSETS_DIR;
    config.builtAssetsDir = GAME_BUILD_ASSETS_DIR;
    config.mapsDir = config.assetsDir + "/maps";
    engine::InstallRender(app->scenes());
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(app->scenes());
    lib.SetAssetRoot(config.assetsDir);
    lib.SetCacheFolder(cache.string());
    app->audio().LoadClips(config.builtAssetsDir);
    engine::InstallPhysics(app->scenes());
    GameManager::Instance().SetPrefs(&app->settings());
    RegisterGameScenes(app->scenes(), config);
    GameManager::Instance().CurrentLevel = 1;
  }
  ~Game() { GameManager::Instance().SetPrefs(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
};

/// The copies and fills of one engine frame, replayed with plain SDL calls: each copy
/// from a texture of its own holding the picture at the drawn size, so none stretches.
struct RawReplay {
  SDL_Renderer* renderer;
  struct Op {
    SDL_Texture* texture;  // null: a fill
    SDL_Rect dst;
    double angle;
    SDL_Color color;
  };
  std::vector<Op> ops;
  int stretched = 0;  // copies the engine made at another size than the picture's

  RawReplay(SDL_Renderer* r, const std::vector<engine::DrawnCopy>& frame) : renderer(r) {
    for (const engine::DrawnCopy& c : frame) {
      Op op{nullptr, {int(c.dst.x), int(c.dst.y), int(c.dst.w + 0.5f), int(c.dst.h + 0.5f)}, c.angle,
            {engine::ColorByte(c.color.r), engine::ColorByte(c.color.g), engine::ColorByte(c.color.b),
             engine::ColorByte(c.color.a)}};
      if (op.dst.w <= 0 || op.dst.h <= 0) continue;
      if (c.texture) {
        SDL_Rect src = c.src;
        if (c.wholeTexture) {
          src = {0, 0, 0, 0};
          SDL_QueryTexture(c.texture, nullptr, nullptr, &src.w, &src.h);
        }
        if (src.w != op.dst.w || src.h != op.dst.h) ++stretched;
        // The picture at the drawn size (flips included), made once.
        op.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, op.dst.w, op.dst.h);
        SDL_SetRenderTarget(r, op.texture);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_BlendMode mode;
        Uint8 cr, cg, cb, ca;
        SDL_GetTextureBlendMode(c.texture, &mode);
        SDL_GetTextureColorMod(c.texture, &cr, &cg, &cb);
        SDL_GetTextureAlphaMod(c.texture, &ca);
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        SDL_RenderCopyEx(r, c.texture, &src, nullptr, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        SDL_SetTextureBlendMode(c.texture, mode);
        SDL_SetTextureColorMod(c.texture, cr, cg, cb);
        SDL_SetTextureAlphaMod(c.texture, ca);
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
      }
      ops.push_back(op);
    }
  }
  ~RawReplay() {
    for (Op& op : ops)
      if (op.texture) SDL_DestroyTexture(op.texture);
  }
  void Frame() {
    SDL_RenderSetClipRect(renderer, nullptr);
    for (const Op& op : ops) {
      if (!op.texture) {
        SDL_SetRenderDrawBlendMode(renderer, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRect(renderer, &op.dst);
      } else if (op.angle != 0) {
        SDL_RenderCopyEx(renderer, op.texture, nullptr, &op.dst, op.angle, nullptr, SDL_FLIP_NONE);
      } else {
        SDL_RenderCopy(renderer, op.texture, nullptr, &op.dst);
      }
    }
    SDL_RenderFlush(renderer);
  }
};

void BM_LevelFrameBesideRawSdl(benchmark::State& state) {
  TempFolder prefs, cache;
  Game game(prefs.path, cache.path);
  game.app->scenes().LoadSceneNow("GameScene");
  game.Frames(240);  // past the get-ready panel, every raster at its drawn size
  std::vector<engine::DrawnCopy> frame;
  game.backend->drawer().record = &frame;
  game.backend->Render(game.app->scenes());
  game.backend->drawer().record = nullptr;
  RawReplay raw(game.backend->renderer(), frame);
  Clock::duration engineTime{}, rawTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    raw.Frame();
    const auto t1 = Clock::now();
    game.backend->Render(game.app->scenes());
    const auto t2 = Clock::now();
    rawTime += t1 - t0;
    engineTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["raw_ms"] = Ms(rawTime) / n;
  state.counters["engine_ms"] = Ms(engineTime) / n;
  state.counters["ratio"] = Ms(engineTime) / Ms(rawTime);
  state.counters["copies"] = static_cast<double>(raw.ops.size());
  state.counters["stretched"] = raw.stretched;
}
BENCHMARK(BM_LevelFrameBesideRawSdl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// Level 1 loaded in a fresh game to its first drawn frame; ms of wall time (and CPU
/// time of every thread in `cpuMs`).
double LoadToFirstFrame(const fs::path& cache, double* secondFrameMs, double* cpuMs) {
  TempFolder prefs;
  Game game(prefs.path, cache);
  const auto t0 = Clock::now();
  const double c0 = CpuMs();
  game.app->scenes().LoadSceneNow("GameScene");
  game.app->Frame();
  *cpuMs = CpuMs() - c0;
  const auto t1 = Clock::now();
  game.app->Frame();  // the rasters of the sizes drawn
  *secondFrameMs = Ms(Clock::now() - t1);
  return Ms(t1 - t0);
}

void BM_LevelLoadWarmBesideCold(benchmark::State& state) {
  TempFolder cache;
  double cold = 0, warm = 0, coldSecond = 0, warmSecond = 0, coldCpu = 0, warmCpu = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(cache.path, ec);
    double second = 0, cpu = 0;
    cold += LoadToFirstFrame(cache.path, &second, &cpu);
    coldSecond += second;
    coldCpu += cpu;
    warm += LoadToFirstFrame(cache.path, &second, &cpu);
    warmSecond += second;
    warmCpu += cpu;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["warm_ms"] = warm / n;
  state.counters["cold_ms"] = cold / n;
  state.counters["cold_over_warm"] = cold / warm;
  state.counters["warm_cpu_ms"] = warmCpu / n;
  state.counters["cold_cpu_ms"] = coldCpu / n;
  state.counters["warm_2nd_frame_ms"] = warmSecond / n;
  state.counters["cold_2nd_frame_ms"] = coldSecond / n;
}
BENCHMARK(BM_LevelLoadWarmBesideCold)->Unit(benchmark::kMillisecond)->Iterations(5);

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

/// In a process of its own (a clean peak): the menu, level 1 entered from its button,
/// 20 s standing still. Prints "peak_kib cpu_ms_per_frame idle_cpu_ms_per_frame_draw".
int IdleChild() {
  TempFolder prefs, cache;
  {
    // The sprites as a player's second start finds them: in the cache.
    Game first(prefs.path, cache.path);
    first.app->scenes().LoadSceneNow("MenuScene");
    first.Frames(3);
    first.app->scenes().LoadSceneNow("GameScene");
    first.Frames(3);
  }
  pid_t child = fork();  // the measured run starts from a fresh process image
  if (child != 0) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  execl("/proc/self/exe", "bench_game", "--idle-measure", prefs.path.c_str(), cache.path.c_str(),
        static_cast<char*>(nullptr));
  _exit(1);
}

int IdleMeasure(const char* prefs, const char* cache) {
  Game game(prefs, cache);
  game.app->scenes().LoadSceneNow("MenuScene");
  game.Frames(60);
  if (!engine::ClickButtonByName(game.app->scenes(), "PlayButton")) return 1;
  for (int i = 0; i < 600 && game.app->scenes().active().name() != "GameScene"; ++i) game.app->Frame();
  game.Frames(120);  // past the get-ready panel
  const int frames = 20 * 60;
  double cpu0 = CpuSeconds();
  double drawCpu = 0;
  for (int i = 0; i < frames; ++i) game.app->Frame();
  double cpu = CpuSeconds() - cpu0;
  // Drawing alone, the same frames again without the game's step.
  cpu0 = CpuSeconds();
  for (int i = 0; i < frames; ++i) game.backend->Render(game.app->scenes());
  drawCpu = CpuSeconds() - cpu0;
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf("%ld %.4f %.4f\n", u.ru_maxrss, cpu * 1000 / frames, drawCpu * 1000 / frames);
  return 0;
}

void BM_MenuThenLevelIdle(benchmark::State& state) {
  long peakKib = 0;
  double cpuMs = 0, drawMs = 0;
  for (auto _ : state) {
    std::FILE* p = popen((fs::read_symlink("/proc/self/exe").string() + " --idle-run").c_str(), "r");
    if (!p || std::fscanf(p, "%ld %lf %lf", &peakKib, &cpuMs, &drawMs) != 3) {
      state.SkipWithError("the idle run failed");
      if (p) pclose(p);
      return;
    }
    pclose(p);
  }
  state.counters["peak_rss_mib"] = static_cast<double>(peakKib) / 1024.0;
  state.counters["cpu_ms_per_frame"] = cpuMs;
  state.counters["draw_cpu_ms_per_frame"] = drawMs;
  state.counters["core_share_at_60fps_pct"] = cpuMs * 60 / 10;
}
BENCHMARK(BM_MenuThenLevelIdle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--idle-run") == 0) return IdleChild();
  if (argc >= 4 && std::strcmp(argv[1], "--idle-measure") == 0) return IdleMeasure(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
