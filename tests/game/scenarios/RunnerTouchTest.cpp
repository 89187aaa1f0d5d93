// Scripts drive the on-screen controls with `touch` and `untouch`, at every window size:
// the pad walks and squats, fingers on the pad and a button act together, and the weapon
// buttons fire.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testutil::RunGameKeepingStderr;
using testutil::RunResult;

const std::string kSource = GAME_SOURCE_DIR;
// Must stay below kSource: objects at namespace scope are built in the order they are written in a
// file, and this one reads kSource while it is built.
const std::string kFlat = "--map " + kSource + "/tests/game/maps/flat_touch.tmx";

/// The player starts at x = 10 on the flat map.
constexpr float kStartX = 10.5f;

// Writes the script to a temporary folder, plays it on the flat map and returns the summary. A
// failed run is reported with EXPECT because ASSERT can only be used in functions that return
// void.
nlohmann::json Play(const std::string& script, const std::string& flags = "") {
  testutil::TempDir dir("runner-touch");
  dir.Write("run.txt", script);
  RunResult r = RunGameKeepingStderr(kFlat + " " + flags + " --input " + dir / "run.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

TEST(RunnerTouch, ThePadWalksRightFromItsCentreLineAndSquatsLow) {
  for (const char* size : {"1280x741", "800x800", "1920x1080"}) {
    SCOPED_TRACE(size);
    const std::string flags = std::string("--size ") + size;
    // The finger lands on the exact centre and still counts as right. After half a second of
    // walking x must be above 13.5.
    auto right = Play("wait 0.7\ntouch DPad 0 0\nwait 0.5\nuntouch DPad\nwait 0.2\n", flags);
    EXPECT_GT(right["player"]["x"].get<float>(), kStartX + 3);
    EXPECT_EQ(right["player"]["vx"], 0.0) << "lifted: stopped";
    // A second touch on a control already held slides the same finger, here from 20 above the
    // centre line to 30 below it. Both places are left of the centre, so the walk goes on.
    auto left = Play("wait 0.7\ntouch DPad -60 20\nwait 0.3\ntouch DPad -60 -30\nwait 0.2\n", flags);
    EXPECT_LT(left["player"]["x"].get<float>(), kStartX - 3);
    EXPECT_LT(left["player"]["vx"].get<float>(), 0) << "still held: still walking";
    // The touch starts low, then slides to a place that would walk right if touched first. Where
    // the finger came down decides, so x stays near 10.5.
    auto squat = Play("wait 0.7\ntouch DPad 0 -80\nwait 0.5\ntouch DPad 60 0\nwait 0.3\n", flags);
    EXPECT_NEAR(squat["player"]["x"].get<float>(), kStartX, 0.5f) << "a squat touch does not walk, slid or not";
  }
}

TEST(RunnerTouch, APadFingerAndAButtonFingerWorkTogether) {
  // The pad is never lifted, so the button is a second finger. The run ends 0.15 seconds after the
  // jump starts, while he is still rising.
  auto j = Play("wait 0.7\ntouch DPad 50 0\nwait 0.4\ntouch B_Button\nwait 0.15\n");
  EXPECT_GT(j["player"]["vx"].get<float>(), 0) << "walking on";
  EXPECT_GT(j["player"]["vy"].get<float>(), 0) << "and jumping";
  EXPECT_EQ(j["player"]["feetContact"], 0);
}

TEST(RunnerTouch, WeaponButtonsFireWhenTouchedAndUnknownControlsAreReported) {
  testutil::TempDir dir("runner-touch");
  // The script lines are counted from 1: the two faulty ones are the fifth and sixth, which is
  // what the messages below must name.
  dir.Write("run.txt",
            "wait 2.5\ntouch Leaser_Button 10 -10\nuntouch Leaser_Button\nwait 1.2\n"
            "touch NoSuchControl\nuntouch B_Button\nwait 0.1\n");
  RunResult r = RunGameKeepingStderr(kFlat + " --pref \"PLAYER_STATE=2;1\" --input " + dir / "run.txt");
  // A control that is missing or not held is known only while playing, so it is reported on stderr
  // and the run goes on to exit with 0, unlike a line that cannot be parsed.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["weapons"]["laser"], 2) << "a touch and a lift on the laser button is a press";
  EXPECT_NE(r.err.find("input line 5: touch: no control named \"NoSuchControl\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("input line 6: untouch: \"B_Button\" is not touched"), std::string::npos) << r.err;
}

}  // namespace
