/*
 * Turns a render of one play into a periodic loop, lowers its level where needed and measures how
 * its end joins its start. foldLoop builds the loop, limitPeak scales it in place, and measureSeam
 * fills a Seam whose smooth() and describe() turn the figures into a verdict and a line of text.
 * Samples are interleaved, so frame counts are multiplied by the channel count before they index
 * anything. endsInSilence has to look at the render before it is folded, since the fold leaves no
 * separate tail.
 */
#include "MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace music {
namespace {

// Frames on either side of the seam that must be as smooth as the music, and the
// stretch (on either side, the seam excluded) that says how smooth the music is there.
constexpr std::size_t kSeamFrames = 8;
constexpr std::size_t kNeighbourFrames = 2048;
// Allowances for near-silence: a jump or an error this small is below the noise of a
// 16-bit output and of the Vorbis coding.
constexpr float kJumpAllowance = 2e-3f;
constexpr float kErrorAllowance = 1e-3f;

}  // namespace

std::size_t loopFrames(double seconds, int rate) {
    return seconds > 0 ? static_cast<std::size_t>(std::llround(seconds * rate)) : 0;
}

Pcm foldLoop(const Pcm& render, std::size_t frames) {
    Pcm out;
    out.channels = render.channels;
    out.rate = render.rate;
    const std::size_t loopSamples = frames * static_cast<std::size_t>(std::max(render.channels, 0));
    out.samples.assign(loopSamples, 0.0f);
    if (loopSamples == 0) return out;
    // loopSamples is a multiple of the channel count, so wrapping keeps each sample in its own
    // channel: with 4 stereo frames, sample 17 (right) lands on 17 % 8 = 1, also right.
    for (std::size_t i = 0; i < render.samples.size(); ++i) out.samples[i % loopSamples] += render.samples[i];
    return out;
}

bool endsInSilence(const Pcm& render, double seconds, float level) {
    // Clamped to the render's length so that `from` cannot go below zero; an empty render counts
    // as silent.
    const auto frames = std::min(render.frames(), static_cast<std::size_t>(std::max(0.0, seconds * render.rate)));
    const auto from = render.samples.size() - frames * static_cast<std::size_t>(render.channels);
    return std::all_of(render.samples.begin() + static_cast<std::ptrdiff_t>(from), render.samples.end(),
                       [level](float s) { return std::fabs(s) < level; });
}

float peak(const Pcm& pcm) {
    float p = 0;
    for (const float s : pcm.samples) p = std::max(p, std::fabs(s));
    return p;
}

float limitPeak(Pcm& pcm, float limit) {
    const float p = peak(pcm);
    if (p <= limit || p <= 0) return 1;
    // One gain for the whole loop keeps its end and start at matching levels: a peak of 1.5
    // against a limit of 0.75 gives 0.5 throughout.
    const float gain = limit / p;
    for (float& s : pcm.samples) s *= gain;
    return gain;
}

bool Seam::smooth() const {
    // Without a reference both errors stay 0 and the second test passes by itself.
    return jump <= neighbourhood + kJumpAllowance && seamError <= 2 * overallError + kErrorAllowance;
}

std::string Seam::describe() const {
    char buf[200];
    int n = std::snprintf(buf, sizeof buf, "jump %.4f at the loop point against %.4f in the music around it",
                          static_cast<double>(jump), static_cast<double>(neighbourhood));
    if (overallError > 0 || seamError > 0)
        std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ", coding error %.4f there against %.4f overall",
                      static_cast<double>(seamError), static_cast<double>(overallError));
    return buf;
}

Seam measureSeam(const Pcm& loop, const Pcm* reference) {
    Seam seam;
    const std::size_t frames = loop.frames();
    const auto ch = static_cast<std::size_t>(std::max(loop.channels, 0));
    // A second difference needs three frames; a shorter loop returns zeros, which smooth()
    // accepts.
    if (frames < 3 || ch == 0) return seam;
    // Half the loop at most, so the stretches before and after the seam never overlap.
    const std::size_t near = std::min(kSeamFrames, frames / 2);
    const std::size_t around = std::min(kNeighbourFrames, frames / 2);
    const auto at = [&](std::size_t f, std::size_t c) { return loop.samples[(f % frames) * ch + c]; };
    for (std::size_t c = 0; c < ch; ++c) {
        // k runs over the stretch around the seam; k == around is the loop's first frame.
        for (std::size_t k = 0; k < 2 * around; ++k) {
            // i runs past the last frame and `at` wraps it: with 4410 frames and around = 2048, k
            // = 2047 gives frame 4409 and k = 2048 gives 4410, read as frame 0.
            const std::size_t i = frames - around + k;
            const float d = std::fabs(at(i - 1, c) - 2 * at(i, c) + at(i + 1, c));
            // With near = 8 and around = 2048, k from 2040 to 2055 counts towards the jump and the
            // rest towards the neighbourhood.
            float& worst = k + near >= around && k < around + near ? seam.jump : seam.neighbourhood;
            worst = std::max(worst, d);
        }
    }
    if (reference && reference->frames() == frames && reference->channels == loop.channels) {
        double seamSum = 0;
        double overallSum = 0;
        for (std::size_t i = 0; i < loop.samples.size(); ++i) {
            const double e = static_cast<double>(loop.samples[i]) - reference->samples[i];
            overallSum += e * e;
            const std::size_t f = i / ch;
            // Picks the same 2 * around frames as the loop above, which is why the mean below
            // divides by 2 * around * ch.
            if (f < around || f >= frames - around) seamSum += e * e;
        }
        seam.overallError = static_cast<float>(std::sqrt(overallSum / static_cast<double>(loop.samples.size())));
        seam.seamError = static_cast<float>(std::sqrt(seamSum / static_cast<double>(2 * around * ch)));
    }
    return seam;
}

}  // namespace music
