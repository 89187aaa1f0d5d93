// The player's weapons: the basic shot, the laser, the flame and the bomb, their
// counters and the unlimited rule refreshed every second.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameMusicManager.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"

using engine::Vec3;

namespace {

/// Where the basic shot and the bomb appear, from the player (whichever way he faces).
constexpr engine::Vec2 kMuzzle{0.71f, 1.4f};
/// How long the shot frame shows.
constexpr float kShotFrameSeconds = 0.16f;
/// How long the laser's colour flicker on the player lasts.
constexpr float kRandomColoursSeconds = 1;

// An empty handle or an object without a Text is skipped, so a shot fired before SetWeaponsVar has
// filled the labels still counts.
void ShowCount(const engine::Handle<engine::GameObject>& label, int value) {
  if (engine::GameObject* go = label.get())
    if (auto* t = go->GetComponent<engine::Text>()) t->SetText(std::to_string(value));
}

}  // namespace

// canShotNow is the per-press latch that Shot clears; the other flags bar firing by state. Shot
// and the dimming of the fire button share this test.
bool PlayerController::CanShootNow() const { return canShotNow && canShot && !isEnteringBonus && !growingUp && !isDead; }

void PlayerController::ShowShotFrame() {
  if (isSwimming) return;
  // A walk step still pending could replace the shot frame before its 0.16 seconds are up;
  // resumeAfterShot picks the walk up again.
  CancelInvoke(&PlayerController::WalkAnimation);
  setRendererSprite(shotFrames, 0);
  Invoke(&PlayerController::resumeAfterShot, kShotFrameSeconds);
}

engine::GameObject* PlayerController::InstantiateProjectile(const std::string& templ, Vec3 at, Vec3 scale) {
  if (templ.empty()) return nullptr;
  engine::GameObject* go = scenes().templates().Instantiate(scenes().active(), templ, at);
  if (go) go->transform().SetLocalScale(scale);
  return go;
}

void PlayerController::Shot() {
  if (!CanShootNow()) return;
  if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayShotSound();
  canShotNow = false;  // re-armed when the fire control is released
  Vec3 p = transform().position();
  InstantiateProjectile(BulletPrefab, {p.x + kMuzzle.x, p.y + kMuzzle.y, 0}, {1, 1, 1});
  ShowShotFrame();
}

void PlayerController::Shot_Leaser() {
  // One beam at a time: while an earlier clone is still found by name, a press returns before the
  // counter is touched and costs nothing.
  if (Leaser.empty() || scenes().Find(Leaser + "(Clone)")) return;
  Vec3 p = transform().position();
  bool left = isFlipped();
  // With the player at x = 10 the beam is placed at 14 facing right or 6 facing left, where the
  // negative x scale also mirrors it.
  InstantiateProjectile(Leaser, {left ? p.x - 4 : p.x + 4, p.y + 0.7f, 0}, {left ? -5.0f : 5.0f, 2, 1});
  ActiveRandomColorsEffect = true;
  Invoke(&PlayerController::DisableRandomColorsEffect, kRandomColoursSeconds);
  ShowShotFrame();
  GameManager& gm = GameManager::Instance();
  // The count does not decide whether the laser fires here; the test only stops it at 0, so an
  // unlimited shot cannot make it negative.
  if (gm.LeaserVal > 0) gm.LeaserVal -= 1;
  ShowCount(Leaser_ValTxt, gm.LeaserVal);
}

void PlayerController::Shot_Fire_flame() {
  if (Fire_flame.empty() || scenes().Find(Fire_flame + "(Clone)")) return;
  Vec3 p = transform().position();
  bool left = isFlipped();
  InstantiateProjectile(Fire_flame, {left ? p.x - 3 : p.x + 3, p.y + 1, 0}, {left ? -5.0f : 5.0f, 4, 1});
  ShowShotFrame();
  GameManager& gm = GameManager::Instance();
  if (gm.FlameVal > 0) gm.FlameVal -= 1;
  ShowCount(Flamer_ValTxt, gm.FlameVal);
}

void PlayerController::Shot_Boom() {
  if (BoomPrefab.empty() || scenes().Find(BoomPrefab + "(Clone)")) return;
  // Comes after the guard, so a press refused because a bomb is still out does not interrupt the
  // walk.
  CancelWalk();
  Vec3 p = transform().position();
  InstantiateProjectile(BoomPrefab, {p.x + kMuzzle.x, p.y + kMuzzle.y, 0}, {1, 1, 1});
  ShowShotFrame();
  GameManager& gm = GameManager::Instance();
  if (gm.BombVal > 0) gm.BombVal -= 1;
  ShowCount(Bomb_ValTxt, gm.BombVal);
}

// Being in the air wins over walking, and walking over idle. Die clears walkActivated, so if he
// died on the ground while the shot frame showed, the isDead test keeps the idle frame from
// covering the death frame.
void PlayerController::resumeAfterShot() {
  if (feetContact == 0) SetJumpFrame();
  else if (walkActivated) ResumeWalkAnimation();
  else if (!isDead) setRendererSprite(idleFrames, 0);
}

void PlayerController::DisableRandomColorsEffect() {
  ActiveRandomColorsEffect = false;
  if (engine::GameObject* s = gameObject().FindChild("Sprite"))
    if (auto* r = s->GetComponent<engine::SpriteRenderer>()) r->color = engine::Color::White();
}

void PlayerController::LookUpWeaponsHud() {
  // The HUD may come later: look again only once objects have changed.
  if (scenes().lookupVersion() == weaponsLookedUpAt_) return;
  // Stored even when the tags find nothing, so a scene without the HUD is searched once per
  // version, not on every call.
  weaponsLookedUpAt_ = scenes().lookupVersion();
  fireButton_ = scenes().FindWithTag(Tags::Bullet_Button);
  bombLabel_ = scenes().FindWithTag(Tags::BombVal);
  leaserLabel_ = scenes().FindWithTag(Tags::LeaserVal);
  flameLabel_ = scenes().FindWithTag(Tags::FlameVal);
  leaserButton_ = scenes().FindWithTag(Tags::Leaser_Button);
  flameButton_ = scenes().FindWithTag(Tags::Fire_Button);
  bombButton_ = scenes().FindWithTag(Tags::bomb_Button);
}

namespace {
/// A weapon button shows whether a press would fire: opaque, or dimmed to half.
void ShowReady(const engine::Handle<engine::GameObject>& button, bool ready) {
  if (engine::GameObject* go = button.get())
    if (auto* image = go->GetComponent<engine::Image>()) image->color = {1, 1, 1, ready ? 1.0f : 0.5f};
}
}  // namespace

void PlayerController::SetWeaponsVar() {
  LookUpWeaponsHud();
  // The bomb label stands for the whole HUD: without it the buttons and the label handles stay as
  // they were.
  if (!bombLabel_) return;
  Bomb_ValTxt = bombLabel_;
  Leaser_ValTxt = leaserLabel_;
  Flamer_ValTxt = flameLabel_;
  GameManager& gm = GameManager::Instance();
  bool unlimited = StaticStrings::UnlimitedWeapons;
  // The buttons follow the counters too, so a spent weapon looks spent before it is tried.
  ShowReady(leaserButton_, unlimited || gm.LeaserVal > 0);
  ShowReady(flameButton_, unlimited || gm.FlameVal > 0);
  ShowReady(bombButton_, unlimited || gm.BombVal > 0);
  // The plus sign replaces only the label text; the counters keep their values and show again once
  // the rule is off.
  if (unlimited) {
    for (const auto* label : {&Leaser_ValTxt, &Bomb_ValTxt, &Flamer_ValTxt})
      if (engine::GameObject* go = label->get())
        if (auto* t = go->GetComponent<engine::Text>()) t->SetText("+");
    return;
  }
  ShowCount(Leaser_ValTxt, gm.LeaserVal);
  ShowCount(Bomb_ValTxt, gm.BombVal);
  ShowCount(Flamer_ValTxt, gm.FlameVal);
}

void PlayerController::UpdateBulletControllersVisibility() {
  LookUpWeaponsHud();
  bool unlimited = CanShootNow();
  // Written before SetWeaponsVar, which reads it to choose between plus signs and numbers. Just
  // after a basic shot canShotNow is false, so the fire button drops to 0.5 and the labels show
  // the counters.
  StaticStrings::UnlimitedWeapons = unlimited;
  if (engine::GameObject* button = fireButton_.get())
    if (auto* image = button->GetComponent<engine::Image>()) image->color = {1, 1, 1, unlimited ? 1.0f : 0.5f};
  SetWeaponsVar();
}
