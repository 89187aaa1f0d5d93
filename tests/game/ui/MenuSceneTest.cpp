// The menu scene through the real app: the level it settles on, the sound switch, the
// cookies notice, the world pages and their buttons, the page slide, the connectivity
// probe with its back-off and way back, the fade-in and the frame-rate label.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/RenderBackend.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/StoredKeys.h"
#include "game/ui/FPSScript.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelectWorldView.h"
#include "game/ui/StartGame.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

/// The menu scene in a headless app over a settings folder that can outlive the app (a
/// restart), with level maps for levels 1 to `mapsFor` (empty files: the menu only asks
/// whether they are there).
struct MenuFixture : ::testing::Test {
  // Members are destroyed in reverse order, so both folders outlive the app that uses them as its
  // prefs and maps directories.
  testutil::TempDir prefsDir{"menu-prefs"};
  testutil::TempDir maps{"menu-maps"};
  // Empty until Make, and replaced by each further Make: references taken from the earlier app or
  // its scenes must not be used after that call.
  std::unique_ptr<App> app;

  MenuFixture() {
    // The number is padded to two digits: 7 gives level07.tmx and 12 gives level12.tmx. Levels
    // above 25 have no map, which the lock test needs for level 30.
    for (int n = 1; n <= 25; ++n) maps.Write("level" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".tmx", "");
    // The game manager and the advert requests outlive a single test. Without this reset a test
    // could begin as a return to the menu, with requests left by the test before.
    GameManager::Instance().firstStart = true;
    AdsManager::ClearRequests();
  }
  ~MenuFixture() override {
    // The game manager holds a pointer to the app's settings, so it has to let go before the app
    // is destroyed.
    GameManager::Instance().SetPrefs(nullptr);
    app.reset();
    StaticStrings::ShowAllLevels = false;
  }

  /// A fresh app on the same settings folder, with `prefs` stored and `settings` set.
  void Make(const std::vector<std::pair<std::string, int>>& prefs = {},
            const std::vector<std::string>& settings = {}) {
    // The old app is gone before the new one is built, so two apps never share the prefs folder,
    // and the manager drops its pointer first, as in the destructor. Make leaves firstStart alone:
    // a test that needs it true again sets it itself.
    GameManager::Instance().SetPrefs(nullptr);
    app.reset();
    AppOptions options;
    options.prefsDir = prefsDir.Path().string();
    // Tells the keys kept in settings.json from those in progress.json, a split the quit test
    // checks on disk.
    options.settingKey = &StoredKeys::IsSetting;
    app = std::make_unique<App>(options);
    StaticStrings::DeclareDeploymentSettings(app->deployment());
    std::string error;
    // Each entry is a "key=value" string. ASSERT_TRUE returns from the function it stands in, so
    // Make has to stay void.
    for (const std::string& s : settings) ASSERT_TRUE(app->deployment().ApplyOverride(s, &error)) << error;
    app->audio().LoadClips(std::string(GAME_BINARY_DIR) + "/assets");
    // If the assets hold no clip of this name one is added, so the checks on playing music do not
    // depend on the asset folder.
    if (!app->audio().FindClip("MenuMusic")) app->audio().AddClip("MenuMusic", 60, ClipKind::Music);
    InstallRender(app->scenes());
    InstallPhysics(app->scenes());
    GameConfig config;
    config.mapsDir = maps.Path().string();
    RegisterGameScenes(app->scenes(), config);
    // Written over what the folder already holds: a key not named here keeps the value from the
    // previous app. It has to happen before Open, because the menu reads the stored maximum while
    // the scene loads.
    for (const auto& [k, v] : prefs) app->settings().SetInt(k, v);
    GameManager::Instance().SetPrefs(&app->settings());
    // Lines logged during set-up are dropped, so a test that counts log lines starts from none.
    Log::ClearRecord();
  }
  // Runs no frame, so a check straight after it sees what the load alone has settled.
  void Open() { app->scenes().LoadSceneNow("MenuScene"); }
  // The tests reckon 60 frames to the second: 12 frames are 0.2 s, 30 are half a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  // Uses EXPECT because gtest's ASSERT cannot stand in a function that returns a value. Where an
  // object is meant to be absent, call app->scenes().Find instead, since a null here fails the
  // test.
  GameObject& Find(const std::string& name) {
    GameObject* go = app->scenes().Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  // True means there was a button to press, not that the press did something: a locked level's
  // button gives true and the menu stays, while an arrow that is not there gives false.
  bool Click(const std::string& name) { return ClickButtonByName(app->scenes(), name); }
  // The fallback of -1 tells a key that was never stored from a stored 0.
  int Stored(const std::string& key) { return app->settings().GetInt(key, -1); }
  StartGame& Menu() { return *Find("MenuController").GetComponent<StartGame>(); }
  GameObject& Strip() { return *Menu().ButtonsGUI; }
  float StripOffset() { return LevelSelectWorldView::StripOffset(Strip()); }
  // The page width is multiplied by the strip's own scale so that it can be compared with
  // StripOffset: page 2 sits at -2 * PageWidth().
  float PageWidth() { return LevelSelectWorldView::kPageWidth * Strip().transform().localScale().x; }
  std::string Scene() { return app->scenes().active().name(); }
};

// A stored maximum of 0 or none at all becomes 1, 49 moves on to 50, and 48 and 50 stay. The cases
// share one prefs folder, so the one without a stored key (-1) has to come first; each later case
// overwrites the key.
TEST_F(MenuFixture, TheMenuSettlesTheLevelToPlayFromTheStoredMaximum) {
  struct Case { int stored; int current; int after; };
  for (Case c : {Case{-1, 1, 1}, Case{0, 1, 1}, Case{48, 48, 48}, Case{49, 50, 50}, Case{50, 50, 50}}) {
    if (c.stored < 0) Make();
    else Make({{StaticStrings::PrefsMaxUnlockedLvl, c.stored}});
    // No frame follows: the level and the corrected maximum are both in place once the load is
    // done.
    Open();
    EXPECT_EQ(GameManager::Instance().CurrentLevel, c.current) << "stored " << c.stored;
    EXPECT_EQ(Stored(StaticStrings::PrefsMaxUnlockedLvl), c.after) << "stored " << c.stored;
  }
}

// Three launches on one folder: the key is missing, then it is the 1 stored by the first launch,
// then it is put back to 0, which counts as not yet shown.
TEST_F(MenuFixture, TheCookiesNoticeCountsWhenItOpensAndComesOncePerInstallation) {
  Make();
  Open();
  Frames(1);
  EXPECT_TRUE((*Menu().CookiesGUI).activeSelf());
  EXPECT_EQ(Stored(StaticStrings::PrefsCookiesDialogDisplayed), 1) << "stored as soon as it opens, not when closed";
  EXPECT_EQ(Menu().CookiesGUI->FindChild("CookiesDialog/CookiesTitle")->GetComponent<Text>()->text(), "Cookies");
  // The player leaves without closing it: the next launch does not show it again.
  Make();
  Open();
  Frames(1);
  EXPECT_FALSE((*Menu().CookiesGUI).activeSelf());
  // Read more opens the policy page and closes the notice.
  Make({{StaticStrings::PrefsCookiesDialogDisplayed, 0}});
  Open();
  Frames(1);
  ASSERT_TRUE(Click("CookiesReadMoreButton"));
  EXPECT_FALSE((*Menu().CookiesGUI).activeSelf());
  // The headless platform records the addresses it is asked to open. A dynamic_cast to a reference
  // throws if the app runs on another platform, so the test cannot go on with a wrong one.
  auto& platform = dynamic_cast<HeadlessPlatform&>(app->platform());
  ASSERT_EQ(platform.openedUrls().size(), 1u);
  EXPECT_EQ(platform.openedUrls()[0], StaticStrings::cookiesPolicyUrl);
}

TEST_F(MenuFixture, TheSoundSwitchIsKeptAcrossARestartAndSilencesEverything) {
  Make();
  Open();
  Frames(1);
  EXPECT_EQ(app->audio().listenerVolume(), 1);
  EXPECT_TRUE(app->audio().isMusicPlaying()) << "the menu music plays";
  ASSERT_TRUE(Click("SoundButton"));
  EXPECT_EQ(app->audio().listenerVolume(), 0);
  // The stored value is 1 for muted and 0 for sounding; the same number is the index into
  // soundSprites checked after the restart.
  EXPECT_EQ(Stored(StaticStrings::PrefsPlayerSoundEnabled), 1);
  app->settings().Flush();

  Make();  // a restart on the same settings
  // Make does not touch this flag, and the first Open has already used it, so the test sets it as
  // a new process would have it.
  GameManager::Instance().firstStart = true;
  Open();
  Frames(1);
  EXPECT_EQ(app->audio().listenerVolume(), 0) << "muted from the first frame";
  StartGame& menu = Menu();
  EXPECT_EQ(Find("SoundButton").GetComponent<Image>()->sprite.name(), menu.soundSprites[1].name());
  ASSERT_TRUE(Click("SoundButton"));
  EXPECT_EQ(app->audio().listenerVolume(), 1);
  EXPECT_EQ(Stored(StaticStrings::PrefsPlayerSoundEnabled), 0);
  EXPECT_EQ(Find("SoundButton").GetComponent<Image>()->sprite.name(), menu.soundSprites[0].name());
}

TEST_F(MenuFixture, QuitEndsTheGameWithWhatWasStoredKeptOnDisk) {
  Make();
  Open();
  Frames(1);
  ASSERT_TRUE(Click("SoundButton"));  // a change not yet written
  ASSERT_TRUE(Click("QuitButton"));
  EXPECT_FALSE(app->quitting()) << "the frame in progress ends first";
  // The click only asks for the end. Run is entered with that request pending and returns 0, after
  // which quitting() is true. The test never calls Flush, so what the files hold below was written
  // without its help.
  EXPECT_EQ(app->Run(), 0);
  EXPECT_TRUE(app->quitting());
  // The sound switch is a setting: it is in the settings file, and the progress file holds none of it.
  const auto settings = nlohmann::json::parse(prefsDir.Read("settings.json"));
  // The fallback of -1 makes a missing key fail the check instead of passing as a stored 0.
  EXPECT_EQ(settings.value(StaticStrings::PrefsPlayerSoundEnabled, -1), 1) << settings.dump();
  EXPECT_EQ(prefsDir.Read("progress.json").find(StaticStrings::PrefsPlayerSoundEnabled), std::string::npos);
}

TEST_F(MenuFixture, WorldPageButtonsShowLocksStarsAndCastlesFromTheStoredKeys) {
  // A level's key is the prefix followed by its number without padding, so S + "10" holds the
  // stars of level 10.
  const std::string U = StaticStrings::PrefsUnlockedLevels, S = StaticStrings::PrefsStars;
  // The keys are deliberately uneven. Level 1 has stars but no unlock key and is open all the
  // same; level 4 has three stars but no unlock key, so it stays locked and its stars stay hidden;
  // level 3 is open with no stars.
  Make({{StaticStrings::PrefsMaxUnlockedLvl, 10}, {S + "1", 3}, {U + "2", 1}, {S + "2", 2}, {U + "3", 1},
        {U + "10", 1}, {S + "10", 1}, {U + "30", 1}, {S + "4", 3}});
  Open();
  Frames(1);
  struct Case { int level; bool locked; int stars; bool castle; };
  for (Case c : {Case{1, false, 3, false}, Case{2, false, 2, false}, Case{3, false, 0, false}, Case{4, true, 0, false},
                 Case{10, false, 1, true}, Case{30, true, 0, false}, Case{80, true, 0, false}}) {
    GameObject& b = Find("Level_" + std::to_string(c.level));
    auto* level = b.GetComponent<LevelButton>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->locked, c.locked) << "level " << c.level;
    GameObject* stars = b.FindChild("Stars");
    EXPECT_EQ(stars->activeSelf(), c.stars > 0) << "level " << c.level;
    if (c.stars > 0) {
      EXPECT_EQ(stars->GetComponent<Image>()->sprite.name(), "sprites/ui/level/stars_" + std::to_string(c.stars) + "_0");
    }
    EXPECT_EQ(b.FindChild("Castle")->activeSelf(), c.castle) << "level " << c.level;
    // The number shows only on an open level without a castle: level 2 shows it, level 10 shows
    // its castle instead, and the locked level 4 shows neither.
    EXPECT_EQ(b.FindChild("Text")->activeSelf(), !c.locked && !c.castle) << "level " << c.level;
  }
  // Level 30 is stored as unlocked but has no map: locked, and never started.
  ASSERT_TRUE(Click("Level_30"));
  // A level that does start is in place after one frame when no probe address is set, so two
  // frames are enough to show that nothing was loaded.
  Frames(2);
  EXPECT_EQ(Scene(), "MenuScene");
}

TEST_F(MenuFixture, TheMenuOpensThePageOfTheProgressAndSlidesOnePageAtATime) {
  // A page holds 20 levels, so the page is (max - 1) / 20 in whole numbers: 20 gives 0, 21 gives 1
  // and 80 gives 3. Only the stored maximum counts here; level 80 has no map.
  for (auto [max, page] : {std::pair{1, 0}, std::pair{20, 0}, std::pair{21, 1}, std::pair{80, 3}}) {
    Make({{StaticStrings::PrefsMaxUnlockedLvl, max}});
    Open();
    EXPECT_FLOAT_EQ(StripOffset(), -PageWidth() * page) << "highest unlocked " << max;
  }
  Make({{StaticStrings::PrefsMaxUnlockedLvl, 1}});
  Open();
  Frames(1);
  EXPECT_FALSE(Find("Level_1").GetComponent<LevelButton>()->locked);
  ASSERT_FALSE(Click("PrevWorld")) << "no previous page on the first";
  ASSERT_TRUE(Click("NextWorld"));
  Frames(12);  // 0.2 s: half way
  float mid = StripOffset();
  EXPECT_LT(mid, 0);
  EXPECT_GT(mid, -PageWidth());
  ASSERT_TRUE(Click("NextWorld"));  // ignored while the slide runs
  Frames(12);
  EXPECT_FLOAT_EQ(StripOffset(), -PageWidth()) << "one page after 0.4 s, the second press ignored";
  // Half a second more at rest shows that the press made during the slide was dropped and not
  // queued for later.
  Frames(30);
  EXPECT_FLOAT_EQ(StripOffset(), -PageWidth());
  // The flag is up again once the slide has ended, and the next press is then accepted.
  EXPECT_TRUE(GameManager::Instance().canSlideWorlds);
  ASSERT_TRUE(Click("NextWorld"));  // now it works again
  Frames(30);
  EXPECT_FLOAT_EQ(StripOffset(), -2 * PageWidth());
  ASSERT_TRUE(Click("PrevWorld"));
  Frames(30);
  EXPECT_FLOAT_EQ(StripOffset(), -PageWidth());
}

// The fixture sets firstStart and clears the requests, so the first Open is the start of the
// program. The second Open in the same app is the return, and it adds exactly one request.
TEST_F(MenuFixture, AReturnToTheMenuAsksForAStartAdvertAndTheFirstDoesNot) {
  Make();
  Open();
  Frames(1);
  EXPECT_TRUE(AdsManager::requests().empty());
  Open();
  Frames(1);
  ASSERT_EQ(AdsManager::requests().size(), 1u);
  EXPECT_EQ(AdsManager::requests()[0], Enums::AdLocation::GameStart);
}

TEST_F(MenuFixture, WithNoProbeAddressALevelStartsAtOnceAndTheRateButtonOpensTheStoresWebPage) {
  // The maximum of 3 does not open level 3 by itself: only level 2 has an unlock key, so the press
  // on level 3 below does nothing.
  Make({{StaticStrings::PrefsMaxUnlockedLvl, 3}, {StaticStrings::PrefsUnlockedLevels + "2", 1}});
  Open();
  Frames(1);
  ASSERT_TRUE(Click("RateButton"));
  auto& platform = dynamic_cast<HeadlessPlatform&>(app->platform());
  ASSERT_EQ(platform.openedUrls().size(), 1u);
  EXPECT_EQ(platform.openedUrls()[0], "https://play.google.com/store/apps/details?id=" + StaticStrings::GameName);
  ASSERT_TRUE(Click("PrivacyButton"));
  // The panel opens and closes by its scale, 1 or 0, so activeSelf would not tell the two states
  // apart.
  EXPECT_EQ(Find("PrivacyPanel").transform().localScale().x, 1);
  ASSERT_TRUE(Click("PrivacyCloseButton"));
  EXPECT_EQ(Find("PrivacyPanel").transform().localScale().x, 0);
  ASSERT_TRUE(Click("Level_3")) << "level 3 is locked: the press does nothing";
  Frames(1);
  EXPECT_EQ(Scene(), "MenuScene");
  ASSERT_TRUE(Click("Level_2"));
  // Checked before the next frame: the music stops with the press itself, while the scene changes
  // only in the frame after.
  EXPECT_FALSE(app->audio().isMusicPlaying()) << "the menu music stops";
  Frames(1);
  EXPECT_EQ(Scene(), "GameScene");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
}

/// Seconds of real time at which each "Ping on : " line was written, and the address.
struct Ping { double at; std::string line; };

// Both addresses refuse the connection, so the menu keeps trying. The test notes when each try is
// logged, compares the waits with the expected back-off, then leaves by the back button and makes
// sure that no further try follows.
TEST_F(MenuFixture, TheProbeRetriesWithABackOffOnBothAddressesAndTheLoadingPanelLeadsBack) {
  testutil::RefusingPort a, b;
  Make({}, {std::string(StaticStrings::kProbeUrl1) + "=" + a.Url("/"), std::string(StaticStrings::kProbeUrl2) + "=" + b.Url("/")});
  Open();
  Frames(1);
  ASSERT_TRUE(Click("Level_1"));
  GameObject& loading = *Menu().LoadingGUI;
  EXPECT_TRUE(loading.activeSelf());
  std::vector<Ping> pings;
  // The record keeps growing, so this index remembers how far it has been read; each line is then
  // taken once and stamped with the time of the frame that wrote it.
  std::size_t seen = 0;
  // 27 s of frames take in the sixth try at 25 s and stop short of a seventh, which could come no
  // earlier than 35 s with a wait of 10 s.
  for (int f = 0; f < 60 * 27; ++f) {
    app->Frame();
    const auto& record = Log::Record();
    for (; seen < record.size(); ++seen)
      if (record[seen].find("Ping on : ") != std::string::npos)
        pings.push_back({app->context().time.realtimeSinceStartup, record[seen]});
  }
  EXPECT_EQ(Scene(), "MenuScene");
  EXPECT_EQ(loading.FindChild("InternetConnection")->transform().localScale().x, 1)
      << "the no-connection message shows";
  ASSERT_EQ(pings.size(), 6u) << "at 0, 1, 3, 7, 15 and 25 s";
  // The wait doubles from 1 s and is held at 10 s: after 8 the next is 10, not 16. The sum 1 + 2 +
  // 4 + 8 + 10 gives the last try at 25 s.
  const double gaps[] = {1, 2, 4, 8, 10};
  for (std::size_t i = 1; i < pings.size(); ++i) {
    // The tolerance of 0.05 s is three frames at 60 to the second, as a try can only be seen at
    // the end of a frame.
    EXPECT_NEAR(pings[i].at - pings[i - 1].at, gaps[i - 1], 0.05) << "wait before try " << i + 1;
    // Odd indices are the second, fourth and sixth tries and go to the second address; even ones
    // go back to the first.
    EXPECT_NE(pings[i].line.find(i % 2 ? b.Url("/") : a.Url("/")), std::string::npos)
        << "the addresses alternate: " << pings[i].line;
  }
  // The way back: the probe ends, the panel goes, the music comes back.
  ASSERT_TRUE(Click("LoadingBackButton"));
  EXPECT_FALSE(loading.activeSelf());
  EXPECT_TRUE(app->audio().isMusicPlaying());
  // The tries made so far are still in the record and would satisfy the search below.
  Log::ClearRecord();
  // 12 s is longer than the longest wait of 10 s, so a retry still pending would have shown up.
  Frames(60 * 12);
  EXPECT_FALSE(Log::Contains("Ping on : ")) << "no probe after the way back";
  EXPECT_EQ(Scene(), "MenuScene");
}

TEST_F(MenuFixture, AProbeThatAnswersLoadsTheLevel) {
  testutil::LocalHttpServer server;
  Make({}, {std::string(StaticStrings::kProbeUrl1) + "=" + server.Url("/hello")});
  Open();
  Frames(1);
  ASSERT_TRUE(Click("PlayButton"));
  // The answer comes over a real connection, so the number of frames it takes is not fixed. The
  // loop stops as soon as the scene changes and gives up after 120 frames.
  for (int f = 0; f < 120 && Scene() == "MenuScene"; ++f) app->Frame();
  EXPECT_EQ(Scene(), "GameScene");
  EXPECT_FALSE(Log::Contains("NO INTERNET"));
}

TEST_F(MenuFixture, TheListMarksTheHighestUnlockedLevelAndScrollsToIt) {
  Make({{StaticStrings::PrefsMaxUnlockedLvl, 14}, {StaticStrings::PrefsUnlockedLevels + "14", 1}});
  Open();
  Frames(12);
  std::vector<GameObject*> tagged;
  app->scenes().FindAllWithTag("TamLevelBtns", tagged);
  EXPECT_EQ(static_cast<int>(tagged.size()), StaticStrings::LevelsCount) << "the list holds every level";
  // Entry names count from 0 and labels from 1, so index 10 reads "11". With 14 as the highest
  // unlocked level this is the entry that carries the pointer; entry 0 does not, and entry 20 is
  // locked.
  GameObject& second = Find("Tam_LevelButton_10");
  EXPECT_EQ(second.FindChild("Text")->GetComponent<Text>()->text(), "11");
  EXPECT_EQ(second.FindChild("Pointer_")->transform().localScale().x, 1);
  EXPECT_EQ(Find("Tam_LevelButton_0").FindChild("Pointer_")->transform().localScale().x, 0);
  EXPECT_FALSE(second.GetComponent<LevelButton>()->locked);
  EXPECT_TRUE(Find("Tam_LevelButton_20").GetComponent<LevelButton>()->locked);
  EXPECT_EQ(StaticStrings::LevelsMenuMaxScrollRight, -RectTransform::Of(Find("Tam_LevelButton_70")).anchoredPosition().x);
  // The list has come to rest when the marked entry stands 500 units from the list's origin: an
  // entry at x 1200 would need the list at -700.
  float target = 500 - RectTransform::Of(second).anchoredPosition().x;
  Frames(600);
  EXPECT_NEAR(RectTransform::Of(Find("Levels")).anchoredPosition().x, target, 1) << "eased to the current entry";
  // The list's back step from -900 targets -500; from 120, 0.
  for (auto [from, to] : {std::pair{-900.0f, -500.0f}, std::pair{120.0f, 0.0f}}) {
    RectTransform::Of(Find("Levels")).SetAnchoredPosition({from, 0});
    ASSERT_TRUE(Click("ListBackButton"));
    // This reads the target the list eases towards, not its position, so no frame is needed. The
    // step is 400 to the right and stops at 0: -900 gives -500, while 120 would give 520 and is
    // held at 0.
    EXPECT_EQ(Menu().NextLevelstpos.x, to) << "from " << from;
  }
}

TEST_F(MenuFixture, TheFadeClearsInThirtyFourFramesAndTheFrameRateWaitsOutAPause) {
  Make();
  Open();
  auto* fade = Find("SceneFade").GetComponent<Image>();
  Color start = fade->color;
  // Alpha has run out after 34 frames but the image is still enabled; the frame after that
  // switches it off. Red must not change, because only alpha fades.
  Frames(34);
  EXPECT_LE(fade->color.a, 0);
  EXPECT_TRUE(fade->enabled());
  EXPECT_EQ(fade->color.r, start.r);
  Frames(1);
  EXPECT_FALSE(fade->enabled());
  auto* fps = Find("FPS").GetComponent<Text>();
  EXPECT_EQ(fps->text(), "60.00 FPS");
  // With the time scale at 0 the frames add no game time, and a rate worked out over no time would
  // be nan. The label keeps its text instead, and the search for "nan" below checks that none
  // appears once time runs again.
  app->context().time.timeScale = 0;
  Frames(120);
  EXPECT_EQ(fps->text(), "60.00 FPS") << "nothing new is shown while time stands still";
  app->context().time.timeScale = 1;
  Frames(90);
  EXPECT_NE(fps->text().find("FPS"), std::string::npos);
  EXPECT_EQ(fps->text().find("nan"), std::string::npos);
}

TEST_F(MenuFixture, SeventyLevelsEndTheFourthPageAfterLevelSeventy) {
  // The destructor puts the shared level count back even when a failed ASSERT leaves the test
  // early.
  struct Count {
    int saved = StaticStrings::LevelsCount;
    ~Count() { StaticStrings::LevelsCount = saved; }
  } count;
  // Set before Open, since the pages are built from this count when the scene loads.
  StaticStrings::LevelsCount = 70;
  Make({{StaticStrings::PrefsMaxUnlockedLvl, 70}});
  Open();
  Frames(1);
  // Buttons are counted under the view's own index, so the order of the strip's children does not
  // matter, and children without a view are passed over. 70 levels fill three pages of 20 and
  // leave 10.
  std::vector<int> perPage(4, 0);
  for (Transform* page : Strip().transform().children())
    if (auto* view = page->gameObject().GetComponent<LevelSelectWorldView>())
      for (Transform* child : page->children())
        if (child->gameObject().GetComponent<LevelButton>()) ++perPage[static_cast<std::size_t>(view->index())];
  EXPECT_EQ(perPage, (std::vector<int>{20, 20, 20, 10}));
  EXPECT_EQ(app->scenes().Find("Level_71"), nullptr);
  // The stored 70 opens page (70 - 1) / 20 = 3, counted from 0, which is the last one.
  EXPECT_EQ(app->scenes().Find("NextWorld"), nullptr) << "the last page has no next arrow";
  EXPECT_NE(app->scenes().Find("PrevWorld"), nullptr);
}

// After one frame all four are still hidden, so a decoration may not start at once; after 60 more,
// all have to be visible and animating. The speeds are checked as a range from 0.1 up to but not
// including 0.3, not as exact values.
TEST_F(MenuFixture, EachDecorationComesAliveAtItsOwnMomentAndPace) {
  Make();
  Open();
  Frames(1);
  std::vector<Image*> sparks;
  for (int i = 0; i < 4; ++i) sparks.push_back(Find("MenuEffect" + std::to_string(i)).GetComponent<Image>());
  for (Image* s : sparks) EXPECT_FALSE(s->enabled()) << "hidden until its moment";
  Frames(60);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(sparks[static_cast<std::size_t>(i)]->enabled()) << "shown within a second";
    auto* animator = Find("MenuEffect" + std::to_string(i)).GetComponent<Animator>();
    EXPECT_EQ(animator->currentState(), "Menu_Effect");
    EXPECT_GE(animator->speed, 0.1f);
    EXPECT_LT(animator->speed, 0.3f);
  }
}

// Needs no app: a bare scene with a label and the script is stepped by hand. The cases work with
// 300 ticks to the second, so 60 ticks a frame are 5 FPS and 12 are 25 FPS. 10 FPS already counts
// as yellow and 30 as green.
TEST(FPSScriptTest, TheLabelColourFollowsTheRate) {
  struct Case { std::int64_t ticksPerFrame; const char* text; Color colour; };
  const Color red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1}, green{0, 1, 0, 1};
  for (Case c : {Case{60, "5.00 FPS", red}, Case{30, "10.00 FPS", yellow}, Case{12, "25.00 FPS", yellow},
                 Case{10, "30.00 FPS", green}, Case{5, "60.00 FPS", green}}) {
    Context ctx;
    SceneManager scenes{ctx};
    scenes.Register("Fps", [](Scene& s) {
      GameObject& go = s.CreateObject("FPS");
      go.AddComponent<Text>();
      go.AddComponent<FPSScript>();
    });
    scenes.LoadSceneNow("Fps");
    double real = 0;
    // Forty frames last 8 s at 60 ticks each but only 200 ticks, about 0.67 s, at 5 each, so the
    // label has to refresh within that time.
    for (int f = 0; f < 40; ++f) {
      // Real time is summed from the same ticks as game time, so the two clocks agree in every
      // case.
      real += Time::TicksToSeconds(c.ticksPerFrame);
      scenes.Simulate(c.ticksPerFrame, real);
    }
    auto* label = scenes.Find("FPS")->GetComponent<Text>();
    EXPECT_EQ(label->text(), c.text);
    // Red and green are enough to tell the three colours apart: (1, 0), (1, 0.92) and (0, 1).
    EXPECT_EQ(label->color.r, c.colour.r) << c.text;
    EXPECT_EQ(label->color.g, c.colour.g) << c.text;
  }
}

}  // namespace
