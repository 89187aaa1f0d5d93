// Sound-effect synthesizer: reads a small text description of one or more layered
// voices and renders it to 16-bit mono PCM. See assets/sounds/README.md for the format.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sfx {

inline constexpr int kSampleRate = 44100;
// Longest sound the synthesizer renders; longer descriptions are refused.
inline constexpr double kMaxSeconds = 20.0;

enum class Wave { Square, Saw, Sine, Noise, Triangle };
enum class Slide { Linear, Exponential };

// One note of a melody: a frequency in Hz (0 for a rest) and a length in beats.
struct Note {
    double freq = 0.0;
    double beats = 1.0;
};

struct Voice {
    int line = 0;  // line of the [voice] header, for messages
    Wave wave = Wave::Square;
    double delay = 0.0;           // seconds from the start of the sound
    double freqStart = 440.0;     // Hz
    double freqEnd = 440.0;       // Hz, reached at the end of the envelope
    Slide slide = Slide::Exponential;
    std::vector<Note> notes;      // when not empty, played one after the other
    double beat = 0.1;            // seconds per beat of `notes`
    double gate = 1.0;            // part of each note that sounds before the decay
    double attack = 0.002;
    double sustain = 0.1;
    double decay = 0.1;
    double dutyStart = 0.5;
    double dutyEnd = 0.5;
    double volume = 0.5;
    double vibratoRate = 0.0;     // Hz
    double vibratoDepth = 0.0;    // semitones
    double arpeggioStep = 0.0;    // seconds per arpeggio step; 0 = no arpeggio
    std::vector<double> arpeggio; // semitone offsets, cycled
    int repeatCount = 1;
    double repeatInterval = 0.0;  // seconds between repetitions
    double repeatPitch = 0.0;     // semitones added at each repetition
    double repeatVolume = 1.0;    // volume factor at each repetition
    double lowpassStart = 0.0;    // Hz; 0 = no low-pass
    double lowpassEnd = 0.0;
    double resonance = 0.707;
    double highpass = 0.0;        // Hz; 0 = no high-pass
};

struct Sound {
    std::uint32_t seed = 1;
    double peak = 0.8;  // the mix is scaled so that its loudest sample has this level
    std::vector<Voice> voices;
};

// A fault in a description; what() reads "<source>:<line>: <message>".
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a description. `source` names it in error messages (usually the file path).
Sound parse(std::string_view text, const std::string& source);

// Parses a frequency: a number of Hz ("440", "523.25") or a note name ("A4", "C#5",
// "Eb3"; A4 = 440 Hz). Returns a negative value when the text is neither.
double parseFrequency(std::string_view text);

// Renders the sound; the result is kSampleRate samples per second in [-1, 1].
// Throws ParseError (with line 0) when the sound would be silent or too long.
std::vector<float> render(const Sound& sound, const std::string& source);

// Length in seconds of the rendered sound, before rendering.
double duration(const Sound& sound);

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);

// Encodes 16-bit mono PCM as a WAV file image.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& pcm, int sampleRate);

}  // namespace sfx
