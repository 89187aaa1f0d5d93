#include "game/ui/GameMenusController.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"

// The bars' arithmetic and the time scale rules; the panels themselves (objects, texts,
// buttons) are wired as the interface lands.

GameMenusController::GameMenusController() {
  Method("HideHurryUp", &GameMenusController::HideHurryUp);
  Method("PauseGame", &GameMenusController::PauseGame);
  Method("ResumeGame", &GameMenusController::ResumeGame);
  Method("ShowStoreGUI", &GameMenusController::ShowStoreGUI);
  Method("RestartLevel", &GameMenusController::RestartLevel);
  Method("LoadNextLevel", &GameMenusController::LoadNextLevel);
  Method("GoToMenu", &GameMenusController::GoToMenu);
  Method("StartGame", &GameMenusController::StartGame);
  Method("HideGUIS", &GameMenusController::HideGUIS);
}

void GameMenusController::Awake() { ShowGUIS(); }

void GameMenusController::Start() {
  GameManager::Instance().gameMenusController = this;
  time().timeScale = 1;
}

void GameMenusController::OnApplicationPause(bool paused) {
  if (paused && !GUIActive_ && GameManager::Instance().gameStarted) PauseGame();
}

void GameMenusController::UpdateScoreText(int score, bool reset) {
  GameManager& gm = GameManager::Instance();
  int best = gm.prefs() ? gm.prefs()->GetInt(GameManager::LevelKey(StaticStrings::PrefsPoints, gm.CurrentLevel)) : 0;
  gm.score = reset ? score : gm.score + score;
  float d = best >= 2000 ? static_cast<float>(best) : 2000.0f;
  scoreFill_ = std::clamp(static_cast<float>(gm.score) / d, 0.0f, 1.0f);
}

void GameMenusController::UpdateCoinsText(int coins, bool reset) {
  GameManager& gm = GameManager::Instance();
  gm.coins = reset ? coins : gm.coins + coins;
  float d = coins >= 500 ? static_cast<float>(coins) : 500.0f;
  coinsFill_ = std::clamp(static_cast<float>(gm.coins) / d, 0.0f, 1.0f);
}

void GameMenusController::UpdateTimeText(int t) {
  timeFill_ = std::clamp(static_cast<float>(t) / static_cast<float>(StaticStrings::TimeForLevel), 0.0f, 1.0f);
}

void GameMenusController::ShowHurryUpText() {
  if (auto* g = HurryUpGUI.get()) g->SetActive(true);
  Invoke("HideHurryUp", 5);
}
void GameMenusController::HideHurryUp() {
  if (auto* g = HurryUpGUI.get()) g->SetActive(false);
}

void GameMenusController::TimeoutShow() {
  GUIActive_ = true;
  time().timeScale = 0;
  if (auto* g = MainGUI.get()) g->SetActive(false);
  if (auto* g = TimeoutGUI.get()) g->SetActive(true);
}

void GameMenusController::GameOverShow() {
  GUIActive_ = true;
  if (auto* g = TimeoutGUI.get()) g->SetActive(true);
}

void GameMenusController::HideMainGUI() {
  if (auto* g = MainGUI.get()) g->SetActive(false);
}

void GameMenusController::LevelFinishShow(bool gameComplete) {
  if (auto* g = HurryUpGUI.get()) g->SetActive(false);
  GUIActive_ = true;
  time().timeScale = 0;
  if (auto* g = LevelFinishGUI.get()) g->SetActive(true);
  StaticStrings::EnableSkipLevelNextTime = !gameComplete;
}

void GameMenusController::UpdateLevelFinishScoreText(int) {}
void GameMenusController::UpdateLevelFinishStars(int) {}
void GameMenusController::ShowLevelFinishHighScoreText() {}
void GameMenusController::UpdateLevelFinishHighScoreText(std::string) {}
void GameMenusController::EnableLevelFinishButtons() {}

void GameMenusController::ShowControlsGUI() {
  if (auto* g = MainGUI.get()) g->SetActive(true);
  if (!StaticStrings::EnableOnScreenControls)
    if (auto* g = ControlsGUI.get()) g->SetActive(false);
}

void GameMenusController::PauseGame() {
  GUIActive_ = true;
  time().timeScale = 0;
  if (auto* g = MainGUI.get()) g->SetActive(false);
  if (auto* g = PauseGUI.get()) g->SetActive(true);
}

void GameMenusController::ResumeGame() {
  GUIActive_ = false;
  time().timeScale = 1;
  ShowControlsGUI();
  for (auto* h : {&LoadingGUI, &PauseGUI, &StoreGUI})
    if (auto* g = h->get()) g->SetActive(false);
}

void GameMenusController::ShowStoreGUI() {
  GUIActive_ = true;
  time().timeScale = 0;
  if (auto* g = MainGUI.get()) g->SetActive(false);
  if (auto* g = StoreGUI.get()) g->SetActive(true);
}

void GameMenusController::RestartLevel() {
  if (StaticStrings::ResetWeaponseAfterRestart) ResetWeaponsVal();
  StaticStrings::EnableSkipLevelNextTime = true;
  scenes().LoadScene("GameScene");
}

void GameMenusController::LoadNextLevel() { scenes().LoadScene("MenuScene"); }

void GameMenusController::GoToMenu() {
  GameManager::Instance().Reset();
  scenes().LoadScene("MenuScene");
}

void GameMenusController::StartGame() {
  ResetWeaponsVal();
  time().timeScale = 1;
  ShowControlsGUI();
}

void GameMenusController::HideGUIS() {
  if (auto* g = GUIS.get()) g->SetActive(false);
}
void GameMenusController::ShowGUIS() {
  if (auto* g = GUIS.get()) g->SetActive(true);
}

void GameMenusController::ResetWeaponsVal() {
  GameManager& gm = GameManager::Instance();
  gm.LeaserVal = StaticStrings::Leaser_DefaultVal;
  gm.BombVal = StaticStrings::Bombr_DefaultVal;
  gm.FlameVal = StaticStrings::Flame_DefaultVal;
}

void GameMenusController::InitTexts() {}
