// Lengths of the game's sound clips, read from the files themselves: WAV effects, Ogg
// Vorbis music, and the Standard MIDI Files the music is rendered from (tempo changes
// honoured).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace clips {

// A file that cannot be read as the format it claims; what() names the source.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MidiLength {
    double seconds = 0.0;
    std::uint64_t ticks = 0;         // tick of the last end of track
    int ticksPerQuarter = 0;         // 0 for time-code (SMPTE) files
    int barNumerator = 4;            // first time signature, 4/4 when none is given
    int barDenominator = 4;
    std::vector<std::uint64_t> trackEnds;  // tick of each track's end of track
};

// Reads a Standard MIDI File (format 0 or 1). The length runs to the latest end of
// track of any track, converted with the tempo map gathered from every track.
MidiLength midiLength(const std::vector<std::uint8_t>& bytes, const std::string& source);

// Rewrites a MIDI file so that its tracks end together on a bar line, and the tune
// loops without a gap: the first bar line at or after the last event, where an event
// at most a sixty-fourth note past a bar line counts as on it. A track whose events
// run past that line (by that hair) ends with its last event.
std::vector<std::uint8_t> alignMidiToBars(const std::vector<std::uint8_t>& bytes, const std::string& source);

// Length of a PCM WAV file: its data size over its block size and sample rate.
double wavSeconds(const std::vector<std::uint8_t>& bytes, const std::string& source);

// Length of an Ogg Vorbis file: the granule position (sample count) of its last page
// over the sample rate of its identification header.
double oggVorbisSeconds(const std::vector<std::uint8_t>& bytes, const std::string& source);

// Length of a clip file, chosen by its extension (.wav, .ogg or .mid).
double clipSeconds(const std::string& path);

// The clip table: {"name": seconds, ...} in the given order, three decimals.
std::string clipTableJson(const std::vector<std::pair<std::string, double>>& clips);

}  // namespace clips
