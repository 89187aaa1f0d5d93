/*
 * Checks the synthesizer from the outside: descriptions go in as text, and the tests look at the
 * parsed values, error messages, durations, samples and WAV bytes. Sound is judged by two
 * measures, the peak level and the rate of upward zero crossings within a time window, so no
 * reference recordings are needed. The last test renders the effect files of the source tree and
 * therefore depends on them as well as on the code.
 */
#include "sfx/SfxSynth.h"

#include "music/ClipLength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<float> renderText(const std::string& text) { return sfx::render(sfx::parse(text, "t.sfx"), "t.sfx"); }

// The window is in seconds and the default end is clipped to the sample count. A window past the
// end yields 0, just like silence, so a silence check must choose times inside the sound.
float peakOf(const std::vector<float>& s, double from = 0.0, double to = 1e9) {
    float p = 0.0f;
    const auto a = static_cast<std::size_t>(from * sfx::kSampleRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * sfx::kSampleRate));
    for (std::size_t i = a; i < b; ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Upward zero crossings per second between two times: the pitch of a clean tone.
double crossingRate(const std::vector<float>& s, double from, double to) {
    // Counting starts one sample later because each step looks back at its predecessor.
    const auto a = static_cast<std::size_t>(from * sfx::kSampleRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * sfx::kSampleRate));
    int n = 0;
    for (std::size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    // The divisor is the requested window, not the clipped one, so the window should lie inside
    // the sound. In a window of 0.1 s one crossing more or less shifts the result by 10 Hz, which
    // is why the short windows below allow 15.
    return n / (to - from);
}

struct BadCase {
    const char* text;
    int line;
    const char* message;
};

TEST(SfxParse, FaultsNameTheFileLineAndProblem) {
    const BadCase cases[] = {
        {"[voice]\nwave sqare\n", 2, "wave: 'sqare' is not square, saw, sine, noise or triangle"},
        {"[voice]\nfreq abc\n", 2, "neither a number of Hz nor a note name"},
        {"[voice]\nvolume 1.5\n", 2, "volume: 1.5 is outside 0 to 1"},
        {"[voice]\nattack -1\n", 2, "attack: -1 is outside"},
        {"wave square\n[voice]\n", 1, "before the first [voice]"},
        {"[voice]\nfreq 440\n\nfreq 220\n", 4, "'freq' is given twice in this voice (first at line 2)"},
        {"[voice]\nnotes C5 H5:2\n", 2, "'H5'"},
        {"[voice]\nnotes C5:x\n", 2, "note length: 'x' is not a number"},
        {"# only a comment\n", 0, "no [voice] section"},
        {"[voice]\nnotes C5 E5\nsustain 0.2\n", 3, "'sustain' does not go with 'notes'"},
        {"[voice]\nbeat 0.2\n", 2, "'beat' only applies to 'notes'"},
        {"[voice]\nfrob 1\n", 2, "unknown setting 'frob'"},
        {"[sound]\n", 1, "unknown section"},
        {"[voice\n", 1, "lacks its closing ']'"},
        {"[voice]\nrepeat 2\n", 2, "'repeat' expects a count and an interval"},
        {"[voice]\nrepeat 2.5 0.1\n", 2, "not a whole number"},
        {"[voice]\nrepeat_pitch 3\n", 2, "'repeat_pitch' needs 'repeat'"},
        {"[voice]\nresonance 2\n", 2, "'resonance' needs 'lowpass' or 'highpass'"},
        {"[voice]\nfreq 30000\n", 2, "tones stop at 22050 Hz"},
        {"[voice]\nsustain 15\nrepeat 3 5\n", 1, "a sound may last at most 20 s"},
        {"seed 1.5\n[voice]\n", 1, "seed: '1.5' is not a whole number"},
        {"[voice]\npeak 0.5\n", 2, "applies to the whole sound"},
    };
    for (const auto& c : cases) {
        // Adds the description to failure output, since the cases share the same assertions.
        SCOPED_TRACE(c.text);
        try {
            sfx::parse(c.text, "snd.sfx");
            // Reached only when parse() accepts the text; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const sfx::ParseError& e) {
            const std::string what = e.what();
            // rfind with position 0 matches only at the start, so this tests the full "file:line:
            // " prefix.
            EXPECT_EQ(what.rfind("snd.sfx:" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(SfxParse, FrequenciesAreHzOrNoteNames) {
    // Texts that are neither form expect -1. The note values are rounded to four decimals, hence
    // the tolerance of 0.001.
    const struct {
        const char* text;
        double hz;
    } cases[] = {
        {"A4", 440.0}, {"A5", 880.0}, {"A0", 27.5}, {"C4", 261.6256}, {"C#5", 554.3653},
        {"Db5", 554.3653}, {"Bb3", 233.0819}, {"440.5", 440.5}, {"H4", -1}, {"A", -1},
        {"A10", -1}, {"C#", -1}, {"-5", -1}, {"4x", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(sfx::parseFrequency(c.text), c.hz, 1e-3);
    }
}

TEST(SfxParse, HashStartsACommentOnlyAtTheStartOfAWord) {
    // Covers a comment at the start of a line, one after a header and one after the notes, while
    // the sharp in C#5 must survive.
    const auto s = sfx::parse("# head\n[voice]   # the only voice\nnotes C#5 Eb5:2 # two notes\n", "t.sfx");
    ASSERT_EQ(s.voices.size(), 1u);
    ASSERT_EQ(s.voices[0].notes.size(), 2u);
    EXPECT_NEAR(s.voices[0].notes[0].freq, 554.3653, 1e-3);
    EXPECT_DOUBLE_EQ(s.voices[0].notes[1].beats, 2.0);
}

TEST(SfxRender, LengthFollowsDelayEnvelopeRepeatsAndNotes) {
    // Delay, attack, sustain and decay add up: 0.1 + 0.01 + 0.1 + 0.09 = 0.3.
    EXPECT_NEAR(sfx::duration(sfx::parse("[voice]\ndelay 0.1\nattack 0.01\nsustain 0.1\ndecay 0.09\n", "t")), 0.3, 1e-9);
    // The third pass starts at 2 * 0.25 = 0.5 s and lasts 0.2 s.
    EXPECT_NEAR(sfx::duration(sfx::parse("[voice]\nattack 0\nsustain 0.1\ndecay 0.1\nrepeat 3 0.25\n", "t")), 0.7, 1e-9);
    // Three beats of notes, then the last note's decay.
    EXPECT_NEAR(sfx::duration(sfx::parse("[voice]\nbeat 0.1\ndecay 0.05\nnotes C5 r E5\n", "t")), 0.35, 1e-9);
    // A filtered voice keeps a short ring-out.
    EXPECT_NEAR(sfx::duration(sfx::parse("[voice]\nsustain 0.1\ndecay 0.1\nlowpass 1000\n", "t")), 0.222, 1e-9);
    // The longest voice sets the length.
    EXPECT_NEAR(sfx::duration(sfx::parse("[voice]\ndecay 0\n[voice]\ndelay 1\nsustain 0\ndecay 0.5\n", "t")), 1.502, 1e-9);
    const auto samples = renderText("[voice]\ndelay 0.1\nattack 0.01\nsustain 0.1\ndecay 0.09\n");
    // Ties the rendered sample count to the predicted duration; 0.3 s is 13230 samples.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::ceil(0.3 * sfx::kSampleRate)));
}

TEST(SfxRender, IsNormalizedToThePeakAndSilentBeforeItsDelay) {
    // Both volumes are far below the target, so the peak is reached only if the mix is scaled up.
    const auto s = renderText("peak 0.5\n[voice]\nwave saw\ndelay 0.1\nvolume 0.05\n[voice]\nwave noise\ndelay 0.2\nvolume 0.02\n");
    EXPECT_NEAR(peakOf(s), 0.5f, 1e-4);
    // The earliest voice starts at 0.1 s; the window ends 1 ms before that. Samples no voice
    // touches are exactly 0, so no tolerance is needed.
    EXPECT_EQ(peakOf(s, 0.0, 0.099), 0.0f);
}

TEST(SfxRender, PitchFollowsFrequencySlideArpeggioAndNotes) {
    // The measuring windows begin after the attack, where the level is steady.
    const auto sine = renderText("[voice]\nwave sine\nfreq 1000\nattack 0.01\nsustain 0.5\ndecay 0.01\n");
    EXPECT_NEAR(crossingRate(sine, 0.02, 0.5), 1000.0, 10.0);

    const auto square = renderText("[voice]\nwave square\nduty 0.3\nfreq A4\nsustain 0.5\n");
    EXPECT_NEAR(crossingRate(square, 0.02, 0.5), 440.0, 10.0);

    const auto slide = renderText("[voice]\nwave sine\nfreq 200 800\nslide linear\nattack 0\nsustain 1\ndecay 0\n");
    // A linear slide from 200 to 800 Hz over 1 s goes from 200 to 260 Hz in its first tenth, 230
    // on average, and from 740 to 800 Hz in its last, 770 on average.
    EXPECT_NEAR(crossingRate(slide, 0.0, 0.1), 230.0, 15.0);
    EXPECT_NEAR(crossingRate(slide, 0.9, 1.0), 770.0, 15.0);
    const auto expSlide = renderText("[voice]\nwave sine\nfreq 200 800\nattack 0\nsustain 1\ndecay 0\n");
    EXPECT_NEAR(crossingRate(expSlide, 0.45, 0.55), 400.0, 15.0);  // halfway in pitch, not in Hz

    const auto arp = renderText("[voice]\nwave sine\nfreq 440\nattack 0\nsustain 0.4\ndecay 0\narpeggio 0.1 0 12\n");
    EXPECT_NEAR(crossingRate(arp, 0.0, 0.1), 440.0, 15.0);
    EXPECT_NEAR(crossingRate(arp, 0.1, 0.2), 880.0, 15.0);
    // The third step has run through both offsets and is back at the first.
    EXPECT_NEAR(crossingRate(arp, 0.2, 0.3), 440.0, 15.0);

    // Each note takes 0.2 s, so A4 starts at 0, the rest at 0.2 and A5 at 0.4. The first decay
    // ends at 0.21, just before the silent window.
    const auto notes = renderText("[voice]\nwave sine\nbeat 0.2\nattack 0.001\ndecay 0.01\nnotes A4 r A5\n");
    EXPECT_NEAR(crossingRate(notes, 0.0, 0.19), 440.0, 15.0);
    EXPECT_EQ(peakOf(notes, 0.22, 0.4), 0.0f);  // the rest, after the first note's decay
    EXPECT_NEAR(crossingRate(notes, 0.4, 0.59), 880.0, 15.0);

    const auto shifted = renderText("[voice]\nwave sine\nfreq 440\nattack 0\nsustain 0.2\ndecay 0\nrepeat 2 0.3\nrepeat_pitch 12\n");
    // Twelve semitones double the frequency, and the second pass starts at 0.3 s.
    EXPECT_NEAR(crossingRate(shifted, 0.3, 0.5), 880.0, 15.0);
}

TEST(SfxRender, RepeatVolumeScalesEachRepetition) {
    const auto s = renderText("[voice]\nwave sine\nattack 0.001\nsustain 0.05\ndecay 0\nrepeat 3 0.1\nrepeat_volume 0.5\n");
    // Dividing by the first pass cancels the normalization, which scales all three alike and
    // leaves 1, 0.5 and 0.25. Each pass lasts 0.051 s, so a window of 0.06 s holds it completely.
    const float first = peakOf(s, 0.0, 0.06);
    EXPECT_NEAR(peakOf(s, 0.1, 0.16) / first, 0.5f, 0.02f);
    EXPECT_NEAR(peakOf(s, 0.2, 0.26) / first, 0.25f, 0.02f);
}

TEST(SfxRender, FiltersDarkenAndBrighten) {
    // At 44100 Hz the noise draws a new value for every sample, the brightest it can be.
    const std::string noise = "[voice]\nwave noise\nfreq 44100\nattack 0\nsustain 0.5\ndecay 0\n";
    const double open = crossingRate(renderText(noise), 0.05, 0.45);
    const double low = crossingRate(renderText(noise + "lowpass 500\n"), 0.05, 0.45);
    const double high = crossingRate(renderText(noise + "highpass 8000\n"), 0.05, 0.45);
    // Independent random samples go from negative to positive about one time in four, near 11000
    // times a second, so 5000 leaves a wide margin.
    EXPECT_GT(open, 5000.0);
    EXPECT_LT(low, 1000.0);
    EXPECT_GT(high, open);
    // A sweep opens the filter over the voice: darker at the start than at the end.
    const auto sweep = renderText(noise + "lowpass 300 12000\n");
    // The cutoff climbs from 300 to 12000 Hz. The factor of 3 demands a clear rise rather than
    // chance variation between two windows.
    EXPECT_LT(crossingRate(sweep, 0.0, 0.1) * 3, crossingRate(sweep, 0.4, 0.5));
}

TEST(SfxRender, NoiseIsSeededAndDeterministic) {
    const std::string voice = "[voice]\nwave noise\nfreq 8000\nsustain 0.1\n";
    const auto a = renderText("seed 1\n" + voice);
    // Compares whole sample vectors exactly: the same seed must give the same sound, not merely a
    // similar one.
    EXPECT_EQ(a, renderText("seed 1\n" + voice));
    EXPECT_NE(a, renderText("seed 2\n" + voice));
}

TEST(SfxRender, SilenceIsAnError) {
    // Two ways to be silent: a voice whose events all have level 0, and a voice of rests that
    // yields no events at all.
    for (const char* text : {"[voice]\nvolume 0\n", "[voice]\nnotes r:4\n"}) {
        SCOPED_TRACE(text);
        try {
            renderText(text);
            ADD_FAILURE() << "no error";
        } catch (const sfx::ParseError& e) {
            EXPECT_NE(std::string(e.what()).find("t.sfx:0: the sound is silent"), std::string::npos) << e.what();
        }
    }
}

TEST(SfxWav, EncodesSixteenBitMonoThatReadsBackAtItsLength) {
    const std::vector<std::int16_t> pcm = {0, 32767, -32767, 1, -1};
    const auto wav = sfx::encodeWav(pcm, 44100);
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 1);                              // mono
    // Reads the two low bytes of the four-byte field, which is enough because 44100 is below
    // 65536.
    EXPECT_EQ(wav[24] | (wav[25] << 8), 44100);         // sample rate
    EXPECT_EQ(wav[34], 16);                             // bits
    EXPECT_EQ(wav[40], 10);                             // data bytes
    // The samples start at byte 44 and the first is 0, so the second one is at 46 and 47.
    EXPECT_EQ(wav[46], 0xFF);                           // 32767, little-endian
    EXPECT_EQ(wav[47], 0x7F);
    // Reads the image back through the music code's own length function, so that writer and reader
    // are held to the same layout.
    EXPECT_DOUBLE_EQ(clips::wavSeconds(wav, "t.wav"), 5.0 / 44100);
    // Values beyond the range are clamped before scaling, and 0.5 * 32767 = 16383.5 rounds to
    // 16384.
    EXPECT_EQ(sfx::toPcm16({1.5f, -2.0f, 0.5f}), (std::vector<std::int16_t>{32767, -32767, 16384}));
}

TEST(SfxAssets, EveryEffectRendersCleanly) {
    const std::filesystem::path dir = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Other files in the folder, such as notes on the format, are passed over.
        if (entry.path().extension() != ".sfx") continue;
        ++count;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // A description that does not parse throws here and fails the test, with the trace above
        // naming the file.
        const auto s = renderText(text.str());
        EXPECT_LE(s.size(), static_cast<std::size_t>(5 * sfx::kSampleRate)) << "effects stay short";
        EXPECT_LE(peakOf(s), 0.9f) << "leaves headroom for overlapping effects";
        // The fade in render() brings the last sample to 0, so in effect this limits the first
        // one.
        EXPECT_LT(std::abs(s.front()) + std::abs(s.back()), 0.01f) << "starts and ends without a click";
    }
    // Keeps the test from passing on a folder in which it found no effects.
    EXPECT_GT(count, 0);
}

}  // namespace
