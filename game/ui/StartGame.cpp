/*
 * Runs the main menu from scene start to the choice of a level. Awake readies the shared game
 * state and builds the world pages; Start then applies the stored sound and frame-rate settings,
 * opens the level selection and decides on the cookies notice. After that the menu's buttons drive
 * it through the names registered in the constructor, while Update only eases the level strip
 * towards its target. The loading panel is shared: GameManager gets a handle to it, and
 * CancelLoading undoes what a level button's probe began.
 */
#include "game/ui/StartGame.h"

#include "engine/ui/FocusNavigator.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/state/GameManager.h"
#include "game/state/GameOptions.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelectWorldView.h"
#include "game/ui/OpenAddress.h"

using engine::GameObject;

namespace {
// A handle that gives null is skipped, so callers need no check of their own for a panel the scene
// does not have.
void Show(const engine::Handle<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}
void ScaleTo(const engine::Handle<GameObject>& go, engine::Vec3 s) {
  if (GameObject* g = go.get()) g->transform().SetLocalScale(s);
}
}  // namespace

// The strings are separate from the C++ identifiers: renaming a method leaves its registered name
// as it was, and whatever calls it by name depends on that string.
StartGame::StartGame() {
  Method("ShowLevelSelectGUI", &StartGame::ShowLevelSelectGUI);
  Method("ShowMainMenuGUI", &StartGame::ShowMainMenuGUI);
  Method("MuteSounds", &StartGame::MuteSounds);
  Method("QuitGame", &StartGame::QuitGame);
  Method("RateButton", &StartGame::RateButton);
  Method("privacyOpen_", &StartGame::privacyOpen_);
  Method("privacyClose_", &StartGame::privacyClose_);
  Method("privacyPolicy_", &StartGame::privacyPolicy_);
  Method("InitWorldsGUI", &StartGame::InitWorldsGUI);
  Method("CancelLoading", &StartGame::CancelLoading);
}

void StartGame::Awake() {
  GameManager& gm = GameManager::Instance();
  gm.MainMenuStart();
  // A slide cut short by leaving the menu never ended: a new menu has none running.
  gm.canSlideWorlds = true;
  // The pages exist from the scene's start, so the first press of a run finds them.
  InitWorldsGUI();
}

void StartGame::Start() {
  GameManager& gm = GameManager::Instance();
  // Taken before Update can scroll the strip, because ShowMainMenuGUI puts the strip back to this
  // position.
  if (GameObject* levels = Levels.get()) Levelsinitpos = engine::RectTransform::Of(*levels).anchoredPosition();
  time().timeScale = 1;
  Show(DialogGUI, true);
  engine::AudioSystem* audio = context().audio;
  const engine::SettingsStore* prefs0 = context().settings;
  if (gm.SoundOff()) {
    SetSoundPicture(1);
    if (audio) audio->SetListenerVolume(0);
  } else {
    SetSoundPicture(0);
    if (audio) audio->SetListenerVolume(1);
  }
  GameOptions::ApplyAudio(context());
  // The player's cap from the options, else the game's setting.
  if (engine::Platform* platform = context().platform)
    platform->SetTargetFrameRate(
        prefs0 ? GameOptions::FrameRateCap(*prefs0, StaticStrings::TargetFrameRate) : StaticStrings::TargetFrameRate);
  // Both branches end with the level selection visible, since ShowLevelSelectGUI activates it
  // again after the first branch hides it. What differs is the ad, which is asked for only when
  // the flag had already been cleared.
  if (gm.firstStart) {
    gm.firstStart = false;
    Show(MenuGUI, true);
    Show(LevelSelectGUI, false);
    ShowLevelSelectGUI();
  } else {
    Show(MenuGUI, true);
    Show(LevelSelectGUI, true);
    ShowLevelSelectGUI();
    AdsManager::Instance().showAd(Enums::AdLocation::GameStart);
  }
  gm.loadingGUIMenu = LoadingGUI;
  // Keys start on the level that Play would start.
  if (auto* focus = scenes().active().FindObjectOfType<engine::FocusNavigator>())
    focus->preferred.insert(focus->preferred.end() - 1, "Level_" + std::to_string(gm.CurrentLevel));
  // Hidden first, then opened only if the switch is on, a settings store exists and its flag reads
  // 0; with no store the notice stays closed.
  Show(CookiesGUI, false);
  engine::SettingsStore* prefs = gm.prefs();
  if (StaticStrings::showCookiesDialog && prefs && prefs->GetInt(StaticStrings::PrefsCookiesDialogDisplayed) == 0) {
    Show(CookiesGUI, true);
    // Counted as shown when it opens: leaving without closing it does not bring it back.
    prefs->SetInt(StaticStrings::PrefsCookiesDialogDisplayed, 1);
  }
  // Does nothing when Awake already built the pages; it builds them now if the strip or the page
  // template was still unset then.
  InitWorldsGUI();
}

// Each frame covers the share deltaTime of the distance left, so the strip slows as it nears the
// target: with 300 units to go and a frame of 0.02 s it moves 6 and leaves 294. The cap at 1 keeps
// a very long frame from overshooting. Nothing moves for level 1, or while the strip's parent is
// scaled to zero.
void StartGame::Update() {
  if (!ScrollMenuToCurrentLevel) return;
  GameObject* levels = Levels.get();
  if (!levels || GameManager::Instance().CurrentLevel <= 1) return;
  engine::Transform* panel = levels->transform().parent();
  if (!panel || panel->localScale().x <= 0) return;
  auto& rt = engine::RectTransform::Of(*levels);
  engine::Vec2 p = rt.anchoredPosition();
  float t = std::fmin(1.0f, time().deltaTime);
  rt.SetAnchoredPosition({p.x + (NextLevelstpos.x - p.x) * t, p.y});
}

// The selection is hidden both by its active flag and by the scale of Tam_LevelSelectGUI, so both
// must be restored here.
void StartGame::ShowLevelSelectGUI() {
  ScaleTo(Tam_LevelSelectGUI, {1, 1, 1});
  Show(LevelSelectGUI, true);
}

void StartGame::ShowMainMenuGUI() {
  Show(LevelSelectGUI, false);
  ScaleTo(Tam_LevelSelectGUI, {0, 0, 0});
  if (GameObject* levels = Levels.get()) engine::RectTransform::Of(*levels).SetAnchoredPosition(Levelsinitpos);
}

// `index` must be 0 or 1, as the two-element array is read without a range check.
void StartGame::SetSoundPicture(int index) {
  if (GameObject* b = SoundButton.get())
    if (auto* image = b->GetComponent<engine::Image>()) image->sprite = soundSprites[static_cast<std::size_t>(index)];
}

void StartGame::QuitGame() {
  if (engine::Platform* platform = context().platform) platform->RequestQuit();
}

void StartGame::MuteSounds() {
  // The result is the state after the switch: true means muted, which gives volume 0 and picture
  // 1.
  bool off = GameManager::Instance().ToggleSound();
  if (engine::AudioSystem* audio = context().audio) audio->SetListenerVolume(off ? 0.0f : 1.0f);
  SetSoundPicture(off ? 1 : 0);
}

void StartGame::RateButton() { OpenAddress(context(), StorePageAddress()); }

// The panel is looked up by name and shown through its scale alone; neither this method nor
// privacyClose_ touches its active flag.
void StartGame::privacyOpen_() {
  engine::Log::Debug("privacyOpen_...");
  if (GameObject* panel = scenes().Find("PrivacyPanel")) panel->transform().SetLocalScale({1, 1, 1});
}

void StartGame::privacyClose_() {
  engine::Log::Debug("privacyClose_...");
  if (GameObject* panel = scenes().Find("PrivacyPanel")) panel->transform().SetLocalScale({0, 0, 1});
}

void StartGame::privacyPolicy_() { OpenAddress(context(), StaticStrings::cookiesPolicyUrl); }

void StartGame::InitWorldsGUI() {
  GameObject* strip = ButtonsGUI.get();
  // The flag is set only past this check, so a call that comes too early leaves a later one free
  // to build, and pages are never built twice.
  if (worldsBuilt_ || !strip || !levelSelectWorldView) return;
  worldsBuilt_ = true;
  engine::SettingsStore* prefs = GameManager::Instance().prefs();
  // Without a store, progress counts as level 1. Twenty levels share a page: level 20 gives (20 -
  // 1) / 20 = page 0, and level 21 gives page 1.
  int m = prefs ? prefs->GetInt(StaticStrings::PrefsMaxUnlockedLvl) : 1;
  int last = LevelSelectWorldView::PageCount() - 1;
  // The page of the player's progress; a stored value out of range opens the nearest page.
  int p = m > 0 ? (m - 1) / 20 : 0;
  // The upper limit goes first: with no pages `last` is -1, and the second check still brings `p`
  // back to 0.
  if (p > last) p = last;
  if (p < 0) p = 0;
  // Moves the strip left by `p` pages. The page width is multiplied by the strip's scale, so page
  // 2 at scale 0.5 moves it by one unscaled page width.
  LevelSelectWorldView::SetStripOffset(*strip, LevelSelectWorldView::StripOffset(*strip) -
                                                   LevelSelectWorldView::kPageWidth *
                                                       strip->transform().localScale().x * static_cast<float>(p));
  for (int index = 0; index <= last; ++index) {
    GameObject& page = levelSelectWorldView(*strip);
    if (auto* view = page.GetComponent<LevelSelectWorldView>()) view->Init(index);
  }
  // Comes last, as it needs the pages built and the strip already at its opening offset.
  LevelSelectWorldView::ShowArrowsOfPageInView(*strip);
}

void StartGame::SetProbing(LevelButton* button) { probing_ = button; }

void StartGame::CancelLoading() {
  // The probe is stopped while the handle still names its button; clearing the handle then makes a
  // second call skip this step.
  if (LevelButton* b = probing_.get()) b->StopProbe();
  probing_ = nullptr;
  if (GameObject* loading = LoadingGUI.get()) {
    // The message is shrunk as well, so it is not already showing when the panel opens again.
    if (GameObject* message = loading->FindChild(ObjectNames::InternetConnection)) message->transform().SetLocalScale({0, 0, 0});
    loading->SetActive(false);
  }
  if (auto* music = gameObject().GetComponent<engine::AudioSource>()) music->Play();
}
