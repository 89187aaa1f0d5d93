#pragma once
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

class SceneManager;
class SettingsStore;
class HttpClient;
class Input;
class AudioSystem;
class DeploymentSettings;
class Platform;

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
  bool headless = true;
};

}  // namespace engine
