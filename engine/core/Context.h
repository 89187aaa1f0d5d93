#pragma once
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

/// The size a game is laid out for when its AppOptions name no other: 19:11, a level's shape.
inline constexpr Vec2 kDefaultReferenceSize{1280, 741};

class SceneManager;
class SettingsStore;
class HttpClient;
class Input;
class AudioSystem;
class DeploymentSettings;
class Platform;
class AdServices;
struct UserFolders;

/// What the running game shares: clocks, random streams and the services the app
/// owns. Reached from any component through context(); there are no other globals.
struct Context {
  Time time;
  Random random{1};
  Random effectsRandom{2};  // particles and other drawing-only effects
  SceneManager* scenes = nullptr;
  SettingsStore* settings = nullptr;
  HttpClient* http = nullptr;
  Input* input = nullptr;
  AudioSystem* audio = nullptr;
  DeploymentSettings* deployment = nullptr;
  Platform* platform = nullptr;  // window, screen and web-address services
  AdServices* ads = nullptr;     // the ad networks (none: no advert ever fills)
  /// Where the app keeps the user's files; the drawing keeps its sprite cache in the
  /// cache folder. None: no sprite cache.
  const UserFolders* folders = nullptr;
  /// AppOptions::referenceSize: what interface canvases are laid out for, and the size
  /// of the drawable and the screen until real ones are known.
  Vec2 referenceSize = kDefaultReferenceSize;
  bool headless = true;
};

}  // namespace engine
