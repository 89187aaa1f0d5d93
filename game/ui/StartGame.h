#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}
class LevelButton;

/// The main menu's controller, on the object "MenuController" with the menu music's
/// audio source. It settles the level to play next, applies the stored sound switch,
/// shows the menu with the level selection (world pages and the scrolling list), opens
/// the cookies notice once per installation, and serves the menu's buttons.
class StartGame : public engine::Component {
 public:
  /// Builds one world page under `strip`.
  using PageTemplate = std::function<engine::GameObject&(engine::GameObject& strip)>;

  engine::Handle<engine::GameObject> Levels;  ///< the scrolling strip of list entries
  engine::Vec3 NextLevelstpos;                ///< the strip's target position
  engine::Handle<engine::GameObject> LoadingGUI, MenuGUI, LevelSelectGUI, Tam_LevelSelectGUI, ButtonsGUI,
      DialogGUI, CookiesGUI;
  PageTemplate levelSelectWorldView;
  engine::Handle<engine::GameObject> SoundButton;
  engine::Handle<engine::GameObject> OptionsButton;  ///< opens the options panel
  std::array<engine::Sprite, 2> soundSprites;  ///< [0] sound on, [1] muted
  bool ScrollMenuToCurrentLevel = false;
  /// True when level `n` has a map to play; a level without one is shown locked and is
  /// never started. Unset: every level counts as having one.
  std::function<bool(int)> levelHasMap;

  StartGame();
  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowLevelSelectGUI();
  void ShowMainMenuGUI();
  void MuteSounds();
  /// The desktop menu's Quit: the game ends after this frame, progress flushed.
  void QuitGame();
  void RateButton();
  void privacyOpen_();
  void privacyClose_();
  /// Opens the privacy policy page (the privacy panel's link).
  void privacyPolicy_();
  /// Builds the world pages and opens the page of the player's progress.
  void InitWorldsGUI();
  /// The loading panel's way back: ends the connectivity probe, hides the panel and
  /// brings the menu music back.
  void CancelLoading();

  bool LevelHasMap(int n) const { return !levelHasMap || levelHasMap(n); }
  /// The button whose probe is running (the loading panel is up), for CancelLoading.
  void SetProbing(LevelButton* button);

 private:
  void SetSoundPicture(int index);
  engine::Vec2 Levelsinitpos;
  bool worldsBuilt_ = false;
  engine::Handle<LevelButton> probing_;
};
