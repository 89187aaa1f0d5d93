#include <gtest/gtest.h>

#include <string>

#include "game/state/GameBindings.h"
#include "game/state/GameOptions.h"
#include "game/state/StoredKeys.h"

namespace {

// What the player chose goes to the settings file; what he earned goes to progress.
// A key nobody listed is progress, so it is kept with the player's data.
TEST(StoredKeysTest, OptionsAndBindingsAreSettingsWhatWasEarnedIsProgress) {
  const struct {
    std::string key;
    bool setting;
  } cases[] = {
      {GameOptions::kMusicVolume, true},
      {GameOptions::kSoundVolume, true},
      {GameOptions::kFullscreen, true},
      {GameOptions::kVsync, true},
      {GameOptions::kFrameRateCap, true},
      {GameOptions::kTouchControls, true},
      {GameOptions::kTouchSize, true},
      {GameOptions::kTouchOpacity, true},
      {GameOptions::kSpeedrunTimer, true},
      {std::string(GameBindings::kKeysPrefix) + "Jump", true},
      {std::string(GameBindings::kPadPrefix) + "WalkLeft", true},
      {"SOUND_ENABLED", true},
      {"COINS", false},
      {"STARS3", false},
      {"SPEEDRUN_BEST3", false},
      {"MAX_UNLOCKED_LVL", false},
      {"BIND_", false},
      {"SOMETHING_NEW", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredKeys::IsSetting(c.key), c.setting) << c.key;
}

}  // namespace
