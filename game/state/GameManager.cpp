/*
 * Holds the state of the running game and moves the lasting part of it to and from the settings
 * store. Scores, checkpoints and weapon values live in memory, while unlocked levels, best
 * results, coins and the carried player size are stored under keys from StaticStrings.
 * SaveLevelFinish writes the size and level text that PlayerSizeAtLevelStart later reads, and
 * ClearPlayerState empties it. SetPrefs must come before any call that should read or save
 * progress.
 */
#include "game/state/GameManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/services/SettingsStore.h"
#include "game/state/StaticStrings.h"

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

// Clears only the checkpoint's flag; its position, score and other fields keep their old values,
// so they mean something only while checkpointReached is true. Coins and CurrentLevel are kept.
void GameManager::Reset() {
  mapBoundsMin = 0;
  gameStarted = false;
  bossFight = false;
  score = 0;
  checkpointReached = false;
  LeaserVal = StaticStrings::Leaser_DefaultVal;
  BombVal = StaticStrings::Bombr_DefaultVal;
  FlameVal = StaticStrings::Flame_DefaultVal;
}

// Without a store, reads give 0 or an empty text and writes are dropped, so the callers need no
// check of their own.
int GameManager::GetInt(const std::string& key) const { return prefs_ ? prefs_->GetInt(key) : 0; }
std::string GameManager::GetString(const std::string& key) const { return prefs_ ? prefs_->GetString(key) : ""; }
void GameManager::SetInt(const std::string& key, int v) {
  if (prefs_) prefs_->SetInt(key, v);
}
void GameManager::SetString(const std::string& key, const std::string& v) {
  if (prefs_) prefs_->SetString(key, v);
}

// With a maxScore of 1000, 600 points give two stars and 750 give three. With a maxScore of 0 both
// limits are 0, so even a score of 0 earns three.
int GameManager::StarsFor(int score, int maxScore) {
  int stars = 1;
  if (static_cast<float>(maxScore) * 6.0f / 10.0f <= static_cast<float>(score)) stars = 2;
  if (stars == 2 && static_cast<float>(maxScore) * 7.5f / 10.0f <= static_cast<float>(score)) stars = 3;
  return stars;
}

GameManager::FinishResult GameManager::SaveLevelFinish(int playerSize) {
  FinishResult r;
  checkpointReached = false;
  r.best = GetInt(LevelKey(StaticStrings::PrefsPoints, CurrentLevel));
  r.stars = StarsFor(score, maxScore);
  // Points and stars are stored together and only for a strictly better score, so a weaker replay
  // cannot lower them. The returned stars are still those of this run.
  if (r.best < score) {
    SetInt(LevelKey(StaticStrings::PrefsPoints, CurrentLevel), score);
    SetInt(LevelKey(StaticStrings::PrefsStars, CurrentLevel), r.stars);
    r.newBest = true;
  }
  int next = CurrentLevel + 1;
  // The highest unlocked level only rises, so replaying an early level does not take progress
  // back, and it stops at LevelsCount.
  if (GetInt(StaticStrings::PrefsMaxUnlockedLvl) < next && next <= StaticStrings::LevelsCount)
    SetInt(StaticStrings::PrefsMaxUnlockedLvl, next);
  SetInt(LevelKey(StaticStrings::PrefsUnlockedLevels, next), 1);
  SetInt(StaticStrings::PrefsCoins, coins);
  // A finish is stored with the player alive: never a size under 1 (small) or over 3.
  playerSize = std::clamp(playerSize, 1, 3);
  SetString(StaticStrings::PrefsPlayerState, std::to_string(playerSize) + ";" + std::to_string(CurrentLevel));
  return r;
}

// Level 10 gives 10 + 20 - 9 = 21, level 20 gives 20 + 20 - 19 = 21, and level 21 gives 41.
int GameManager::NextWorldFirstLevel(int currentLevel) { return currentLevel + 20 - ((currentLevel - 1) % 20); }

void GameManager::UnlockNextWorld() {
  SetInt(LevelKey(StaticStrings::PrefsUnlockedLevels, NextWorldFirstLevel(CurrentLevel)), 1);
}

namespace {
bool ParseInt(std::string_view s, int& out) { return engine::ParseInteger(s, out) == engine::IntegerParse::Ok; }
}  // namespace

int GameManager::PlayerSizeAtLevelStart() const {
  std::string state = GetString(StaticStrings::PrefsPlayerState);
  if (state.empty()) return 1;
  std::size_t semi = state.find(';');
  int size = 0, level = 0;
  // Anything but "size;level" with a size of 1 to 3 is ignored: the player starts small.
  if (semi == std::string::npos || !ParseInt(std::string_view(state).substr(0, semi), size) ||
      !ParseInt(std::string_view(state).substr(semi + 1), level) || size < 1 || size > 3) {
    engine::Log::Warning("stored " + StaticStrings::PrefsPlayerState + " \"" + state +
                         "\" is not a size and a level joined by ';': ignored");
    return 1;
  }
  // The size carries over to levels up to one past the finished one: "2;7" starts level 8 at size
  // 2 but level 9 at size 1. The first test keeps level + 1 from overflowing.
  if (level < INT32_MAX && CurrentLevel <= level + 1) return size;
  return 1;
}

void GameManager::RecordCheckpoint(engine::Vec2 position, bool exitedBonus, bool isSwimming,
                                   std::vector<std::string> backgroundSprites, const engine::AudioClip* music,
                                   bool inBonusArea) {
  checkpointPosition = position;
  checkpointMaxMapBounds = mapBoundsMax;
  checkpointMinMapBounds = mapBoundsMin;
  checkpointExitedBonus = exitedBonus;
  checkpointIsSwimming = isSwimming;
  checkpointInBonusArea = inBonusArea;
  checkpointBackgroundSprites = std::move(backgroundSprites);
  scoreCheckpoint = score;
  // Only the pointer is kept, so the clip must outlive the checkpoint.
  audioClipCheckpoint = music;
  checkpointReached = true;
  SaveCoins();
}

void GameManager::SaveCoins() { SetInt(StaticStrings::PrefsCoins, coins); }

// PlayerSizeAtLevelStart reads the empty text as size 1 without logging a warning.
void GameManager::ClearPlayerState() { SetString(StaticStrings::PrefsPlayerState, ""); }

void GameManager::MainMenuStart() {
  CurrentLevel = GetInt(StaticStrings::PrefsMaxUnlockedLvl);
  if (CurrentLevel <= 0) {
    SetInt(StaticStrings::PrefsMaxUnlockedLvl, 1);
    CurrentLevel = 1;
  }
  // A stored 49 is moved on to 50, both in the store and for this run.
  if (CurrentLevel == 49) {
    SetInt(StaticStrings::PrefsMaxUnlockedLvl, 50);
    CurrentLevel = 50;
  }
}

bool GameManager::CountRateDialog() {
  if (GetInt(StaticStrings::PrefsRateWasDone) != 0 || !StaticStrings::EnableRateDialog) return false;
  int every = StaticStrings::ShowRateDialogEvery;
  if (every <= 0) return false;
  int c = GetInt(StaticStrings::PrefsRateDialog);
  // With every at 3 the calls return false, false, true and the count wraps to 0. A stored count
  // already past the limit, such as 5, shows nothing and the remainder brings it back into range.
  bool show = c + 1 == every;
  SetInt(StaticStrings::PrefsRateDialog, (c + 1) % every);
  return show;
}

// Despite the key's name, a stored 1 means the sound is off.
bool GameManager::SoundOff() const { return GetInt(StaticStrings::PrefsPlayerSoundEnabled) > 0; }

bool GameManager::ToggleSound() {
  if (GetInt(StaticStrings::PrefsPlayerSoundEnabled) != 0) {
    SetInt(StaticStrings::PrefsPlayerSoundEnabled, 0);
    return false;
  }
  SetInt(StaticStrings::PrefsPlayerSoundEnabled, 1);
  return true;
}
