/*
 * Builds the engine's services, wires them into one Context and runs the frame loop over them. The
 * constructor installs defaults that let the app run without a window; the Set functions replace
 * them, and since the Context holds plain pointers, replacing a service it refers to must also
 * repoint it. Run repeats Frame until a quit is asked for or the time limit is reached. Settings
 * are flushed when Run ends and once more on destruction.
 */
#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"

namespace engine {

namespace {
/// The headless backend when none is set: draws nothing.
class NoDrawing : public RenderBackend {
 public:
  explicit NoDrawing(Vec2 size) : size_(size) {}
  void Render(SceneManager&) override {}
  Vec2 ViewportSize() const override { return size_; }

 private:
  Vec2 size_;
};
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
  ctx_.random.Seed(options_.seed);
  // A different seed, so effects draw from their own sequence and do not shift the numbers the
  // game gets.
  ctx_.effectsRandom.Seed(options_.seed ^ 0x5eed5eedull);
  ctx_.headless = options_.headless;
  ctx_.referenceSize = options_.referenceSize;
  deployment_.DeclareEngineSettings();
  // StoreLayout also fills folders_ and earlierFolder_ on the way.
  settings_ = std::make_unique<SettingsStore>(StoreLayout());
  audio_ = std::make_unique<SilentAudio>();
  render_ = std::make_unique<NoDrawing>(options_.referenceSize);
  platform_ = std::make_unique<HeadlessPlatform>(options_.referenceSize);
  ctx_.platform = platform_.get();
  ctx_.input = &input_;
  ctx_.settings = settings_.get();
  ctx_.http = &http_;
  ctx_.deployment = &deployment_;
  ctx_.audio = audio_.get();
  scenes_ = std::make_unique<SceneManager>(ctx_);
  ads_ = std::make_unique<SimulatedAdNetwork>(ctx_);
  ctx_.ads = ads_.get();
  ctx_.folders = &folders_;
}

SettingsStore::Layout App::StoreLayout() {
  namespace fs = std::filesystem;
  folders_ = UserFolders::Of(options_.program);
  if (!options_.prefsDir.empty()) {
    // The player's own files go there; the cache, which holds nothing of his, stays.
    folders_.config = folders_.data = options_.prefsDir;
    earlierFolder_ = options_.prefsDir;
  } else {
    // Where SDL's per-user folder put it: <data home>/<org>/<app>.
    const std::string dataHome = UserFolders::Base("XDG_DATA_HOME", ".local/share");
    if (!dataHome.empty()) earlierFolder_ = (fs::path(dataHome) / options_.org / options_.appName).string();
    if (folders_.config.empty() || folders_.data.empty())
      Log::Error("settings: neither XDG_CONFIG_HOME, XDG_DATA_HOME nor HOME names a folder; settings and progress "
                 "are kept in memory only");
  }
  SettingsStore::Layout layout;
  // An empty folder gives an empty path rather than a bare file name, which would land in the
  // working directory.
  auto in = [](const std::string& folder, const char* name) {
    return folder.empty() ? std::string() : (fs::path(folder) / name).string();
  };
  layout.files = {in(folders_.config, "settings.json"), in(folders_.data, "progress.json")};
  if (options_.settingKey)
    layout.route = [isSetting = options_.settingKey](std::string_view key) -> std::size_t {
      // The result is an index into layout.files: 0 for settings.json, 1 for progress.json.
      // Without a settingKey every key goes to progress.
      return isSetting(key) ? 0 : 1;
    };
  else
    layout.route = [](std::string_view) -> std::size_t { return 1; };
  layout.earlierFile = in(earlierFolder_, "prefs.json");
  return layout;
}

App::~App() {
  // Scenes go first: their components may still talk to the services.
  scenes_.reset();
  render_.reset();
  // Comes after the scenes are gone, so values their components store while being destroyed are
  // still written.
  if (settings_) settings_->Flush();
}

void App::SetRenderBackend(std::unique_ptr<RenderBackend> backend) {
  // A null backend goes back to drawing nothing, whereas the other setters ignore null.
  render_ = backend ? std::move(backend) : std::make_unique<NoDrawing>(options_.referenceSize);
}

void App::SetAudio(std::unique_ptr<AudioSystem> audio) {
  if (!audio) return;
  audio_ = std::move(audio);
  ctx_.audio = audio_.get();
}

void App::SetPlatform(std::unique_ptr<Platform> platform) {
  if (!platform) return;
  platform_ = std::move(platform);
  ctx_.platform = platform_.get();
}

void App::SetAds(std::unique_ptr<AdServices> ads) {
  if (!ads) return;
  // Destroys the previous service together with the rewarded and placement objects it owned, so
  // references taken from it earlier end here.
  ads_ = std::move(ads);
  ctx_.ads = ads_.get();
}

void App::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scenes_->SendApplicationPause(paused);
}

double App::ClockSeconds() const {
  if (options_.clock) return options_.clock();
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::int64_t App::NextFrameTicks() {
  if (!realClock()) return 5;  // exactly 1/60 s
  double now = ClockSeconds();
  if (!clockStarted_) {
    clockStarted_ = true;
    lastClock_ = now;
    if (!realStarted_) {
      realStarted_ = true;
      realStart_ = now;
    }
    // The first frame has no earlier reading to measure from, so it gets the nominal length.
    return 5;
  }
  double seconds = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  // Ticks are whole, and the rest is carried over so that no time is lost. At 300 ticks a second a
  // 16 ms frame is 4.8 ticks: 4 are returned and 0.8 is kept, and the next such frame makes 5.6
  // and returns 5.
  tickRemainder_ += seconds * Time::kTicksPerSecond;
  double whole = std::floor(tickRemainder_);
  tickRemainder_ -= whole;
  return static_cast<std::int64_t>(whole);
}

void App::Frame() {
  WindowEvents& ev = events_;
  ev = WindowEvents{};
  render_->PumpEvents(input_, ev);
  if (ev.quit) quit_ = true;
  if (ev.pause > 0) SetPaused(true);
  if (ev.pause < 0) SetPaused(false);
  input_.BeginFrame();
  if (inputObserver_) inputObserver_();

  std::int64_t ticks = NextFrameTicks();
  // Replaces the length of one frame only. NextFrameTicks has run regardless, so the clock reading
  // stays current and the next frame does not cover this time again.
  if (forcedTicks_ >= 0) {
    ticks = forcedTicks_;
    forcedTicks_ = -1;
  }
  lastTicks_ = ticks;
  double realtime = realClock() ? ClockSeconds() - realStart_ : static_cast<double>(ctx_.time.frameCount + 1) / 60.0;
  // What the frame's whole ticks leave over still counts for drawing moving objects.
  ctx_.time.tickFraction = realClock() ? tickRemainder_ : 0;
  // Read before Simulate, which is handed the new time; the audio advances by the difference.
  double previousReal = ctx_.time.realtimeSinceStartup;
  scenes_->Simulate(ticks, realtime);
  audio_->Update(realtime - previousReal);
  render_->Render(*scenes_);
  scenes_->SwitchIfPending();
  settings_->EndFrame();
  if (platform_->quitRequested()) quit_ = true;
  // Waiting for the requests and delivering them in the order they were started keeps a headless
  // run independent of how fast the network answers.
  if (options_.headless && options_.settleHttp && http_.Pending() > 0) {
    // A safety net only: every request ends by its own time limit long before this.
    constexpr double kSettleLimitSeconds = 600;
    if (!http_.WaitIdle(kSettleLimitSeconds)) Log::Warning("HTTP requests still running after 600 s; not waiting for them");
    http_.DeliverCompleted(HttpClient::Order::Started);
  } else {
    http_.DeliverCompleted();
  }
}

int App::Run(double maxSeconds) {
  if (realClock() && !realStarted_) {
    realStarted_ = true;
    realStart_ = ClockSeconds();
  }
  while (!quit_) {
    Frame();
    // Tested after the frame, so at least one runs unless a quit came first; a limit of 0 or less
    // means none.
    if (maxSeconds > 0 && ctx_.time.realtimeSinceStartup >= maxSeconds) break;
  }
  settings_->Flush();
  return 0;
}

}  // namespace engine
