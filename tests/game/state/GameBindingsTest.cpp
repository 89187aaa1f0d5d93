// The keyboard's and the pad's bindings go through the same rules: binding takes a
// key or button from every other action, what is shown and stored follows, and a
// stored word that names nothing is left out with a warning.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameBindings.h"

namespace {

using engine::Key;
using engine::KeyBindings;
// The actions are named by the game key they press: Jump is Space, RunFire is Z.

TEST(GameBindingsTest, BothHalvesTakeABoundCodeFromOtherActionsAndStoreAndLoadIt) {
  int z = 0, b = 0;
  ASSERT_TRUE(engine::KeyCodeFromName("Z", z));
  ASSERT_TRUE(engine::PadButtonFromName("b", b));
  struct Case {
    const char* half;
    void (*bind)(KeyBindings&, Key, int);
    std::string (*text)(const KeyBindings&, Key);
    const char* prefix;
    int code;  // RunFire's first out of the box
    const char *jumpShown, *runFireShown, *jumpStored, *runFireStored;
    const char *badWords, *shownAfterBad, *warning;
  };
  const Case cases[] = {
      {"keys", [](KeyBindings& k, Key a, int c) { GameBindings::BindKey(k, a, c); }, GameBindings::KeysText,
       GameBindings::kKeysPrefix, z, "Z, Space", "None", "Z,Space", "", "Foo, J", "J",
       "BIND_KEYS_Jump: \"Foo\" names no key; left out"},
      {"pad", GameBindings::BindPadButton, GameBindings::PadText, GameBindings::kPadPrefix, b, "B, A", "X", "b,a",
       "x", "q, dpup", "D-pad up", "BIND_PAD_Jump: \"q\" names no pad button; left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.half);
    KeyBindings k = KeyBindings::Defaults();
    c.bind(k, Key::Space, c.code);
    EXPECT_EQ(c.text(k, Key::Space), c.jumpShown) << "the new one first, the old first second";
    EXPECT_EQ(c.text(k, Key::Z), c.runFireShown) << "taken from the other action, whose next moves up";

    engine::SettingsStore prefs{""};
    GameBindings::Store(prefs, k);
    EXPECT_EQ(prefs.GetString(std::string(c.prefix) + "Jump"), c.jumpStored);
    EXPECT_EQ(prefs.GetString(std::string(c.prefix) + "RunFire"), c.runFireStored);
    EXPECT_EQ(GameBindings::Load(prefs), k);

    engine::Log::ClearRecord();
    prefs.SetString(std::string(c.prefix) + "Jump", c.badWords);
    EXPECT_EQ(c.text(GameBindings::Load(prefs), Key::Space), c.shownAfterBad);
    EXPECT_TRUE(engine::Log::Contains(c.warning));
  }
}

}  // namespace
