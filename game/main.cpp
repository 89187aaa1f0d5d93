// The game: a window by default; with --headless, one level played from an input script
// with a JSON summary on stdout.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <memory>
#include <system_error>
#include <unistd.h>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/app/App.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/core/Quote.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/DeploymentSettings.h"
#include "engine/tmx/TmxReader.h"
#include "game/level/LevelLint.h"
#include "game/level/MapLoader.h"
#include "game/level/MapPicture.h"
#include "game/level/MapVocabulary.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/BugReport.h"
#include "game/startup/CommandLine.h"
#include "game/startup/HeadlessRunner.h"
#include "game/startup/InputRecorder.h"
#include "game/startup/InputScript.h"
#include "game/state/GameBindings.h"
#include "game/state/GameManager.h"
#include "game/state/GameOptions.h"
#include "game/state/StaticStrings.h"
#include "game/state/StoredKeys.h"

namespace {

int Fail(const std::string& message, int code = 2) {
  std::fprintf(stderr, "game: %s\n", engine::EscapeControl(message, true).c_str());
  return code;
}

bool IsDecimalInt(const std::string& s, int& out) { return engine::ParseInteger(s, out) == engine::IntegerParse::Ok; }

/// The prefs folder of a headless run given none: a fresh temporary folder, removed
/// again when the run ends (declared before the App, so it goes after the App's last write).
class TempPrefsDir {
 public:
  TempPrefsDir() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    path_ = (base / ("game-prefs-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(path_, ec);
  }
  ~TempPrefsDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempPrefsDir(const TempPrefsDir&) = delete;
  TempPrefsDir& operator=(const TempPrefsDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Where the game's data lies: beside an installed binary (PREFIX/bin/platformer reads
/// PREFIX/share/platformer/assets and .../built), else in the source and build trees it
/// was built from.
struct DataFolders {
  std::string assets, built;
};
DataFolders FindData() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path share = exe.parent_path().parent_path() / "share" / "platformer";
    if (std::filesystem::is_directory(share / "assets", ec) && std::filesystem::is_directory(share / "built", ec))
      return {(share / "assets").string(), (share / "built").string()};
  }
  return {GAME_ASSETS_DIR, GAME_BUILD_ASSETS_DIR};
}

/// Bug reports written by an earlier version beside its single settings file move to the
/// reports folder beside the progress; a name taken there already stays where it was.
/// The earlier folder goes once nothing is left in it.
void MoveEarlierReports(const std::string& earlierFolder, const std::filesystem::path& reports) {
  namespace fs = std::filesystem;
  if (earlierFolder.empty()) return;
  std::error_code ec;
  const fs::path earlier = fs::path(earlierFolder) / "reports";
  if (fs::equivalent(earlier, reports, ec) || !fs::is_directory(earlier, ec)) return;
  fs::create_directories(reports, ec);
  if (ec) return;
  int moved = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(earlier, ec)) {
    const fs::path to = reports / e.path().filename();
    std::error_code one;
    if (fs::exists(fs::symlink_status(to, one))) continue;
    fs::rename(e.path(), to, one);
    if (!one) ++moved;
  }
  if (moved) engine::Log::Debug("bug reports: " + std::to_string(moved) + " moved from " + engine::Quote(earlier.string()) +
                               " to " + engine::Quote(reports.string()));
  // Only empty folders go: remove() refuses a folder with anything left in it.
  fs::path folder = earlier;
  for (int up = 0; up < 3 && fs::remove(folder, ec) && !ec; ++up) folder = folder.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  if (!CommandLine::Parse(argc, argv, cl, error)) {
    Fail(error);
    std::fputs(CommandLine::Usage(), stderr);
    return 2;
  }
  if (cl.help) {
    std::fputs(CommandLine::Help(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("%s\n", CommandLine::VersionLine().c_str());
    return 0;
  }

  if (cl.vocabulary) {
    std::printf("%s\n", MapVocabulary::Json().c_str());
    return 0;
  }
  const DataFolders data = FindData();
  if (!cl.lintMaps.empty()) {
    // Each map's replay sits in the replays folder beside it, as in assets/maps.
    int faults = 0;
    for (const std::string& map : cl.lintMaps) {
      std::string replays = (std::filesystem::path(map).parent_path() / "replays").string();
      LevelLintReport report = LintLevel(map, data.assets, replays);
      std::fputs(FormatLintReport(report).c_str(), report.ok() ? stdout : stderr);
      if (!report.ok()) ++faults;
    }
    return faults ? 1 : 0;
  }

  engine::DeploymentSettings deployment;
  StaticStrings::DeclareDeploymentSettings(deployment);
  // The simulated ad network fills in a window; a headless run gets no advert unless
  // its settings ask for them, and neither does a recorded attempt, so that it plays back
  // the same in the runner.
  engine::SimulatedAdNetwork::DeclareSettings(deployment, cl.headless || !cl.recordFile.empty());
  if (!cl.settingsFile.empty() && !deployment.LoadFile(cl.settingsFile, &error)) return Fail(error);
  for (const std::string& o : cl.settingOverrides)
    if (!deployment.ApplyOverride(o, &error)) return Fail(error);
  StaticStrings::ApplyDeployment(deployment);
  engine::WindowOptions::Renderer rendererChoice = engine::WindowOptions::Renderer::Auto;
  if (const std::string& r = deployment.GetString(engine::DeploymentSettings::kRenderer);
      !engine::ParseRendererChoice(r, rendererChoice))
    return Fail("deployment setting \"renderer\": \"" + r + "\" is not auto, software or graphics");

  GameConfig config;
  config.assetsDir = data.assets;
  config.builtAssetsDir = data.built;
  config.mapsDir = config.assetsDir + "/maps";
  config.mapOverride = cl.mapFile;

  InputScript script;
  if (!cl.inputFile.empty() && !InputScript::Load(cl.inputFile, script, error)) return Fail(error);
  // A bug report's header says where its run starts; what the command line says wins.
  const InputScript::Header& header = script.header;
  if (!header.version.empty() && "Platformer " + header.version != CommandLine::VersionLine())
    std::fprintf(stderr, "game: warning: %s was written by version %s; this is %s\n", cl.inputFile.c_str(),
                 engine::EscapeControl(header.version, true).c_str(), CommandLine::VersionLine().c_str());
  if (header.level > 0 && cl.level == 0 && cl.mapFile.empty()) cl.level = header.level;
  if (header.hasSeed && !cl.seedGiven) cl.seed = header.seed;
  if (header.width > 0 && !cl.sizeGiven) {
    cl.width = header.width;
    cl.height = header.height;
  }

  // A window opens on the start-up scene unless a level or map is asked for (or an
  // attempt is recorded: it starts where the runner starts); headless runs play the
  // level unless --scene says otherwise.
  std::string firstScene = cl.scene;
  if (firstScene.empty())
    firstScene = cl.headless || cl.level > 0 || !cl.mapFile.empty() || !cl.recordFile.empty() ? "GameScene"
                                                                                               : "StartScene";

  // A map or level that cannot be played is refused before the first frame.
  int level = cl.level > 0 ? cl.level : 1;
  if (cl.headless && (firstScene == "GameScene" || !cl.mapFile.empty())) {
    std::string mapPath = cl.mapFile.empty() ? MapLoader::MapFileFor(config.mapsDir, level) : cl.mapFile;
    if (cl.mapFile.empty() && !std::filesystem::exists(mapPath))
      return Fail("there is no level " + std::to_string(level) + " (no map " + mapPath + ")");
    engine::tmx::TmxLoadResult map = MapLoader::ReadMap(mapPath, config.assetsDir);
    if (!map) return Fail(map.error);
    const auto* players = map.map.FindObjectGroup("player");
    if (!players || players->objects.empty())
      return Fail(mapPath + ": the map has no \"player\" layer with an object, so it cannot be played");
    if (!cl.mapPicture.empty()) {
      // The picture is the whole map at the asked scale, within the largest image drawn.
      int ppt = cl.tilePixels > 0 ? cl.tilePixels : kMapPictureTilePixels;
      const int longest = std::max(map.map.width, map.map.height);
      if (longest * ppt > 16384) ppt = std::max(1, 16384 / longest);
      cl.width = map.map.width * ppt;
      cl.height = map.map.height * ppt;
      cl.screenshot = cl.mapPicture;
      // Long enough for every object to have started and taken its first picture.
      if (cl.inputFile.empty()) cl.maxSeconds = 0.5;
    }
  }

  engine::AppOptions options;
  options.headless = cl.headless;
  options.seed = cl.seed;
  options.appName = "Platformer";
  options.settingKey = &StoredKeys::IsSetting;
  std::optional<TempPrefsDir> tempPrefs;
  if (cl.prefsDir.empty() && cl.headless) tempPrefs.emplace();
  options.prefsDir = tempPrefs ? tempPrefs->path() : cl.prefsDir;
  // A recorded window steps like the runner, so the recording plays back the same.
  options.fixedStep = !cl.recordFile.empty();
  // The terminal hears of warnings and errors only (headless, stdout carries the JSON alone);
  // the engine's notes on what it chose stay in its log.
  engine::Log::SetEchoLevel(engine::Log::Level::Warning);
  engine::App app(options);
  app.deployment() = deployment;

  script.ApplyHeader(app.settings(), app.context());
  for (const auto& [key, value] : cl.prefs) {
    int n = 0;
    if (IsDecimalInt(value, n)) app.settings().SetInt(key, n);
    else app.settings().SetString(key, value);
  }
  app.settings().Flush();

  if (cl.headless) {
    // The same scenes either way; only the backend differs: a picture, or nothing.
    // A screenshot draws only its own frame: the game does not depend on drawing.
    if (cl.drawFrames) app.SetRenderBackend(engine::CreateOffscreenBackend(cl.width, cl.height, false));
    else if (!cl.screenshot.empty()) app.SetRenderBackend(engine::CreateOffscreenBackend(cl.width, cl.height, true));
    else app.SetRenderBackend(engine::CreateNullBackend(cl.width, cl.height));
  } else {
    engine::WindowOptions wo;
    wo.width = static_cast<int>(options.referenceSize.x);
    wo.height = static_cast<int>(options.referenceSize.y);
    wo.targetFrameRate = deployment.GetInt(engine::DeploymentSettings::kTargetFrameRate);
    wo.keepScreenOn = deployment.GetInt(engine::DeploymentSettings::kKeepScreenOn) != 0;
    // The options' choices, unless the command line says otherwise for this run.
    wo.vsync = GameOptions::Vsync(app.settings(), deployment.GetInt(engine::DeploymentSettings::kVsync) != 0);
    wo.renderer = rendererChoice;
    // A player's own pad mappings, in SDL's controller database format, beside the settings.
    if (!app.settings().FilePath().empty())
      wo.padMappingFile =
          (std::filesystem::path(app.settings().FilePath()).parent_path() / "gamecontrollerdb.txt").string();
    wo.fullscreen = cl.fullscreen || (!cl.windowed && GameOptions::Fullscreen(app.settings()));
    auto window = engine::CreateWindowBackend(wo, &error);
    if (!window) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return 1;
    }
    app.SetPlatform(std::make_unique<engine::DesktopPlatform>(
        [w = window.get()] { return w->ViewportSize(); }));
    app.platform().SetFullscreen(wo.fullscreen);
    app.platform().SetVsync(wo.vsync);  // what the window opened with
    app.SetRenderBackend(std::move(window));
    if (!cl.mute) app.SetAudio(engine::SdlMixerAudio::OpenOrSilent());
  }
  // The options' display choices; --fullscreen and --windowed win for this run only.
  if (cl.headless) app.platform().SetVsync(deployment.GetInt(engine::DeploymentSettings::kVsync) != 0);
  GameOptions::ApplyDisplay(app.context());
  if (cl.fullscreen || cl.windowed) app.platform().SetFullscreen(cl.fullscreen);
  engine::InstallRender(app.scenes());
  app.scenes().motion().SetEnabled(deployment.GetInt(engine::DeploymentSettings::kInterpolation) != 0);
  engine::SpriteLibrary::Of(app.scenes()).SetAssetRoot(config.assetsDir);
  app.audio().LoadClips(config.builtAssetsDir);
  engine::InstallPhysics(app.scenes());
  GameManager::Instance().SetPrefs(&app.settings());
  // The menu's sound switch holds from the first frame, also for a run that opens on a
  // level; the options' mix sits under it.
  if (GameManager::Instance().SoundOff()) app.audio().SetListenerVolume(0);
  GameOptions::ApplyAudio(app.context());
  GameBindings::Apply(app.context());
  RegisterGameScenes(app.scenes(), config);

  GameManager::Instance().CurrentLevel = level;

  // A window keeps each level's input for a bug report (F8, or a crash).
  std::unique_ptr<BugReporter> reporter;
  if (!cl.headless && !app.folders().data.empty()) {
    std::filesystem::path folder = std::filesystem::path(app.folders().data) / "reports";
    MoveEarlierReports(app.earlierFolder(), folder);
    reporter = std::make_unique<BugReporter>(app, folder.string());
    reporter->InstallCrashHandler();
    GameManager::Instance().levelStarting = [r = reporter.get()] { r->LevelStarting(); };
  }
  app.scenes().LoadSceneNow(firstScene);

  std::unique_ptr<InputRecorder> recorder;
  if (!cl.recordFile.empty()) {
    recorder = std::make_unique<InputRecorder>(cl.recordFile);
  }
  if (recorder || reporter)
    app.SetInputObserver([&app, &recorder, &reporter] {
      if (recorder) recorder->Observe(app.input(), app.paused(), app.platform().ScreenSize());
      if (reporter) reporter->Observe();
    });
  auto finishRecording = [&recorder, &error] {
    if (recorder && !recorder->Finish(error)) return Fail(error);
    return 0;
  };

  if (cl.headless) {
    HeadlessRunner runner(app, std::move(script), cl.maxSeconds, !cl.inputFile.empty());
    runner.SetRecorder(recorder.get());
    runner.Run();
    if (int failed = finishRecording()) return failed;
    if (!cl.mapPicture.empty() && !FrameWholeMap(app.scenes(), &error))
      return Fail("cannot draw the map picture: " + error);
    if (!cl.screenshot.empty() && !app.renderBackend()->SaveScreenshot(cl.screenshot, &error))
      return Fail("cannot write the screenshot: " + error);
    // A run whose changes never reached the disk must not pass for a good one.
    app.settings().Flush();
    const bool unsaved = app.settings().Unsaved();
    std::cout << runner.SummaryJson() << std::endl;
    if (unsaved) return Fail("the settings could not be saved (see \"errors\" in the summary)", 3);
    return 0;
  }
  int code = app.Run(cl.quitAfter);
  if (int failed = finishRecording()) return failed;
  return code;
}
