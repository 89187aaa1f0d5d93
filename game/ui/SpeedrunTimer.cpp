/*
 * Times the level and the whole run, and shows both with the stored best. Start reads the switch
 * and the best, Update adds game time to both clocks until the level ends, and Stop freezes them
 * and may store a new best. The level's time lives in this component and the run's total in
 * GameManager, so the total outlasts it.
 */
#include "game/ui/SpeedrunTimer.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"

int SpeedrunTimer::Hundredths(double seconds) {
  // Written as a negated test so that NaN also gives 0.
  if (!(seconds > 0)) return 0;
  double h = std::floor(seconds * 100.0 + 1e-6);
  // Capped before the cast, because converting a double too large for int is undefined.
  return h >= 2147483647.0 ? 2147483647 : static_cast<int>(h);
}

int SpeedrunTimer::Format(int hundredths, char* out) {
  if (hundredths < 0) hundredths = 0;
  // 7543 hundredths split into 1 minute, 75 % 60 = 15 seconds and 43 hundredths: "1:15.43".
  int minutes = hundredths / 6000;
  int seconds = hundredths / 100 % 60;
  int rest = hundredths % 100;
  return std::snprintf(out, 24, "%d:%02d.%02d", minutes, seconds, rest);
}

int SpeedrunTimer::runHundredths() const { return Hundredths(GameManager::Instance().speedrunRunSeconds); }

void SpeedrunTimer::Start() {
  GameManager& gm = GameManager::Instance();
  engine::SettingsStore* prefs = gm.prefs();
  // Without a settings store the clock stays off.
  on_ = prefs && prefs->GetInt(kSwitchKey) == 1;
  fromCheckpoint_ = gm.checkpointReached;
  best_ = prefs ? prefs->GetInt(GameManager::LevelKey(kBestKey, gm.CurrentLevel)) : 0;
  if (best_ < 0) best_ = 0;  // a hand-edited file: no best rather than an impossible one
  auto label = [](const engine::Handle<engine::GameObject>& go) -> engine::Text* {
    return go ? go->GetComponent<engine::Text>() : nullptr;
  };
  levelLabel_ = label(levelText);
  runLabel_ = label(runText);
  gameObject().SetActive(on_);
  if (on_) Show();
}

void SpeedrunTimer::Update() {
  if (!on_ || !running_) return;
  GameManager& gm = GameManager::Instance();
  // A restart from a checkpoint keeps gameStarted from the attempt before: the get-ready
  // panel going away is what starts the clock.
  if (!gm.gameStarted || (getReady && getReady->activeInHierarchy())) return;
  if (PlayerController* pc = gm.playerController.get()) {
    // The end is tested before the frame's time is added, so the frame that notices it is not
    // counted. Finishing is tested before death and wins if both hold.
    if (pc->isLevelFinished()) return Stop(true);
    if (pc->GetDead()) return Stop(false);
  }
  // Game time: nothing passes while a panel holds the time scale at 0.
  double dt = time().deltaTime;
  levelSeconds_ += dt;
  gm.speedrunRunSeconds += dt;
  Show();
}

void SpeedrunTimer::Stop(bool finished) {
  running_ = false;
  if (!finished || fromCheckpoint_) return;
  int h = levelHundredths();
  // Only a strictly shorter time counts: against a best of 4500, 4500 changes nothing and 4499 is
  // stored. A best of 0 means none yet, so any time above 0 is taken.
  if (h <= 0 || (best_ > 0 && best_ <= h)) return;
  best_ = h;
  GameManager& gm = GameManager::Instance();
  if (engine::SettingsStore* prefs = gm.prefs()) prefs->SetInt(GameManager::LevelKey(kBestKey, gm.CurrentLevel), h);
  Show();
}

void SpeedrunTimer::Show() {
  // The labels are rewritten only when a shown hundredth changes, from a buffer on the stack.
  int level = levelHundredths(), run = runHundredths();
  char line[64];
  // The shown values start at -1, which no clock can reach, so the first call writes both labels.
  if (engine::Text* t = levelLabel_.get(); t && level != levelShown_) {
    levelShown_ = level;
    int n = Format(level, line);
    t->SetText(std::string_view(line, static_cast<std::size_t>(n)));
  }
  if (engine::Text* t = runLabel_.get(); t && (run != runShown_ || best_ != bestShown_)) {
    runShown_ = run;
    bestShown_ = best_;
    int n = std::snprintf(line, sizeof line, "Run ");
    n += Format(run, line + n);
    n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "   Best ");
    if (best_ > 0) n += Format(best_, line + n);
    else n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "-:--.--");
    t->SetText(std::string_view(line, static_cast<std::size_t>(n)));
  }
}
