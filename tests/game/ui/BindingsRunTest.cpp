// Rebinding through the game binary: keys and pad buttons chosen in the options are
// stored and drive the player after a restart, while the runner's own key names (press,
// tap) keep meaning the keys out of the box. `key` and `pad` lines press physical keys
// and buttons as a window delivers them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/MenuRuns.h"

namespace {

const std::string& kFlat = testutil::kFlatTouchMap;
const std::string& kMenu = testutil::kMenuScene;
// Each script that begins with this ends up in the bindings panel, which is reached through the
// options. The closing line break lets a test append its own lines directly.
const std::string kOpen = "wait 0.3\nclick OptionsButton\nclick BindingsButton\n";

struct Runs : testutil::MenuRuns {
  Runs() : MenuRuns("bindings-run") {}
};

TEST(BindingsRun, AStoredKeyDrivesThePlayerAndTheRunnersNamesKeepTheirMeaning) {
  Runs runs;
  // J becomes the whole list for WalkRight, not an addition to it, so the arrow key that walked
  // before is free.
  const std::string flags = kFlat + " --pref BIND_KEYS_WalkRight=J";
  // J goes down once play is under way and stays down to the end of the run, so the speed read is
  // that of a key still held.
  auto j = runs.Play(flags, "wait 0.7\nkey down J\nwait 0.5\n");
  EXPECT_GT(j["player"]["vx"].get<float>(), 0) << "J walks right";
  EXPECT_EQ(j["bindings"]["WalkRight"]["keys"], nlohmann::json::array({"J"}));
  auto arrow = runs.Play(flags, "wait 0.7\nkey down Right\nwait 0.5\n");
  EXPECT_EQ(arrow["player"]["vx"], 0.0) << "the arrow is no longer bound to walking";
  // `key` names a physical key and goes through the bindings, while `press` names the game's own
  // key. With the same stored binding, "key down Right" does nothing and "press Right" walks.
  auto named = runs.Play(flags, "wait 0.7\npress Right\nwait 0.5\n");
  EXPECT_GT(named["player"]["vx"].get<float>(), 0) << "a script's Right is the game's walk right";
  auto back = runs.Play(flags, "wait 0.7\nkey down J\nwait 0.3\nkey up J\nwait 0.3\n");
  EXPECT_EQ(back["player"]["vx"], 0.0) << "let go: stopped";
}

TEST(BindingsRun, TheStoreKeyIsBoundLikeTheOthers) {
  Runs runs;
  auto defaults = runs.Play(kFlat, "wait 0.1\n");
  EXPECT_EQ(defaults["bindings"]["Store"]["keys"], nlohmann::json::array({"Tab"}));
  EXPECT_EQ(defaults["bindings"]["Store"]["pad"], nlohmann::json::array({"back"}));
  const std::string flags = kFlat + " --pref BIND_KEYS_Store=I";
  // The three seconds let play begin, since the store key does nothing before that. The key is up
  // again before the panel is read, so the store has to stay open without it.
  auto i = runs.Play(flags, "wait 3\nkey down I\nwait 0.05\nkey up I\nwait 0.1\n");
  EXPECT_EQ(i["panel"], "store");
  auto tab = runs.Play(flags, "wait 3\nkey down Tab\nwait 0.05\nkey up Tab\nwait 0.1\n");
  EXPECT_EQ(tab["panel"], "none") << "Tab no longer opens it";
}

// The special weapons have keys and pad buttons of their own, so no mouse is needed:
// each fires its weapon as its button on screen does, a rebound one too, and none fires
// while the game is paused.
TEST(BindingsRun, TheWeaponKeysFireTheSpecialWeapons) {
  Runs runs;
  struct Case {
    const char* flags;
    const char* press;
    const char* weapon;
  };
  // The last two cases share one stored binding: the physical K and the script's Bomb must both
  // reach the bomb.
  const Case cases[] = {
      {"", "key down X\nkey up X", "laser"},
      {"", "key down 2\nkey up 2", "flame"},
      {"", "pad down rightshoulder\npad up rightshoulder", "bomb"},
      {" --pref BIND_KEYS_Bomb=K", "key down K\nkey up K", "bomb"},
      {" --pref BIND_KEYS_Bomb=K", "press Bomb\nrelease Bomb", "bomb"},  // a script's name: the key out of the box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    auto j = runs.Play(kFlat + c.flags, std::string("wait 3\n") + c.press + "\nwait 0.3\n");
    // Each weapon starts with three shots. After X the counts must be laser 2, flame 3 and bomb 3,
    // so a key that fires the wrong weapon, or two at once, fails here.
    for (const char* w : {"laser", "flame", "bomb"}) EXPECT_EQ(j["weapons"][w], std::string(w) == c.weapon ? 2 : 3) << w;
  }
  auto paused = runs.Play(kFlat, "wait 3\ntap Escape 0.05\nwait 0.1\nkey down X\nkey up X\nwait 0.2\n");
  EXPECT_EQ(paused["panel"], "pause");
  EXPECT_EQ(paused["weapons"]["laser"], 3) << "not while paused";
}

TEST(BindingsRun, AKeyAndAPadButtonChosenInTheOptionsAreKeptAndJump) {
  Runs runs;
  // A click on JumpKeys starts a wait for a key and the next physical key ends it; JumpPad does
  // the same for a pad button. An action holds two keys, so J goes in front of Space and W drops
  // out.
  auto chosen = runs.Play(kMenu, kOpen + "click JumpKeys\nwait 0.1\nkey down J\nkey up J\nwait 0.1\n"
                                         "click JumpPad\nwait 0.1\npad down y\npad up y\nwait 0.1\n");
  EXPECT_EQ(chosen["prefs"]["BIND_KEYS_Jump"], "J,Space") << "the new key first, the old first second";
  EXPECT_EQ(chosen["prefs"]["BIND_PAD_Jump"], "y,a");
  EXPECT_TRUE(chosen["options"]["waiting"].is_null());
  EXPECT_EQ(chosen["options"]["bindingsOpen"], true);

  // No binding is passed here: what the first run stored is carried over by the same Runs object.
  // A fresh one would start from the defaults.
  for (const char* line : {"key down J", "pad down y"}) {
    SCOPED_TRACE(line);
    auto j = runs.Play(kFlat, std::string("wait 0.7\n") + line + "\nwait 0.1\n");
    EXPECT_GT(j["player"]["vy"].get<float>(), 0) << "after a restart it jumps";
  }
  auto w = runs.Play(kFlat, "wait 0.7\nkey down W\nwait 0.1\n");
  EXPECT_LE(w["player"]["vy"].get<float>(), 0) << "W fell off the end of the jump's two keys";
}

TEST(BindingsRun, AKeyTakenFromAnotherActionLeavesItAndDefaultsBringEverythingBack) {
  Runs runs;
  // Z is the only key RunFire has out of the box, so taking it for Jump must leave RunFire with an
  // empty list and not bring a default back.
  auto taken = runs.Play(kMenu, kOpen + "click JumpKeys\nwait 0.1\nkey down Z\nkey up Z\nwait 0.1\n");
  EXPECT_EQ(taken["bindings"]["Jump"]["keys"], nlohmann::json::array({"Z", "Space"}));
  EXPECT_EQ(taken["bindings"]["RunFire"]["keys"], nlohmann::json::array()) << "one key never does two things";
  // This run starts from the bindings the previous one stored, so the defaults button has a real
  // change to undo.
  auto reset = runs.Play(kMenu, kOpen + "click DefaultsButton\nwait 0.1\n");
  EXPECT_EQ(reset["bindings"]["Jump"]["keys"], nlohmann::json::array({"Space", "W"}));
  EXPECT_EQ(reset["bindings"]["RunFire"]["keys"], nlohmann::json::array({"Z"}));
  EXPECT_EQ(reset["bindings"]["RunFire"]["pad"], nlohmann::json::array({"b", "x"}));
}

TEST(BindingsRun, EscapeGivesUpTheWaitThenClosesThePanels) {
  Runs runs;
  auto waiting = runs.Play(kMenu, kOpen + "click PauseKeys\nwait 0.1\n");
  EXPECT_EQ(waiting["options"]["waiting"]["action"], "Pause");
  EXPECT_EQ(waiting["options"]["waiting"]["device"], "keys");
  // A physical Escape during the wait is spent on giving up the wait. It neither becomes a binding
  // nor closes the panel behind it, which is why bindingsOpen is still true below.
  auto physical = runs.Play(kMenu, kOpen + "click PauseKeys\nwait 0.1\nkey down Escape\nkey up Escape\nwait 0.1\n");
  EXPECT_TRUE(physical["options"]["waiting"].is_null());
  EXPECT_EQ(physical["bindings"]["Pause"]["keys"], nlohmann::json::array({"Escape", "P"})) << "nothing bound";
  EXPECT_EQ(physical["options"]["bindingsOpen"], true);
  auto closed = runs.Play(kMenu, kOpen + "tap Escape 0.05\nwait 0.1\n");
  EXPECT_EQ(closed["options"]["bindingsOpen"], false);
  EXPECT_EQ(closed["options"]["open"], true) << "back to the options";
  // In a level the same way back runs through the pause panel.
  auto level = runs.Play(kFlat, "wait 3\ntap Escape 0.05\nwait 0.1\nclick PauseOptionsButton\nclick BindingsButton\n"
                                "click JumpKeys\ntap Escape 0.05\nwait 0.1\ntap Escape 0.05\nwait 0.1\n");
  // Traced: the first Escape pauses, the two clicks open the options and the bindings, JumpKeys
  // starts a wait, the second Escape drops that wait and the third closes the bindings. The
  // options are then still open over the pause panel.
  EXPECT_EQ(level["options"]["open"], true);
  EXPECT_EQ(level["options"]["bindingsOpen"], false);
  EXPECT_EQ(level["panel"], "pause");
}

TEST(BindingsRun, TheKeyboardsEscapePausesResumesAndClosesTheOptionsFirst) {
  // A window's Escape is both the game's pause key and the interface's way back.
  Runs runs;
  const std::string esc = "key down Escape\nwait 0.05\nkey up Escape\nwait 0.1\n";
  struct Case {
    const char* what;
    std::string script;
    const char* panel;
    bool optionsOpen;
  };
  // Each press may be used once only. If the game and the interface both acted on it, a single
  // press could pause and resume at once, and the last case would lose the pause panel along with
  // the options.
  for (const Case& c : {Case{"pauses", esc, "pause", false}, Case{"resumes", esc + esc, "none", false},
                        Case{"closes the options over the pause panel",
                             esc + "click PauseOptionsButton\nwait 0.1\n" + esc, "pause", false}}) {
    SCOPED_TRACE(c.what);
    auto j = runs.Play(kFlat, "wait 3\n" + c.script);
    EXPECT_EQ(j["panel"], c.panel);
    EXPECT_EQ(j["options"]["open"], c.optionsOpen);
  }
}

TEST(BindingsRun, AStoredWordThatNamesNoKeyIsLeftOutAndSaidWhere) {
  Runs runs;
  // The quotes keep "Foo, J" together as one argument. A binding stored empty is not the same as
  // one never stored: the pad list stays empty instead of falling back to the defaults.
  auto j = runs.Play(kFlat + " --pref \"BIND_KEYS_Jump=Foo, J\" --pref BIND_PAD_Jump=", "wait 0.2\n");
  EXPECT_EQ(j["bindings"]["Jump"]["keys"], nlohmann::json::array({"J"}));
  EXPECT_EQ(j["bindings"]["Jump"]["pad"], nlohmann::json::array()) << "stored empty: no button";
  EXPECT_NE(runs.err.find("BIND_KEYS_Jump: \"Foo\" names no key"), std::string::npos) << runs.err;
}

}  // namespace
