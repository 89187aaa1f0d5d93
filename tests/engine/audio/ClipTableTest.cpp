/*
 * Tests how LoadClips joins the length table clips.json with the files in the sounds and music
 * folders. Each test writes a small assets folder or adds a clip by hand, then checks the clips
 * and the lines left in the log. The log is shared by the whole process, so the fixture empties it
 * first and the counts depend on that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioTestFiles.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

using namespace engine;
using audiotest::TempDir;

namespace {

// Counts lines and not occurrences, so a test can tell a message logged once from one that
// repeats.
std::size_t LinesContaining(const std::string& text) {
  const auto& r = Log::Record();
  return static_cast<std::size_t>(
      std::count_if(r.begin(), r.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

struct ClipTableTest : ::testing::Test {
  TempDir dir;
  SilentAudio audio;
  ClipTableTest() {
    Log::SetEcho(false);
    Log::ClearRecord();
  }
  // Echo is a global setting, so it is turned back on for the tests that follow.
  ~ClipTableTest() override { Log::SetEcho(true); }
};

TEST_F(ClipTableTest, LengthsComeFromTheTableAndFilesFromTheirFolders) {
  dir.Write("clips.json", R"({"jump": 0.31, "levelMusic": 42.5, "waterMusic": 30, "ghost": 1.5})");
  dir.Write("sounds/jump.wav", audiotest::SquareWav(0.31));
  dir.Write("music/levelMusic.wav", audiotest::SquareWav(0.5));
  // One byte is enough here: the length comes from the table, and the test expects the clip to
  // load all the same.
  dir.Write("music/waterMusic.ogg", "x");
  dir.Write("music/oldMusic.mid", "MThd");  // music is played from rendered files, not synthesized
  dir.Write("sounds/extra.wav", audiotest::SquareWav(0.1));
  dir.Write("sounds/notes.txt", "not a sound");

  // The union of table and folders: jump, levelMusic, waterMusic, ghost and extra. The .mid and
  // .txt files do not count.
  EXPECT_EQ(audio.LoadClips(dir.Path()), 5u);

  struct Case {
    const char* name;
    float length;
    ClipKind kind;
    const char* file;  // relative to the assets folder; "" when none
  } cases[] = {
      {"jump", 0.31f, ClipKind::Effect, "sounds/jump.wav"},
      {"levelMusic", 42.5f, ClipKind::Music, "music/levelMusic.wav"},
      {"waterMusic", 30.0f, ClipKind::Music, "music/waterMusic.ogg"},
      {"ghost", 1.5f, ClipKind::Effect, ""},
      {"extra", 0.0f, ClipKind::Effect, "sounds/extra.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClip* clip = audio.Clip(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, c.length);
    EXPECT_EQ(clip->kind, c.kind);
    // A clip without a file must have an empty path, not the path of the assets folder.
    EXPECT_EQ(clip->file, *c.file ? std::filesystem::path(dir / c.file) : std::filesystem::path());
  }
  EXPECT_EQ(audio.FindClip("notes"), nullptr);
  EXPECT_EQ(audio.FindClip("oldMusic"), nullptr);
  EXPECT_EQ(LinesContaining("\"ghost\" has no file"), 1u) << "a table entry without a file is reported";
  EXPECT_EQ(LinesContaining("\"extra\""), 1u) << "a file without a length is reported";
}

TEST_F(ClipTableTest, BrokenTableIsReportedByFileAndTheFoldersStillLoad) {
  struct Case {
    const char* table;
    const char* says;
  } cases[] = {
      {R"({"jump": 0.3)", "is not valid JSON"},
      {R"([0.3])", "must be an object"},
      {R"({"jump": "short"})", "has string where a length in seconds belongs"},
      {R"({"jump": -2})", "negative length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // Emptied for each case, since the counts of 1 below would otherwise include earlier cases.
    Log::ClearRecord();
    // A fresh folder and audio system keep clips of one case from turning up in the next.
    TempDir assets;
    assets.Write("clips.json", c.table);
    assets.Write("sounds/jump.wav", audiotest::SquareWav(0.1));
    SilentAudio a;
    a.LoadClips(assets.Path());
    EXPECT_EQ(LinesContaining((assets / "clips.json")), 1u);
    EXPECT_EQ(LinesContaining(c.says), 1u);
    const AudioClip* jump = a.FindClip("jump");
    ASSERT_NE(jump, nullptr) << "the sound is still found in its folder";
    // The file lasts 0.1 s, yet the length stays 0: the silent system takes lengths from the table
    // and does not measure files.
    EXPECT_EQ(jump->length, 0.0f);
  }
}

TEST_F(ClipTableTest, MissingTableIsReportedAndFilesStillPlay) {
  dir.Write("music/boss.ogg", "x");
  EXPECT_EQ(audio.LoadClips(dir.Path()), 1u);
  EXPECT_EQ(LinesContaining((dir / "clips.json")), 1u);
  ASSERT_NE(audio.FindClip("boss"), nullptr);
  // With no table to consult, the music folder alone decides the kind.
  EXPECT_EQ(audio.FindClip("boss")->kind, ClipKind::Music);
}

TEST_F(ClipTableTest, UnknownNameGivesNullAndOneLogLinePerName) {
  audio.AddClip("jump", 0.3f, ClipKind::Effect);
  EXPECT_NE(audio.Clip("jump"), nullptr);
  EXPECT_EQ(audio.Clip("jumpp"), nullptr);
  EXPECT_EQ(audio.Clip("jumpp"), nullptr);
  EXPECT_EQ(audio.Clip("coin"), nullptr);
  EXPECT_EQ(LinesContaining("no clip named \"jumpp\""), 1u) << "asked every frame, said once";
  EXPECT_EQ(LinesContaining("no clip named \"coin\""), 1u);
  // Four lookups leave two lines: the known name logs nothing and the repeated one nothing more.
  EXPECT_EQ(Log::Record().size(), 2u);

  // Playing the missing clip is silent, not a crash.
  audio.PlayOneShot(audio.Clip("coin"));
  // Clip returns null for "coin", so this checks that a null clip leaves the music channel empty.
  audio.PlayMusic(audio.Clip("coin"), true);
  EXPECT_EQ(audio.currentMusic(), nullptr);
}

}  // namespace
