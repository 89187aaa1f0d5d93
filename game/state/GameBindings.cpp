#include "game/state/GameBindings.h"

#include <cstddef>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/services/SettingsStore.h"

namespace GameBindings {

namespace {

std::size_t Index(engine::Key k) { return static_cast<std::size_t>(k); }

/// The words of a stored list, trimmed; "" gives none.
template <class Each>
void Words(std::string_view text, Each each) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view w = text.substr(start, comma - start);
    while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
    while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
    if (!w.empty()) each(w);
    start = comma + 1;
  }
}

std::string Join(const std::string& a, const std::string& b, const char* sep) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + sep + b;
}

/// How a pad's button reads on the screen (the stored word is SDL's).
std::string PadCaption(int button) {
  static constexpr struct {
    const char* name;
    const char* caption;
  } kCaptions[] = {{"a", "A"},           {"b", "B"},           {"x", "X"},          {"y", "Y"},
                   {"back", "Back"},     {"guide", "Guide"},   {"start", "Start"},  {"leftstick", "L3"},
                   {"rightstick", "R3"}, {"leftshoulder", "LB"}, {"rightshoulder", "RB"},
                   {"dpup", "D-pad up"}, {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"},
                   {"dpright", "D-pad right"}};
  const std::string name = engine::PadButtonName(button);
  for (const auto& c : kCaptions)
    if (name == c.name) return c.caption;
  return name;
}

}  // namespace

engine::KeyBindings Load(const engine::SettingsStore& s) {
  engine::KeyBindings b = engine::KeyBindings::Defaults();
  for (const Action& a : kActions) {
    const std::size_t i = Index(a.key);
    const std::string keysKey = std::string(kKeysPrefix) + a.id;
    if (s.HasKey(keysKey)) {
      engine::KeyBindings::KeySlots slots{};
      std::size_t n = 0;
      Words(s.GetString(keysKey), [&](std::string_view w) {
        std::int32_t code = 0;
        if (!engine::KeyCodeFromName(w, code)) {
          engine::Log::Warning("stored setting " + keysKey + ": \"" + std::string(w) + "\" names no key; left out");
          return;
        }
        if (n < slots.size()) slots[n++] = code;
      });
      b.keyboard[i] = slots;
    }
    const std::string padKey = std::string(kPadPrefix) + a.id;
    if (s.HasKey(padKey)) {
      engine::KeyBindings::ButtonSlots slots;
      slots.fill(-1);
      std::size_t n = 0;
      Words(s.GetString(padKey), [&](std::string_view w) {
        int button = -1;
        if (!engine::PadButtonFromName(w, button)) {
          engine::Log::Warning("stored setting " + padKey + ": \"" + std::string(w) + "\" names no pad button; left out");
          return;
        }
        if (n < slots.size()) slots[n++] = static_cast<std::int8_t>(button);
      });
      b.pad[i] = slots;
    }
  }
  return b;
}

void Store(engine::SettingsStore& s, const engine::KeyBindings& b) {
  for (const Action& a : kActions) {
    const std::size_t i = Index(a.key);
    std::string keys, pad;
    for (std::int32_t code : b.keyboard[i]) keys = Join(keys, engine::KeyCodeName(code), ",");
    for (std::int8_t button : b.pad[i]) pad = Join(pad, engine::PadButtonName(button), ",");
    s.SetString(std::string(kKeysPrefix) + a.id, keys);
    s.SetString(std::string(kPadPrefix) + a.id, pad);
  }
}

void Apply(engine::Context& ctx) {
  if (ctx.input && ctx.settings) ctx.input->bindings() = Load(*ctx.settings);
}

std::string KeysText(const engine::KeyBindings& b, engine::Key action) {
  std::string text;
  for (std::int32_t code : b.keyboard[Index(action)]) text = Join(text, engine::KeyCodeName(code), ", ");
  return text.empty() ? "None" : text;
}

std::string PadText(const engine::KeyBindings& b, engine::Key action) {
  std::string text;
  for (std::int8_t button : b.pad[Index(action)]) text = Join(text, PadCaption(button), ", ");
  return text.empty() ? "None" : text;
}

void BindKey(engine::KeyBindings& b, engine::Key action, std::int32_t code) {
  if (code == 0) return;
  for (const Action& a : kActions) {
    auto& slots = b.keyboard[Index(a.key)];
    for (std::int32_t& c : slots)
      if (c == code) c = 0;
    if (slots[0] == 0) std::swap(slots[0], slots[1]);
  }
  auto& mine = b.keyboard[Index(action)];
  mine = {code, mine[0]};
}

void BindPadButton(engine::KeyBindings& b, engine::Key action, int button) {
  if (button < 0) return;
  const auto code = static_cast<std::int8_t>(button);
  for (const Action& a : kActions) {
    auto& slots = b.pad[Index(a.key)];
    for (std::int8_t& c : slots)
      if (c == code) c = -1;
    if (slots[0] < 0) std::swap(slots[0], slots[1]);
  }
  auto& mine = b.pad[Index(action)];
  mine = {code, mine[0]};
}

}  // namespace GameBindings
