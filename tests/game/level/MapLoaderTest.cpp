/*
 * Builds levels in a headless scene, from map files or from map text composed here, and compares
 * what stands in the scene, what GameManager holds and what was logged with numbers worked out by
 * hand. Loading the Level scene creates just the MapLoader. The map is then built by Frame, which
 * runs the loader's Start, or at once by BuildFile or BuildText. World y is the camera size minus
 * map y, so expected heights depend on the size set before the build. GameManager is one shared
 * instance that outlives a fixture, so its values carry over from test to test until something
 * sets them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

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
#include "game/objects/MovingPlatforms.h"
#include "game/state/GameManager.h"
#include "tests/support/HeadlessFrame.h"

using namespace engine;

namespace {

const std::string kMaps = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";
/// Maps as the editor saves them.
const std::string kTiled = kMaps + "/tiled";
const std::string kAssets = std::string(GAME_SOURCE_DIR) + "/assets";

/// A scene with the level templates and a level builder, driven frame by frame.
struct LevelFixture : ::testing::Test {
  // Declared before `scenes`, which is constructed from it and is destroyed before it.
  Context ctx;
  SceneManager scenes{ctx};
  // Points into the Level scene and is set again whenever that scene loads. Once the scene has
  // changed to MenuScene nothing updates it, so load Level again before using it.
  MapLoader* loader = nullptr;
  // The scenes must be registered before LoadSceneNow names one. CurrentLevel goes back to 1
  // because another test leaves it at 79.
  LevelFixture() {
    InstallPhysics(scenes);
    RegisterLevelTemplates(scenes.templates());
    // An empty scene is enough here, since the tests read just its name to see that the loader
    // went back to the menu.
    scenes.Register("MenuScene", [](Scene&) {});
    scenes.Register("Level", [this](Scene& s) {
      loader = &s.CreateObject("MapLoader").AddComponent<MapLoader>();
      loader->MapsPath = kMaps;
      loader->AssetsPath = kAssets;
    });
    scenes.LoadSceneNow("Level");
    GameManager::Instance().CurrentLevel = 1;
  }
  void Frame() {
    testutil::HeadlessFrame(scenes);
  }
  /// Builds a map given as text with the given camera size.
  void BuildText(const std::string& tmx, float cameraSize) {
    // The directory and file name stand in for a real file's; the name turns up in refusals, as in
    // "inline.tmx, layer ...".
    auto r = tmx::ParseTmx(tmx, kMaps, "inline.tmx");
    // A failed assertion here leaves this helper but not the calling test, which goes on with
    // nothing built.
    ASSERT_TRUE(r.ok) << r.error;
    // Has to come before OnMapLoaded, which turns map rows into world heights: with size 5, row 2
    // becomes y = 3.
    loader->cameraSize = cameraSize;
    loader->OnMapLoaded(std::make_shared<const tmx::TmxMap>(std::move(r.map)));
  }
  // Names must match in full, so objects made from a template are counted with their "(Clone)"
  // ending. Empty slots in the object list are passed over.
  int Count(const std::string& name) {
    int n = 0;
    for (auto& o : scenes.active().objects())
      if (o && o->name() == name) ++n;
    return n;
  }
  // Takes the scene's own order and gives null when no object has the name.
  GameObject* First(const std::string& name) {
    for (auto& o : scenes.active().objects())
      if (o && o->name() == name) return o.get();
    return nullptr;
  }
  /// Builds a map file as a level start does.
  void BuildFile(const std::string& path) {
    // The override replaces the file that CurrentLevel would choose. LoadMap is called directly,
    // so the results can be read without running a frame.
    loader->mapFileOverride = path;
    loader->cameraSize = 8;
    loader->LoadMap();
  }
  /// Where the objects named `name` stand: (x, y) in world units.
  std::set<std::pair<float, float>> Positions(const std::string& name) {
    // A set drops duplicates: two objects in one place show up as one entry, so use Count where
    // the number matters. Floats are compared exactly.
    std::set<std::pair<float, float>> out;
    for (auto& o : scenes.active().objects())
      if (o && o->name() == name) out.insert({o->transform().position().x, o->transform().position().y});
    return out;
  }
  /// The rectangles the box colliders of objects named `name` cover, in map tiles as the
  /// editor counts them (x, y of the top-left corner with y down from the map's top, w, h).
  std::set<std::tuple<float, float, float, float>> ColliderAreas(const std::string& name) {
    std::set<std::tuple<float, float, float, float>> out;
    for (auto& o : scenes.active().objects()) {
      if (!o || o->name() != name) continue;
      // Used without a null check, so pass just names whose objects carry a box collider.
      auto* c = o->GetComponent<BoxCollider2D>();
      Vec3 p = o->transform().position();
      // The offset leads from the object's position to the collider's centre. With size (4, 1) and
      // offset (2, -0.5), left is p.x and top is p.y; for p.y = -6 and camera size 8 the map row
      // is 14. The transform's rotation and scale are not counted in.
      float left = p.x + c->offset().x - c->size().x / 2, top = p.y + c->offset().y + c->size().y / 2;
      out.insert({left, loader->cameraSize - top, c->size().x, c->size().y});
    }
    return out;
  }
  // Enemies stand higher than their map cell by this amount, so expected snail positions add it.
  // With no snail it gives 0, and the comparison of positions then reports the missing one.
  float SnailLift() {
    GameObject* snail = First("Snail(Clone)");
    return snail ? snail->GetComponent<EnemyControllerBase>()->adjustYPos : 0.0f;
  }
};

// The map is 16 tiles high with tiles of 64 pixels, and it has no tile set. Layers are pasted in
// as they are, in the order given.
std::string MapWith(const std::string& layers, int width = 40) {
  return "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"" + std::to_string(width) +
         "\" height=\"16\" tilewidth=\"64\" tileheight=\"64\">" + layers + "</map>";
}
// Takes tiles and writes pixels: 0.5 becomes 32, and a part finer than 1/64 of a tile is cut off.
// The object gets no id. One caller inserts an attribute at index 7, right after "<object", so the
// text must keep starting that way.
std::string Obj(float x, float y, float w = 1, float h = 1, const std::string& props = "") {
  auto px = [](float v) { return std::to_string(static_cast<int>(v * 64)); };
  std::string s = "<object x=\"" + px(x) + "\" y=\"" + px(y) + "\" width=\"" + px(w) + "\" height=\"" + px(h) + "\"";
  return props.empty() ? s + "/>" : s + "><properties>" + props + "</properties></object>";
}
// Nothing is escaped, so the name and value must not hold quotes or other characters special to
// XML.
std::string Prop(const std::string& n, const std::string& v) {
  return "<property name=\"" + n + "\" value=\"" + v + "\"/>";
}
std::string Layer(const std::string& name, const std::string& objs) {
  return "<objectgroup name=\"" + name + "\">" + objs + "</objectgroup>";
}

using MapLoaderTest = LevelFixture;

TEST_F(MapLoaderTest, VocabularyFixtureBuildsEveryLayer) {
  loader->mapFileOverride = kMaps + "/vocabulary.tmx";
  // Emptied before the build so that the search for the skip message below cannot find one from an
  // earlier test.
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
  // One sum covers both kinds: a single boss of either would make it differ from 0.
  EXPECT_EQ(Count("Boss1(Clone)") + Count("Boss8(Clone)"), 0);

  // Camera size 8: map y is measured down from y = 8.
  ASSERT_NE(gm.player.get(), nullptr);
  EXPECT_EQ(gm.player->transform().position(), Vec3(3, 8 - 12, 0));
  EXPECT_EQ(First("LevelFinish(Clone)")->transform().position(), Vec3(70, 0.8f, 0));
  // Two "isHiddenBonus" objects: the later one wins.
  EXPECT_EQ(gm.bonusMapPosition, 100);
  // The level's bounds end where the bonus area begins, at 100, while mapWidth below stays at the
  // map's full 120 tiles.
  EXPECT_EQ(gm.mapBoundsMax, 100);
  EXPECT_EQ(gm.BonusLevelType, Enums::BonusLevelType::Underground);
  EXPECT_EQ(gm.mapWidth, 120);
  EXPECT_EQ(gm.bonusFallPosition, (Vec2{101, 6}));
  EXPECT_EQ(gm.bonusSpawnPosition, (Vec2{47, -4}));
  EXPECT_EQ(gm.bonusCloudsSpawn, (Vec2{48, 5}));

  auto* trap = First("Trap(Clone)")->GetComponent<BoxCollider2D>();
  // The trap's position is its top-left corner, so the collider's centre lies half its width to
  // the right and half its height down: (4 / 2, -1 / 2).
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
  // Ten coins make 500, the coin block 50, the diamond block 350, three snails 300 and the finish
  // 2500, which is 3700 in all. The saw adds nothing.
  EXPECT_EQ(GameManager::Instance().maxScore, 3700);
  auto* hidden = First("HiddenBlock(Clone)")->GetComponent<Block_Bonus_Hidden>();
  EXPECT_EQ(hidden->type, Enums::BonusType::Diamond);
}

TEST_F(MapLoaderTest, PlacementWithCameraSizeFiveAndGroundObstacles) {
  BuildText(MapWith(Layer("player", Obj(10, 2)) + Layer("physics", Obj(10, 6, 4, 1))), 5);
  // With camera size 5 the player's row 2 is y = 5 - 2 = 3, and the ground's row 6 is y = -1.
  EXPECT_EQ(GameManager::Instance().player->transform().position(), Vec3(10, 3, 0));
  GameObject* ground = First("PhysicsCollider(Clone)");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->transform().position(), Vec3(10, -1, 0));
  // The obstacles stand half a tile outside the ground's ends and half a tile above its top: x =
  // 10 - 0.5 on the left, 10 + 4 + 0.5 on the right, and y = -1 + 0.5.
  EXPECT_EQ(ground->FindChild("leftEnemyObstacle")->transform().position(), Vec3(9.5f, -0.5f, 0));
  EXPECT_EQ(ground->FindChild("rightEnemyObstacle")->transform().position(), Vec3(14.5f, -0.5f, 0));
  EXPECT_EQ(GameManager::Instance().mapBoundsMax, 40) << "no bonus layer: the map's width";
}

TEST_F(MapLoaderTest, EnemiesTakeTheirLiftAndThePlayersDepth) {
  // A template of the test's own with a known lift, so the expected height does not depend on the
  // real snail's.
  scenes.templates().Register("Lifted", [](GameObject& go) { go.AddComponent<EnemyControllerBase>().adjustYPos = 0.5f; });
  loader->snailPrefab = "Lifted";
  BuildText(MapWith(Layer("player", Obj(1, 10)) + Layer("enemies", Obj(5, 10, 1, 1, Prop("1", "snail")))), 8);
  GameManager::Instance().player->transform().SetPosition({1, -2, 3});
  // The second map has an empty player layer, so the player of the first build stays and its depth
  // of 3 is the one the new enemy takes.
  BuildText(MapWith(Layer("player", "") + Layer("enemies", Obj(6, 10, 1, 1, Prop("1", "snail")))), 8);
  // Both builds leave a "Lifted(Clone)" in the scene. The loop runs to the end on purpose, to get
  // the one added last.
  GameObject* last = nullptr;
  for (auto& o : scenes.active().objects())
    if (o && o->name() == "Lifted(Clone)") last = o.get();
  ASSERT_NE(last, nullptr);
  // Row 10 is y = 8 - 10 = -2, and the lift of 0.5 raises it to -1.5.
  EXPECT_EQ(last->transform().position(), Vec3(6, -1.5f, 3));
}

TEST_F(MapLoaderTest, BadPlatformDistanceIsSkippedAndTheBuildGoesOn) {
  Log::ClearRecord();
  // "far" is not a number, so the first platform is dropped and the second, with distance 3, is
  // still built.
  BuildText(MapWith(Layer("platform_horizontal", Obj(2, 2, 3, 1, Prop("1", "far")) + Obj(8, 2, 3, 1, Prop("1", "3"))),
                    55),
            8);
  EXPECT_EQ(Count("HorizontalPlatform(Clone)"), 1);
  EXPECT_TRUE(Log::Contains("platform_horizontal"));
  EXPECT_EQ(GameManager::Instance().mapBoundsMax, 55) << "bounds are still set after a skipped object";
  EXPECT_EQ(GameManager::Instance().mapWidth, 55);
}

TEST_F(MapLoaderTest, ALevelWithoutAMapReturnsToTheMenu) {
  // Set after the fixture's constructor, which puts 1 here. The reload gives a fresh loader
  // without a file override, so the level number decides the file.
  GameManager::Instance().CurrentLevel = 79;  // no level79.tmx among the fixtures
  scenes.LoadSceneNow("Level");
  Log::ClearRecord();
  Frame();  // the builder fails at its start and asks for the menu, loaded at the frame's end
  EXPECT_TRUE(Log::Contains("no map for level 79"));
  EXPECT_EQ(scenes.active().name(), "MenuScene");
}

TEST_F(MapLoaderTest, MapFilesFollowTheLevelNumber) {
  // Numbers below ten are padded to two digits.
  EXPECT_EQ(MapLoader::MapFileFor("maps", 1), "maps/level01.tmx");
  EXPECT_EQ(MapLoader::MapFileFor("maps", 80), "maps/level80.tmx");
}

using Areas = std::set<std::tuple<float, float, float, float>>;
using Spots = std::set<std::pair<float, float>>;

TEST_F(MapLoaderTest, LayerAndNestedGroupOffsetsMoveTheirObjects) {
  BuildFile(kTiled + "/offsets.tmx");
  ASSERT_TRUE(loader->loadError().empty()) << loader->loadError();
  GameManager& gm = GameManager::Instance();
  ASSERT_NE(gm.player.get(), nullptr);
  // (3, 13) plus (2, -1) is (5, 12), and row 12 is y = 8 - 12 = -4.
  EXPECT_EQ(gm.player->transform().position(), Vec3(5, -4, 0)) << "object (3, 13), layer offset (2, -1)";
  // Group and layer offsets add up: x = 0 + 1 + 0 + 1 = 2 and y = 13 + 0 + 1 + 0 = 14.
  EXPECT_EQ(ColliderAreas("PhysicsCollider(Clone)"), (Areas{{2, 14, 10, 1}}))
      << "object (0, 13), groups (1, 0) and (0, 1), layer (1, 0)";
  EXPECT_EQ(Positions("Coin(Clone)"), (Spots{{5.5f, 0.75f}})) << "a hidden layer still spawns, offset by (0.5, 0.25)";
  // The sum is x = 11 - 2 + 0 + 1 = 10 and y = 13 - 2 + 1 + 0 = 12, so the snail's cell is at
  // world y -4 before its lift.
  EXPECT_EQ(Positions("Snail(Clone)"), (Spots{{10, -4 + SnailLift()}}))
      << "in hidden nested groups: object (11, 13), offsets (-2, -2) + (0, 1) + (1, 0)";
  EXPECT_EQ(Positions("LevelFinish(Clone)"), (Spots{{24.5f, 0.8f}}));
}

TEST_F(MapLoaderTest, TileObjectsStandInTheCellTheyCover) {
  BuildFile(kTiled + "/tile_objects.tmx");
  ASSERT_TRUE(loader->loadError().empty()) << loader->loadError();
  // A tile object's y is its bottom edge: the tile at y = 512 px covers row 7.
  EXPECT_EQ(GameManager::Instance().player->transform().position(), Vec3(3, -5, 0));
  EXPECT_EQ(ColliderAreas("PhysicsCollider(Clone)"), (Areas{{0, 14, 20, 1}}));
  // The unturned coins cover row 7, so y = 8 - 7 = 1. A clockwise quarter turn about the
  // bottom-left corner swings the tile from above that corner to below it, into row 8, which is y
  // = 0.
  EXPECT_EQ(Positions("Coin(Clone)"), (Spots{{5, 1}, {6, 1}, {7, 1}, {8, 1},  // plain and flipped three ways
                                             {9, 0},                          // a quarter turn about the bottom-left
                                             {10, 0},                         // half a turn
                                             {12, 1}}))                       // drawn 2 x 2, flipped
      << "flips leave a tile in its cell; turns swing it about its bottom-left corner";
  EXPECT_EQ(Positions("Checkpoint(Clone)"), (Spots{{12, 0}})) << "its tile set hangs objects from their top-left";
  EXPECT_EQ(Positions("Snail(Clone)"), (Spots{{10, -5 + SnailLift()}}));
  // Seven coins at 50 and one snail at 100 make 450.
  EXPECT_EQ(GameManager::Instance().maxScore, 7 * 50 + 100);
}

TEST_F(MapLoaderTest, QuarterTurnsTurnColliders) {
  BuildFile(kTiled + "/rotations.tmx");
  ASSERT_TRUE(loader->loadError().empty()) << loader->loadError();
  // Turns are clockwise about the object's top-left corner. At 90 degrees the width runs down and
  // the height runs left, so (10, 5) with 4 x 1 covers x 9 to 10 and y 5 to 9. At 180 both run
  // backwards, and at 270 the width runs up.
  EXPECT_EQ(ColliderAreas("PhysicsCollider(Clone)"), (Areas{
                                                         {0, 14, 20, 1},  // floor (20, 15) 20 x 1 turned 180
                                                         {9, 5, 1, 4},    // (10, 5) 4 x 1 turned 90
                                                         {16, 4, 4, 1},   // (20, 5) turned 180
                                                         {25, 1, 1, 4},   // (25, 5) turned 270
                                                         {26, 1, 3, 1},   // an ellipse: its bounding box
                                                     }));
  EXPECT_EQ(ColliderAreas("Trap(Clone)"), (Areas{{19, 10, 1, 2}})) << "-90 is 270";
}

TEST_F(MapLoaderTest, LayersSharingANameAreReadAsOne) {
  // The group's 64 pixels are one tile, so its coin at x = 2 lands at 3. The first player layer is
  // empty, which shows that the search for a player goes on into the next layer of that name.
  BuildText(MapWith(Layer("coins", Obj(1, 5)) + "<group name=\"more\" offsetx=\"64\">" + Layer("coins", Obj(2, 5)) +
                    "</group>" + Layer("player", "") + Layer("player", Obj(4, 10) + Obj(6, 10))),
            8);
  EXPECT_EQ(Positions("Coin(Clone)"), (Spots{{1, 3}, {3, 3}}));
  EXPECT_EQ(GameManager::Instance().maxScore, 100);
  EXPECT_EQ(Count("Player(Clone)"), 1);
  EXPECT_EQ(GameManager::Instance().player->transform().position(), Vec3(4, -2, 0));
}

TEST_F(MapLoaderTest, OutlinesArePlacedByTheirBoxWhereOnlyAPositionIsNeeded) {
  // A polygon among coins, its origin at its right end, and a point.
  BuildText(MapWith(Layer("coins",
                          "<object id=\"1\" x=\"384\" y=\"320\"><polygon points=\"0,0 -64,0 -64,64\"/></object>"
                          "<object id=\"2\" x=\"640\" y=\"320\"><point/></object>")),
            8);
  // The polygon starts at tile (6, 5) and reaches one tile left and one down, so its box has its
  // top-left corner at (5, 5), which is y = 3. The point has no extent and stands where it is, at
  // (10, 5).
  EXPECT_EQ(Positions("Coin(Clone)"), (Spots{{5, 3}, {10, 3}}));
}

TEST_F(MapLoaderTest, OldTileSetsAreCountedFromTheirPicture) {
  // ReadMap reads and checks the file without building anything, so the tile set it filled in can
  // be looked at directly.
  auto r = MapLoader::ReadMap(kTiled + "/old_tileset.tmx", kAssets);
  ASSERT_TRUE(r.ok) << r.error;
  // The picture holds 192 / 64 = 3 columns and 128 / 64 = 2 rows.
  EXPECT_EQ(r.map.tilesets[0].tileCount, 6) << "a 192 x 128 picture of 64 px tiles";
  EXPECT_EQ(r.map.tilesets[0].columns, 3);
  BuildFile(kTiled + "/old_tileset.tmx");
  EXPECT_TRUE(loader->loadError().empty()) << loader->loadError();
  EXPECT_EQ(Count("PhysicsCollider(Clone)"), 1);
}

TEST_F(MapLoaderTest, MapsThatCannotBeBuiltAsDrawnAreRefusedByName) {
  // `message` is looked for as a part of the error, so the text around it may differ.
  struct Case {
    std::string file, message;
  };
  const Case cases[] = {
      {"rotated45.tmx", "rotated45.tmx, layer \"physics\", object 2 \"slope\": rotated by 45 degrees"},
      {"polygon.tmx", "polygon.tmx, layer \"physics\", object 3: is a polygon, but a collider needs a rectangle"},
      {"json_map.tmj", "json_map.tmj: only .tmx maps are read"},
      {"missing_picture.tmx", "missing_picture.tmx: tile set \"lost\": picture \"lost/ground.png\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The file is refused twice, first by ReadMap alone and then by the loader in a scene, and
    // both must give the same message.
    auto r = MapLoader::ReadMap(kTiled + "/" + c.file, kAssets);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    // The pass before ended in MenuScene. A new Level scene brings back a valid `loader` with no
    // old error and no leftover objects.
    scenes.LoadSceneNow("Level");
    Log::ClearRecord();
    BuildFile(kTiled + "/" + c.file);
    EXPECT_NE(loader->loadError().find(c.message), std::string::npos) << loader->loadError();
    EXPECT_TRUE(Log::Contains(c.message));
    EXPECT_EQ(Count("Player(Clone)") + Count("PhysicsCollider(Clone)"), 0) << "nothing is built";
    // The scene change asked for by the failed build takes place during a frame, so the name is
    // read after one.
    Frame();
    EXPECT_EQ(scenes.active().name(), "MenuScene");
  }
}

TEST_F(MapLoaderTest, RefusalsOfObjectsHandedInDirectly) {
  // These maps parse without error; the refusal comes from the loader when it is handed the parsed
  // map. Each pair is the layer text and the part of the message that follows the file name.
  const std::pair<std::string, std::string> cases[] = {
      {Layer("coins", "<object id=\"4\" x=\"64\" y=\"64\" width=\"64\" height=\"64\" rotation=\"30.5\"/>"),
       "layer \"coins\", object 4: rotated by 30.5 degrees"},
      {Layer("trap", "<object id=\"5\" x=\"64\" y=\"64\"><polyline points=\"0,0 64,0\"/></object>"),
       "layer \"trap\", object 5: is a polyline"},
      {Layer("physics", "<object id=\"6\" x=\"64\" y=\"64\"><point/></object>"), "layer \"physics\", object 6: is a point"},
      {Layer("hidden_bonus_level", "<object id=\"7\" x=\"64\" y=\"64\"><properties>" + Prop("1", "clouds_exit") +
                                       "</properties><polygon points=\"0,0 64,0 0,64\"/></object>"),
       "layer \"hidden_bonus_level\", object 7: is a polygon"},
  };
  for (const auto& [layers, message] : cases) {
    SCOPED_TRACE(message);
    scenes.LoadSceneNow("Level");
    // The player layer is good and comes first, yet no player may appear: objects are checked
    // before the first one is created.
    BuildText(MapWith(Layer("player", Obj(1, 10)) + layers), 8);
    EXPECT_NE(loader->loadError().find("inline.tmx, " + message), std::string::npos) << loader->loadError();
    EXPECT_EQ(Count("Player(Clone)"), 0);
  }
  // Turns of a whole number of quarters, written in any way, are built.
  scenes.LoadSceneNow("Level");
  // Index 7 is just behind "<object". -270 is the same turn as 90, and 450.001 is a full turn plus
  // 90 with a small rounding error.
  BuildText(MapWith(Layer("physics", Obj(1, 10, 2, 1).insert(7, " rotation=\"-270\"") +
                                         Obj(5, 10, 2, 1).insert(7, " rotation=\"450.001\""))),
            8);
  EXPECT_TRUE(loader->loadError().empty()) << loader->loadError();
  // Areas are compared exactly, so 450.001 must have been taken as a true quarter turn: (5, 10)
  // with 2 x 1 becomes x 4 to 5 and y 10 to 12.
  EXPECT_EQ(ColliderAreas("PhysicsCollider(Clone)"), (Areas{{0, 10, 1, 2}, {4, 10, 1, 2}}));
}

}  // namespace
