// Level 2 through the runner: every weapon of the shooting size kills the snail that
// opens the level, fired from the touch controls and the weapon buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testutil::RunGameKeepingStderr;
using testutil::RunResult;

TEST(RunnerLevelTwo, EveryWeaponKillsTheFirstSnail) {
  struct Case {
    const char* weapon;
    const char* fire;
  };
  for (const Case& c : {Case{"shot", "touch A_Button\nwait 0.2\nuntouch A_Button\n"},
                        Case{"laser", "click Leaser_Button\n"}, Case{"flame", "click Fire_Button\n"},
                        Case{"bomb", "click bomb_Button\n"}}) {
    SCOPED_TRACE(c.weapon);
    testutil::TempDir dir("runner-level2");
    // Walk a few steps, let the snail come near, fire, and stand while the weapon works.
    dir.Write("run.txt", std::string("wait 0.7\ntouch DPad 40 0\nwait 0.6\nuntouch DPad\nwait 3.5\n") + c.fire +
                             "wait 3\n");
    RunResult r = RunGameKeepingStderr("--level 2 --pref \"PLAYER_STATE=3;1\" --input " + dir / "run.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["kills"], 1);
    EXPECT_FALSE(j["player"]["dead"].get<bool>());
    EXPECT_EQ(j["player"]["size"], 3);
  }
}

}  // namespace
