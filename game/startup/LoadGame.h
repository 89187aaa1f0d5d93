#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SettingsStore;
struct HttpResponse;
}  // namespace engine

/// The start-up scene's controller: shows the loading screen, sets the level-list flag
/// and hands over to "MenuScene" one second after the scene starts. When the start-up
/// check server is set it runs the start-up check, and when the advert-settings server
/// is set it fetches the remote advert settings; neither ever holds the player.
///
/// An answer is applied (settings, stored keys, the level-list flag) when it arrives,
/// even after the menu has replaced this scene: the requests belong to the game, not to
/// the scene. Only the routines that wait for them, and their extra hand-overs, end
/// with the scene.
class LoadGame : public engine::Component {
 public:
  LoadGame();

  /// Prefix of the start-up check request; the package identifier is appended. Empty:
  /// there is no start-up check server.
  std::string ServerUrl;
  /// Prefix of the advert-settings request (query key PackageName). Empty: none.
  std::string AdsServer;
  engine::Handle<engine::GameObject> TryAgainBtn;  ///< the retry button
  engine::Handle<engine::GameObject> JustTxt;      ///< carries the status Text
  /// Time limit of each request, connection included.
  double requestTimeoutSeconds = 10;

  void Start() override;

  /// Schedules CallMenuScenedelay after 1 s.
  void CallMenuScene();
  /// Loads "MenuScene".
  void CallMenuScenedelay();
  /// Hides the retry button, shows "Loading..." and starts the start-up check for
  /// ServerUrl + GameName.
  void Call_CheckForZav3avoz();

  /// The start-up check: GET `url`, apply the answer, hand over.
  static engine::Routine CheckForZav3avoz(LoadGame* self, std::string url);
  /// The remote advert configuration: GET `url`, apply the answer, hand over.
  static engine::Routine SendAndGetInfo(LoadGame* self, std::string url);

  /// What a start-up check answer changes: the go-ahead key and the level-list flag.
  static void ApplyStartupCheck(const engine::HttpResponse& response, engine::SettingsStore* store);
  /// What an advert-settings answer changes: the advert settings, "UseServer",
  /// "InstallAlreadyReported" and the level-list flag.
  static void ApplyAdvertSettings(const engine::HttpResponse& response, engine::SettingsStore* store);

 private:
  /// Sends a GET whose answer `apply` takes in, wherever the scene is by then, and
  /// waits for it.
  engine::Routine Fetch(std::string url, void (*apply)(const engine::HttpResponse&, engine::SettingsStore*));
};
