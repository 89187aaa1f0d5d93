#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/state/Enums.h"

namespace engine {
class SettingsStore;
struct AudioClip;
}  // namespace engine

class PlayerController;
class GameMenusController;
class GameMusicManager;
class AdsController;

/// The shared state of the running game: created on first use, kept for the whole
/// process, so its values survive scene changes. References to scene objects are
/// handles: they read as empty once their object is destroyed.
class GameManager {
 public:
  static GameManager& Instance();

  /// Prepares a fresh attempt at a level.
  void Reset();

  /// The settings store the stored progress lives in (set by the app at start-up).
  void SetPrefs(engine::SettingsStore* prefs) { prefs_ = prefs; }
  engine::SettingsStore* prefs() const { return prefs_; }

  // Stored progress, as the rest of the game uses it.
  struct FinishResult {
    int stars = 1;
    int best = 0;          // the stored best before this finish
    bool newBest = false;
  };
  /// Stars for a score against `maxScore`: 1; 2 from 60 %; 3 from 75 % (3 when maxScore is 0).
  static int StarsFor(int score, int maxScore);
  /// Saves the results of a finished level. `playerSize` is the player's size state.
  FinishResult SaveLevelFinish(int playerSize);
  /// First level of the world after the current one (level 20 gives 21, level 10 gives 21).
  static int NextWorldFirstLevel(int currentLevel);
  /// Unlocks the first level of the next world (a beaten boss that is not the last).
  void UnlockNextWorld();
  /// Size state to start the level with (after Reset, no checkpoint): 1, 2 or 3.
  int PlayerSizeAtLevelStart() const;
  /// Records a touched checkpoint (position, bounds, states, backgrounds, score, music)
  /// and saves the coins.
  void RecordCheckpoint(engine::Vec2 position, bool exitedBonus, bool isSwimming,
                        std::vector<std::string> backgroundSprites, const engine::AudioClip* music,
                        bool inBonusArea = false);
  /// Saves the coin balance.
  void SaveCoins();
  /// The player died: the carried size is dropped.
  void ClearPlayerState();
  /// Main-menu start: the level to play next, from "MAX_UNLOCKED_LVL".
  void MainMenuStart();
  /// Counts a level completion towards the rate dialog; true when it is to be shown.
  bool CountRateDialog();
  /// Sound switch: true when the stored switch says the sound is off.
  bool SoundOff() const;
  /// Flips the stored sound switch; returns true when the sound is now off.
  bool ToggleSound();

  static std::string LevelKey(const std::string& name, int level) { return name + std::to_string(level); }

  // Level geometry.
  float mapBoundsMin = 0;
  float mapBoundsMax = 0;
  float bonusMapPosition = 0;
  float mapWidth = 0;
  float cameraWidth = 0;
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> GameGUICanvas;
  engine::Handle<PlayerController> playerController;
  Enums::BonusLevelType BonusLevelType = Enums::BonusLevelType::Underground;
  engine::Vec2 bonusFallPosition;
  engine::Vec2 bonusSpawnPosition;
  engine::Vec2 bonusCloudsSpawn;
  int CurrentLevel = 1;
  engine::Handle<GameMenusController> gameMenusController;
  bool gameStarted = false;
  engine::Handle<engine::GameObject> loadingGUIMenu;
  bool canSlideWorlds = true;
  bool firstStart = true;
  /// The player last used a touch screen (not keys or a pad): the on-screen controls in
  /// their automatic mode show. Kept across scenes, false at launch.
  bool touchInputLast = false;
  std::string menusBackSprite;
  engine::Handle<engine::GameObject> gameCoinsObject;
  engine::Handle<engine::GameObject> storeCoinsObject;
  engine::Handle<GameMusicManager> MusicManager;
  engine::Handle<AdsController> adsController;
  bool checkpointReached = false;
  engine::Vec2 checkpointPosition;
  float checkpointMaxMapBounds = 0;
  float checkpointMinMapBounds = 0;
  bool checkpointExitedBonus = false;
  bool checkpointIsSwimming = false;
  /// The checkpoint stands in the bonus area.
  bool checkpointInBonusArea = false;
  /// Where the player left the level for the area that holds the checkpoint (the
  /// progress marker's place while he is inside).
  engine::Vec2 checkpointAreaEntry;
  std::vector<std::string> checkpointBackgroundSprites;
  int scoreCheckpoint = 0;
  const engine::AudioClip* audioClipCheckpoint = nullptr;
  int maxScore = 0;
  /// Enemy death sequences begun since the level was built (any cause).
  /// Called as each level's scene starts to be built, before anything in it runs (the
  /// bug reporter notes where the level began).
  std::function<void()> levelStarting;
  int kills = 0;
  /// Distinct blocks bumped or broken since the level was built.
  int blocks = 0;
  /// Lives left to the level's boss (0 once beaten); -1 in a level without one.
  int bossLifes = -1;
  /// A boss fight is on: the level timer stays stopped and the boss music stays.
  bool bossFight = false;
  int score = 0;
  int coins = 0;
  /// The speedrun clock's run total, in seconds of game time: every level attempt since
  /// the game started or the menu button last left a level.
  double speedrunRunSeconds = 0;
  int LeaserVal = 1;
  int BombVal = 1;
  int FlameVal = 1;

 private:
  GameManager() = default;
  int GetInt(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  void SetInt(const std::string& key, int v);
  void SetString(const std::string& key, const std::string& v);
  engine::SettingsStore* prefs_ = nullptr;
};
