#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class StartGame;

/// A level button of the menu. Three kinds share it:
/// - a world-page button (InitButton, LoadLevel): its level's number, the castle on
///   every tenth level, its stars, or the lock;
/// - an entry of the scrolling list (named "Tam_LevelButton_..."; LoadLevel_Tam): it
///   covers ten levels from the number of its child "Text", builds the next entry on its
///   first frame until the list holds every level, and shows the pointer "Pointer_" on
///   the highest unlocked level;
/// - the menu's play button (LoadNextLevel_Tam) and the list's arrows (ScrolLevelBack,
///   ScrolLevelForwad).
/// Starting a level silences the menu music, shows the loading panel and loads the level
/// once the connectivity probe has answered (at once when no probe address is set).
class LevelButton : public engine::Component {
 public:
  /// Builds the next list entry under `list` (the object tagged "TamLevelsParent").
  using EntryTemplate = std::function<engine::GameObject&(engine::GameObject& list)>;
  /// Levels one list entry covers, each shown by one of its markers tagged "TamLevelBtns".
  static constexpr int kLevelsPerEntry = 10;
  /// First wait before the probe is asked again, and the longest.
  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 10;

  EntryTemplate Tam_buttonPrefab;
  engine::Handle<engine::GameObject> textObject, castleImage, stars;
  engine::Sprite lockedSprite;
  std::array<engine::Sprite, 3> starsSprites;  ///< 1, 2 and 3 stars
  bool locked = false;

  LevelButton();
  void Start() override;

  void InitButton(int lvl, engine::Vec2 position);
  void LoadLevel();
  void LoadLevel_Tam();
  void LoadNextLevel_Tam();
  void ScrolLevelBack();
  void ScrolLevelForwad();
  void SetBtnVal();
  /// Starts the connectivity probe at `url`.
  void checkInternetConex(std::string url);
  /// Ends a running probe (the loading panel's way back).
  void StopProbe();

  int level() const { return lvl; }
  /// A list entry's first level: the number its child "Text" shows (0 when none).
  int EntryNumber() const;
  /// Waits of the probe's back-off, in order: 1, 2, 4, 8, 10, 10, ... seconds.
  static double RetryDelay(int failures);

 private:
  StartGame* Menu() const;
  bool IsListEntry() const;
  void BuildNextEntry();
  void StartLevel(int level);
  static engine::Routine Probe(LevelButton* self, std::string url);

  engine::Handle<engine::Text> text;
  int lvl = 0;
  int UnlockedLovels = 0;
  engine::Vec3 NextLevelstpos;
  std::string BingUrl, googleUrl;
  float ScrollMenuTo = 0;
  engine::RoutineId probe_ = 0;
};
