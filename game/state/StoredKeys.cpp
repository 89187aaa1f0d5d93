#include "game/state/StoredKeys.h"

#include <array>
#include <string>

#include "game/state/GameBindings.h"
#include "game/state/GameOptions.h"
#include "game/state/StaticStrings.h"
#include "game/ui/SpeedrunTimer.h"

namespace {

// Keys that are settings, by their whole name.
const std::array<const std::string*, 4> kSettingNames = {
    &StaticStrings::PrefsPlayerSoundEnabled,      // the menu's sound switch
    &StaticStrings::PrefsRateWasDone,             // "rated, or never ask again"
    &StaticStrings::PrefsRateDialog,              // how soon the rate dialog asks again
    &StaticStrings::PrefsCookiesDialogDisplayed,  // the cookies notice was seen
};
constexpr std::array<std::string_view, 9> kSettingLiterals = {
    SpeedrunTimer::kSwitchKey,  // the speedrun timer's switch
    // The options panel.
    GameOptions::kMusicVolume, GameOptions::kSoundVolume, GameOptions::kFullscreen,
    GameOptions::kVsync, GameOptions::kFrameRateCap, GameOptions::kTouchControls,
    GameOptions::kTouchSize, GameOptions::kTouchOpacity,
};

// Keys that are settings by the start of their name (a family such as one key per action).
constexpr std::array<std::string_view, 2> kSettingPrefixes = {
    GameBindings::kKeysPrefix,  // an action's keys
    GameBindings::kPadPrefix,   // an action's pad buttons
};

}  // namespace

bool StoredKeys::IsSetting(std::string_view key) {
  for (const std::string* name : kSettingNames)
    if (key == *name) return true;
  for (std::string_view name : kSettingLiterals)
    if (key == name) return true;
  for (std::string_view prefix : kSettingPrefixes)
    if (key.substr(0, prefix.size()) == prefix) return true;
  return false;
}
