#pragma once
// The player's test level with enemies, projectiles and pick-ups placed by the test.
#include <algorithm>
#include <string>

#include "engine/core/TemplateRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/player/BulletController.h"
#include "tests/game/player/PlayerWorld.h"

namespace enemytest {

using playertest::kGroundY;

class EnemyWorld : public playertest::PlayerWorld {
 protected:
  EnemyWorld() {
    gm.kills = 0;  // the level builder's job in the game
    // A projectile of the player: a trigger on a kinematic body, as the weapons make them.
    app.scenes().templates().Register("TestBullet", [](engine::GameObject& go) {
      go.SetTag("Bullet");
      go.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
      go.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.3f, 0.3f}, engine::Vec2{}, true);
      go.AddComponent<BulletController>();
    });
    // What a shooting enemy fires in these tests: it only has to be counted.
    app.scenes().templates().Register("TestBall", [](engine::GameObject&) {});
  }

  engine::GameObject* Place(const std::string& templ, engine::Vec3 at) {
    return app.scenes().templates().Instantiate(app.scenes().active(), templ, at);
  }
  /// An enemy standing on the ground at x (its position is its pivot, above its feet).
  EnemyControllerBase* Spawn(const std::string& templ, float x, float feetY = kGroundY) {
    engine::GameObject* go = Place(templ, {x, 0, 0});
    auto* box = go->GetComponent<engine::BoxCollider2D>();
    // A box that hangs below its pivot (a ball on a chain) is lifted onto the ground too.
    float lift = std::max(EnemyPivotHeight(box->size().y), box->size().y / 2 - box->offset().y);
    go->transform().SetPosition({x, feetY + lift, 0});
    return go->GetComponent<EnemyControllerBase>();
  }
  /// A pick-up or marker: a trigger box with `tag`.
  engine::GameObject* Trigger(const std::string& name, const std::string& tag, engine::Vec3 at,
                              engine::Vec2 size = {0.7f, 0.7f}) {
    engine::GameObject& go = app.scenes().active().CreateObject(name);
    go.SetTag(tag);
    go.transform().SetPosition(at);
    go.AddComponent<engine::BoxCollider2D>(size, engine::Vec2{}, true);
    return &go;
  }
  engine::GameObject* Bullet(engine::Vec3 at, const std::string& name = "TestBullet") {
    engine::GameObject* b = Place("TestBullet", at);
    b->SetName(name);
    return b;
  }
  /// A laser or a flame stays for its second and hits on every step: this one hits `e`
  /// once and goes.
  void HitOnce(EnemyControllerBase* e, const std::string& name) {
    engine::Handle<engine::GameObject> b = Bullet(PosOf(e), name);
    int lifes = e->lifes;
    Until([&] { return e->lifes != lifes; }, 0.2);
    if (engine::GameObject* go = b.get()) app.scenes().DestroyImmediate(go);
  }
  static engine::SpriteRenderer* SpriteOf(EnemyControllerBase* e) {
    return e->gameObject().FindChild("Sprite")->GetComponent<engine::SpriteRenderer>();
  }
  static engine::Rigidbody2D* BodyOf(EnemyControllerBase* e) { return e->gameObject().GetComponent<engine::Rigidbody2D>(); }
  static std::string ShownBy(EnemyControllerBase* e) { return SpriteOf(e)->sprite().name(); }
  static engine::Vec3 PosOf(EnemyControllerBase* e) { return e->transform().position(); }
  /// Drops the player onto the enemy from `height` above its top.
  void DropOnto(EnemyControllerBase* e, float height = 2) {
    auto* box = e->gameObject().GetComponent<engine::BoxCollider2D>();
    engine::Vec3 p = PosOf(e);
    float top = p.y + box->offset().y + box->size().y / 2;
    player->transform().SetPosition({p.x, top + height, 0});
    body->SetVelocity({0, 0});
  }
  /// Switches off the kind's own movement (every component on the object but the base and
  /// the physics), so that only the base's rules act on it.
  static void HoldStill(EnemyControllerBase* e) {
    for (const auto& c : e->gameObject().components())
      if (c.get() != e && !dynamic_cast<engine::Rigidbody2D*>(c.get()) && !dynamic_cast<engine::Collider2D*>(c.get()))
        c->SetEnabled(false);
  }
  /// True while the enemy's object still exists.
  static bool Alive(const engine::Handle<EnemyControllerBase>& h) { return h.get() != nullptr; }
};

}  // namespace enemytest
