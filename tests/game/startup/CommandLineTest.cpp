/*
 * Checks the two parsers a run starts with: CommandLine for the program's flags and InputScript
 * for the lines of an input script. Both take text, fill an object, and return false with a
 * message when something is wrong. The tests for good input check the parsed fields, and those for
 * bad input look for a piece of the message, so its wording matters here. No game is started, so a
 * failure points at the parsing itself.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "game/startup/CommandLine.h"
#include "game/startup/InputScript.h"

namespace {

// Puts a program name in front, because an argument list as main receives it starts with one. The
// vector is taken by value, so the caller's list stays as it was.
bool ParseArgs(std::vector<const char*> args, CommandLine& cl, std::string& err) {
  args.insert(args.begin(), "game");
  return CommandLine::Parse(static_cast<int>(args.size()), args.data(), cl, err);
}

TEST(CommandLineTest, ParsesTheRunnerFlags) {
  CommandLine cl;
  std::string err;
  ASSERT_TRUE(ParseArgs({"--headless", "--level", "3", "--map", "m.tmx", "--pref", "COINS=250", "--pref",
                         "PLAYER_STATE=3;12", "--seed", "9", "--max-seconds", "12.5", "--screenshot", "s.png", "--size", "800x600",
                         "--scene", "StartScene", "--record", "r.txt"},
                        cl, err))
      << err;
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.level, 3);
  EXPECT_EQ(cl.mapFile, "m.tmx");
  // Stops the test if the count is wrong, since the next line reads the second entry. That entry
  // shows that a value may hold a semicolon: PLAYER_STATE=3;12 gives the value 3;12.
  ASSERT_EQ(cl.prefs.size(), 2u);
  EXPECT_EQ(cl.prefs[1].second, "3;12");
  EXPECT_EQ(cl.seed, 9u);
  EXPECT_EQ(cl.maxSeconds, 12.5);
  EXPECT_EQ(cl.screenshot, "s.png");
  EXPECT_EQ(cl.width, 800);
  EXPECT_EQ(cl.height, 600);
  // An object that has parsed nothing shows the window size used when --size is not given.
  CommandLine defaults;
  EXPECT_EQ(defaults.width, 1280);
  EXPECT_EQ(defaults.height, 741);
  EXPECT_EQ(cl.scene, "StartScene");
  EXPECT_EQ(cl.recordFile, "r.txt");
}

TEST(CommandLineTest, BadFlagsNameTheFault) {
  struct Case { std::vector<const char*> args; const char* fault; };
  // The size cases go through a missing part, a zero, a negative number, a third part and a width
  // that is too large. The two window modes are given in both orders, so the clash must be found
  // whichever comes first.
  for (const Case& c : {Case{{"--level"}, "--level needs a value"}, Case{{"--level", "x"}, "not a level number"},
                        Case{{"--level", "0"}, "not a level number"}, Case{{"--pref", "COINS"}, "not KEY=VALUE"},
                        Case{{"--max-seconds", "-1"}, "not a number of seconds"}, Case{{"--bogus"}, "unknown option"},
                        Case{{"--seed", "1e3"}, "not a non-negative integer"}, Case{{"--size"}, "--size needs a value"},
                        Case{{"--size", "800"}, "not WIDTHxHEIGHT"}, Case{{"--size", "800x"}, "not WIDTHxHEIGHT"},
                        Case{{"--size", "0x600"}, "not WIDTHxHEIGHT"}, Case{{"--size", "800x-6"}, "not WIDTHxHEIGHT"},
                        Case{{"--size", "800x600x2"}, "not WIDTHxHEIGHT"}, Case{{"--size", "99999x600"}, "not WIDTHxHEIGHT"},
                        Case{{"--scene", "LevelScene"}, "is not a scene (StartScene MenuScene GameScene)"},
                        Case{{"--record"}, "--record needs a value"}, Case{{"--record", ""}, "needs a file name"},
                        Case{{"--windowed", "--fullscreen"}, "cannot both be given"},
                        Case{{"--fullscreen", "--windowed"}, "cannot both be given"}}) {
    CommandLine cl;
    std::string err;
    EXPECT_FALSE(ParseArgs(c.args, cl, err)) << c.fault;
    // Looks for the piece anywhere in the message, so the text around it may change without
    // breaking the test.
    EXPECT_NE(err.find(c.fault), std::string::npos) << err;
  }
}

TEST(CommandLineTest, ThePlayersFlags) {
  CommandLine cl;
  std::string err;
  ASSERT_TRUE(ParseArgs({"--level", "4", "--fullscreen", "--mute"}, cl, err)) << err;
  EXPECT_EQ(cl.level, 4);
  EXPECT_TRUE(cl.fullscreen);
  EXPECT_TRUE(cl.mute);
  EXPECT_FALSE(cl.headless);
  // A new object, so that nothing parsed above can make this check pass.
  CommandLine v;
  ASSERT_TRUE(ParseArgs({"--version"}, v, err)) << err;
  EXPECT_TRUE(v.version);
  // rfind with position 0 can match only at the start, so this asks whether the line begins with
  // the name.
  EXPECT_EQ(CommandLine::VersionLine().rfind("Platformer ", 0), 0u);
}

// The help lists flags the parser knows: each flag it names parses (given a value when
// the help shows one).
TEST(CommandLineTest, EveryFlagInTheHelpIsKnown) {
  // Reads the help line by line, takes the flag and the word after it, and hands them to the
  // parser. A flag added to the help but not to the parser fails here without anyone having to
  // extend a list.
  std::istringstream help(CommandLine::Help());
  std::string line;
  int flags = 0;
  while (std::getline(help, line)) {
    std::istringstream words(line);
    std::string flag, value;
    words >> flag;
    if (flag.rfind("--", 0) != 0) continue;
    // A comma directly after a flag is part of the first word and has to go before the flag is
    // parsed.
    if (flag.back() == ',') flag.pop_back();
    words >> value;
    // The help shows a value as a word that starts with a capital, so the case of the second word
    // tells whether the flag takes one. The cast is needed because isupper is undefined for
    // negative char values.
    const bool takesValue = !value.empty() && std::isupper(static_cast<unsigned char>(value[0]));
    // Some values have a form of their own and get a fitting example; the rest get 1, which serves
    // as a number and as a file name.
    std::string arg = value == "KEY=VALUE" ? "K=1" : value == "WxH" ? "800x600" : value == "NAME" ? "MenuScene" : "1";
    CommandLine cl;
    std::string err;
    // The list holds pointers into flag and arg, so both strings must stay unchanged until
    // ParseArgs returns.
    std::vector<const char*> args{flag.c_str()};
    if (takesValue) args.push_back(arg.c_str());
    EXPECT_TRUE(ParseArgs(args, cl, err)) << flag << ": " << err;
    ++flags;
  }
  // Without a lower limit, an empty help text would pass, because the loop would have checked
  // nothing.
  EXPECT_GE(flags, 20);  // the help was read at all
}

TEST(InputScriptTest, ParsesCommandsAndComments) {
  InputScript s;
  std::string err;
  ASSERT_TRUE(InputScript::Parse("# walk right\nwait 1\npress Right  # hold\ntap Space 0.2\nrelease Right\n"
                                 "click RestartButton\nuntil finished 30\nbackground\nforeground\n\n"
                                 "until scene MenuScene 2.5\n",
                                 "run.txt", s, err))
      << err;
  // Comment lines, blank lines and the comment behind press Right give no commands, so eleven
  // lines leave nine.
  ASSERT_EQ(s.commands.size(), 9u);
  EXPECT_EQ(s.commands[0].kind, InputScript::Command::Kind::Wait);
  EXPECT_EQ(s.commands[1].key, engine::Key::Right);
  EXPECT_EQ(s.commands[2].seconds, 0.2);
  EXPECT_EQ(s.commands[4].name, "RestartButton");
  EXPECT_EQ(s.commands[5].name, "finished");
  EXPECT_EQ(s.commands[5].line, 7);
  // For a scene event, name holds the word scene and the scene's own name goes to a separate
  // field.
  EXPECT_EQ(s.commands[8].name, "scene");
  EXPECT_EQ(s.commands[8].scene, "MenuScene");
  EXPECT_EQ(s.commands[8].seconds, 2.5);
}

TEST(InputScriptTest, PointersAndTheCompleteEvent) {
  InputScript s;
  std::string err;
  // The places use both ends of the range: 0 and 1 are valid fractions.
  ASSERT_TRUE(InputScript::Parse("pointer down 0 0.25 1\npointer move 3 0 0.5\npointer up 0 1 0\nuntil complete 5\n"
                                 "press A\n",
                                 "run.txt", s, err))
      << err;
  ASSERT_EQ(s.commands.size(), 5u);
  EXPECT_EQ(s.commands[0].phase, engine::Input::PointerPhase::Press);
  EXPECT_EQ(s.commands[0].at, engine::Vec2(0.25f, 1));
  EXPECT_EQ(s.commands[1].pointer, 3);
  EXPECT_EQ(s.commands[1].phase, engine::Input::PointerPhase::Move);
  EXPECT_EQ(s.commands[2].phase, engine::Input::PointerPhase::Release);
  EXPECT_EQ(s.commands[3].name, "complete");
  EXPECT_EQ(s.commands[4].key, engine::Key::A);
}

TEST(InputScriptTest, TouchesNameAControlAndAPlaceOnItFromItsCentre) {
  InputScript s;
  std::string err;
  // Unlike pointer places, offsets on a control are not fractions: they may be negative and larger
  // than 1.
  ASSERT_TRUE(InputScript::Parse("touch DPad\ntouch DPad -40.5 -80\nuntouch DPad\n", "run.txt", s, err)) << err;
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].kind, InputScript::Command::Kind::Touch);
  EXPECT_EQ(s.commands[0].name, "DPad");
  EXPECT_EQ(s.commands[0].at, engine::Vec2(0, 0)) << "the centre by default";
  EXPECT_EQ(s.commands[1].at, engine::Vec2(-40.5f, -80));
  EXPECT_EQ(s.commands[2].kind, InputScript::Command::Kind::Untouch);
  EXPECT_EQ(s.commands[2].name, "DPad");
}

TEST(InputScriptTest, BadLinesNameFileAndLine) {
  struct Case { const char* text; const char* fault; };
  for (const Case& c : {Case{"jump\n", "run.txt:1: unknown command"}, Case{"wait\n", "run.txt:1: expected"},
                        Case{"wait soon\n", "not a number of seconds"}, Case{"\npress Q\n", "run.txt:2: unknown key"},
                        Case{"until win 3\n", "unknown event"}, Case{"tap Space\n", "expected"},
                        Case{"wait nan\n", "not a number"}, Case{"until scene Lobby 3\n", "unknown scene \"Lobby\""},
                        Case{"until scene MenuScene\n", "expected \"until scene NAME SECONDS\""},
Case{"pointer tap 0 0.5 0.5\n", "unknown pointer action"},
                        Case{"pointer down 11 0.5 0.5\n", "not a pointer id"},
                        Case{"pointer down 0 1.5 0.5\n", "two fractions"}, Case{"pointer down 0 0.5\n", "expected"},
                        Case{"touch\n", "expected \"touch NAME [X Y]\""}, Case{"touch DPad 4\n", "expected"},
                        Case{"touch DPad 0 nan\n", "is not two numbers"}, Case{"touch DPad 1e9 0\n", "is not two numbers"},
                        Case{"untouch\n", "expected \"untouch NAME\""}}) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(InputScript::Parse(c.text, "run.txt", s, err)) << c.text;
    EXPECT_NE(err.find(c.fault), std::string::npos) << err;
  }
}

}  // namespace
