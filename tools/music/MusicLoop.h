// Turning a synthesizer's render of a tune into a loop that repeats without a seam,
// and checking the loop point of the file made from it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace music {

/// Interleaved float samples, nominally -1..1.
struct Pcm {
    int channels = 2;
    int rate = 44100;
    std::vector<float> samples;
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

/// Frames in a loop of `seconds` at `rate`, rounded to the nearest frame.
std::size_t loopFrames(double seconds, int rate);

/// One pass of the loop as it sounds when repeated: the render of a single play, whose
/// notes and reverb ring on past the loop's end, is cut to `frames` and everything past
/// the cut is added onto the start (wrapping as often as the tail is long). The result
/// is exactly periodic: its last frame runs into its first as the music runs on. A
/// render shorter than the loop is padded with silence.
Pcm foldLoop(const Pcm& render, std::size_t frames);

/// True when the last `seconds` of the render stay below `level`: the synthesizer let
/// every voice fall silent, so nothing of the tail is missing from the fold.
bool endsInSilence(const Pcm& render, double seconds = 0.01, float level = 1e-3f);

/// Largest absolute sample.
float peak(const Pcm& pcm);

/// Scales the whole loop down so its peak is at most `limit`; returns the gain used (1
/// when nothing changed).
float limitPeak(Pcm& pcm, float limit);

/// How the loop point sounds, looking at the signal as it plays across the seam (its
/// last frames, then its first).
struct Seam {
    /// Largest jump (absolute second difference, so a steady slope counts as smooth) in
    /// the few frames on either side of the seam.
    float jump = 0;
    /// The largest second difference in the stretch around the seam, the seam excluded:
    /// how rough the music itself is there.
    float neighbourhood = 0;
    /// With a reference (the loop before lossy coding): the RMS difference from it in
    /// the stretch around the seam, and over the whole loop. Coding that damages the
    /// ends of a file shows as a seam error above the overall one.
    float seamError = 0;
    float overallError = 0;
    /// True when the seam is no rougher than the music around it and, with a reference,
    /// kept as faithfully as the rest (small allowances for near-silence).
    bool smooth() const;
    std::string describe() const;
};

/// Measures the seam of a loop (see Seam), against `reference` when given (it must hold
/// as many frames and channels). A loop shorter than the measured stretch is measured
/// whole.
Seam measureSeam(const Pcm& loop, const Pcm* reference = nullptr);

}  // namespace music
