/*
 * Tests the clip length readers, the bar alignment and the clip table. Most tests build their
 * input in memory: Track collects the events of one track, midi() wraps tracks in a file, and the
 * bytes go straight to the function under test. WAV input comes from sfx::encodeWav and is then
 * patched at fixed offsets. The last test reads the built audio instead, so it needs the clip
 * table and the rendered tunes on disk, and holds them against the MIDI files.
 */
#include "music/ClipLength.h"

#include "music/MusicLoop.h"
#include "music/OggVorbis.h"
#include "sfx/SfxSynth.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that letters and numbers can be mixed in one list; each is cut to its low byte.
void append(Bytes& b, std::initializer_list<int> v) {
    for (const int x : v) b.push_back(static_cast<std::uint8_t>(x));
}

// Puts each higher 7-bit group in front of the lower ones, with the top bit set on all but the
// last byte: 480 becomes 83 60.
void varLen(Bytes& b, std::uint32_t v) {
    Bytes tmp{static_cast<std::uint8_t>(v & 0x7F)};
    while (v >>= 7) tmp.insert(tmp.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    b.insert(b.end(), tmp.begin(), tmp.end());
}

// Builds the events of one track: each call adds a delta time and an event.
struct Track {
    Bytes bytes;
    // delta counts from the event added before, so ticks add up along a chain of calls. The event
    // is stored as given, which lets a test leave out the status byte.
    Track& at(std::uint32_t delta, std::initializer_list<int> event) {
        varLen(bytes, delta);
        append(bytes, event);
        return *this;
    }
    Track& tempo(std::uint32_t delta, std::uint32_t usPerQuarter) {
        // The tempo takes 3 bytes, high byte first: 500000 becomes 07 A1 20.
        return at(delta, {0xFF, 0x51, 0x03, int(usPerQuarter >> 16), int((usPerQuarter >> 8) & 0xFF), int(usPerQuarter & 0xFF)});
    }
    Track& end(std::uint32_t delta) { return at(delta, {0xFF, 0x2F, 0x00}); }
};

// Format and track count must fit one byte, as their high bytes are fixed at 0. Lengths and count
// come from the tracks given, so a test that wants wrong ones must patch the result.
Bytes midi(int format, int division, const std::vector<Track>& tracks) {
    Bytes b;
    append(b, {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, format, 0, int(tracks.size()), division >> 8, division & 0xFF});
    for (const auto& t : tracks) {
        append(b, {'M', 'T', 'r', 'k'});
        const auto n = static_cast<std::uint32_t>(t.bytes.size());
        append(b, {int(n >> 24), int((n >> 16) & 0xFF), int((n >> 8) & 0xFF), int(n & 0xFF)});
        b.insert(b.end(), t.bytes.begin(), t.bytes.end());
    }
    return b;
}

// The last note event falls on tick length, and the track ends tail ticks later.
Track oneNote(std::uint32_t length, std::uint32_t tail = 0) {
    Track t;
    t.at(0, {0x90, 60, 100}).at(length, {0x80, 60, 0}).end(tail);
    return t;
}

TEST(MidiLength, ConvertsTicksWithTheDefaultTempo) {
    const auto len = clips::midiLength(midi(0, 480, {oneNote(960)}), "a.mid");
    EXPECT_DOUBLE_EQ(len.seconds, 1.0);  // two quarters at 120 beats per minute
    EXPECT_EQ(len.ticks, 960u);
    EXPECT_EQ(len.ticksPerQuarter, 480);
}

TEST(MidiLength, HonoursTempoChangesFromAnyTrack) {
    // 60 bpm for one quarter, then 240 bpm for two: 1 s + 0.5 s.
    Track single;
    single.tempo(0, 1000000).at(0, {0x90, 60, 100}).tempo(480, 250000).at(960, {0x80, 60, 0}).end(0);
    EXPECT_DOUBLE_EQ(clips::midiLength(midi(0, 480, {single}), "a.mid").seconds, 1.5);

    // Format 1: the conductor track holds the tempo and ends at once; the longest
    // track sets the length; a later tempo change in another track still counts.
    Track conductor;
    conductor.tempo(0, 1000000).end(0);
    Track notes = oneNote(960);
    Track late;
    // This track's change falls on tick 480. Were it not merged with the conductor's tempo, the
    // 960 ticks would last 2 s rather than 1.5 s.
    late.tempo(480, 500000).end(480);
    const auto len = clips::midiLength(midi(1, 480, {conductor, notes, late}), "b.mid");
    EXPECT_DOUBLE_EQ(len.seconds, 1.5);  // one quarter at 60 bpm, one at 120
    EXPECT_EQ(len.trackEnds, (std::vector<std::uint64_t>{0, 960, 960}));
}

TEST(MidiLength, ReadsRunningStatusSysexAndOtherMetaEvents) {
    Track t;
    // The sysex cancels running status, then the program change sets it to C0 and the note-on to
    // 90, so the bare pairs that follow are note-ons. A wrong count of data bytes would shift the
    // deltas after it and miss the total of 240 + 240 + 480 = 960 ticks.
    t.at(0, {0xFF, 0x03, 0x04, 'l', 'e', 'a', 'd'})   // track name
        .at(0, {0xFF, 0x58, 0x04, 3, 2, 24, 8})       // 3/4
        .at(0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7})         // sysex
        .at(0, {0xC0, 80})                             // program change: one data byte
        .at(0, {0x90, 60, 100})
        .at(240, {62, 100})                            // running status
        .at(240, {60, 0})
        .at(480, {62, 0})
        .end(0);
    const auto len = clips::midiLength(midi(0, 480, {t}), "a.mid");
    EXPECT_EQ(len.ticks, 960u);
    EXPECT_EQ(len.barNumerator, 3);
    EXPECT_EQ(len.barDenominator, 4);
}

TEST(MidiLength, TimeCodeDivisionCountsFramesNotBeats) {
    // 25 frames per second, 40 ticks per frame: 1000 ticks a second.
    EXPECT_DOUBLE_EQ(clips::midiLength(midi(0, 0xE728, {oneNote(2500)}), "a.mid").seconds, 2.5);
}

TEST(MidiLength, FaultsAreReportedWithTheFileName) {
    Bytes truncated = midi(0, 480, {oneNote(960)});
    // Cuts off the end-of-track event while the chunk length still counts it, so the error comes
    // from the chunk check, before any event is read.
    truncated.erase(truncated.end() - 3, truncated.end());
    Track noEnd;
    noEnd.at(0, {0x90, 60, 100});
    Track orphan;
    orphan.at(0, {60, 100}).end(0);
    Track badTempo;
    badTempo.tempo(0, 0).end(0);
    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"not midi", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0}, "bad.mid: not a MIDI file"},
        {"truncated", truncated, "runs past the end of the file"},
        {"format 2", midi(2, 480, {oneNote(1)}), "MIDI format 2 is not supported"},
        {"division 0", midi(0, 0, {oneNote(1)}), "time division is 0"},
        {"no end", midi(0, 480, {noEnd}), "bad.mid (track 1): track has no end-of-track event"},
        {"no status", midi(0, 480, {orphan}), "data byte without a status"},
        {"zero tempo", midi(0, 480, {badTempo}), "tempo of 0"},
        {"missing track", [] {
             Bytes b = midi(0, 480, {oneNote(1)});
             // Byte 11 is the low byte of the header's track count: it follows 4 bytes of tag, 4
             // of length, 2 of format and the count's high byte.
             b[11] = 2;
             return b;
         }(), "header promises 2 tracks, file holds 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            clips::midiLength(c.bytes, "bad.mid");
            ADD_FAILURE() << "no error";
        } catch (const clips::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(MidiAlign, TracksEndTogetherOnTheBarLineAfterTheLastNote) {
    // With 480 ticks per quarter a 4/4 bar is 1920 ticks and the slack 30. So 1940 counts as on
    // the line, as 1910 rounds up to one bar, while 1980 leaves 1950 and rounds up to two.
    const struct {
        int numerator;
        std::uint32_t lastNote;
        std::uint64_t end;
        // Differs from end only where the last note lies past the chosen bar line.
        std::uint64_t noteTrackEnd;
    } cases[] = {
        {4, 1920, 1920, 1920},  // on the bar line
        {4, 1919, 1920, 1920},  // a tick early
        {4, 1940, 1920, 1940},  // a hair late: the bar line, the late track as short as it can be
        {4, 1980, 3840, 3840},  // clearly into the next bar
        {3, 1450, 1440, 1450},  // 3/4 bars of 1440 ticks
        {3, 1500, 2880, 2880},
        {4, 100, 1920, 1920},   // at least one bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + " " + std::to_string(c.lastNote));
        Track conductor;
        // The old ends, at tick 7 here and 26 ticks after the last note in the other track, must
        // not show in the result: the bar line is chosen from the last events alone.
        conductor.at(0, {0xFF, 0x58, 0x04, c.numerator, 2, 24, 8}).tempo(0, 500000).end(7);
        const Bytes aligned = clips::alignMidiToBars(midi(1, 480, {conductor, oneNote(c.lastNote, 26)}), "a.mid");
        const auto len = clips::midiLength(aligned, "a.mid");
        EXPECT_EQ(len.trackEnds, (std::vector<std::uint64_t>{c.end, c.noteTrackEnd}));
    }
    Track smpte = oneNote(100);
    EXPECT_THROW(clips::alignMidiToBars(midi(0, 0xE728, {smpte}), "a.mid"), clips::FormatError);
}

TEST(WavLength, ReadsChunksInAnyOrderAndRejectsOtherFiles) {
    auto wav = sfx::encodeWav(std::vector<std::int16_t>(22050), 44100);
    EXPECT_DOUBLE_EQ(clips::wavSeconds(wav, "a.wav"), 0.5);

    // An odd-sized chunk before the data is skipped with its pad byte.
    Bytes withList(wav.begin(), wav.begin() + 36);
    append(withList, {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    // The RIFF size at byte 4 no longer fits, which does not matter here because wavSeconds does
    // not read it.
    withList.insert(withList.end(), wav.begin() + 36, wav.end());
    EXPECT_DOUBLE_EQ(clips::wavSeconds(withList, "a.wav"), 0.5);

    Bytes float32 = wav;
    // Byte 20 is the low byte of the codec, the first field after the fmt chunk header; 3 is the
    // code for floating-point samples.
    float32[20] = 3;
    Bytes noData(wav.begin(), wav.begin() + 36);
    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"midi", midi(0, 480, {oneNote(1)}), "x.wav: not a WAV file"},
        {"float", float32, "WAV codec 3 is not PCM"},
        {"no data", noData, "WAV file has no data chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            clips::wavSeconds(c.bytes, "x.wav");
            ADD_FAILURE() << "no error";
        } catch (const clips::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ClipTable, ChoosesTheReaderByExtension) {
    const auto dir = std::filesystem::temp_directory_path() / ("cliptable-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // Returns the full path. The stream is a temporary that closes at the end of its statement, so
    // the bytes are in the file before clipSeconds opens it.
    const auto write = [&](const char* name, const Bytes& b) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return (dir / name).string();
    };
    // The upper-case extension checks that case makes no difference.
    EXPECT_DOUBLE_EQ(clips::clipSeconds(write("a.WAV", sfx::encodeWav(std::vector<std::int16_t>(4410), 44100))), 0.1);
    EXPECT_DOUBLE_EQ(clips::clipSeconds(write("b.mid", midi(0, 480, {oneNote(480)}))), 0.5);
    const std::string ogg = write("c.ogg", {1, 2, 3});
    EXPECT_THROW(clips::clipSeconds(ogg), clips::FormatError);
    try {
        clips::clipSeconds((dir / "missing.wav").string());
        ADD_FAILURE() << "no error";
    } catch (const clips::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.wav: cannot open the clip"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST(ClipTable, WritesNamesInOrderWithThreeDecimals) {
    EXPECT_EQ(clips::clipTableJson({{"jump", 0.3104}, {"say \"hi\"", 42.5}}),
              "{\n  \"jump\": 0.310,\n  \"say \\\"hi\\\"\": 42.500\n}\n");
    EXPECT_EQ(clips::clipTableJson({}), "{\n}\n");
}

// The built clip table covers every clip the game plays, and every tune loops on a
// bar line, rendered into a file that loops without a seam.
TEST(AudioAssets, EveryGameClipIsBuiltAndEveryTuneLoopsSeamlessly) {
    const std::filesystem::path assets(GAME_AUDIO_ASSETS_DIR);
    std::ifstream in(assets / "clips.json");
    ASSERT_TRUE(in) << "build game_assets_audio first";
    std::stringstream json;
    json << in.rdbuf();
    const char* clipNames[] = {
        "MainMusic", "CloudsMusic", "UndergroundMusic", "WaterMusic", "CastleMusic", "BossMusic", "StarMusic", "MenuMusic",
        "coinClip", "enemyStompClip", "jumpNormalClip", "jumpWaterClip", "hitBlockClip", "destroyBlockClip",
        "mushroomAppearClip", "playerGrowupClip", "shotClip", "enemyDeadClip", "playerDecreaseLifeClip",
        "enterPipeClip", "iceBlockClip", "runningTimeClip", "trampoline1Clip", "trampoline2Clip",
        "slidingEnemyBounceClip", "baloonClip", "enemyStoneClip", "explosionClip", "fallingBlockClip",
        "flyingFishClip", "ghostClip", "gameOverClip", "__firespell", "flagDownClip", "levelClearClip",
        "highscoreClip", "DiamondClip", "ButtonClick", "bossJumpClip", "bossFightClip", "bossGroundClip",
        "bossSwoopClip", "cannonBallClip", "bossRoarClip",
    };
    for (const char* name : clipNames) {
        // The quotes and the colon make the search match a whole key, not part of a longer name.
        std::string key = "\"";
        key += name;
        key += "\": ";
        EXPECT_NE(json.str().find(key), std::string::npos) << name;
    }

    // Counted so that a folder without tunes fails at the end and does not pass with nothing
    // checked.
    int tunes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_MUSIC_MIDI_DIR)) {
        if (entry.path().extension() != ".mid") continue;
        ++tunes;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::ifstream f(entry.path(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        const auto len = clips::midiLength(bytes, entry.path().string());
        const std::uint64_t bar = static_cast<std::uint64_t>(len.ticksPerQuarter) * 4 * len.barNumerator / len.barDenominator;
        EXPECT_EQ(len.ticks % bar, 0u);
        // Stricter than alignMidiToBars, which lets a track run past the bar line by up to its
        // slack.
        for (const auto end : len.trackEnds) EXPECT_EQ(end, len.ticks);
        EXPECT_GE(len.seconds, 8.0);
        EXPECT_LE(len.seconds, 60.0);

        // The game plays the rendered file: exactly the tune's length, and a loop point
        // as smooth as the music around it.
        const auto ogg = assets / "music" / (name + ".ogg");
        ASSERT_TRUE(std::filesystem::exists(ogg));
        const music::Pcm loop = music::readOggVorbis(ogg.string());
        EXPECT_EQ(loop.frames(), music::loopFrames(len.seconds, loop.rate));
        const music::Seam seam = music::measureSeam(loop);
        EXPECT_TRUE(seam.smooth()) << seam.describe();
        const double seconds = clips::clipSeconds(ogg.string());
        // The file holds a whole number of samples, so it may differ from the exact length by up
        // to one.
        EXPECT_NEAR(seconds, len.seconds, 1.0 / loop.rate);
        char entry[64];
        // Must follow the form in which clipTableJson writes an entry, down to the three decimals,
        // as the check looks for this very text.
        std::snprintf(entry, sizeof entry, "\"%s\": %.3f", name.c_str(), seconds);
        EXPECT_NE(json.str().find(entry), std::string::npos) << "the clip table holds the file's length: " << entry;
    }
    EXPECT_GE(tunes, 8);
}

}  // namespace
