#pragma once
#include <string_view>

namespace engine {
struct Context;
class SettingsStore;
}  // namespace engine

/// The player's options, kept in the settings store under their own keys and read from
/// there each time (absent keys give the defaults below). Apply* hands them to the
/// services they steer; the menu's sound switch stays the listener volume above them.
namespace GameOptions {

inline constexpr const char* kMusicVolume = "MUSIC_VOLUME";      ///< percent, default 100
inline constexpr const char* kSoundVolume = "SOUND_VOLUME";      ///< percent, default 100
inline constexpr const char* kFullscreen = "FULLSCREEN";         ///< 1 full screen, 0 a window
inline constexpr const char* kVsync = "VSYNC";                   ///< 1 on, 0 off; absent: the deployment's
inline constexpr const char* kFrameRateCap = "FRAME_RATE_CAP";   ///< frames a second, 0 none; absent: the deployment's
inline constexpr const char* kTouchControls = "TOUCH_CONTROLS";  ///< a TouchMode
inline constexpr const char* kTouchSize = "TOUCH_CONTROLS_SIZE";        ///< percent, default 100
inline constexpr const char* kTouchOpacity = "TOUCH_CONTROLS_OPACITY";  ///< percent, default 100
inline constexpr const char* kSpeedrunTimer = "SPEEDRUN_TIMER";  ///< 1 shows the speedrun clock

/// The on-screen controls: automatic hides them while keys or a pad are used and shows
/// them on a touch; it is the default on a desktop, "on" on a phone.
enum class TouchMode { Auto = 0, On = 1, Off = 2 };
std::string_view TouchModeName(TouchMode m);  ///< "auto", "on", "off"

inline constexpr int kVolumeStep = 10;
inline constexpr int kTouchSizeMin = 60, kTouchSizeMax = 150, kTouchSizeStep = 10;
inline constexpr int kTouchOpacityMin = 20, kTouchOpacityMax = 100, kTouchOpacityStep = 10;
/// The frame-rate caps the options step through, in order (0: none).
inline constexpr int kFrameRateCaps[] = {30, 60, 75, 120, 144, 0};

int MusicVolume(const engine::SettingsStore& s);
int SoundVolume(const engine::SettingsStore& s);
bool Fullscreen(const engine::SettingsStore& s);
/// `fallback`: what the deployment asks for when the player chose nothing.
bool Vsync(const engine::SettingsStore& s, bool fallback);
int FrameRateCap(const engine::SettingsStore& s, int fallback);
TouchMode Touch(const engine::SettingsStore& s);
int TouchSize(const engine::SettingsStore& s);
int TouchOpacity(const engine::SettingsStore& s);
bool SpeedrunTimer(const engine::SettingsStore& s);

/// A setting kept as a percentage: read and stored clamped to [min, max] (absent: 100),
/// stepped by `step` in the options.
struct Percentage {
  const char* key;
  int min, max, step;
};
inline constexpr Percentage kMusicPercent{kMusicVolume, 0, 100, kVolumeStep};
inline constexpr Percentage kSoundPercent{kSoundVolume, 0, 100, kVolumeStep};
inline constexpr Percentage kTouchSizePercent{kTouchSize, kTouchSizeMin, kTouchSizeMax, kTouchSizeStep};
inline constexpr Percentage kTouchOpacityPercent{kTouchOpacity, kTouchOpacityMin, kTouchOpacityMax, kTouchOpacityStep};

int PercentOf(const engine::SettingsStore& s, const Percentage& p);
/// Stores `value` clamped to the setting's range.
void SetPercent(engine::SettingsStore& s, const Percentage& p, int value);

/// The music and effects levels under the listener volume.
void ApplyAudio(engine::Context& ctx);
/// Full screen, vsync and the frame-rate cap to the platform.
void ApplyDisplay(engine::Context& ctx);

}  // namespace GameOptions
