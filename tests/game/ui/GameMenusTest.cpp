// The level interface driven through the real level scene: HUD bars, the panels that
// stop play, the get-ready start, the finish panel and the rate dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
#include "game/audio/GameMusicManager.h"
#include "game/level/MapLoader.h"
#include "game/objects/LevelFinishFlag.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/LoadingCanvas.h"
#include "game/ui/OnScreenControls.h"
#include "game/ui/OptionsGUIController.h"
#include "game/ui/RateGUIController.h"
#include "game/state/GameOptions.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

/// The settings a test may change, put back afterwards: they live for the process.
struct SavedSettings {
  // The initialisers read the statics at the moment the object is built, so it has to exist before
  // a test changes any of them.
  bool skip = StaticStrings::EnableSkipLevelNextTime;
  bool controls = StaticStrings::EnableOnScreenControls;
  bool rate = StaticStrings::EnableRateDialog;
  int every = StaticStrings::ShowRateDialogEvery;
  ~SavedSettings() {
    StaticStrings::EnableSkipLevelNextTime = skip;
    StaticStrings::EnableOnScreenControls = controls;
    StaticStrings::EnableRateDialog = rate;
    StaticStrings::ShowRateDialogEvery = every;
  }
};

/// The level scene on the fixture map, with silent audio, injected keys, an in-memory
/// settings store and a platform that records the addresses it is asked to open.
struct MenusFixture : testutil::GameFixture {
  // As a member it is built before the constructor's body switches the skip offer off, so the
  // value put back is the one from before the test.
  SavedSettings saved;
  // These point at the clips registered by the constructor. Tests compare them with the music
  // source's clip to tell which track was chosen.
  const AudioClip* mainMusic = nullptr;
  const AudioClip* castleMusic = nullptr;
  const AudioClip* waterMusic = nullptr;

  explicit MenusFixture(const std::string& map = "vocabulary.tmx") : GameFixture(map) {
    // The music is all these tests need of the clip table.
    mainMusic = &audio.AddClip("MainMusic", 60, ClipKind::Music);
    castleMusic = &audio.AddClip("CastleMusic", 60, ClipKind::Music);
    waterMusic = &audio.AddClip("WaterMusic", 60, ClipKind::Music);
    // Starts every test from the same state; finishing a level or restarting turns this on, and
    // tests look for that change.
    StaticStrings::EnableSkipLevelNextTime = false;
  }

  // The level number has to be set before the scene loads, because the captions, the loading
  // picture and the music are chosen from it. The map stays the fixture's whatever the number.
  void Load(int level) {
    GameManager::Instance().CurrentLevel = level;
    scenes.LoadSceneNow("GameScene");
    // A test may load several times, so a manager is added only when none is found. Its source
    // does not play on awake; otherwise music would be heard before the get-ready panel goes.
    if (!scenes.FindObjectOfType<GameMusicManager>()) {
      GameObject& go = scenes.active().CreateObject("GameMusicManager");
      auto& source = go.AddComponent<AudioSource>();
      source.playOnAwake = false;
      source.loop = true;
      go.AddComponent<GameMusicManager>();
    }
  }
  /// Loads the level and plays through the get-ready sequence.
  void Play(int level = 1) {
    // The get-ready sequence ends between 0.4 and 0.6 seconds after loading. A failed ASSERT in
    // this helper returns from the helper only, and the calling test goes on.
    Load(level);
    Run(0.6);
    ASSERT_EQ(Menus().CurrentPanel(), "none");
    ASSERT_TRUE(GameManager::Instance().gameStarted);
  }
  // Press and release are delivered in separate frames, so each call is one complete press and two
  // calls in a row count as two.
  void Key(engine::Key k) {
    input.QueueKey(k, true);
    Frame();
    input.QueueKey(k, false);
    Frame();
  }
  // These three look the object up in the shared state on every call, so after a scene change they
  // give the new scene's object. A reference kept from before the change must not be used again.
  // They need a loaded level.
  GameMenusController& Menus() { return *GameManager::Instance().gameMenusController; }
  GameMusicManager& Music() { return *GameManager::Instance().MusicManager; }
  PlayerController& Player() { return *GameManager::Instance().playerController; }
  // An empty handle counts as not shown, and so does an object that is active itself but sits
  // under a hidden parent.
  static bool Shown(const Handle<GameObject>& go) { return go && go->activeInHierarchy(); }
  // Passing true includes inactive objects, so the captions of panels that are not up can be read
  // too.
  static std::string Caption(const Handle<GameObject>& go) {
    return go->GetComponentInChildren<engine::Text>(true)->text();
  }
  static float Fill(const Handle<GameObject>& bar) { return bar->GetComponent<engine::Image>()->fillAmount; }
  // Muting is seen as volume zero; the source keeps its clip and is not expected to stop.
  bool MusicMuted() { return Music().audioSource->volume() == 0; }
};

/// The same on a boss's hall: no flag, the boss ends the level.
struct BossHallMenus : MenusFixture {
  BossHallMenus() : MenusFixture("boss1_hall.tmx") {}
};

TEST_F(BossHallMenus, TheHudHasNoProgressBarWhereTheLevelHasNoFlag) {
  Play(10);
  // The HUD is checked first: under a hidden HUD the bar would count as not shown for that reason
  // alone, and the next check would prove nothing.
  EXPECT_TRUE(Shown(Menus().MainGUI));
  EXPECT_FALSE(Shown(Menus().ProgressBar)) << "a flag marker at the start of the track and no share to show";
}

TEST_F(MenusFixture, TheLevelStartsBehindTheLoadingAndGetReadyPanels) {
  Load(7);
  Frame();
  GameManager& gm = GameManager::Instance();
  GameMenusController& m = Menus();
  EXPECT_EQ(ctx.time.timeScale, 1);
  // Other code reaches the HUD and the coin counter through the shared state, so its handles must
  // name the very objects the controller holds.
  EXPECT_EQ(gm.GameGUICanvas.get(), m.MainGUI.get());
  EXPECT_EQ(gm.gameCoinsObject.get(), m.CoinsText.get());
  EXPECT_EQ(m.CurrentPanel(), "getready");
  EXPECT_EQ(Caption(m.GetReadyGUI), "Get Ready!\nLevel 7");
  // The captions of every panel are the game's texts from the first frame on.
  EXPECT_EQ(Caption(m.PauseText), "PAUSED");
  EXPECT_EQ(Caption(m.TimeoutText), "TIMEOUT");
  EXPECT_EQ(Caption(m.LevelCompleteText), "LEVEL COMPLETE");
  EXPECT_EQ(Caption(m.ScoreLevelFinishText), "Score:");
  EXPECT_EQ(Caption(m.HighscoreText), "HIGHSCORE:");
  // Its caption is already filled in although the text stays hidden until the score count has
  // ended.
  EXPECT_FALSE(Shown(m.HighscoreText));
  EXPECT_EQ(Caption(m.HurryUpText), "Hurry Up!!!");
  // The loading panel went in the first frame; the HUD is back under the get-ready panel.
  EXPECT_FALSE(Shown(m.LoadingGUI));
  EXPECT_TRUE(Shown(m.MainGUI));
  EXPECT_FALSE(gm.gameStarted);
  // The level's clock is a repeated call on the player. It must not run while the get-ready panel
  // is up, and is checked again once play has started.
  EXPECT_FALSE(Player().IsInvoking("CountDown"));

  Run(0.5);
  EXPECT_EQ(m.CurrentPanel(), "none");
  EXPECT_TRUE(gm.gameStarted);
  EXPECT_TRUE(Player().IsInvoking("CountDown"));
  EXPECT_EQ(Music().audioSource->clip, mainMusic);
}

TEST_F(MenusFixture, PlayStartsOnlyWithThisScenesPlayer) {
  Load(1);
  Frame();
  GameManager& gm = GameManager::Instance();
  PlayerController* player = gm.playerController.get();
  ASSERT_NE(player, nullptr);
  // A player of another scene (kept, inactive) stands in the shared state.
  GameObject& other = scenes.persistent().CreateObject("OtherPlayer");
  // Made inactive before the component is added, so this player only occupies the shared handle
  // and takes no part in the level.
  other.SetActive(false);
  gm.playerController = &other.AddComponent<PlayerController>();

  // Far longer than the get-ready sequence takes, so if the panel is still up it is the foreign
  // player that holds play back, not the time.
  Run(2);
  EXPECT_EQ(Menus().CurrentPanel(), "getready");
  EXPECT_FALSE(gm.gameStarted);
  EXPECT_FALSE(gm.playerController->IsInvoking("CountDown"));
  EXPECT_FALSE(player->IsInvoking("CountDown"));

  // With the scene's own player back, one frame is enough: the get-ready time has already passed
  // and is not waited for again.
  gm.playerController = player;
  Frame();
  EXPECT_EQ(Menus().CurrentPanel(), "none");
  EXPECT_TRUE(gm.gameStarted);
  EXPECT_TRUE(player->IsInvoking("CountDown"));
  // An object in the persistent scene outlives scene changes, so it is removed by hand, after the
  // shared handle has been pointed back at the real player.
  scenes.persistent().DestroyObjectNow(other);
}

TEST_F(MenusFixture, HudBarsMeasureProgress) {
  Play();
  GameManager& gm = GameManager::Instance();
  GameMenusController& m = Menus();
  std::string pointsKey = GameManager::LevelKey("POINTS", 1);

  struct ScoreCase {
    int best;  // 0: none stored
    int score;
    float fill;
  };
  // The bar is full at the stored best or at 2000, whichever is larger. With a best of 1999, 500
  // points give 500 / 2000 = 0.25; with 8000, 4000 points give 0.5. Scores of 9000 and -100 are
  // held at 1 and 0.
  for (ScoreCase c : {ScoreCase{0, 500, 0.25f}, ScoreCase{1999, 500, 0.25f}, ScoreCase{2000, 500, 0.25f},
                      ScoreCase{8000, 4000, 0.5f}, ScoreCase{8000, 9000, 1}, ScoreCase{0, -100, 0}}) {
    if (c.best) prefs.SetInt(pointsKey, c.best);
    else prefs.DeleteKey(pointsKey);
    m.UpdateScoreText(c.score, true);
    EXPECT_FLOAT_EQ(Fill(m.ScoreFrontImg), c.fill) << "best " << c.best << ", score " << c.score;
  }
  // Adding goes on from the running score.
  prefs.DeleteKey(pointsKey);
  // The flag chooses between setting and adding: 400 replaces the score, then 100 is added to it,
  // which makes 500.
  m.UpdateScoreText(400, true);
  m.UpdateScoreText(100, false);
  EXPECT_EQ(gm.score, 500);
  EXPECT_FLOAT_EQ(Fill(m.ScoreFrontImg), 0.25f);

  // Coins: out of 500, or out of the amount passed when that is larger.
  m.UpdateCoinsText(250, true);
  m.UpdateCoinsText(1, false);
  EXPECT_EQ(gm.coins, 251);
  EXPECT_FLOAT_EQ(Fill(m.coinsFrontImg), 251.0f / 500.0f);
  // 499 and one more is exactly 500, the first amount that fills the bar. The 800 set below is
  // measured against itself and so gives 1 as well, not 1.6.
  m.UpdateCoinsText(499, true);
  m.UpdateCoinsText(1, false);
  EXPECT_FLOAT_EQ(Fill(m.coinsFrontImg), 1);
  m.UpdateCoinsText(800, true);
  EXPECT_FLOAT_EQ(Fill(m.coinsFrontImg), 1);

  struct TimeCase {
    int time;
    float fill;
  };
  // The time bar is full at 400: 100 gives 0.25, and 650 stays at 1.
  for (TimeCase c : {TimeCase{0, 0}, TimeCase{100, 0.25f}, TimeCase{400, 1}, TimeCase{650, 1}}) {
    m.UpdateTimeText(c.time);
    EXPECT_FLOAT_EQ(Fill(m.TimeFrontImg), c.fill) << "time " << c.time;
  }
}

TEST_F(MenusFixture, EscapePausesAndResumes) {
  Play();
  GameMenusController& m = Menus();
  Key(engine::Key::Escape);
  EXPECT_EQ(m.CurrentPanel(), "pause");
  EXPECT_EQ(ctx.time.timeScale, 0);
  EXPECT_FALSE(Shown(m.MainGUI));
  EXPECT_TRUE(MusicMuted());
  // Pause has two keys and each works both ways: here Escape opened the panel and P closes it.
  Key(engine::Key::P);
  EXPECT_EQ(m.CurrentPanel(), "none");
  EXPECT_EQ(ctx.time.timeScale, 1);
  EXPECT_TRUE(Shown(m.MainGUI));
  EXPECT_FALSE(MusicMuted());

  // The pause panel's buttons, as a pointer would press them.
  EXPECT_TRUE(ClickButtonByName(scenes, "PauseButton"));
  // Read without a frame in between: a clicked button acts at once, unlike a queued key, which is
  // handled in the next frame.
  EXPECT_EQ(m.CurrentPanel(), "pause");
  EXPECT_TRUE(ClickButtonByName(scenes, "ResumeButton"));
  EXPECT_EQ(m.CurrentPanel(), "none");

  // The store closes the same way.
  EXPECT_TRUE(ClickButtonByName(scenes, "StoreButton"));
  EXPECT_EQ(m.CurrentPanel(), "store");
  EXPECT_EQ(ctx.time.timeScale, 0);
  // Escape with the store open must go back to play and not put the pause panel in its place.
  Key(engine::Key::Escape);
  EXPECT_EQ(m.CurrentPanel(), "none");
  EXPECT_EQ(ctx.time.timeScale, 1);
}

TEST_F(MenusFixture, ApplicationPauseOpensThePausePanelOnlyDuringPlay) {
  Load(1);
  Frame();
  // Before the get-ready sequence has ended.
  scenes.SendApplicationPause(true);
  // The event is ignored here rather than kept for later; after the get-ready time the test goes
  // on from normal play.
  EXPECT_EQ(Menus().CurrentPanel(), "getready");
  Run(0.6);
  ASSERT_TRUE(GameManager::Instance().gameStarted);

  // While another panel is open.
  Menus().ShowStoreGUI();
  scenes.SendApplicationPause(true);
  EXPECT_EQ(Menus().CurrentPanel(), "store");
  EXPECT_FALSE(Shown(Menus().PauseGUI));
  // ResumeGame closes whichever of these panels is open. It is needed here so that the next pause
  // event arrives during play.
  Menus().ResumeGame();

  scenes.SendApplicationPause(true);
  EXPECT_EQ(Menus().CurrentPanel(), "pause");
  // Coming back leaves the panel up.
  scenes.SendApplicationPause(false);
  Frame();
  EXPECT_EQ(Menus().CurrentPanel(), "pause");
  EXPECT_EQ(ctx.time.timeScale, 0);
}

TEST_F(MenusFixture, NoPauseOnceTheLevelIsFinished) {
  Play();
  // The slide down the pole: finished, and no panel up yet.
  Player().LevelFinish(scenes.FindWithTag("FinishFlag")->transform().position().x);
  ASSERT_TRUE(Player().isLevelFinished());
  // Remembered instead of assumed to be 1, since the point is that the refused pause leaves time
  // exactly as it was.
  float scale = ctx.time.timeScale;
  Menus().PauseGame();
  EXPECT_FALSE(Shown(Menus().PauseGUI));
  EXPECT_FALSE(Menus().guiActive());
  EXPECT_EQ(ctx.time.timeScale, scale);
}

// The bonus is 2500 above 8.5, 2000 above 7, 1500 above 5.5, 1000 above 4 and 500 for anything
// lower, negative heights included. The pairs sit on and just over each edge, so 8.5 itself still
// gives 2000.
TEST(PlayerFinish, FlagBonusGrowsWithTheHeightOfTheGrab) {
  // d = player y - flag y + 7; each band includes its upper edge.
  const std::pair<float, int> cases[] = {{8.6f, 2500}, {8.5f, 2000}, {7.01f, 2000}, {7, 1500}, {5.51f, 1500},
                                         {5.5f, 1000}, {4.01f, 1000}, {4, 500}, {-3, 500}};
  for (auto [d, bonus] : cases) EXPECT_EQ(PlayerController::FlagBonus(d), bonus) << "d = " << d;
}

TEST_F(MenusFixture, TouchingTheFlagSlidesDownFadesAndFinishes) {
  Play();
  EXPECT_TRUE(Shown(Menus().ProgressBar)) << "the way to the flag";
  GameManager& gm = GameManager::Instance();
  GameObject* flag = scenes.FindWithTag("FinishFlag");
  ASSERT_NE(flag, nullptr);
  GameObject* waving = scenes.Find("WavingFlag");
  GameObject* bonusText = scenes.Find("FinishScoreText");
  ASSERT_TRUE(waving && bonusText);
  float flagY = waving->transform().position().y;
  // Measures what is drawn, from the sprite on the holder's child object, because the holder's own
  // position says nothing about where the picture ends.
  auto drawn = [](GameObject* holder) {
    return holder->FindChild(ObjectNames::Sprite)->GetComponent<engine::SpriteRenderer>()->worldBounds();
  };
  const engine::Rect pole = drawn(flag), raised = drawn(waving);
  // The raised flag's left edge is compared with the middle of the pole, and in the next check its
  // top edge with the pole's top.
  EXPECT_LT(raised.x - (pole.x + pole.w / 2), 0.2f) << "the flag hangs from the pole, not beside it";
  EXPECT_LT(raised.y + raised.h, pole.y + pole.h) << "under the pole's top";
  // The score before the grab, so that the bonus is checked as a difference.
  int before = gm.score;
  // Grabbed at d = 7.75: the 2000 band.
  Vec3 f = flag->transform().position();
  // Solving d = player y - flag y + 7 for the player's height gives flag y - 7 + d. The player is
  // put 0.4 left of the pole, close enough to touch it, and the finish then moves him to 0.75.
  gm.player->transform().SetPosition({f.x - 0.4f, f.y - 7 + 7.75f, 0});
  Frame();
  Frame();  // a physics step has run
  ASSERT_TRUE(Player().isLevelFinished());
  EXPECT_EQ(gm.score, before + 2000);
  EXPECT_EQ(bonusText->GetComponent<engine::WorldText>()->text(), "2000");
  EXPECT_FALSE(Shown(Menus().MainGUI)) << "the HUD goes at the flag";
  EXPECT_FLOAT_EQ(gm.player->transform().position().x, f.x - 0.75f) << "a small player hangs 0.75 left of the pole";
  // Long enough for the slide but not for the fade that follows it, so the player is at the foot
  // of the pole while no panel has opened yet.
  Run(1.1);
  EXPECT_NEAR(gm.player->transform().position().y, -6.92f, 1e-3) << "slid down to the pole's foot";
  EXPECT_LT(bonusText->transform().position().y + 0.5f, 8) << "the bonus rose 4 and is still under the view's top";
  EXPECT_EQ(Menus().CurrentPanel(), "none") << "the panel waits for the fade";
  Run(1.0);
  // The flag comes down by 8.75 from the height remembered before the grab.
  EXPECT_NEAR(waving->transform().position().y, flagY - 8.75f, 1e-3);
  EXPECT_GT(drawn(waving).y, pole.y + 0.5f) << "lowered onto the pole's foot, not into the ground under it";
  EXPECT_EQ(bonusText->GetComponent<engine::WorldText>()->color.a, 0) << "the bonus text faded out";
  EXPECT_EQ(Menus().CurrentPanel(), "levelcomplete");
  EXPECT_EQ(ctx.time.timeScale, 0);
  EXPECT_EQ(prefs.GetInt("POINTS1"), gm.score);
  // Finishing level 1 unlocks level 2.
  EXPECT_EQ(prefs.GetInt("MAX_UNLOCKED_LVL"), 2);
  EXPECT_EQ(prefs.GetString("PLAYER_STATE"), "1;1");
  EXPECT_FALSE(gm.checkpointReached);
  // Touching the flag again changes nothing.
  int finished = gm.score;
  // Calls the contact directly a second time; without a check for an already finished level the
  // bonus would be added twice.
  Player().FinishFlagContact(*flag);
  EXPECT_EQ(gm.score, finished);
}

TEST_F(MenusFixture, TheCountUpLightsOnlyEarnedStarsAndAlwaysEnds) {
  struct Case {
    int score, maxScore;
    bool star1, star2;
    int stars;
  };
  // 599 of 1000 counts in steps of 14 past 60 %: clamped first, so no second star.
  const Case cases[] = {{0, 1000, false, false, 1},  {1, 1000, false, false, 1},   {39, 1000, false, false, 1},
                        {599, 1000, false, false, 1}, {600, 1000, true, false, 2}, {749, 1000, true, false, 2},
                        {750, 1000, true, true, 3},   {5, 0, true, true, 3}};
  // The second star needs 60 % of the maximum and the third 75 %, both edges included, so 599 of
  // 1000 earns one star and 600 two. The 43rd step of 14 would reach 602, past the edge, which is
  // why the count is clamped before stars are lit. A maximum of 0 gives all three.
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score) + " of " + std::to_string(c.maxScore));
    // Each case stores its score as the new best, so the best is cleared first; otherwise a later,
    // lower case would not be a new highscore.
    prefs.SetInt("POINTS1", 0);
    Play();
    GameManager& gm = GameManager::Instance();
    GameMenusController& m = Menus();
    // Set after the level has started and just before it is finished, so these are the values the
    // finish works with.
    gm.score = c.score;
    gm.maxScore = c.maxScore;
    Player().LevelFinished(false);
    EXPECT_EQ(Player().finishStars(), c.stars);
    Frame();
    EXPECT_FALSE(ClickButtonByName(scenes, "RestartButton")) << "no buttons during the count";
    // 40 steps of 0.05 s at most, or one a point below 40 points, on real time.
    Run(2.3);
    ASSERT_TRUE(Player().countUpEnded());
    EXPECT_EQ(ctx.time.timeScale, 0) << "the count ran with the game stopped";
    EXPECT_EQ(Caption(m.ScoreLevelFinishText), "Score:\n" + std::to_string(c.score));
    // A star is lit by swapping its picture, so the sprite's name tells its state.
    auto lit = [&](int i) { return m.LevelFinishStars[i]->GetComponent<engine::Image>()->sprite.name() == m.StarEnabledSprite; };
    EXPECT_TRUE(lit(0));
    EXPECT_EQ(lit(1), c.star1);
    EXPECT_EQ(lit(2), c.star2);
    EXPECT_TRUE(Shown(m.HighscoreText));
    // A new highscore has to beat the stored best. A score of 0 only equals the cleared best, so
    // the plain caption stays.
    EXPECT_EQ(Caption(m.HighscoreText), c.score > 0 ? std::string("NEW HIGHSCORE!!!") : "HIGHSCORE: 0");
    EXPECT_TRUE(m.LevelFinishGUI->FindChild("RestartButton")->GetComponent<engine::Button>()->interactable());
  }
}

TEST_F(MenusFixture, ALowerScoreKeepsTheBestButShowsIt) {
  // Stored before the level is played, so the finish has an earlier and better result to compare
  // its 1200 points with.
  prefs.SetInt("POINTS1", 5000);
  prefs.SetInt("STARS1", 3);
  Play();
  GameManager::Instance().score = 1200;
  Player().LevelFinished(false);
  Run(2.3);
  ASSERT_TRUE(Player().countUpEnded());
  EXPECT_EQ(Player().finishHighScore(), 5000);
  EXPECT_EQ(Caption(Menus().HighscoreText), "HIGHSCORE: 5000");
  EXPECT_EQ(prefs.GetInt("POINTS1"), 5000);
  EXPECT_EQ(prefs.GetInt("STARS1"), 3);
  EXPECT_EQ(prefs.GetInt("UNLOCKED_LEVELS2"), 1) << "the next level is unlocked anyway";
}

TEST_F(MenusFixture, TheProgressBarShowsTheShareOfTheWayToTheFlag) {
  Play();
  GameManager& gm = GameManager::Instance();
  GameObject* flag = scenes.FindWithTag("FinishFlag");
  GameObject* label = scenes.FindWithTag("completed");
  ASSERT_TRUE(flag && label);
  float fx = flag->transform().position().x;
  // The share is measured from x = 0, so a player at a quarter of the flag's x reads 25%.
  for (auto [x, text] : {std::pair{fx * 0.25f, "25%"}, std::pair{fx * 0.5f, "50%"}}) {
    gm.player->transform().SetPosition({x, 0, 0});
    Frame();
    Frame();
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), text) << "player at x = " << x;
  }
  // Beyond the flag: no label.
  flag->transform().SetPosition({fx * 0.4f, flag->transform().position().y, 0});
  Frame();
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "");
  // The flag now stands at 0.4 of its old distance and the player at 0.5 of it, which would be 125
  // %.
  EXPECT_EQ(flag->GetComponent<LevelFinishFlag>()->progress(), 100) << "capped beyond the flag";
}

TEST_F(MenusFixture, HurryUpHidesAfterFiveSecondsOfGameTime) {
  Play();
  GameMenusController& m = Menus();
  m.ShowHurryUpText();
  EXPECT_TRUE(Shown(m.HurryUpGUI));
  Run(2);
  // Paused for three seconds: the banner's time stands still.
  m.PauseGame();
  Run(3);
  m.ResumeGame();
  // Only game time counts: 2 and 2.9 seconds make 4.9, although 7.9 seconds have been run. The
  // next 0.15 pass the five-second limit.
  Run(2.9);
  EXPECT_TRUE(Shown(m.HurryUpGUI));
  Run(0.15);
  EXPECT_FALSE(Shown(m.HurryUpGUI));

  // Finishing the level takes it away at once.
  m.ShowHurryUpText();
  // Shown afresh just before the finish, so its own five seconds cannot be what hides it.
  m.LevelFinishShow(false);
  EXPECT_FALSE(Shown(m.HurryUpGUI));
}

TEST_F(MenusFixture, GameOverKeepsTimeRunningTimeoutStopsIt) {
  Play();
  GameMenusController& m = Menus();
  GameObject* watch = m.TimeoutGUI->FindChild("TimeoutPanel/WatchVideoButton");
  ASSERT_NE(watch, nullptr);
  ASSERT_EQ(watch->tag(), "WatchVideoButton");
  // The offer is hidden by scaling it to zero, not by switching it off. Starting from full size
  // makes both outcomes below visible.
  watch->transform().SetLocalScale({1, 1, 1});

  ASSERT_NE(GameManager::Instance().adsController.get(), nullptr);
  // Cleared so that the advert message looked for next can only come from this game over. Either
  // message will do, as both show that the controller was asked.
  engine::Log::ClearRecord();
  m.GameOverShow();
  EXPECT_TRUE(engine::Log::Contains("Don't ShowAds.") || engine::Log::Contains("Show Ads.."))
      << "a game over is an advert opportunity";
  EXPECT_EQ(m.CurrentPanel(), "gameover");
  EXPECT_EQ(Caption(m.TimeoutText), "YOU DIED !");
  // At a game over time and the HUD go on behind the panel, while the timeout at the end of this
  // test stops time and hides the HUD. Both use the same panel text.
  EXPECT_EQ(ctx.time.timeScale, 1);
  EXPECT_TRUE(Shown(m.MainGUI));
  EXPECT_TRUE(m.guiActive());
  EXPECT_TRUE(MusicMuted());
  // The first level played after launch: the skip-level offer is left as it was.
  EXPECT_EQ(watch->transform().localScale(), Vec3(1, 1, 1));
  // A panel that ends play ignores the pause keys.
  Key(engine::Key::Escape);
  // The panel counts as active but is not one that Escape may close, or a dead player could return
  // to play.
  EXPECT_EQ(m.CurrentPanel(), "gameover");

  // After a restart the offer is reconsidered: no video is ready, so it hides.
  StaticStrings::EnableSkipLevelNextTime = true;
  m.GameOverShow();
  EXPECT_EQ(watch->transform().localScale(), Vec3(0, 0, 0));

  m.TimeoutShow();
  EXPECT_EQ(m.CurrentPanel(), "timeout");
  EXPECT_EQ(Caption(m.TimeoutText), "TIMEOUT");
  EXPECT_EQ(ctx.time.timeScale, 0);
  EXPECT_FALSE(Shown(m.MainGUI));
}

TEST_F(MenusFixture, LevelFinishedPanelFillsAndUnlocksItsButtons) {
  Play();
  GameMenusController& m = Menus();
  // The argument says whether this was the last level; false keeps the next-level button.
  m.LevelFinishShow(false);
  EXPECT_EQ(m.CurrentPanel(), "levelcomplete");
  EXPECT_EQ(ctx.time.timeScale, 0);
  EXPECT_TRUE(StaticStrings::EnableSkipLevelNextTime);
  EXPECT_TRUE(Shown(m.levelCompleteNextLevelButton));

  // Laid out: star 0 lit, the others not; buttons unusable during the score count.
  auto starSprite = [&](int i) { return m.LevelFinishStars[i]->GetComponent<engine::Image>()->sprite.name(); };
  EXPECT_EQ(starSprite(0), m.StarEnabledSprite);
  EXPECT_NE(starSprite(1), m.StarEnabledSprite);
  // The click helper reports false for a button that cannot be pressed yet, so the panel cannot be
  // left in the middle of the count.
  EXPECT_FALSE(ClickButtonByName(scenes, "NextLevelButton"));

  // These calls stand in for the score count at the end of a level, so the panel can be checked
  // without waiting for it.
  m.UpdateLevelFinishScoreText(1234);
  // Takes the index of one star, counted from 0, so this lights the second and leaves the third
  // dark.
  m.UpdateLevelFinishStars(1);
  m.ShowLevelFinishHighScoreText();
  m.UpdateLevelFinishHighScoreText("NEW HIGHSCORE!!!");
  EXPECT_EQ(Caption(m.ScoreLevelFinishText), "Score:\n1234");
  EXPECT_EQ(starSprite(1), m.StarEnabledSprite);
  EXPECT_NE(starSprite(2), m.StarEnabledSprite);
  EXPECT_TRUE(Shown(m.HighscoreText));
  EXPECT_EQ(Caption(m.HighscoreText), "NEW HIGHSCORE!!!");

  m.EnableLevelFinishButtons();
  EXPECT_TRUE(ClickButtonByName(scenes, "NextLevelButton"));
  // The click only asks for the scene; the change itself happens in the next frame.
  Frame();
  EXPECT_EQ(scenes.active().name(), "MenuScene");
}

TEST_F(MenusFixture, FinishingTheLastLevelLeavesRestartAndMenu) {
  Play();
  GameMenusController& m = Menus();
  // Turned on first, so that finding it off afterwards shows that the last level really clears it.
  StaticStrings::EnableSkipLevelNextTime = true;
  // Only the horizontal places change when the next-level button goes: the two that remain move to
  // 60 on either side of the middle. The heights are remembered to show that they do not move.
  float restartY = RectTransform::Of(*m.levelCompleteRestartButton).anchoredPosition().y;
  float menuY = RectTransform::Of(*m.levelCompleteMenuButton).anchoredPosition().y;
  m.LevelFinishShow(true);
  EXPECT_EQ(Caption(m.LevelCompleteText), "GAME FINISHED");
  EXPECT_FALSE(StaticStrings::EnableSkipLevelNextTime);
  EXPECT_FALSE(Shown(m.levelCompleteNextLevelButton));
  EXPECT_EQ(RectTransform::Of(*m.levelCompleteRestartButton).anchoredPosition(), Vec2(-60, restartY));
  EXPECT_EQ(RectTransform::Of(*m.levelCompleteMenuButton).anchoredPosition(), Vec2(60, menuY));
}

TEST_F(MenusFixture, RateDialogComesEverySeventhFinish) {
  Play();
  GameMenusController& m = Menus();
  const std::string count = StaticStrings::PrefsRateDialog;
  struct Case {
    int stored;
    int rateWasDone;
    bool opens;
    int after;
  };
  // A stored 6 makes this the seventh finish: the dialog opens and the count returns to 0. Below
  // that the count goes up by one, as 5 to 6. Once rating is done the dialog stays away and the
  // count no longer moves.
  for (Case c : {Case{6, 0, true, 0}, Case{0, 0, false, 1}, Case{5, 0, false, 6}, Case{6, 1, false, 6}}) {
    prefs.SetInt(count, c.stored);
    prefs.SetInt(StaticStrings::PrefsRateWasDone, c.rateWasDone);
    // An earlier case may have left the dialog open, which would look like this case opening it.
    m.RateGUI->SetActive(false);
    m.EnableLevelFinishButtons();
    EXPECT_EQ(Shown(m.RateGUI), c.opens) << "stored " << c.stored << ", done " << c.rateWasDone;
    EXPECT_EQ(prefs.GetInt(count), c.after) << "stored " << c.stored << ", done " << c.rateWasDone;
  }
}

TEST_F(MenusFixture, RateDialogButtons) {
  Play();
  GameMenusController& m = Menus();
  const std::string& done = StaticStrings::PrefsRateWasDone;
  m.RateGUI->SetActive(true);
  // The dialog gets its text when it first runs, so a frame has to pass before the caption is
  // read.
  Frame();
  EXPECT_EQ(Caption(m.RateGUI->GetComponent<RateGUIController>()->text), StaticStrings::RateDialogText);

  EXPECT_TRUE(ClickButtonByName(scenes, "RateLaterButton"));
  EXPECT_FALSE(Shown(m.RateGUI));
  // "Later" stores nothing, so the dialog may come back; "never" and "ok" both mark it as done,
  // and only "ok" opens an address.
  EXPECT_FALSE(prefs.HasKey(done));

  m.RateGUI->SetActive(true);
  EXPECT_TRUE(ClickButtonByName(scenes, "RateNeverButton"));
  EXPECT_FALSE(Shown(m.RateGUI));
  EXPECT_EQ(prefs.GetInt(done), 1);
  EXPECT_TRUE(platform.openedUrls().empty());

  // Removes the mark left by "never", so the 1 found below must have been written by the "ok"
  // button.
  prefs.DeleteKey(done);
  m.RateGUI->SetActive(true);
  EXPECT_TRUE(ClickButtonByName(scenes, "RateOkButton"));
  EXPECT_FALSE(Shown(m.RateGUI));
  EXPECT_EQ(prefs.GetInt(done), 1);
  ASSERT_EQ(platform.openedUrls().size(), 1u);
  EXPECT_EQ(platform.openedUrls()[0], "market://details?id=" + StaticStrings::GameName);
}

TEST_F(MenusFixture, LoadingPictureFollowsTheWorld) {
  LoadingCanvas pictures;
  for (int w = 1; w <= 4; ++w) pictures.backgrounds.push_back("w" + std::to_string(w));
  struct Case {
    int level;
    const char* picture;
  };
  // A world is twenty levels: 20 is the last of the first and 21 the first of the second. Level 81
  // would belong to a fifth world and keeps the last picture, and level 0 gets the first.
  for (Case c : {Case{1, "w1"}, Case{20, "w1"}, Case{21, "w2"}, Case{40, "w2"}, Case{61, "w4"}, Case{80, "w4"},
                 Case{81, "w4"}, Case{0, "w1"}})
    EXPECT_EQ(pictures.BackgroundFor(c.level), c.picture) << "level " << c.level;

  // In the scene: the picture drawn and the one published for the store.
  for (auto [level, picture] : {std::pair{20, "backgrounds/loading_world1"}, std::pair{21, "backgrounds/loading_world2"}}) {
    Load(level);
    Frame();
    GameObject* background = Menus().LoadingGUI->FindChild("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetComponent<engine::Image>()->sprite.name(), picture) << "level " << level;
    EXPECT_EQ(GameManager::Instance().menusBackSprite, picture) << "level " << level;
    EXPECT_EQ(Caption(Menus().LoadingGUI->FindChild("LoadingText")), "Loading...");
  }
}

TEST_F(MenusFixture, LevelMusicStartsWhenTheGetReadyPanelGoes) {
  struct Case {
    int level;
    bool checkpoint;
    const AudioClip* music;
  };
  // Levels 10 and 30 get the castle's music and 11 the main one. A checkpoint's own clip comes
  // before the level's choice, so level 10 with a checkpoint plays the water music.
  for (Case c : {Case{10, false, castleMusic}, Case{30, false, castleMusic}, Case{11, false, mainMusic},
                 Case{10, true, waterMusic}}) {
    GameManager& gm = GameManager::Instance();
    // The checkpoint and its clip live in the shared state across the load, and have to be set
    // before it.
    gm.checkpointReached = c.checkpoint;
    gm.audioClipCheckpoint = c.checkpoint ? waterMusic : nullptr;
    Load(c.level);
    // 0.4 seconds is still inside the get-ready time, and the 0.2 that follow carry the level past
    // its end.
    Run(0.4);
    EXPECT_FALSE(audio.isMusicPlaying()) << "level " << c.level;
    Run(0.2);
    EXPECT_EQ(Music().audioSource->clip, c.music) << "level " << c.level << ", checkpoint " << c.checkpoint;
    EXPECT_TRUE(audio.isMusicPlaying());
    // Silences this case's music, so that the check for silence in the next case is not met by an
    // old track.
    audio.StopMusic();
  }
}

TEST_F(MenusFixture, RestartAndMenuLeaveTheLevel) {
  Play();
  GameManager& gm = GameManager::Instance();
  // The weapons are emptied so that the refill to the default amounts on restart can be seen.
  gm.LeaserVal = gm.BombVal = gm.FlameVal = 0;
  EXPECT_TRUE(ClickButtonByName(scenes, "PauseButton"));
  EXPECT_TRUE(ClickButtonByName(scenes, "PauseRestartButton"));
  // The loading panel is up at once, while the scene is replaced only in the next frame.
  EXPECT_TRUE(Shown(Menus().LoadingGUI));
  EXPECT_TRUE(StaticStrings::EnableSkipLevelNextTime);
  EXPECT_EQ(gm.LeaserVal, StaticStrings::Leaser_DefaultVal);
  EXPECT_EQ(gm.FlameVal, StaticStrings::Flame_DefaultVal);
  // Kept only to compare addresses later. The object goes with its scene, so the pointer must not
  // be followed after the change.
  GameMenusController* before = &Menus();
  Frame();
  EXPECT_EQ(scenes.active().name(), "GameScene");
  Frame();
  // A new scene, a new controller that no longer stops time.
  EXPECT_NE(gm.gameMenusController.get(), nullptr);
  EXPECT_NE(gm.gameMenusController.get(), before);
  EXPECT_FALSE(Menus().guiActive());
  EXPECT_EQ(ctx.time.timeScale, 1);

  Run(0.6);
  gm.score = 700;
  Menus().GoToMenu();
  EXPECT_EQ(gm.score, 0);
  Frame();
  EXPECT_EQ(scenes.active().name(), "MenuScene");
}

TEST_F(MenusFixture, MenuPlayButtonStartsTheHighestUnlockedLevel) {
  prefs.SetInt(StaticStrings::PrefsMaxUnlockedLvl, 12);
  // A level other than the highest unlocked one, so the test can tell which of the two the button
  // uses.
  GameManager::Instance().CurrentLevel = 3;
  scenes.LoadSceneNow("MenuScene");
  Frame();
  EXPECT_TRUE(ClickButtonByName(scenes, "PlayButton"));
  Frame();
  EXPECT_EQ(scenes.active().name(), "GameScene");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 12);
}

TEST_F(MenusFixture, MenuPlayButtonNeverBouncesBackFromAMissingMap) {
  // The real maps folder, no map override: level 79 is unlocked but has no map yet.
  GameConfig config;
  config.assetsDir = std::string(GAME_SOURCE_DIR) + "/assets";
  config.mapsDir = std::string(GAME_SOURCE_DIR) + "/assets/maps";
  // Registers the scenes again over the fixture's, so the level loaded below looks for its map in
  // the real folder.
  RegisterGameScenes(scenes, config);
  prefs.SetInt(StaticStrings::PrefsMaxUnlockedLvl, 79);
  // Counts down from 79 to the nearest level whose map file exists, so the test still holds when
  // maps are added.
  int expected = 79;
  while (expected > 1 && !std::filesystem::exists(MapLoader::MapFileFor(config.mapsDir, expected))) --expected;
  scenes.LoadSceneNow("MenuScene");
  Frame();
  EXPECT_TRUE(ClickButtonByName(scenes, "PlayButton"));
  // More than a single frame, so that a level sending the player back to the menu would have time
  // to do so before the scene is read.
  Run(0.2);
  EXPECT_EQ(scenes.active().name(), "GameScene");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, expected);
  EXPECT_EQ(prefs.GetInt(StaticStrings::PrefsMaxUnlockedLvl), 79) << "the unlocks stay as they are";
}

TEST_F(MenusFixture, ControlsFollowTheOnScreenSetting) {
  Play();
  GameMenusController& m = Menus();
  EXPECT_TRUE(Shown(m.ControlsGUI));
  StaticStrings::EnableOnScreenControls = false;
  // The setting is applied when the HUD comes back, so a pause and a resume are needed before the
  // controls go.
  m.PauseGame();
  m.ResumeGame();
  EXPECT_TRUE(Shown(m.MainGUI));
  EXPECT_FALSE(Shown(m.ControlsGUI));
  // Switched back on, the panel keeps the visibility it has.
  StaticStrings::EnableOnScreenControls = true;
  m.ShowControlsGUI();
  EXPECT_FALSE(Shown(m.ControlsGUI));
}

TEST_F(MenusFixture, OnScreenControlsNeverCoverEachOtherOrTheHudAtAnySize) {
  Play();
  prefs.SetInt(GameOptions::kTouchControls, 1);  // always drawn
  auto* look = scenes.FindObjectOfType<OnScreenControls>();
  ASSERT_NE(look, nullptr);
  // The order matters: the weapon buttons stand before their badges, and the exemption in the pair
  // loop expects the button first and the badge second.
  const char* names[] = {"DPad", "A_Button", "B_Button", "Leaser_Button", "Fire_Button", "bomb_Button",
                         "LeaserValBadge", "FlameValBadge", "BombValBadge", "PauseButton", "StoreButton",
                         "ProgressBar", "timeIcon", "coinsNumber"};
  float weaponsY = 0;
  for (int size = GameOptions::kTouchSizeMin; size <= GameOptions::kTouchSizeMax; size += GameOptions::kTouchSizeStep) {
    SCOPED_TRACE("size " + std::to_string(size));
    prefs.SetInt(GameOptions::kTouchSize, size);
    // The stored size is read again here, and the frame after it lets the layout settle before any
    // rectangle is measured.
    look->Refresh();
    Frame();
    std::vector<std::pair<std::string, Rect>> rects;
    for (const char* name : names) {
      GameObject* go = scenes.Find(name);
      ASSERT_NE(go, nullptr) << name;
      rects.emplace_back(name, RectTransform::Of(*go).screenRect());
    }
    // Starting the inner loop at i + 1 looks at each pair once and never compares a control with
    // itself.
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        // A badge sits on its own weapon's button.
        const std::string& a = rects[i].first;
        const std::string& b = rects[j].first;
        // Leaves out a badge against a weapon's button. The test on the first letter keeps
        // A_Button and B_Button in the check; bomb_Button begins with a small b and so still
        // counts as a weapon's.
        if (b.find("Badge") != std::string::npos && a.find("_Button") != std::string::npos && a[0] != 'A' && a[0] != 'B')
          continue;
        EXPECT_FALSE(rects[i].second.Overlaps(rects[j].second)) << a << " and " << b;
      }
    const float y = RectTransform::Of(*scenes.Find("WeaponButtons")).screenRect().y;
    // Screen y grows downwards, so a smaller y is higher up. Above 100 every size must lift the
    // weapons further than the one before. The smallest size has nothing before it and is not
    // compared.
    if (size > 100) {
      EXPECT_LT(y, weaponsY) << "the weapons rise with the buttons";
    } else if (size > GameOptions::kTouchSizeMin) {
      EXPECT_EQ(y, weaponsY) << "and stay put below full size";
    }
    weaponsY = y;
  }
}

TEST_F(MenusFixture, EachPercentageRowStepsAndSlidesItsOwnSettingWithinItsRange) {
  Play();
  auto* o = scenes.FindObjectOfType<OptionsGUIController>();
  ASSERT_NE(o, nullptr);
  using Row = OptionsGUIController::Row;
  using Step = void (OptionsGUIController::*)();
  struct Case {
    // Pointers to members let one loop drive all four rows, each with its own setting, buttons and
    // range.
    Row OptionsGUIController::*row;
    const char* key;
    Step down, up;
    float at;  // where its bar is pressed
    int slid;  // what that stores: the nearest step
    int lo, hi;
  };
  // A press at a share of the bar is turned into a value in the row's range and rounded to tens.
  // The touch size at 0.5 gives 60 + 0.5 * 90 = 105, stored as 110; the opacity at 0.9 gives 20 +
  // 0.9 * 80 = 92, stored as 90.
  const Case cases[] = {
      {&OptionsGUIController::music, GameOptions::kMusicVolume, &OptionsGUIController::MusicDown,
       &OptionsGUIController::MusicUp, 0.37f, 40, 0, 100},
      {&OptionsGUIController::sound, GameOptions::kSoundVolume, &OptionsGUIController::SoundDown,
       &OptionsGUIController::SoundUp, 0.04f, 0, 0, 100},
      {&OptionsGUIController::touchSize, GameOptions::kTouchSize, &OptionsGUIController::TouchSizeDown,
       &OptionsGUIController::TouchSizeUp, 0.5f, 110, 60, 150},
      {&OptionsGUIController::touchOpacity, GameOptions::kTouchOpacity, &OptionsGUIController::TouchOpacityDown,
       &OptionsGUIController::TouchOpacityUp, 0.9f, 90, 20, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Row& row = (*o).*c.row;
    // The bar itself is passed, and from it the controller knows which row's setting to change.
    o->SetSlider(*row.fill, c.at);
    EXPECT_EQ(prefs.GetInt(c.key), c.slid);
    EXPECT_EQ(Caption(row.value), std::to_string(c.slid) + " %");
    // The fill is the share of the row's range, not of 100: a touch size of 110 fills (110 - 60) /
    // 90, about 0.56.
    EXPECT_FLOAT_EQ(Fill(row.fill), static_cast<float>(c.slid - c.lo) / static_cast<float>(c.hi - c.lo));
    (o->*c.up)();
    EXPECT_EQ(prefs.GetInt(c.key), std::min(c.slid + 10, c.hi));
    // Twenty steps of 10 cover 200, twice the widest range here, so the lower limit is reached
    // from any start and then pressed against.
    for (int i = 0; i < 20; ++i) (o->*c.down)();
    EXPECT_EQ(prefs.GetInt(c.key), c.lo) << "the buttons stop at the bottom";
    for (int i = 0; i < 20; ++i) (o->*c.up)();
    EXPECT_EQ(prefs.GetInt(c.key), c.hi) << "and at the top";
  }
}

}  // namespace
