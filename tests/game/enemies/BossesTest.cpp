// Bosses in the real level scene: the fight that stops the timer, the death that ends the
// level and opens the next world, the leaping and the swooping bosses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/SilentAudio.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/enemies/EnemyBosses.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/player/PlayerController.h"
#include "game/state/StaticStrings.h"
#include "game/ui/GameMenusController.h"
#include "tests/support/GameRun.h"
#include "tests/support/LevelScene.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class Bosses : public testutil::LevelScene {
 protected:
  /// Loads the hall of boss `n` as `level` and walks the camera to it: the fight begins.
  void Hall(int n, int level) {
    Load("boss" + std::to_string(n) + "_hall.tmx", level);
    boss = First("Boss" + std::to_string(n) + "(Clone)");
    ASSERT_TRUE(boss);
    base = boss->GetComponent<EnemyControllerBase>();
    bossBase = boss->GetComponent<EnemyBossBase>();
    ASSERT_TRUE(base && bossBase);
    pc = gm.playerController.get();
    Seconds(2);  // the get-ready panel goes and the countdown runs
    EXPECT_FALSE(bossBase->fightStarted()) << "out of view";
  }
  void ComeIntoView() {
    PutPlayer({Pos(boss).x - 12, -7});
    ASSERT_TRUE(Until([&] { return bossBase->fightStarted(); }, 1));
  }
  /// Takes every life the boss has, a hit a second (each hit makes it blink).
  void Beat() {
    while (base->lifes > 0) {
      base->DecreaseLife();
      Seconds(1);
    }
  }
  int Stored(const std::string& key) { return app->settings().GetInt(key); }
  bool Has(const std::string& key) { return app->settings().HasKey(key); }
  int Played(const std::string& clip) {
    int n = 0;
    for (const std::string& s : static_cast<engine::SilentAudio&>(app->audio()).EffectNames()) n += s == clip;
    return n;
  }

  GameObject* boss = nullptr;
  EnemyControllerBase* base = nullptr;
  EnemyBossBase* bossBase = nullptr;
  PlayerController* pc = nullptr;
};

// In view, the boss stops the countdown and brings its music; beaten, it plays the
// level-clear sound and 3 s later ends the level: results stored, the next world open.
TEST_F(Bosses, TheFightStopsTheTimerAndTheBeatenBossEndsTheLevelAndOpensTheNextWorld) {
  Hall(1, 10);
  int before = pc->GetTime();
  Seconds(1.5);
  EXPECT_LT(pc->GetTime(), before) << "the countdown runs before the fight";
  ComeIntoView();
  EXPECT_EQ(gm.MusicManager->GetAudioClip(), gm.MusicManager->BossMusic);
  int stopped = pc->GetTime();
  EXPECT_EQ(gm.bossLifes, base->lifes);
  Seconds(3);
  EXPECT_EQ(pc->GetTime(), stopped) << "stopped when the boss came into view";

  int score = gm.score;
  Beat();
  EXPECT_TRUE(bossBase->dying());
  EXPECT_EQ(gm.bossLifes, 0);
  EXPECT_EQ(gm.score, score + 7000);
  EXPECT_EQ(Played("levelClearClip"), 1);
  EXPECT_FALSE(pc->isLevelFinished()) << "a second after the last hit";
  Seconds(1.8);
  EXPECT_FALSE(pc->isLevelFinished()) << "2.8 s after";
  Seconds(0.4);
  EXPECT_TRUE(pc->isLevelFinished()) << "3 s after";
  EXPECT_EQ(boss->GetComponentInChildren<engine::SpriteRenderer>()->color.a, 0)
      << "the beaten boss has faded away instead of standing on in its hit pose";
  EXPECT_EQ(gm.gameMenusController->CurrentPanel(), "levelcomplete");
  EXPECT_EQ(Stored("UNLOCKED_LEVELS21"), 1);
  EXPECT_EQ(Stored("UNLOCKED_LEVELS11"), 1);
  EXPECT_EQ(Stored("POINTS10"), gm.score);
  EXPECT_GE(Stored("STARS10"), 1);
  EXPECT_EQ(app->settings().GetString("PLAYER_STATE"), "1;10");
  bossBase->BossKilled();  // a second call does nothing
  EXPECT_EQ(pc->finishStars(), Stored("STARS10"));
}

// Beaten while the player is dead, or with the player dying before the level ends, the
// boss finishes nothing and opens nothing.
class BossesBeatenWithoutThePlayer : public Bosses, public ::testing::WithParamInterface<bool> {};

TEST_P(BossesBeatenWithoutThePlayer, FinishNothing) {
  const bool dieFirst = GetParam();
  Hall(1, 10);
  ComeIntoView();
  if (dieFirst) {
    pc->DecreaseLife();
    ASSERT_TRUE(pc->GetDead());
  }
  Beat();
  if (!dieFirst) {
    pc->DecreaseLife();
    ASSERT_TRUE(pc->GetDead());
  }
  if (dieFirst) {
    EXPECT_EQ(Played("levelClearClip"), 0) << "none of the win for a dead player";
  }
  Seconds(3.5);
  EXPECT_FALSE(Has("UNLOCKED_LEVELS21"));
  EXPECT_FALSE(Has("POINTS10"));
  EXPECT_FALSE(Has("UNLOCKED_LEVELS11"));
  EXPECT_FALSE(bossBase->levelCleared());
}
INSTANTIATE_TEST_SUITE_P(Bosses, BossesBeatenWithoutThePlayer, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? std::string("PlayerDeadFirst") : std::string("PlayerDiesDuringTheDelay");
                         });

// A beaten boss that leaves the level before its finish came (it fell out) takes the
// finish it had scheduled with it; it finishes the level as it goes. Unloading the scene
// (a restart) in the meantime finishes nothing.
TEST_F(Bosses, ABeatenBossThatLeavesTheLevelStillFinishesIt) {
  for (bool unload : {false, true}) {
    SCOPED_TRACE(unload ? "the scene unloads" : "it falls out of the level");
    Hall(1, 10);
    ComeIntoView();
    Beat();  // the last hit a second ago
    ASSERT_TRUE(bossBase->dying());
    ASSERT_FALSE(pc->isLevelFinished());
    if (unload) {
      app->scenes().LoadSceneNow("GameScene");
      Seconds(3);
      EXPECT_FALSE(Has("UNLOCKED_LEVELS21"));
      EXPECT_FALSE(Has("POINTS10"));
      continue;
    }
    boss->transform().SetPosition({Pos(boss).x, -15, 0});  // below the level: removed
    ASSERT_TRUE(Until([&] { return First("Boss1(Clone)") == nullptr; }, 0.5));
    Frames(1);
    EXPECT_TRUE(pc->isLevelFinished());
    EXPECT_EQ(gm.gameMenusController->CurrentPanel(), "levelcomplete");
    EXPECT_EQ(Stored("UNLOCKED_LEVELS21"), 1);
    EXPECT_EQ(Stored("POINTS10"), gm.score);
    EXPECT_EQ(Played("levelClearClip"), 1);
    EXPECT_EQ(gm.bossLifes, 0);
    TearDown();
  }
}

// A boss in view before the get-ready panel goes: the panel's end neither restarts the
// timer nor brings the level music back, and a resumed game leaves the timer stopped.
TEST_F(Bosses, ABossInViewAtTheStartKeepsTheTimerStoppedAndItsMusic) {
  Load("boss1_in_view.tmx", 10);
  boss = First("Boss1(Clone)");
  ASSERT_TRUE(boss);
  bossBase = boss->GetComponent<EnemyBossBase>();
  boss->GetComponent<EnemyControllerBase>()->movementVelocity = 0;  // it stays where it is
  pc = gm.playerController.get();
  const int start = pc->GetTime();
  Seconds(3);
  ASSERT_TRUE(gm.gameStarted) << "the panel has gone";
  EXPECT_TRUE(bossBase->fightStarted());
  EXPECT_EQ(pc->GetTime(), start);
  EXPECT_EQ(gm.MusicManager->GetAudioClip(), gm.MusicManager->BossMusic);
  gm.gameMenusController->StartGame();  // resumed from a panel
  Seconds(2);
  EXPECT_EQ(pc->GetTime(), start);
  EXPECT_FALSE(pc->GetDead());
}

// The boss's lives once it is gone alive (fallen out of the level) read 0, not the lives
// it had.
TEST_F(Bosses, TheBossLivesReadNoneOnceItIsGone) {
  Hall(1, 10);
  ComeIntoView();
  ASSERT_GT(gm.bossLifes, 0);
  boss->transform().SetPosition({Pos(boss).x, -15, 0});
  ASSERT_TRUE(Until([&] { return First("Boss1(Clone)") == nullptr; }, 0.5));
  Frames(1);
  EXPECT_EQ(gm.bossLifes, 0);
}

// A boss met by a star-protected player loses one life, not all of them.
TEST_F(Bosses, AStarProtectedPlayerCostsTheBossOneLife) {
  Hall(1, 10);
  ComeIntoView();
  int lifes = base->lifes;
  ASSERT_GT(lifes, 1);
  pc->StartProtectedByStar(0);
  PutPlayer({Pos(boss).x - 1.2f, -7});
  ASSERT_TRUE(Until([&] { return base->lifes < lifes; }, 1));
  Seconds(0.3);
  EXPECT_EQ(base->lifes, lifes - 1);
  EXPECT_FALSE(pc->GetDead());
}

// The final boss finishes the game: no next world is opened, the results are stored and
// the panel is the game-finished one.
TEST_F(Bosses, TheFinalBossFinishesTheGame) {
  Hall(8, 75);
  ComeIntoView();
  Beat();
  Seconds(3.2);
  EXPECT_TRUE(pc->isLevelFinished());
  EXPECT_FALSE(Has("UNLOCKED_LEVELS81")) << "no next world";
  EXPECT_EQ(Stored("UNLOCKED_LEVELS76"), 1) << "the level's own results as usual";
  EXPECT_EQ(Stored("POINTS75"), gm.score);
}

// On level 50 the level ends the moment the boss dies.
TEST_F(Bosses, OnLevelFiftyTheLevelEndsAtOnce) {
  Hall(1, 50);
  ComeIntoView();
  while (base->lifes > 1) {
    base->DecreaseLife();
    Seconds(1);
  }
  base->DecreaseLife();
  Frames(2);
  EXPECT_TRUE(pc->isLevelFinished());
  EXPECT_EQ(Stored("UNLOCKED_LEVELS61"), 1);
}

// The leaping boss crouches 1.5 s after it starts and then every 4.5 s, leaps 0.5 s after
// each crouch at (10, 10) towards the way it faces, lands and runs on.
TEST_F(Bosses, TheLeapingBossCrouchesLeapsAndLandsOnItsCycle) {
  Hall(2, 10);
  auto* leaper = boss->GetComponent<EnemyBoss2>();
  auto* rb = boss->GetComponent<engine::Rigidbody2D>();
  auto* sprite = boss->FindChild("Sprite")->GetComponent<engine::SpriteRenderer>();
  ComeIntoView();
  ASSERT_TRUE(Until([&] { return base->Started(); }, 1));
  const double start = Now();
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    ASSERT_TRUE(Until([&] { return base->isPaused(); }, 5));
    EXPECT_NEAR(Now() - start, 1.5 + 4.5 * cycle, 0.05) << "crouched";
    EXPECT_EQ(sprite->sprite().name(), "sprites/bosses/boss2/crouch_0");
    EXPECT_EQ(rb->velocity().x, 0);
    bool facedRight = base->isFlipped();
    ASSERT_TRUE(Until([&] { return !base->isPaused(); }, 1));
    EXPECT_NEAR(Now() - start, 2.0 + 4.5 * cycle, 0.05) << "leapt";
    EXPECT_NEAR(rb->velocity().x, facedRight ? 10 : -10, 1e-3);
    EXPECT_GT(rb->velocity().y, 8);
    EXPECT_EQ(base->movementVelocity, 10);
    // Landed: the walk frames again, still running.
    ASSERT_TRUE(Until([&] { return sprite->sprite().name().find("walk_") != std::string::npos; }, 3));
    EXPECT_NEAR(rb->velocity().y, 0, 0.5);
    EXPECT_NE(rb->velocity().x, 0);
    EXPECT_GE(Played("bossGroundClip"), cycle + 1);
  }
  EXPECT_TRUE(leaper->leaping());
  Beat();
  Seconds(5);
  EXPECT_FALSE(leaper->IsInvoking()) << "no crouch once it is dead";
  EXPECT_EQ(sprite->sprite().name(), "sprites/bosses/boss2/hit_0");
}

// The swooping boss waits 4 s, swoops 2 s along its dip to the left, waits, swoops back.
TEST_F(Bosses, TheSwoopingBossAlternatesItsSwoops) {
  Hall(6, 10);
  auto* swooper = boss->GetComponent<EnemyBoss6>();
  const Vec3 home = Pos(boss);
  ComeIntoView();
  ASSERT_TRUE(Until([&] { return base->Started(); }, 1));
  const auto& path = swooper->swoopPath();
  ASSERT_EQ(path.size(), 9u);
  EXPECT_NEAR(path.back().x, home.x - 21.875f, 1e-3);
  Seconds(3.9);
  EXPECT_NEAR(Pos(boss).x, home.x, 1e-3) << "the pause before the first swoop";
  float lowest = home.y;
  for (int i = 0; i < 130; ++i) {
    Frames(1);
    lowest = std::min(lowest, Pos(boss).y);
  }
  EXPECT_NEAR(Pos(boss).x, home.x - 21.875f, 1e-3) << "at the far end after 2 s";
  EXPECT_NEAR(Pos(boss).y, home.y, 1e-3);
  EXPECT_NEAR(lowest, home.y - 10.9375f, 0.1f);
  EXPECT_EQ(Played("bossSwoopClip"), 1);
  Seconds(6);
  EXPECT_NEAR(Pos(boss).x, home.x, 1e-3) << "and back";
  EXPECT_EQ(Played("bossSwoopClip"), 2);
}

// The summary holds the boss's lives, and no boss field where the level has none.
TEST(BossRunner, TheSummaryHoldsTheBossesLives) {
  const std::string maps = std::string(GAME_SOURCE_DIR) + "/tests/game/maps/";
  auto j = nlohmann::json::parse(testutil::RunGame("--map " + maps + "boss1_hall.tmx --max-seconds 1").out);
  ASSERT_TRUE(j.contains("boss"));
  EXPECT_GT(j["boss"].get<int>(), 0);
  j = nlohmann::json::parse(testutil::RunGame("--map " + maps + "platforms.tmx --max-seconds 1").out);
  EXPECT_FALSE(j.contains("boss"));
}

}  // namespace
