/*
 * Turns stored settings into usable option values and hands them to the audio system and the
 * platform. The getters read the store at each call, so a changed setting takes effect on the
 * devices only once ApplyAudio or ApplyDisplay runs again. Values out of range are clamped or
 * replaced on reading, since the store may hold anything.
 */
#include "game/state/GameOptions.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/platform/Platform.h"
#include "engine/services/SettingsStore.h"
#include "game/state/StaticStrings.h"

namespace GameOptions {

// A missing setting counts as 100 before clamping, so it ends at p.max if that is lower.
int PercentOf(const engine::SettingsStore& s, const Percentage& p) {
  return std::clamp(s.GetInt(p.key, 100), p.min, p.max);
}

void SetPercent(engine::SettingsStore& s, const Percentage& p, int value) {
  s.SetInt(p.key, std::clamp(value, p.min, p.max));
}

std::string_view TouchModeName(TouchMode m) {
  switch (m) {
    case TouchMode::On: return "on";
    case TouchMode::Off: return "off";
    case TouchMode::Auto: break;
  }
  return "auto";
}

int MusicVolume(const engine::SettingsStore& s) { return PercentOf(s, kMusicPercent); }
int SoundVolume(const engine::SettingsStore& s) { return PercentOf(s, kSoundPercent); }
bool Fullscreen(const engine::SettingsStore& s) { return s.GetInt(kFullscreen) == 1; }
bool Vsync(const engine::SettingsStore& s, bool fallback) {
  // The fallback counts only when the setting is absent; a stored 0 is a choice and turns it off.
  return s.HasKey(kVsync) ? s.GetInt(kVsync) != 0 : fallback;
}
int FrameRateCap(const engine::SettingsStore& s, int fallback) {
  // Only the stored value is limited to 0 to 1000; the fallback is returned as it is.
  return s.HasKey(kFrameRateCap) ? std::clamp(s.GetInt(kFrameRateCap), 0, 1000) : fallback;
}

TouchMode Touch(const engine::SettingsStore& s) {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
  constexpr int kDefault = static_cast<int>(TouchMode::On);
#else
  constexpr int kDefault = static_cast<int>(TouchMode::Auto);
#endif
  int v = s.GetInt(kTouchControls, kDefault);
  // Any number other than 0, 1 or 2 falls back to the platform's default, so a stored 7 gives On
  // on a phone and Auto elsewhere.
  return v == 1 ? TouchMode::On : v == 2 ? TouchMode::Off : v == 0 ? TouchMode::Auto : static_cast<TouchMode>(kDefault);
}
int TouchSize(const engine::SettingsStore& s) { return PercentOf(s, kTouchSizePercent); }
int TouchOpacity(const engine::SettingsStore& s) { return PercentOf(s, kTouchOpacityPercent); }
bool SpeedrunTimer(const engine::SettingsStore& s) { return s.GetInt(kSpeedrunTimer) == 1; }

void ApplyAudio(engine::Context& ctx) {
  if (!ctx.audio || !ctx.settings) return;
  // The mixer takes fractions, so 80 percent becomes 0.8.
  ctx.audio->SetMixLevels(static_cast<float>(MusicVolume(*ctx.settings)) / 100.0f,
                          static_cast<float>(SoundVolume(*ctx.settings)) / 100.0f);
}

void ApplyDisplay(engine::Context& ctx) {
  if (!ctx.platform || !ctx.settings) return;
  const engine::SettingsStore& s = *ctx.settings;
  ctx.platform->SetFullscreen(Fullscreen(s));
  // Passing the platform's present state as the fallback leaves vsync as it is when the player has
  // stored no choice.
  ctx.platform->SetVsync(Vsync(s, ctx.platform->vsync()));
  ctx.platform->SetTargetFrameRate(FrameRateCap(s, StaticStrings::TargetFrameRate));
}

}  // namespace GameOptions
