#pragma once
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {
class FocusNavigator;
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The interface controller of the level scene: HUD bars, hurry-up banner, the panels
/// that stop play (pause, store, time-out, game over, level finished), the get-ready and
/// loading panels, the rate dialog trigger, and leaving the level. Gameplay reaches it
/// through GameManager::gameMenusController.
///
/// While a panel it opened is up (GUIActive) the music is muted and, except on the
/// game-over panel, game time is stopped.
class AdsController;
class OptionsGUIController;
class AdmobRewardVideo;

class GameMenusController : public engine::Component {
 public:
  GameMenusController();

  // Panels and HUD objects, set by the scene builder.
  engine::Handle<engine::GameObject> GUIS, MainGUI, ControlsGUI, LoadingGUI, PauseGUI, GetReadyGUI, TimeoutGUI,
      StoreGUI, RateGUI, LevelFinishGUI;
  std::vector<engine::Handle<engine::GameObject>> LevelFinishStars;
  /// Sprite name of a lit star.
  std::string StarEnabledSprite;
  engine::Handle<engine::GameObject> HurryUpGUI;
  engine::Handle<engine::GameObject> PauseText, TimeoutText, LevelCompleteText, ScoreLevelFinishText, HighscoreText,
      HurryUpText;
  engine::Handle<engine::GameObject> ScoreText, TimeText, CoinsText;
  engine::Handle<engine::GameObject> TimeFrontImg, ScoreFrontImg, coinsFrontImg;
  /// The numbers beside the bars: seconds left, score and coins, redrawn when they change.
  engine::Handle<engine::GameObject> TimeNumber, ScoreNumber, CoinsNumber;
  /// The bar of the player's way to the flag; a level without a flag (a boss's) hides it.
  engine::Handle<engine::GameObject> ProgressBar;
  engine::Handle<engine::GameObject> levelCompleteRestartButton, levelCompleteNextLevelButton, levelCompleteMenuButton;
  /// The options panel (opened from the pause panel's button) and that button.
  engine::Handle<OptionsGUIController> Options;
  engine::Handle<engine::GameObject> PauseOptionsButton;
  /// The HUD's store button, and the keys' focus that tells whether a pointer could
  /// press it now; the store key presses that button.
  engine::Handle<engine::GameObject> StoreButton;
  engine::Handle<engine::FocusNavigator> Focus;

  void Awake() override;
  void Start() override;
  /// Escape or P pauses and resumes during play (a gamepad's Start arrives as Escape);
  /// the store key (Tab, a pad's Back) presses the HUD's store button when a pointer
  /// could, and closes the store again.
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Called by gameplay code.
  void UpdateScoreText(int score, bool reset);
  void UpdateCoinsText(int coins, bool reset);
  void UpdateTimeText(int time);
  void ShowHurryUpText();
  void HideHurryUp();
  void TimeoutShow();
  void GameOverShow();
  void HideMainGUI();
  /// Shows the progress bar where the level has a flag, hides it where it has none; called
  /// once the level is built.
  void ShowProgressBar();
  void LevelFinishShow(bool gameComplete);
  void UpdateLevelFinishScoreText(int score);
  void UpdateLevelFinishStars(int star);
  void ShowLevelFinishHighScoreText();
  void UpdateLevelFinishHighScoreText(std::string text);
  void EnableLevelFinishButtons();
  void ShowControlsGUI();

  // Bound to interface buttons.
  void PauseGame();
  void ResumeGame();
  void ShowStoreGUI();
  void RestartLevel();
  void LoadNextLevel();
  void GoToMenu();
  void StartGame();
  void HideGUIS();
  void ShowGUIS();
  /// The watch-video button: picks a network by the remote settings' flags and shows a video.
  void SHowRewardedVideoClicked();
  /// The next-level button shown after the reward: unlocks and starts the next level.
  void AfterRewardedVideoHandller();

  // The rewarded flow.
  void ShowAnyReadyRewardedVideo();
  void ShowApplovinRewardedvid();
  void Call_ShowNextLevelButtonForRewarded();

  void ResetWeaponsVal();
  void InitTexts();

  /// The panel on screen: "levelcomplete", "timeout", "gameover", "store", "pause",
  /// "getready" or "none" (the first that is shown, in that order).
  std::string CurrentPanel() const;

  /// Fill amounts of the three bars (0..1), as last drawn.
  float scoreFill() const { return scoreFill_; }
  float coinsFill() const { return coinsFill_; }
  float timeFill() const { return timeFill_; }
  bool guiActive() const { return GUIActive; }

 private:
  void FetchParts();
  /// The store key: false when it did nothing.
  bool StoreKey();
  void MuteMusic(bool mute);
  /// The AdMob rewarded video of the advert controller's object when it is loaded, else null.
  AdmobRewardVideo* LoadedAdmobVideo() const;
  /// The Kestrel placement "rewardedVideo" is ready. Asking starts a load when none is
  /// under way, so it is asked only where the answer counts.
  bool KestrelVideoReady() const;
  /// A rewarded video that could skip the level is loaded.
  bool RewardedVideoReady() const;
  AdsController* Ads() const;
  static void Show(const engine::Handle<engine::GameObject>& go, bool on);
  static bool Shown(const engine::Handle<engine::GameObject>& go);
  static void SetLabel(const engine::Handle<engine::GameObject>& go, const std::string& text);
  static void SetFill(const engine::Handle<engine::Image>& image, float fill);
  /// Writes `value` into `label` unless it already shows it.
  static void SetNumber(const engine::Handle<engine::Text>& label, int& shown, int value);

  engine::Handle<engine::Text> CoinsTextText, TimeTextText, ScoreTextText;
  engine::Handle<engine::Text> timeoutLabel_;
  engine::Handle<engine::Text> timeNumber_, scoreNumber_, coinsNumber_;
  /// What the numbers show; an impossible value until first drawn.
  int timeShown_ = INT_MIN, scoreShown_ = INT_MIN, coinsShown_ = INT_MIN;
  engine::Handle<engine::Image> timeBar_, scoreBar_, coinsBar_;
  engine::Sprite starEnabled_;
  bool GUIActive = false;
  bool partsFetched_ = false;
  float scoreFill_ = 0, coinsFill_ = 0, timeFill_ = 1;
};
