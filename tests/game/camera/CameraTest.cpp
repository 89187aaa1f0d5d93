/*
 * Checks how the level's camera follows an object and which pair of background pictures a level
 * gets. The camera tests load the real game scene, put a plain object in the place of the followed
 * one, move it and run one frame to see where the camera and its two layers end up. The background
 * tests call GameBackground directly, without the game scene. Both kinds go through the shared
 * GameManager, which holds the level number, the view width and the map's bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "game/camera/CameraFollowPlayer.h"
#include "game/camera/GameBackground.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameManager.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// Camera() and Follow() look the objects up on each call, so they work after any scene load, but
// the game scene must be loaded first.
struct CameraFixture : testutil::GameFixture {
  CameraFixture() : GameFixture("vocabulary.tmx") {}
  GameObject& Camera() { return *scenes.FindWithTag("MainCamera"); }
  CameraFollowPlayer& Follow() { return *Camera().GetComponent<CameraFollowPlayer>(); }
};

TEST_F(CameraFixture, StartsWithTheLeftEdgeAtZeroAndAFixedView) {
  scenes.LoadSceneNow("GameScene");
  Frame();
  // A view 16 units high at 19:11 is about 27.64 units wide, so the camera's centre starts at
  // about 13.82 and the left edge at 0.
  float width = 19.0f / 11.0f * 8 * 2;
  EXPECT_FLOAT_EQ(GameManager::Instance().cameraWidth, width);
  EXPECT_FLOAT_EQ(Camera().transform().position().x, width / 2);
  EXPECT_EQ(GameManager::Instance().mapBoundsMin, 0);
}

// The steps build on one another: each starts from the camera position the previous one left, so
// their order matters.
TEST_F(CameraFixture, FollowsInsideTheBoundsAndSnapsLayersOnJumps) {
  scenes.LoadSceneNow("GameScene");
  Frame();
  GameManager& gm = GameManager::Instance();
  auto& follow = Follow();
  GameObject& target = scenes.active().CreateObject("target");
  // An object without physics stands in for the player, so the camera's target is exactly where
  // the test puts it.
  follow.followedObject = &target;
  GameObject* near = follow.background1.get();
  GameObject* far = follow.background2.get();
  float half = gm.cameraWidth / 2;

  // A small step moves the layers at their parallax speeds.
  target.transform().SetPosition({half + 1, 0, 0});
  // Read before the frame, because the checks are on how far each layer moves and not on where it
  // is.
  float nearX = near->transform().position().x, farX = far->transform().position().x;
  Frame();
  EXPECT_FLOAT_EQ(Camera().transform().position().x, half + 1);
  // The camera moves 1 unit, and the layer moves 0.1 with it. The other layer, with 0.5, moves
  // half a unit.
  EXPECT_NEAR(near->transform().position().x - nearX, 1 - 0.9f, 1e-4);
  EXPECT_NEAR(far->transform().position().x - farX, 1 - 0.5f, 1e-4);

  // A jump of more than 5 units centres both layers on the camera.
  target.transform().SetPosition({half + 30, 0, 0});
  Frame();
  // This jump is 29 units, from half + 1 to half + 30.
  float camX = Camera().transform().position().x;
  EXPECT_FLOAT_EQ(camX, half + 30);
  EXPECT_FLOAT_EQ(near->transform().position().x, camX);
  EXPECT_FLOAT_EQ(far->transform().position().x, camX);

  // Clamped to the bounds on both sides.
  target.transform().SetPosition({500, 0, 0});
  Frame();
  // The bounds limit the edges of the view, so its centre stops half a width short of them.
  EXPECT_FLOAT_EQ(Camera().transform().position().x, gm.mapBoundsMax - half);
  // Raising the left bound to 20 moves the camera's leftmost centre to 20 + half, about 33.82.
  gm.mapBoundsMin = 20;
  target.transform().SetPosition({0, 0, 0});
  Frame();
  EXPECT_FLOAT_EQ(Camera().transform().position().x, 20 + half);

  // Paused: nothing moves.
  ctx.time.timeScale = 0;
  target.transform().SetPosition({60, 0, 0});
  Frame();
  EXPECT_FLOAT_EQ(Camera().transform().position().x, 20 + half);
}

TEST_F(CameraFixture, BackgroundPairsByLevelAndBonus) {
  GameObject& go = scenes.active().CreateObject("bg");
  // Made inactive before the component is added, so that the pair is chosen by the calls below.
  go.SetActive(false);
  auto& bg = go.AddComponent<GameBackground>();
  bg.world1 = {"w1a", "w1b"};
  bg.world2 = {"w2a", "w2b"};
  bg.world3 = {"w3a", "w3b"};
  bg.world4 = {"w4a", "w4b"};
  bg.castle = {"ca", "cb"};
  bg.bonus1 = {"ua", "ub"};
  bg.bonus2 = {"ka", "kb"};
  bg.bonus3 = {"wa", "wb"};
  bg.back1 = "editor1";
  bg.back2 = "editor2";
  struct Case { int level; const char* back1; };
  // Levels that are multiples of ten get the castle pair, whichever world they lie in: 19 is still
  // world 1, 20 is castle and 21 is world 2.
  for (Case c : {Case{1, "w1a"}, Case{19, "w1a"}, Case{20, "ca"}, Case{21, "w2a"}, Case{41, "w3a"}, Case{61, "w4a"},
                 Case{10, "ca"}, Case{30, "ca"}, Case{80, "ca"}}) {
    GameManager::Instance().CurrentLevel = c.level;
    bg.SetTheback1Andback2();
    EXPECT_EQ(bg.back1, c.back1) << "level " << c.level;
  }
  GameManager::Instance().CurrentLevel = 5;
  bg.SetTheback1Andback2();
  // The bonus pair replaces the level's pair until resetBackground() chooses again, which for
  // level 5 gives world 1.
  bg.setBonusBackground(Enums::BonusLevelType::Water);
  EXPECT_EQ(bg.GetSprites(), (std::vector<std::string>{"wa", "wb"}));
  bg.resetBackground();
  EXPECT_EQ(bg.back1, "w1a");
}

TEST_F(CameraFixture, Level81KeepsTheEditorPair) {
  GameObject& go = scenes.active().CreateObject("bg");
  auto& bg = go.AddComponent<GameBackground>();
  // Filled in so that a wrong fall-through to the last world would show up as "w4a".
  bg.world4 = {"w4a", "w4b"};
  bg.back1 = "editor1";
  bg.back2 = "editor2";
  GameManager::Instance().CurrentLevel = 81;
  bg.SetTheback1Andback2();
  EXPECT_EQ(bg.back1, "editor1");
  EXPECT_EQ(bg.back2, "editor2");
}

}  // namespace
