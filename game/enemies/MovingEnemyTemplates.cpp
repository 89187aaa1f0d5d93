#include "game/enemies/MovingEnemyTemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyFallingBlock.h"
#include "game/enemies/EnemyFireball.h"
#include "game/enemies/EnemyFish.h"
#include "game/enemies/EnemyFlyingFish.h"
#include "game/enemies/EnemyGhost.h"
#include "game/enemies/EnemyOctopus.h"
#include "game/enemies/EnemySaw.h"
#include "game/enemies/EnemySeaBomb.h"
#include "game/enemies/EnemyStone.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/state/Tags.h"

using engine::GameObject;
using engine::Vec2;

namespace {

std::vector<engine::Sprite> Frames(engine::SpriteLibrary& lib, const std::string& folder, const char* set, int count) {
  return EnemyFrames(lib, folder, set, count);
}

/// A floating enemy whose picture is centred on its box: the object's position is the
/// middle of the box, so it turns about its middle, and the level builder puts that
/// middle where it puts the fliers' boxes.
EnemyControllerBase& BuildCentred(GameObject& go, const std::string& folder, const char* firstFrame, Vec2 box) {
  return BuildCentredEnemy(go, folder, firstFrame, box);
}

/// Frames that play in place: the base's walk frames with no walking speed.
void AnimateInPlace(EnemyControllerBase& base, std::vector<engine::Sprite> frames, float secondsPerFrame) {
  base.walkSprites = std::move(frames);
  base.movementVelocity = 0;
  base.animationSpeed = secondsPerFrame;
}

engine::SpriteLibrary& Library(GameObject& go) { return engine::SpriteLibrary::Of(go.scene().manager()); }

}  // namespace

void RegisterHazardTemplates(engine::TemplateRegistry& t) {
  // Hazards: nothing kills them, and touching them hurts.
  t.Register("Fireball", [](GameObject& go) {
    EnemyControllerBase& base = BuildCentred(go, "fireball", "fly_0", {0.7f, 0.7f});
    AnimateInPlace(base, Frames(Library(go), "fireball", "fly", 2), 0.1f);
    base.isKillable = false;
    go.AddComponent<EnemyFireball>();
  });
  t.Register("Saw", [](GameObject& go) {
    EnemyControllerBase& base = BuildCentred(go, "saw", "spin_0", {1.6f, 1.6f});
    base.isKillable = false;
    go.AddComponent<EnemySaw>().rotateAngle = 4;  // 240 degrees a second at 60 frames
  });
  t.Register("FallingBlock", [](GameObject& go) {
    // Made with the landed look; the component shows the hanging one until it lands.
    EnemyControllerBase& base = BuildCentred(go, "falling_block", "landed_0", {1.8f, 1.8f});
    base.isKillable = false;
    auto& block = go.AddComponent<EnemyFallingBlock>();
    block.fallDownSprite = Library(go).Get("sprites/enemies/falling_block/fall_0");
    block.trigger = go.FindChild("EnemyTrigger");
  });
  // The ghost can be stomped and shot like the walkers.
  t.Register("Ghost", [](GameObject& go) {
    EnemyControllerBase& base = BuildCentred(go, "ghost", "fly_0", {0.9f, 1.0f});
    AnimateInPlace(base, Frames(Library(go), "ghost", "fly", 2), 0.25f);
    base.dieSprites = Frames(Library(go), "ghost", "die", 1);
    go.AddComponent<EnemyGhost>();
  });
  // Landing on a falling stone hurts; a shot breaks it.
  t.Register("Stone", [](GameObject& go) {
    EnemyControllerBase& base = BuildCentred(go, "stone", "idle_0", {0.9f, 0.9f});
    base.dieSprites = Frames(Library(go), "stone", "die", 1);
    base.isKillableByStomp = false;
    base.flipAfterDieByBullet = false;  // it breaks where it is hit
    go.AddComponent<EnemyStone>().fallWhenInView = true;
  });
}

void RegisterSeaTemplates(engine::TemplateRegistry& t) {
  // A mine: landing on it hurts; a shot sets it off where it floats.
  t.Register("SeaBomb", [](GameObject& go) {
    EnemyControllerBase& base = BuildCentred(go, "sea_bomb", "idle_0", {0.9f, 0.9f});
    AnimateInPlace(base, Frames(Library(go), "sea_bomb", "idle", 2), 0.3f);
    base.dieSprites = Frames(Library(go), "sea_bomb", "die", 1);
    base.isKillableByStomp = false;
    base.flipAfterDieByBullet = false;
    base.waitSecondsToAnimateDie = 0.3f;
    base.dieFadeOutDuration = 0.4f;
    go.AddComponent<EnemySeaBomb>();
  });
  // Swims left at a steady speed, weightless.
  t.Register("SeaFish", [](GameObject& go) {
    EnemyControllerBase& base = BuildCentred(go, "sea_fish", "swim_0", {0.9f, 0.7f});
    base.walkSprites = Frames(Library(go), "sea_fish", "swim", 2);
    base.dieSprites = Frames(Library(go), "sea_fish", "die", 1);
    base.movementVelocity = 2;
    base.animationSpeed = 0.2f;
    go.AddComponent<EnemyFish>();
  });
  t.Register("FlyingFish", [](GameObject& go) {
    EnemyControllerBase& base = BuildCentred(go, "flying_fish", "swim_0", {0.9f, 0.7f});
    AnimateInPlace(base, Frames(Library(go), "flying_fish", "swim", 2), 0.15f);
    base.dieSprites = Frames(Library(go), "flying_fish", "die", 1);
    auto& fish = go.AddComponent<EnemyFlyingFish>();
    // Seconds per unit of the leap: about a second up and a second and a half down.
    fish.moveSpeedUp = 0.1f;
    fish.moveSpeedDown = 0.12f;
    fish.delayGoDown = 1;
  });
  t.Register("Octopus", [](GameObject& go) {
    EnemyControllerBase& base = BuildCentred(go, "octopus", "sink_0", {0.9f, 1.1f});
    base.dieSprites = Frames(Library(go), "octopus", "die", 1);
    auto& octopus = go.AddComponent<EnemyOctopus>();
    octopus.spr1 = Library(go).Get("sprites/enemies/octopus/sink_0");
    octopus.spr2 = Library(go).Get("sprites/enemies/octopus/rise_0");
    // Water holds it back: a push off carries it about four units, and it sinks slowly.
    go.GetComponent<engine::Rigidbody2D>()->SetDrag(4);
  });
}
