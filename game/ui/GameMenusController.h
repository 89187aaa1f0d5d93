#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

/// The interface controller of the level scene: HUD bars, hurry-up banner, the panels
/// that stop play (pause, store, time-out, game over, level finished), the get-ready and
/// loading panels, and leaving the level. Gameplay reaches it through
/// GameManager::gameMenusController.
class GameMenusController : public engine::Component {
 public:
  GameMenusController();

  // Panels and HUD objects, set by the scene builder.
  engine::Handle<engine::GameObject> GUIS, MainGUI, ControlsGUI, LoadingGUI, PauseGUI, GetReadyGUI, TimeoutGUI,
      StoreGUI, RateGUI, LevelFinishGUI, HurryUpGUI;
  std::vector<engine::Handle<engine::GameObject>> LevelFinishStars;
  std::string StarEnabledSprite;
  engine::Handle<engine::GameObject> PauseText, TimeoutText, LevelCompleteText, ScoreLevelFinishText, HighscoreText,
      HurryUpText, ScoreText, TimeText, CoinsText;
  engine::Handle<engine::GameObject> TimeFrontImg, ScoreFrontImg, coinsFrontImg;
  engine::Handle<engine::GameObject> levelCompleteRestartButton, levelCompleteNextLevelButton, levelCompleteMenuButton;

  void Awake() override;
  void Start() override;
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
  void ResetWeaponsVal();
  void InitTexts();

  /// Fill amounts of the three bars (0..1), as last drawn.
  float scoreFill() const { return scoreFill_; }
  float coinsFill() const { return coinsFill_; }
  float timeFill() const { return timeFill_; }
  bool guiActive() const { return GUIActive_; }

 private:
  bool GUIActive_ = false;
  float scoreFill_ = 0, coinsFill_ = 0, timeFill_ = 1;
};
