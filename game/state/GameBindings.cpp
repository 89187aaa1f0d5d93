/*
 * Keeps the player's key and pad bindings in the settings store and edits them in memory. Load
 * starts from the defaults and overwrites an action's slots only where a setting exists. Store
 * writes the tables back as comma-separated words that Load can read again. The keyboard and the
 * pad run through the same templates, and a Half value supplies what differs between them. Binding
 * a key changes only the KeyBindings passed in, so a caller must Store it to keep it and Apply to
 * bring the stored state into the input.
 */
#include "game/state/GameBindings.h"

#include <array>
#include <cstddef>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/services/SettingsStore.h"

namespace GameBindings {

namespace {

// The key's enum value is its row in the binding tables, so k must be a real key below the table's
// size.
std::size_t Index(engine::Key k) { return static_cast<std::size_t>(k); }

/// The words of a stored list, trimmed; "" gives none.
template <class Each>
void Words(std::string_view text, Each each) {
  std::size_t start = 0;
  // The test is <= so that an empty last piece is still visited and then skipped; start passes the
  // size after the last word, which ends the loop. "Left, A" gives "Left" and "A", and ",,A" gives
  // only "A".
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

// The separator appears only between two non-empty texts, so an empty slot leaves no stray comma.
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
  // A button without a caption in the table shows its stored word.
  return name;
}

/// One half of the bindings, the keyboard's or the pad's: where it is stored, what its
/// words name, and its table.
template <class Slots>
struct Half {
  using Code = typename Slots::value_type;
  const char* prefix;
  const char* noun;  ///< what a stored word names, for the warning
  // Differs by half: a key code of 0 is empty, while for the pad 0 counts as a button and -1 is
  // empty. isSet must agree with this value.
  Code none;         ///< an empty slot
  // A pointer to the member table, so one template can reach either half of whichever KeyBindings
  // it is given.
  std::array<Slots, engine::KeyBindings::kKeys> engine::KeyBindings::*table;
  bool (*isSet)(int code);
  bool (*fromName)(std::string_view word, int& code);
  std::string (*word)(int code);     ///< as stored
  std::string (*caption)(int code);  ///< as shown
};
const Half<engine::KeyBindings::KeySlots> kKeyboard{.prefix = kKeysPrefix,
                                                    .noun = "key",
                                                    .none = 0,
                                                    .table = &engine::KeyBindings::keyboard,
                                                    .isSet = [](int c) { return c != 0; },
                                                    .fromName = engine::KeyCodeFromName,
                                                    .word = engine::KeyCodeName,
                                                    .caption = engine::KeyCodeName};
const Half<engine::KeyBindings::ButtonSlots> kPad{.prefix = kPadPrefix,
                                                  .noun = "pad button",
                                                  .none = -1,
                                                  .table = &engine::KeyBindings::pad,
                                                  .isSet = [](int c) { return c >= 0; },
                                                  .fromName = engine::PadButtonFromName,
                                                  .word = engine::PadButtonName,
                                                  .caption = PadCaption};

template <class Slots>
void LoadHalf(const engine::SettingsStore& s, const Half<Slots>& h, const Action& a, engine::KeyBindings& b) {
  const std::string key = std::string(h.prefix) + a.id;
  // An absent setting leaves the defaults in place, whereas a stored empty text goes on and clears
  // the action's slots.
  if (!s.HasKey(key)) return;
  Slots slots;
  slots.fill(h.none);
  std::size_t n = 0;
  Words(s.GetString(key), [&](std::string_view w) {
    int code = 0;
    if (!h.fromName(w, code)) {
      engine::Log::Warning("stored setting " + key + ": \"" + std::string(w) + "\" names no " + h.noun + "; left out");
      return;
    }
    // An unknown word takes no slot, so the next good word moves up into its place. Words beyond
    // the last slot are dropped without a warning.
    if (n < slots.size()) slots[n++] = static_cast<typename Half<Slots>::Code>(code);
  });
  (b.*h.table)[Index(a.key)] = slots;
}

/// The slots' words joined by `sep`; empty slots give nothing.
template <class Slots>
std::string Text(const Slots& slots, std::string (*name)(int), const char* sep) {
  std::string text;
  for (auto code : slots) text = Join(text, name(code), sep);
  return text;
}

template <class Slots>
void StoreHalf(engine::SettingsStore& s, const Half<Slots>& h, const Action& a, const engine::KeyBindings& b) {
  s.SetString(std::string(h.prefix) + a.id, Text((b.*h.table)[Index(a.key)], h.word, ","));
}

template <class Slots>
std::string Shown(const engine::KeyBindings& b, const Half<Slots>& h, engine::Key action) {
  const std::string text = Text((b.*h.table)[Index(action)], h.caption, ", ");
  return text.empty() ? "None" : text;
}

// Taking the code away everywhere first, the action itself included, keeps it from ending up in
// both of the action's slots. With slots {Space, W}, binding W clears to {Space, none} and then
// gives {W, Space}; binding J gives {J, Space} and drops W.
template <class Slots>
void Bind(engine::KeyBindings& b, const Half<Slots>& h, engine::Key action, int code) {
  // An empty code would match the empty slots below and then push a real key out of first place.
  if (!h.isSet(code)) return;
  const auto c = static_cast<typename Half<Slots>::Code>(code);
  for (const Action& a : kActions) {
    auto& slots = (b.*h.table)[Index(a.key)];
    for (auto& x : slots)
      if (x == c) x = h.none;
    // Closes the gap when the first slot was emptied, so a remaining key always stands first and
    // is the one kept as second below.
    if (!h.isSet(slots[0])) std::swap(slots[0], slots[1]);
  }
  auto& mine = (b.*h.table)[Index(action)];
  // The right side is built in full before the assignment, so mine[0] is still the old first key
  // here.
  mine = {c, mine[0]};
}

}  // namespace

engine::KeyBindings Load(const engine::SettingsStore& s) {
  engine::KeyBindings b = engine::KeyBindings::Defaults();
  for (const Action& a : kActions) {
    LoadHalf(s, kKeyboard, a, b);
    LoadHalf(s, kPad, a, b);
  }
  return b;
}

void Store(engine::SettingsStore& s, const engine::KeyBindings& b) {
  for (const Action& a : kActions) {
    StoreHalf(s, kKeyboard, a, b);
    StoreHalf(s, kPad, a, b);
  }
}

void Apply(engine::Context& ctx) {
  // Replaces the input's whole binding table, so unsaved changes made there are lost. Without an
  // input or a settings store nothing happens.
  if (ctx.input && ctx.settings) ctx.input->bindings() = Load(*ctx.settings);
}

std::string KeysText(const engine::KeyBindings& b, engine::Key action) { return Shown(b, kKeyboard, action); }
std::string PadText(const engine::KeyBindings& b, engine::Key action) { return Shown(b, kPad, action); }

void BindKey(engine::KeyBindings& b, engine::Key action, std::int32_t code) { Bind(b, kKeyboard, action, code); }
void BindPadButton(engine::KeyBindings& b, engine::Key action, int button) { Bind(b, kPad, action, button); }

}  // namespace GameBindings
