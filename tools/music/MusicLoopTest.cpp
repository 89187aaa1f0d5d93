#include <unistd.h>
#include "music/ClipLength.h"
#include "music/MusicLoop.h"
#include "music/OggVorbis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

// A plucked note: a tone that starts at `start` and dies away exponentially.
void addPluck(music::Pcm& p, std::size_t start, double hz, double decaySeconds, float amp) {
    const std::size_t end = std::min(p.frames(), start + static_cast<std::size_t>(12 * decaySeconds * p.rate));
    for (std::size_t f = start; f < end; ++f) {  // then it is below a millionth
        const double t = static_cast<double>(f - start) / p.rate;
        const auto v = static_cast<float>(amp * std::exp(-t / decaySeconds) * std::sin(2 * kPi * hz * t));
        for (int c = 0; c < p.channels; ++c) p.samples[f * static_cast<std::size_t>(p.channels) + static_cast<std::size_t>(c)] += v;
    }
}

music::Pcm silence(std::size_t frames) {
    music::Pcm p;
    p.samples.assign(frames * 2, 0.0f);
    return p;
}

// What a synthesizer renders for `plays` repeats of a tune of `loop` frames whose
// notes ring for `decay` seconds: each play starts its notes at the loop's beats.
music::Pcm renderPlays(int plays, std::size_t loop, double decay) {
    music::Pcm p = silence(static_cast<std::size_t>(plays) * loop + static_cast<std::size_t>(12 * decay * kRate));
    for (int k = 0; k < plays; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * loop;
        addPluck(p, at, 330, decay, 0.3f);
        addPluck(p, at + loop / 2, 440, decay, 0.3f);
        addPluck(p, at + loop - loop / 16, 550, decay, 0.3f);  // a note right before the loop point
    }
    return p;
}

music::Pcm slice(const music::Pcm& p, std::size_t from, std::size_t frames) {
    music::Pcm s;
    s.samples.assign(p.samples.begin() + static_cast<std::ptrdiff_t>(from * 2),
                     p.samples.begin() + static_cast<std::ptrdiff_t>((from + frames) * 2));
    return s;
}

float largestDifference(const music::Pcm& a, const music::Pcm& b) {
    float d = 0;
    for (std::size_t i = 0; i < a.samples.size(); ++i) d = std::max(d, std::fabs(a.samples[i] - b.samples[i]));
    return d;
}

// The folded loop is what the tune sounds like while it repeats: the same as a stretch
// of a render that plays it over and over, also when the tail outlasts a whole loop.
TEST(MusicLoop, FoldedLoopSoundsLikeTheTuneRepeating) {
    const std::size_t loop = kRate / 2;
    for (const double decay : {0.05, 0.4}) {  // rings for a fraction of a loop, or for several
        SCOPED_TRACE(decay);
        const music::Pcm once = renderPlays(1, loop, decay);
        ASSERT_TRUE(music::endsInSilence(once));
        const music::Pcm folded = music::foldLoop(once, loop);
        ASSERT_EQ(folded.frames(), loop);
        const music::Pcm steady = slice(renderPlays(30, loop, decay), 20 * loop, loop);
        EXPECT_LT(largestDifference(folded, steady), 1e-5f);
        const music::Seam seam = music::measureSeam(folded);
        EXPECT_TRUE(seam.smooth()) << seam.describe();

        // Cutting the render at the loop point instead drops the ringing notes there.
        music::Pcm cut = once;
        cut.samples.resize(loop * 2);
        EXPECT_FALSE(music::measureSeam(cut).smooth()) << music::measureSeam(cut).describe();
    }
    // A render shorter than the loop is padded with silence; no loop is empty.
    const music::Pcm padded = music::foldLoop(renderPlays(1, 100, 0.001), 20000);
    EXPECT_EQ(padded.frames(), 20000u);
    EXPECT_EQ(music::foldLoop(padded, 0).frames(), 0u);
}

TEST(MusicLoop, RenderStoppedWhileSoundingIsCaught) {
    music::Pcm p = renderPlays(1, kRate / 2, 0.05);
    EXPECT_TRUE(music::endsInSilence(p));
    p.samples.resize(kRate);  // half a second: the notes still ring
    EXPECT_FALSE(music::endsInSilence(p));
}

TEST(MusicLoop, SeamFlagsJumpsAndGapsButNotTheMusic) {
    const std::size_t loop = 4410;
    struct Case {
        const char* what;
        double cycles;        // cosine cycles in the loop: whole ones join up
        std::size_t gap;      // frames of silence at the end
        float amp;
        bool smooth;
    };
    const Case cases[] = {
        {"whole cycles", 50, 0, 0.5f, true},
        {"a jump in phase", 50.5, 0, 0.5f, false},
        {"silence before the loop point", 50, 66, 0.5f, false},  // it starts at a zero crossing
        {"a jump too quiet to hear", 50.5, 0, 1e-4f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        music::Pcm p = silence(loop);
        for (std::size_t f = 0; f + c.gap < loop; ++f)
            p.samples[2 * f] = p.samples[2 * f + 1] =
                c.amp * static_cast<float>(std::cos(2 * kPi * c.cycles * static_cast<double>(f) / loop));
        const music::Seam seam = music::measureSeam(p);
        EXPECT_EQ(seam.smooth(), c.smooth) << seam.describe();
    }
}

TEST(MusicLoop, PeakLimitTurnsTheWholeLoopDown) {
    music::Pcm p = silence(4);
    p.samples = {0.5f, -1.5f, 0.25f, 0.0f, 1.0f, 0.1f, -0.2f, 0.3f};
    EXPECT_FLOAT_EQ(music::limitPeak(p, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(p.samples[0], 0.25f);
    EXPECT_FLOAT_EQ(music::peak(p), 0.75f);
    EXPECT_FLOAT_EQ(music::limitPeak(p, 0.75f), 1.0f) << "already within the limit";
}

struct OggFile : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("musicloop-" + std::to_string(::getpid()));  // tests run side by side
    OggFile() { std::filesystem::create_directories(dir); }
    ~OggFile() override { std::filesystem::remove_all(dir); }
    std::vector<std::uint8_t> bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// A loop written as Ogg Vorbis decodes to exactly its frames, its length is read from
// the file, and its loop point survives the coding.
TEST_F(OggFile, LoopKeepsItsLengthAndItsSeam) {
    const std::size_t loop = 30011;  // not a multiple of any block size
    const music::Pcm folded = music::foldLoop(renderPlays(1, loop, 0.2), loop);
    const std::string path = (dir / "tune.ogg").string();
    music::writeOggVorbis(folded, 0.4f, path);
    const music::Pcm back = music::readOggVorbis(path);
    EXPECT_EQ(back.frames(), loop);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.rate, kRate);
    EXPECT_DOUBLE_EQ(clips::clipSeconds(path), static_cast<double>(loop) / kRate);
    const music::Seam seam = music::measureSeam(back, &folded);
    EXPECT_TRUE(seam.smooth()) << seam.describe();
    EXPECT_GT(seam.overallError, 0.0f) << "compared with the reference";
    EXPECT_LT(seam.overallError, 0.01f);

    // The same samples give the same file: rebuilding changes nothing.
    const std::string again = (dir / "again.ogg").string();
    music::writeOggVorbis(folded, 0.4f, again);
    EXPECT_EQ(bytes(path), bytes(again));
}

TEST_F(OggFile, DamagedFilesAreNamed) {
    const music::Pcm p = music::foldLoop(renderPlays(1, 8000, 0.01), 8000);
    const std::string path = (dir / "tune.ogg").string();
    music::writeOggVorbis(p, 0.4f, path);
    std::vector<std::uint8_t> good = bytes(path);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    std::vector<std::uint8_t> notVorbis = good;
    notVorbis[28 + 1] = 'X';  // the identification header's "vorbis"
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 10);
    std::vector<std::uint8_t> junk = good;
    junk.insert(junk.end(), {'j', 'u', 'n', 'k'});
    const Case cases[] = {
        {"no Ogg page", {'R', 'I', 'F', 'F'}, "not an Ogg file"},
        {"another codec", notVorbis, "not Vorbis"},
        {"cut short", cut, "runs past the end"},
        {"junk after the last page", junk, "no Ogg page at byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            clips::oggVorbisSeconds(c.bytes, "x.ogg");
            ADD_FAILURE() << "no error";
        } catch (const clips::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("x.ogg: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    std::ofstream(dir / "bad.ogg", std::ios::binary) << "OggS and nothing else";
    EXPECT_THROW(music::readOggVorbis((dir / "bad.ogg").string()), std::runtime_error);
}

}  // namespace
