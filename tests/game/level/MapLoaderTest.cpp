#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessFrame.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/tmx/TmxReader.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/level/LevelTemplates.h"
#include "game/level/MapLoader.h"
#include "game/objects/BlockComponents.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {

const std::string kMaps = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";

/// A scene with the level templates and a level builder, driven frame by frame.
struct LevelFixture : ::testing::Test {
  Context ctx;
  SceneManager scenes{ctx};
  MapLoader* loader = nullptr;
  LevelFixture() {
    InstallPhysics(scenes);
    RegisterLevelTemplates(scenes.templates());
    scenes.Register("MenuScene", [](Scene&) {});
    scenes.Register("Level", [this](Scene& s) {
      loader = &s.CreateObject("MapLoader").AddComponent<MapLoader>();
      loader->MapsPath = kMaps;
    });
    scenes.LoadSceneNow("Level");
    GameManager::Instance().CurrentLevel = 1;
  }
  void Frame() {
    testutil::HeadlessFrame(scenes);
  }
  /// Builds a map given as text with the given camera size.
  void BuildText(const std::string& tmx, float cameraSize) {
    auto r = tmx::ParseTmx(tmx, kMaps, "inline.tmx");
    ASSERT_TRUE(r.ok) << r.error;
    loader->cameraSize = cameraSize;
    loader->OnMapLoaded(std::make_shared<const tmx::TmxMap>(std::move(r.map)));
  }
  int Count(const std::string& name) {
    int n = 0;
    for (auto& o : scenes.active().objects())
      if (o && o->name() == name) ++n;
    return n;
  }
  GameObject* First(const std::string& name) {
    for (auto& o : scenes.active().objects())
      if (o && o->name() == name) return o.get();
    return nullptr;
  }
};

std::string MapWith(const std::string& layers, int width = 40) {
  return "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"" + std::to_string(width) +
         "\" height=\"16\" tilewidth=\"64\" tileheight=\"64\">" + layers + "</map>";
}
std::string Obj(float x, float y, float w = 1, float h = 1, const std::string& props = "") {
  auto px = [](float v) { return std::to_string(static_cast<int>(v * 64)); };
  std::string s = "<object x=\"" + px(x) + "\" y=\"" + px(y) + "\" width=\"" + px(w) + "\" height=\"" + px(h) + "\"";
  return props.empty() ? s + "/>" : s + "><properties>" + props + "</properties></object>";
}
std::string Prop(const std::string& n, const std::string& v) {
  return "<property name=\"" + n + "\" value=\"" + v + "\"/>";
}
std::string Layer(const std::string& name, const std::string& objs) {
  return "<objectgroup name=\"" + name + "\">" + objs + "</objectgroup>";
}

using MapLoaderTest = LevelFixture;

TEST_F(MapLoaderTest, VocabularyFixtureBuildsEveryLayer) {
  loader->mapFileOverride = kMaps + "/vocabulary.tmx";
  Log::ClearRecord();
  Frame();  // the builder's Start loads the map
  ASSERT_TRUE(loader->loadError().empty()) << loader->loadError();
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(gm.maxScore, 300 + 7000 + 50 + 350 + 250 + 500 + 2500);
  EXPECT_EQ(Count("PhysicsCollider(Clone)"), 3);
  EXPECT_EQ(Count("Player(Clone)"), 1) << "only the first player object creates a player";
  EXPECT_EQ(Count("Snail(Clone)"), 3);
  EXPECT_EQ(Count("Saw(Clone)"), 1);
  EXPECT_EQ(Count("Coin(Clone)"), 10);
  EXPECT_EQ(Count("DestroyBlock(Clone)"), 2) << "the block with a non-numeric picture set is skipped";
  EXPECT_TRUE(Log::Contains("destroyable_blocks")) << "and the skip is logged";
  EXPECT_EQ(Count("HorizontalPlatform(Clone)"), 1);
  for (const char* n : {"EnemyObstacle(Clone)", "BonusBlock(Clone)", "HiddenBlock(Clone)", "StandBlock(Clone)",
                        "Trampoline(Clone)", "Trap(Clone)", "Checkpoint(Clone)", "BonusEnter(Clone)",
                        "BonusExit(Clone)", "BonusCloudsExit(Clone)", "LevelFinish(Clone)", "QuadPlatform(Clone)",
                        "JointPlatform(Clone)", "ZigZagPlatform(Clone)", "GravityPlatform(Clone)",
                        "VerticalPlatform(Clone)", "VerticalMultiplePlatform(Clone)"})
    EXPECT_GE(Count(n), 1) << n;
  EXPECT_EQ(Count("Boss1(Clone)") + Count("Boss8(Clone)"), 0);

  // Camera size 8: map y is measured down from y = 8.
  ASSERT_NE(gm.player.get(), nullptr);
  EXPECT_EQ(gm.player->transform().position(), Vec3(3, 8 - 12, 0));
  EXPECT_EQ(First("LevelFinish(Clone)")->transform().position(), Vec3(70, 0.8f, 0));
  // Two "isHiddenBonus" objects: the later one wins.
  EXPECT_EQ(gm.bonusMapPosition, 100);
  EXPECT_EQ(gm.mapBoundsMax, 100);
  EXPECT_EQ(gm.BonusLevelType, Enums::BonusLevelType::Underground);
  EXPECT_EQ(gm.mapWidth, 120);
  EXPECT_EQ(gm.bonusFallPosition, (Vec2{101, 6}));
  EXPECT_EQ(gm.bonusSpawnPosition, (Vec2{47, -4}));
  EXPECT_EQ(gm.bonusCloudsSpawn, (Vec2{48, 5}));

  auto* trap = First("Trap(Clone)")->GetComponent<BoxCollider2D>();
  EXPECT_EQ(trap->size(), (Vec2{4, 1}));
  EXPECT_EQ(trap->offset(), (Vec2{2, -0.5f}));
  auto* platform = First("HorizontalPlatform(Clone)")->GetComponent<MovingPlatformHorizontal>();
  EXPECT_EQ(platform->distance, 4);
}

TEST_F(MapLoaderTest, MaxScoreOfTheReferenceMap) {
  std::string coins;
  for (int i = 0; i < 10; ++i) coins += Obj(static_cast<float>(i), 5);
  BuildText(MapWith(Layer("player", Obj(1, 10)) + Layer("coins", coins) +
                    Layer("bonus_blocks", Obj(3, 3, 1, 1, Prop("1", "coin"))) +
                    Layer("hidden_blocks", Obj(4, 3, 1, 1, Prop("1", "diamond"))) +
                    Layer("enemies", Obj(5, 10, 1, 1, Prop("1", "snail")) + Obj(6, 10, 1, 1, Prop("1", "snail")) +
                                         Obj(7, 10, 1, 1, Prop("1", "snail")) + Obj(8, 10, 1, 1, Prop("1", "saw"))) +
                    Layer("finish", Obj(30, 2))),
            8);
  EXPECT_EQ(GameManager::Instance().maxScore, 3700);
  auto* hidden = First("HiddenBlock(Clone)")->GetComponent<Block_Bonus_Hidden>();
  EXPECT_EQ(hidden->type, Enums::BonusType::Diamond);
}

TEST_F(MapLoaderTest, PlacementWithCameraSizeFiveAndGroundObstacles) {
  BuildText(MapWith(Layer("player", Obj(10, 2)) + Layer("physics", Obj(10, 6, 4, 1))), 5);
  EXPECT_EQ(GameManager::Instance().player->transform().position(), Vec3(10, 3, 0));
  GameObject* ground = First("PhysicsCollider(Clone)");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->transform().position(), Vec3(10, -1, 0));
  EXPECT_EQ(ground->FindChild("leftEnemyObstacle")->transform().position(), Vec3(9.5f, -0.5f, 0));
  EXPECT_EQ(ground->FindChild("rightEnemyObstacle")->transform().position(), Vec3(14.5f, -0.5f, 0));
  EXPECT_EQ(GameManager::Instance().mapBoundsMax, 40) << "no bonus layer: the map's width";
}

TEST_F(MapLoaderTest, EnemiesTakeTheirLiftAndThePlayersDepth) {
  scenes.templates().Register("Lifted", [](GameObject& go) { go.AddComponent<EnemyControllerBase>().adjustYPos = 0.5f; });
  loader->snailPrefab = "Lifted";
  BuildText(MapWith(Layer("player", Obj(1, 10)) + Layer("enemies", Obj(5, 10, 1, 1, Prop("1", "snail")))), 8);
  GameManager::Instance().player->transform().SetPosition({1, -2, 3});
  BuildText(MapWith(Layer("player", "") + Layer("enemies", Obj(6, 10, 1, 1, Prop("1", "snail")))), 8);
  GameObject* last = nullptr;
  for (auto& o : scenes.active().objects())
    if (o && o->name() == "Lifted(Clone)") last = o.get();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->transform().position(), Vec3(6, -1.5f, 3));
}

TEST_F(MapLoaderTest, BadPlatformDistanceIsSkippedAndTheBuildGoesOn) {
  Log::ClearRecord();
  BuildText(MapWith(Layer("platform_horizontal", Obj(2, 2, 3, 1, Prop("1", "far")) + Obj(8, 2, 3, 1, Prop("1", "3"))),
                    55),
            8);
  EXPECT_EQ(Count("HorizontalPlatform(Clone)"), 1);
  EXPECT_TRUE(Log::Contains("platform_horizontal"));
  EXPECT_EQ(GameManager::Instance().mapBoundsMax, 55) << "bounds are still set after a skipped object";
  EXPECT_EQ(GameManager::Instance().mapWidth, 55);
}

TEST_F(MapLoaderTest, ALevelWithoutAMapReturnsToTheMenu) {
  GameManager::Instance().CurrentLevel = 79;  // no level79.tmx among the fixtures
  scenes.LoadSceneNow("Level");
  Log::ClearRecord();
  Frame();  // the builder fails at its start and asks for the menu, loaded at the frame's end
  EXPECT_TRUE(Log::Contains("no map for level 79"));
  EXPECT_EQ(scenes.active().name(), "MenuScene");
}

TEST_F(MapLoaderTest, MapFilesFollowTheLevelNumber) {
  EXPECT_EQ(MapLoader::MapFileFor("maps", 1), "maps/level01.tmx");
  EXPECT_EQ(MapLoader::MapFileFor("maps", 80), "maps/level80.tmx");
}

}  // namespace
