// The level finish: the flag bonus, the slide down the pole while the flag comes down,
// the fade at the castle, the results stored and the level-complete panel's count-up.
#include <algorithm>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorTweens.h"
#include "engine/ui/WorldText.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/MainCamera.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"

using engine::GameObject;
using engine::Vec3;

namespace {

/// The pole's foot: where the slide ends.
constexpr float kSlideEndY = -6.92f;
constexpr float kSlideSeconds = 1.017f;
/// The highest point at which the player hangs on the pole.
constexpr float kHangMaxY = 3.25f;
constexpr float kFlagDrop = 8.75f;
constexpr float kFlagDropSeconds = 2;
constexpr float kCountStepSeconds = 0.05f;
constexpr float kScoreTextRise = 4;
/// Half the flag bonus's height (the template's text size 0.9), kept inside the view.
constexpr float kScoreTextHalfHeight = 0.6f;

/// The finish part named `name`: beside the touched flag, else anywhere in the scene.
GameObject* FinishPart(engine::SceneManager& scenes, GameObject& flag, const char* name) {
  if (engine::Transform* parent = flag.transform().parent())
    if (GameObject* g = parent->gameObject().FindChild(name)) return g;
  return scenes.Find(name);
}

engine::TweenParams Linear(float seconds) {
  engine::TweenParams p;
  p.time = seconds;
  p.ease = engine::Ease::Linear;
  return p;
}

}  // namespace

int PlayerController::FlagBonus(float d) {
  if (d > 8.5f) return 2500;
  if (d > 7) return 2000;
  if (d > 5.5f) return 1500;
  if (d > 4) return 1000;
  return 500;
}

void PlayerController::FinishFlagContact(GameObject& flag) {
  if (levelFinished) return;
  GameManager& gm = GameManager::Instance();
  if (GameMusicManager* music = gm.MusicManager.get()) {
    music->MuteMusic(true);
    music->PlayFlagDownSound();
  }
  Vec3 pos = transform().position();
  float d = pos.y - flag.transform().position().y + 7;
  int bonus = FlagBonus(d);
  // Straight into the score: the HUD is about to go.
  gm.score += bonus;

  if (GameObject* text = FinishPart(scenes(), flag, "FinishScoreText")) {
    ScoreText = text;
    if (auto* label = text->GetComponent<engine::WorldText>()) {
      label->SetText(std::to_string(bonus));
      label->color = engine::Color::White();
    }
    // It rises 4 over the player in a second, then fades. Started closer than that under
    // the view's top, the best bonuses (grabs high on the pole) rose out of sight unread.
    float top = kLevelCameraSize;
    if (GameObject* cam = scenes().FindWithTag(Tags::MainCamera))
      if (auto* c = cam->GetComponent<engine::Camera>()) top = cam->transform().position().y + c->orthographicSize;
    float from = std::min(pos.y + 3, top - kScoreTextRise - kScoreTextHalfHeight);
    Vec3 t = text->transform().position();
    text->transform().SetPosition({t.x, from, t.z});
    scenes().tweens().MoveY(*text, from + kScoreTextRise, Linear(1));
    engine::TweenParams fade = Linear(0.3f);
    fade.delay = 1;
    fade.onUpdate = engine::TweenCallback::To(*this, &PlayerController::UpdateScoreTextAlpha);
    scenes().tweens().ValueTo(gameObject(), 1, 0, std::move(fade));
  }
  if (GameObject* waving = FinishPart(scenes(), flag, "WavingFlag")) flagObject = waving;
  LevelFinish(flag.transform().position().x);
}

void PlayerController::UpdateScoreTextAlpha(float val) {
  if (GameObject* text = ScoreText.get())
    if (auto* label = text->GetComponent<engine::WorldText>()) label->color = {1, 1, 1, val};
}

void PlayerController::LevelFinish(float x) {
  CancelInvoke(&PlayerController::CountDown);
  GameManager& gm = GameManager::Instance();
  if (GameMenusController* menus = gm.gameMenusController.get()) menus->HideMainGUI();
  walkActivated = false;
  levelFinished = true;
  isEnteringBonus = true;
  isProtected = true;
  SetJumpFrame();
  WalkAnimation();  // runs because the level is finished: the walk frames cycle on the pole
  if (rigid) {
    rigid->SetBodyType(engine::BodyType2D::Kinematic);
    rigid->SetVelocity({0, 0});
  }
  animationSpeed = animationSpeedSlow;
  Vec3 pos = transform().position();
  transform().SetPosition({x - (lifes == 1 ? 0.75f : 1.0f), std::min(pos.y, kHangMaxY), pos.z});
  if (coll) coll->SetEnabled(false);

  engine::TweenParams slide = Linear(kSlideSeconds);
  slide.onComplete = engine::TweenCallback::To(*this, &PlayerController::MoveToCastle, x);
  scenes().tweens().MoveY(gameObject(), kSlideEndY, std::move(slide));
  if (GameObject* f = flagObject.get())
    scenes().tweens().MoveY(*f, f->transform().position().y - kFlagDrop, Linear(kFlagDropSeconds));
}

void PlayerController::MoveToCastle(float /*x*/) { FinishCastle(); }

void PlayerController::FinishCastle() {
  CancelInvoke(&PlayerController::WalkAnimation);
  if (!isDead) setRendererSprite(idleFrames, 0);
  engine::TweenParams fade = Linear(1);
  fade.onComplete = engine::TweenCallback::To(*this, &PlayerController::LevelFinished, false);
  engine::FadeTo(scenes().tweens(), gameObject(), 0, std::move(fade));
}

void PlayerController::LevelFinished(bool gameComplete) {
  if (finishStars_ > 0) return;  // the results are stored once
  // A boss ends its level here without the flag: the level is finished all the same.
  levelFinished = true;
  CancelInvoke(&PlayerController::CountDown);
  GameManager& gm = GameManager::Instance();
  gm.checkpointReached = false;
  if (GameMenusController* menus = gm.gameMenusController.get()) menus->LevelFinishShow(gameComplete);
  GameManager::FinishResult r = gm.SaveLevelFinish(lifes);
  finishStars_ = r.stars;
  finishHighScore_ = r.best;
  StartRoutine(CountDownCoins(r.newBest, r.best));
}

engine::Routine PlayerController::WaitForRealSeconds(float seconds) {
  double start = context().time.realtimeSinceStartup;
  // A hair under: frames of 1/60 s add up to 0.05 s with a rounding error either way.
  while (context().time.realtimeSinceStartup - start < seconds - 1e-9) co_await engine::NextFrame();
}

engine::Routine PlayerController::CountDownCoins(bool newHighScore, int highScore) {
  GameManager& gm = GameManager::Instance();
  int score = gm.score;
  // At least 1: a score under 40 counts up too.
  int increase = std::max(1, score / 40);
  int counter = 0;
  co_await WaitForRealSeconds(kCountStepSeconds);
  // The thresholds of the stored stars: 6 and 7.5 tenths of the level's yardstick.
  auto reached = [&gm](int c, float tenths) {
    return static_cast<float>(gm.maxScore) * tenths / 10.0f <= static_cast<float>(c);
  };
  while (true) {
    // Clamped before the stars are tested: a star lights only for points really earned.
    counter = std::min(counter + increase, score);
    GameMenusController* menus = gm.gameMenusController.get();
    if (menus && reached(counter, 6.0f)) {
      menus->UpdateLevelFinishStars(1);
      if (reached(counter, 7.5f)) menus->UpdateLevelFinishStars(2);
    }
    if (counter >= score) {
      if (menus) {
        menus->ShowLevelFinishHighScoreText();
        if (newHighScore) {
          menus->UpdateLevelFinishHighScoreText(StaticStrings::newHighscoreText);
          if (GameMusicManager* music = gm.MusicManager.get()) music->PlayHighscoreSound();
        } else {
          menus->UpdateLevelFinishHighScoreText(StaticStrings::highscoreText + " " + std::to_string(highScore));
        }
        menus->UpdateLevelFinishScoreText(counter);
        menus->EnableLevelFinishButtons();
      }
      countUpEnded_ = true;
      co_return;
    }
    if (menus) menus->UpdateLevelFinishScoreText(counter);
    co_await WaitForRealSeconds(kCountStepSeconds);
  }
}
