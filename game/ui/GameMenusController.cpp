#include "game/ui/GameMenusController.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobRewardVideo.h"
#include "game/ads/AdsController.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/GameBackground.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/GameOptions.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/OnScreenControls.h"
#include "game/ui/OptionsGUIController.h"

using engine::GameObject;
using engine::Handle;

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
  Method("ShowGUIS", &GameMenusController::ShowGUIS);
  Method("SHowRewardedVideoClicked", &GameMenusController::SHowRewardedVideoClicked);
  Method("AfterRewardedVideoHandller", &GameMenusController::AfterRewardedVideoHandller);
  Method("Call_ShowNextLevelButtonForRewarded", &GameMenusController::Call_ShowNextLevelButtonForRewarded);
}

// Small helpers: every reference may be missing (a scene laid out without it).

void GameMenusController::Show(const Handle<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}

bool GameMenusController::Shown(const Handle<GameObject>& go) {
  GameObject* g = go.get();
  // A panel switched on under a switched-off parent counts as hidden.
  return g && g->activeInHierarchy();
}

void GameMenusController::SetLabel(const Handle<GameObject>& go, const std::string& text) {
  if (GameObject* g = go.get())
    if (auto* t = g->GetComponentInChildren<engine::Text>(true)) t->SetText(text);
}

void GameMenusController::SetFill(const Handle<engine::Image>& image, float fill) {
  if (engine::Image* i = image.get()) i->fillAmount = fill;
}

void GameMenusController::SetNumber(const Handle<engine::Text>& label, int& shown, int value) {
  if (value == shown) return;
  engine::Text* t = label.get();
  if (!t) return;
  // Recorded only once a label is there to write to, so a value that could not be drawn is not
  // taken for one already on screen.
  shown = value;
  // The longest int, -2147483648, takes 11 characters, so 16 always suffice. to_chars writes no
  // terminator, hence the explicit length below.
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  t->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void GameMenusController::FetchParts() {
  // Gameplay may redraw a bar before this controller's first frame; fetch on first need.
  if (partsFetched_) return;
  // Set before the lookups, so they run once even when parts are missing: a missing part stays
  // null and is not searched for again. The public handles must therefore be filled in before the
  // first call.
  partsFetched_ = true;
  auto image = [](const Handle<GameObject>& go) -> engine::Image* {
    return go ? go->GetComponent<engine::Image>() : nullptr;
  };
  auto text = [](const Handle<GameObject>& go) -> engine::Text* {
    return go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
  };
  timeBar_ = image(TimeFrontImg);
  scoreBar_ = image(ScoreFrontImg);
  coinsBar_ = image(coinsFrontImg);
  CoinsTextText = text(CoinsText);
  TimeTextText = text(TimeText);
  ScoreTextText = text(ScoreText);
  timeoutLabel_ = text(TimeoutText);
  timeNumber_ = text(TimeNumber);
  scoreNumber_ = text(ScoreNumber);
  coinsNumber_ = text(CoinsNumber);
  if (!StarEnabledSprite.empty()) starEnabled_ = engine::SpriteLibrary::Of(scenes()).Get(StarEnabledSprite);
}

void GameMenusController::Awake() { ShowGUIS(); }

void GameMenusController::Start() {
  GameManager& gm = GameManager::Instance();
  if (engine::Platform* p = context().platform) p->SetKeepScreenOn(true);
  gm.gameMenusController = this;
  time().timeScale = 1;
  GameOptions::ApplyAudio(context());

  Show(MainGUI, false);
  Show(GetReadyGUI, true);
  gm.GameGUICanvas = MainGUI;
  Show(LoadingGUI, true);
  Show(StoreGUI, false);
  Show(HurryUpGUI, false);
  Show(RateGUI, false);

  FetchParts();
  gm.gameCoinsObject = CoinsText;

  if (GameObject* cam = scenes().FindWithTag(Tags::MainCamera))
    if (auto* back = cam->GetComponent<GameBackground>()) back->SetTheback1Andback2();

  InitTexts();
}

void GameMenusController::Update() {
  const engine::Input* in = context().input;
  if (!in) return;
  if (in->GetKeyDown(engine::Key::Store) && StoreKey()) return;
  // Backspace (a pad's B) goes back from a panel, but never pauses: during play the
  // pad's B runs and fires.
  // The keyboard's Escape presses both the game's Escape and the interface's back: it
  // counts as Escape, which pauses.
  const bool pause = in->GetKeyDown(engine::Key::Escape) || in->GetKeyDown(engine::Key::P);
  const bool back = in->GetKeyDown(engine::Key::Backspace) && !pause;
  if (!(back || pause)) return;
  // Over the pause panel, the options close first.
  if (OptionsGUIController* o = Options.get(); o && o->Back()) return;
  if (back && !(Shown(PauseGUI) || Shown(StoreGUI))) return;
  // The same key closes what it opened; the store closes with it too. The panels that
  // end a level are left with their buttons.
  if (Shown(PauseGUI) || Shown(StoreGUI)) ResumeGame();
  else if (!GUIActive && GameManager::Instance().gameStarted) PauseGame();
}

bool GameMenusController::StoreKey() {
  // The key closes the store it opened, and opens it only where the HUD's button could
  // be pressed (not before the start, after a death or the finish, nor under a panel).
  if (Shown(StoreGUI)) {
    ResumeGame();
    return true;
  }
  GameObject* go = StoreButton.get();
  auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
  engine::FocusNavigator* focus = Focus.get();
  return button && focus && focus->Reachable(*button) && button->Press();
}

void GameMenusController::OnApplicationPause(bool paused) {
  // Coming back does nothing: the player resumes with the pause panel's button.
  if (paused && !GUIActive && GameManager::Instance().gameStarted) PauseGame();
}

void GameMenusController::MuteMusic(bool mute) {
  if (GameMusicManager* m = GameManager::Instance().MusicManager.get()) m->MuteMusic(mute);
}

// HUD bars: each value is the fill of a bar, and its number beside it.

void GameMenusController::UpdateScoreText(int score, bool reset) {
  FetchParts();
  GameManager& gm = GameManager::Instance();
  // Without a settings store the best counts as 0, and the bar then measures against 2000.
  int best = gm.prefs() ? gm.prefs()->GetInt(GameManager::LevelKey(StaticStrings::PrefsPoints, gm.CurrentLevel)) : 0;
  // With reset the argument is the new total, otherwise an amount to add: a score of 300 and an
  // argument of 50 give 350, or 50 with reset.
  gm.score = reset ? score : gm.score + score;
  // Progress towards the level's best, or towards 2000 while the best is lower.
  float d = best >= 2000 ? static_cast<float>(best) : 2000.0f;
  // With a best of 5000 a score of 1250 fills a quarter; with a best of 800 a score of 1000 fills
  // half of 2000. Beating the best leaves the bar full.
  scoreFill_ = std::clamp(static_cast<float>(gm.score) / d, 0.0f, 1.0f);
  SetFill(scoreBar_, scoreFill_);
  SetNumber(scoreNumber_, scoreShown_, gm.score);
}

void GameMenusController::UpdateCoinsText(int coins, bool reset) {
  FetchParts();
  GameManager& gm = GameManager::Instance();
  // Stored before anything is drawn, so the count is kept even in a scene laid out without the bar
  // or the number.
  gm.coins = reset ? coins : gm.coins + coins;
  float d = coins >= 500 ? static_cast<float>(coins) : 500.0f;
  coinsFill_ = std::clamp(static_cast<float>(gm.coins) / d, 0.0f, 1.0f);
  SetFill(coinsBar_, coinsFill_);
  SetNumber(coinsNumber_, coinsShown_, gm.coins);
}

void GameMenusController::UpdateTimeText(int t) {
  FetchParts();
  // Both operands are cast because an integer division would give 0 for any time short of the full
  // level. A negative time draws an empty bar and the number 0.
  timeFill_ = std::clamp(static_cast<float>(t) / static_cast<float>(StaticStrings::TimeForLevel), 0.0f, 1.0f);
  SetFill(timeBar_, timeFill_);
  SetNumber(timeNumber_, timeShown_, std::max(t, 0));
}

void GameMenusController::ShowHurryUpText() {
  Show(HurryUpGUI, true);
  // LevelFinishShow may take the banner down sooner; the queued call then merely hides it again.
  Invoke(&GameMenusController::HideHurryUp, 5);
}

void GameMenusController::HideHurryUp() { Show(HurryUpGUI, false); }

// Panels that stop play.

void GameMenusController::PauseGame() {
  // A finished level refuses the pause, so neither the key nor the application losing focus can
  // lay the pause panel over the ending. With no player registered the pause goes ahead.
  if (PlayerController* pc = GameManager::Instance().playerController.get(); pc && pc->isLevelFinished()) return;
  MuteMusic(true);
  GUIActive = true;
  time().timeScale = 0;
  Show(MainGUI, false);
  Show(PauseGUI, true);
}

// The pause panel is left as it is, so a store opened from it sits alongside it; CurrentPanel
// tests the store first for that reason, and ResumeGame closes both.
void GameMenusController::ShowStoreGUI() {
  MuteMusic(true);
  Show(MainGUI, false);
  time().timeScale = 0;
  GUIActive = true;
  Show(StoreGUI, true);
}

void GameMenusController::ResumeGame() {
  MuteMusic(false);
  GUIActive = false;
  // The scale goes back to 1, not to a remembered value, so a slower or faster rate set before the
  // pause is lost.
  time().timeScale = 1;
  ShowControlsGUI();
  Show(LoadingGUI, false);
  Show(PauseGUI, false);
  Show(StoreGUI, false);
}

void GameMenusController::ShowControlsGUI() {
  Show(MainGUI, true);
  // The options' "off" takes them away too; "on" and automatic leave them as they are.
  if (!OnScreenControls::Allowed(context().settings)) Show(ControlsGUI, false);
}

void GameMenusController::TimeoutShow() {
  FetchParts();
  MuteMusic(true);
  GUIActive = true;
  time().timeScale = 0;
  // Written each time because the game-over panel shares this label, and CurrentPanel tells the
  // two panels apart by its text.
  SetLabel(TimeoutText, StaticStrings::timeoutText);
  Show(MainGUI, false);
  Show(TimeoutGUI, true);
}

AdsController* GameMenusController::Ads() const { return GameManager::Instance().adsController.get(); }

AdmobRewardVideo* GameMenusController::LoadedAdmobVideo() const {
  AdsController* ads = Ads();
  auto* video = ads ? ads->gameObject().GetComponent<AdmobRewardVideo>() : nullptr;
  return video && video->IsLoaded() ? video : nullptr;
}

bool GameMenusController::KestrelVideoReady() const {
  AdsController* ads = Ads();
  return ads && ads->KestrelReady("rewardedVideo");
}

bool GameMenusController::RewardedVideoReady() const {
  const bool admob = LoadedAdmobVideo() != nullptr;
  using S = StaticStrings;
  if (S::EnableGoogleRewardedVideo_id1 && admob) return true;
  if (S::EnableKestrelRewardedVideo_id3 && KestrelVideoReady()) return true;
  // A mode picks the network only when the button is pressed, and the press takes
  // whichever video is ready: by the two flags alone the offer would stay hidden in a
  // mode until a press that could never come.
  const bool mode = S::EnableVungleANdAdmobRewardedVideo_id4 || S::EnableVungleANdApplovinRewardedVideo_id5 ||
                    S::EnableVungleANdKestrelRewardedVideo_id6;
  return mode && (admob || KestrelVideoReady());
}

// Rewarded video: the game-over panel's offer to skip the level.

void GameMenusController::SHowRewardedVideoClicked() {
  using S = StaticStrings;
  // The modes rewrite the network flags on every press; the first mode set applies.
  if (S::EnableVungleANdAdmobRewardedVideo_id4) {
    const bool admob = S::EnableGoogleRewardedVideo_id1;
    S::EnableGoogleRewardedVideo_id1 = !admob;
    S::EnableVungleRewardedVideo_id2 = admob;
  } else if (S::EnableVungleANdApplovinRewardedVideo_id5) {
    S::EnableVungleRewardedVideo_id2 = !S::EnableVungleRewardedVideo_id2;
  } else if (S::EnableVungleANdKestrelRewardedVideo_id6) {
    const bool vungle = S::EnableVungleRewardedVideo_id2;
    S::EnableVungleRewardedVideo_id2 = !vungle;
    S::EnableKestrelRewardedVideo_id3 = vungle;
  }
  if (AdmobRewardVideo* video = S::EnableGoogleRewardedVideo_id1 ? LoadedAdmobVideo() : nullptr) {
    video->ShowRewardBasedVideo();
    return;
  }
  if (!S::EnableGoogleRewardedVideo_id1 && S::EnableKestrelRewardedVideo_id3 && KestrelVideoReady()) {
    Ads()->ShowKestrelRewardedAd();
    return;
  }
  ShowAnyReadyRewardedVideo();
}

void GameMenusController::ShowAnyReadyRewardedVideo() {
  if (AdmobRewardVideo* video = LoadedAdmobVideo()) video->ShowRewardBasedVideo();
  else if (KestrelVideoReady()) Ads()->ShowKestrelRewardedAd();
  else ShowApplovinRewardedvid();
}

void GameMenusController::ShowApplovinRewardedvid() {
  // No video anywhere: the reward comes anyway, 2 s of game time later.
  Invoke(&GameMenusController::Call_ShowNextLevelButtonForRewarded, 2);
}

void GameMenusController::Call_ShowNextLevelButtonForRewarded() {
  if (AdsController* ads = Ads()) ads->ShowNextLevelButtonForRewarded();
}

void GameMenusController::AfterRewardedVideoHandller() {
  Show(LoadingGUI, true);
  GameManager& gm = GameManager::Instance();
  engine::SettingsStore* prefs = gm.prefs();
  const std::string& key = StaticStrings::PrefsMaxUnlockedLvl;
  const int next = gm.CurrentLevel + 1;
  if (prefs && next > prefs->GetInt(key) && next <= StaticStrings::LevelsCount) {
    prefs->SetInt(key, next);
    prefs->Flush();
  }
  StaticStrings::EnableSkipLevelNextTime = false;
  gm.CurrentLevel = prefs ? prefs->GetInt(key) : next;
  if (gm.CurrentLevel < 1) gm.CurrentLevel = 1;
  // Another level starts afresh: the failed level's checkpoint (place, bounds, score,
  // music) would otherwise start it.
  gm.checkpointReached = false;
  scenes().LoadScene("GameScene");
}

void GameMenusController::GameOverShow() {
  FetchParts();
  if (AdsController* ads = Ads()) ads->loadAd(Enums::AdLocation::GameOver);
  MuteMusic(true);
  GUIActive = true;
  // Time runs on and the HUD stays: the death sequence ends behind the panel.
  SetLabel(TimeoutText, StaticStrings::gameOverText);
  Show(TimeoutGUI, true);
  // The flag is cleared by finishing the last level and set again by a restart or by finishing an
  // earlier one. While it is clear the video button keeps whatever scale it has.
  if (!StaticStrings::EnableSkipLevelNextTime) return;
  if (GameObject* watch = scenes().FindWithTag(Tags::WatchVideoButton)) {
    // Hidden first and shown again only if a video is ready. Scaling to nothing keeps the object
    // active, unlike SetActive.
    watch->transform().SetLocalScale({0, 0, 0});
    if (RewardedVideoReady()) watch->transform().SetLocalScale({1, 1, 1});
  }
}

void GameMenusController::HideMainGUI() { Show(MainGUI, false); }

void GameMenusController::LevelFinishShow(bool gameComplete) {
  Show(HurryUpGUI, false);
  MuteMusic(true);
  GUIActive = true;
  time().timeScale = 0;
  Show(LevelFinishGUI, true);
  if (gameComplete) {
    // The last level: no next level to offer; the two buttons left close up.
    StaticStrings::EnableSkipLevelNextTime = false;
    SetLabel(LevelCompleteText, StaticStrings::gameFinishedText);
    Show(levelCompleteNextLevelButton, false);
    for (auto [button, x] : {std::pair{&levelCompleteRestartButton, -60.0f}, std::pair{&levelCompleteMenuButton, 60.0f}})
      if (GameObject* b = button->get()) {
        auto& rt = engine::RectTransform::Of(*b);
        // With the next-level button gone, restart moves to x = -60 and menu to x = 60; each keeps
        // its own height.
        rt.SetAnchoredPosition({x, rt.anchoredPosition().y});
      }
  } else {
    StaticStrings::EnableSkipLevelNextTime = true;
  }
  // The level-finished panel uses the game-over advert location.
  if (AdsController* ads = Ads()) ads->loadAd(Enums::AdLocation::GameOver);
}

void GameMenusController::UpdateLevelFinishScoreText(int score) {
  SetLabel(ScoreLevelFinishText, StaticStrings::scoreLevelCompleteText + "\n" + std::to_string(score));
}

void GameMenusController::UpdateLevelFinishStars(int star) {
  // The lit star sprite is loaded in there, so without this call an early star could be given an
  // empty sprite.
  FetchParts();
  // Stars are numbered from 0: with three handles 0 to 2 are valid, and other numbers are ignored.
  if (star < 0 || static_cast<std::size_t>(star) >= LevelFinishStars.size()) return;
  if (GameObject* s = LevelFinishStars[static_cast<std::size_t>(star)].get())
    if (auto* image = s->GetComponent<engine::Image>()) image->sprite = starEnabled_;
}

void GameMenusController::ShowLevelFinishHighScoreText() { Show(HighscoreText, true); }

void GameMenusController::UpdateLevelFinishHighScoreText(std::string text) { SetLabel(HighscoreText, text); }

void GameMenusController::EnableLevelFinishButtons() {
  if (GameObject* panel = LevelFinishGUI.get())
    for (const char* name : {"RestartButton", "MenuButton", "NextLevelButton"})
      if (GameObject* child = panel->FindChild(name))
        if (auto* b = child->GetComponent<engine::Button>()) b->SetInteractable(true);
  // CountRateDialog is asked on each call, so enabling the buttons twice asks it twice.
  if (GameManager::Instance().CountRateDialog()) Show(RateGUI, true);
}

// Leaving the level.

void GameMenusController::RestartLevel() {
  Show(LoadingGUI, true);
  if (StaticStrings::ResetWeaponseAfterRestart) ResetWeaponsVal();
  StaticStrings::EnableSkipLevelNextTime = true;
  scenes().LoadScene("GameScene");
}

// Goes by way of the menu scene. Unlike GoToMenu it neither resets GameManager nor clears the
// speedrun time, so a run carries on across levels.
void GameMenusController::LoadNextLevel() {
  Show(LoadingGUI, true);
  scenes().LoadScene("MenuScene");
}

void GameMenusController::GoToMenu() {
  // The reset comes before the scene is loaded, so the menu does not start from the state of the
  // level just left.
  GameManager::Instance().Reset();
  GameManager::Instance().speedrunRunSeconds = 0;  // leaving for the menu ends a speedrun
  Show(LoadingGUI, true);
  scenes().LoadScene("MenuScene");
}

void GameMenusController::StartGame() {
  ResetWeaponsVal();
  time().timeScale = 1;
  ShowControlsGUI();
  if (PlayerController* pc = GameManager::Instance().playerController.get()) pc->startTimer();
}

void GameMenusController::ShowProgressBar() {
  // The way to the flag means nothing in a boss's hall.
  Show(ProgressBar, scenes().FindWithTag(Tags::FinishFlag) != nullptr);
}

void GameMenusController::HideGUIS() { Show(GUIS, false); }
void GameMenusController::ShowGUIS() { Show(GUIS, true); }

void GameMenusController::ResetWeaponsVal() {
  // These values are kept in GameManager, not in the scene's objects, so reloading the scene alone
  // would not bring the defaults back.
  GameManager& gm = GameManager::Instance();
  gm.LeaserVal = StaticStrings::Leaser_DefaultVal;
  gm.BombVal = StaticStrings::Bombr_DefaultVal;
  gm.FlameVal = StaticStrings::Flame_DefaultVal;
}

void GameMenusController::InitTexts() {
  SetLabel(PauseText, StaticStrings::pauseText);
  SetLabel(TimeoutText, StaticStrings::timeoutText);
  SetLabel(LevelCompleteText, StaticStrings::levelCompleteText);
  SetLabel(ScoreLevelFinishText, StaticStrings::scoreLevelCompleteText);
  // Hidden until ShowLevelFinishHighScoreText is called; the caption set next is what it shows
  // unless gameplay replaces it.
  Show(HighscoreText, false);
  SetLabel(HighscoreText, StaticStrings::highscoreText);
  SetLabel(HurryUpText, StaticStrings::hurryUpText);
}

std::string GameMenusController::CurrentPanel() const {
  if (Shown(LevelFinishGUI)) return "levelcomplete";
  if (Shown(TimeoutGUI)) {
    const engine::Text* t = timeoutLabel_.get();
    // Time-out and game over are one panel, told apart by the caption. With no label found the
    // answer is "timeout".
    return t && t->text() == StaticStrings::gameOverText ? "gameover" : "timeout";
  }
  if (Shown(StoreGUI)) return "store";
  if (Shown(PauseGUI)) return "pause";
  if (Shown(GetReadyGUI)) return "getready";
  return "none";
}
