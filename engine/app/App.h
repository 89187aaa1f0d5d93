#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/AdServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UserFolders.h"
#include "engine/platform/WindowEvents.h"
#include "engine/render/RenderBackend.h"
#include "engine/services/DeploymentSettings.h"
#include "engine/services/HttpClient.h"
#include "engine/services/SettingsStore.h"

namespace engine {

struct AppOptions {
  bool headless = true;
  /// One folder for the settings store's files (settings.json and progress.json, and
  /// whatever else the program keeps per user); empty: the desktop's folders for
  /// `program` (UserFolders): settings.json in the config folder, progress.json in the
  /// data folder. The cache folder is the desktop's either way.
  std::string prefsDir;
  /// The program's folder name under the user's config, data and cache folders.
  std::string program = "platformer";
  /// Where an earlier version kept everything in one prefs.json: <data home>/<org>/<appName>
  /// (or prefs.json in prefsDir). Its keys move into the two files at the first start.
  std::string org = "Platformer";
  std::string appName = "Platformer";
  /// The keys a player chooses (kept in settings.json); every other key is progress the
  /// game records (progress.json). Unset: every key is progress.
  std::function<bool(std::string_view key)> settingKey;
  std::uint64_t seed = 1;
  /// Headless runs only: each frame ends by waiting for every HTTP request in flight
  /// (each is bounded by its own time limit) and delivering the answers in the order
  /// the requests were started, so the same server answers give the same run. Off: the
  /// answers arrive whenever they come, as in a windowed run.
  bool settleHttp = true;
  /// A window that steps exactly 1/60 s of game and real time a frame, like a headless
  /// run, whatever the wall clock does (recording an attempt for replay).
  bool fixedStep = false;
  /// The size the game is laid out for (Context::referenceSize): the interface
  /// canvases' reference resolution, the headless drawable and screen, and the window's
  /// first size.
  Vec2 referenceSize = kDefaultReferenceSize;
  /// The real clock in seconds (any origin). Set, frames advance by the time it tells
  /// between them, as in a window, also headless: tests step frames of any length on a
  /// manual clock. Unset: the system's clock in a window, 1/60 s a frame headless.
  std::function<double()> clock;
};

/// The main loop and the services every frame uses. One frame:
/// input -> physics steps (FixedUpdate, world step, contact dispatch) -> Update ->
/// scheduled calls -> routines -> tweens -> LateUpdate -> pending destroys -> render ->
/// scene switch -> settings persisted -> finished HTTP requests delivered (in headless
/// runs after waiting for all of them, see AppOptions::settleHttp).
/// Headless runs advance exactly 1/60 s a frame and real time is frames / 60, so the
/// same inputs give the same state, bit for bit.
class App {
 public:
  explicit App(AppOptions options);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  Context& context() { return ctx_; }
  SceneManager& scenes() { return *scenes_; }
  Input& input() { return input_; }
  SettingsStore& settings() { return *settings_; }
  /// Where this run keeps the user's files (config and data in one folder with
  /// AppOptions::prefsDir; the cache always the desktop's). Context::folders points here.
  const UserFolders& folders() const { return folders_; }
  /// The folder an earlier version kept the user's files in (the earlier prefs.json's).
  const std::string& earlierFolder() const { return earlierFolder_; }
  HttpClient& http() { return http_; }
  DeploymentSettings& deployment() { return deployment_; }
  AudioSystem& audio() { return *audio_; }

  void SetRenderBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend* renderBackend() { return render_.get(); }
  void SetAudio(std::unique_ptr<AudioSystem> audio);
  /// Window, screen and web-address services (headless ones by default).
  void SetPlatform(std::unique_ptr<Platform> platform);
  Platform& platform() { return *platform_; }
  /// The ad networks (the simulated network by default).
  void SetAds(std::unique_ptr<AdServices> ads);
  AdServices& ads() { return *ads_; }

  /// Runs one frame.
  void Frame();
  /// The next frame lasts `ticks` (1/300 s each) whatever the clock says: a replay of a
  /// windowed run gives each frame the length it had.
  void SetNextFrameTicks(std::int64_t ticks) { forcedTicks_ = ticks; }
  /// The length of the frame that ran last, in ticks.
  std::int64_t lastFrameTicks() const { return lastTicks_; }
  /// What the window reported for the frame that runs (or ran last).
  const WindowEvents& windowEvents() const { return events_; }
  /// Called every frame once the frame's input is applied, before anything reads it.
  void SetInputObserver(std::function<void()> observer) { inputObserver_ = std::move(observer); }
  /// Runs frames until Quit() or the window closes; `maxSeconds` > 0 ends after that
  /// much real time. Returns the process exit code.
  int Run(double maxSeconds = 0);
  void Quit() { quit_ = true; }
  bool quitting() const { return quit_; }
  /// Application pause (focus lost, minimised, or a script's "background").
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

 private:
  /// Fills folders_ and earlierFolder_ and says where the store keeps which keys.
  SettingsStore::Layout StoreLayout();
  std::int64_t NextFrameTicks();
  /// Frames follow a real clock (a window, or AppOptions::clock).
  bool realClock() const { return options_.clock || !(options_.headless || options_.fixedStep); }
  double ClockSeconds() const;
  AppOptions options_;
  Context ctx_;
  Input input_;
  DeploymentSettings deployment_;
  UserFolders folders_;
  std::string earlierFolder_;
  std::unique_ptr<SettingsStore> settings_;
  HttpClient http_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<AdServices> ads_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RenderBackend> render_;
  std::function<void()> inputObserver_;
  WindowEvents events_;
  std::int64_t forcedTicks_ = -1;
  std::int64_t lastTicks_ = 0;
  bool quit_ = false;
  bool paused_ = false;
  // Real clock of a windowed run.
  bool clockStarted_ = false;
  double lastClock_ = 0;
  double tickRemainder_ = 0;
  double realStart_ = 0;
  bool realStarted_ = false;
};

}  // namespace engine
