/*
 * Turns a line-based text description into voices, and those into normalized samples, 16-bit
 * values and a WAV image. parse() hands the text to a single-use Parser, which checks a voice as a
 * whole once the next header or the end of the text closes it. render() expands a voice into timed
 * events, synthesizes them into a buffer of its own, filters that buffer and adds it to the mix,
 * which is scaled last. The length check, duration() and the buffer sizes rest on the same event
 * list, so a timing change in events() reaches them together.
 */
#include "SfxSynth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>

namespace sfx {
namespace {

constexpr double kFilterTail = 0.02;  // seconds of filter ring-out kept after a voice
constexpr double kNyquist = kSampleRate / 2.0;

// The result is a view into the caller's text, not a copy. Stripping '\r' along with the blanks
// lets files with CRLF line ends parse the same way.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A comment starts with '#' at the start of a line or after a blank; a '#' inside a
// word is part of it (the sharp of a note name such as C#5).
std::size_t commentStart(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    // Without a comment the whole length is returned, so the caller can cut at the result
    // unconditionally.
    return line.size();
}

// Runs of blanks count as one separator and never yield an empty token; the tokens are views into
// s.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<double> toNumber(std::string_view s) {
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole token must be consumed, which rejects "4x". from_chars also accepts "inf" and
    // "nan", and a NaN would slip through the range checks in number(), so only finite values
    // pass.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Parser state for one description: knows the source and the current line.
class Parser {
public:
    Parser(const std::string& source) : source_(source) {}

    Sound run(std::string_view text) {
        std::size_t pos = 0;
        // The bound is inclusive so that an empty text, or the empty piece after a final newline,
        // is still handled as a line.
        while (pos <= text.size()) {
            const auto end = std::min(text.find('\n', pos), text.size());
            ++line_;
            std::string_view raw = text.substr(pos, end - pos);
            raw = raw.substr(0, commentStart(raw));
            handleLine(trim(raw));
            if (end == text.size()) break;
            pos = end + 1;
        }
        // No header follows the last voice, so it has to be closed here or it would be neither
        // checked nor stored.
        finishVoice();
        if (sound_.voices.empty()) fail(0, "no [voice] section: a sound needs at least one voice");
        // A member is not moved implicitly on return, hence the explicit move. It leaves the
        // parser's sound emptied, so a Parser serves for one run.
        return std::move(sound_);
    }

private:
    [[noreturn]] void fail(int line, const std::string& message) const {
        throw ParseError(source_ + ":" + std::to_string(line) + ": " + message);
    }
    [[noreturn]] void fail(const std::string& message) const { fail(line_, message); }

    double number(std::string_view token, const char* what, double lo, double hi) const {
        const auto v = toNumber(token);
        if (!v) fail(std::string(what) + ": '" + std::string(token) + "' is not a number");
        // Both bounds are allowed values. The message goes through a stream because std::to_string
        // would print 1.5 as 1.500000.
        if (*v < lo || *v > hi) {
            std::ostringstream m;
            m << what << ": " << *v << " is outside " << lo << " to " << hi;
            fail(m.str());
        }
        return *v;
    }

    double frequency(std::string_view token, const char* what) const {
        const double f = parseFrequency(token);
        if (f < 0) fail(std::string(what) + ": '" + std::string(token) + "' is neither a number of Hz nor a note name such as A4 or C#5");
        // A plain 0 parses as a number and is refused here, which keeps 0 free to mean a rest in
        // Note. The upper bound is that of noise; finishVoice() applies the lower limit for tones
        // once the wave is known.
        if (f < 1.0 || f > kSampleRate) {
            std::ostringstream m;
            m << what << ": " << f << " Hz is outside 1 to " << kSampleRate;
            fail(m.str());
        }
        return f;
    }

    void count(const std::vector<std::string_view>& values, std::size_t lo, std::size_t hi,
               const std::string& key, const char* usage) const {
        if (values.size() < lo || values.size() > hi) fail("'" + key + "' expects " + usage);
    }

    void handleLine(std::string_view line) {
        if (line.empty()) return;
        if (line.front() == '[') {
            if (line.back() != ']') fail("section header '" + std::string(line) + "' lacks its closing ']'");
            // The line starts with '[' and ends with ']', so it has at least two characters and
            // the subtraction cannot wrap around.
            const auto words = split(line.substr(1, line.size() - 2));
            if (words.empty() || words[0] != "voice") fail("unknown section '" + std::string(line) + "'; only [voice] sections exist");
            // The previous voice must be closed before voice_ and keyLines_ are replaced, since
            // its checks read both.
            finishVoice();
            voice_ = Voice{};
            voice_->line = line_;
            keyLines_.clear();
            return;
        }
        // The line is trimmed and not empty, so there is at least one token to use as the key.
        auto tokens = split(line);
        const std::string key(tokens[0]);
        tokens.erase(tokens.begin());
        if (!voice_) {
            soundKey(key, tokens);
            return;
        }
        // Refusing duplicates also means that the list settings, notes and arpeggio, append to an
        // empty vector.
        if (keyLines_.count(key)) fail("'" + key + "' is given twice in this voice (first at line " + std::to_string(keyLines_[key]) + ")");
        keyLines_[key] = line_;
        voiceKey(key, tokens);
    }

    void soundKey(const std::string& key, const std::vector<std::string_view>& v) {
        if (soundKeys_.count(key)) fail("'" + key + "' is given twice");
        soundKeys_[key] = line_;
        if (key == "seed") {
            count(v, 1, 1, key, "one whole number");
            // The upper bound is the largest 32-bit unsigned value. A double holds it exactly, so
            // the cast below cannot overflow.
            const double s = number(v[0], "seed", 0, 4294967295.0);
            if (s != std::floor(s)) fail("seed: '" + std::string(v[0]) + "' is not a whole number");
            sound_.seed = static_cast<std::uint32_t>(s);
        } else if (key == "peak") {
            count(v, 1, 1, key, "one level between 0.01 and 1");
            sound_.peak = number(v[0], "peak", 0.01, 1.0);
        } else {
            fail("unknown setting '" + key + "' before the first [voice] (only seed and peak belong there)");
        }
    }

    // Needs an open voice; handleLine() sends settings to soundKey() until the first header. Rules
    // that involve several settings wait for finishVoice(), so the order of lines within a voice
    // does not matter.
    void voiceKey(const std::string& key, const std::vector<std::string_view>& v) {
        Voice& o = *voice_;
        if (key == "wave") {
            count(v, 1, 1, key, "square, saw, sine, noise or triangle");
            static const std::map<std::string_view, Wave> waves{
                {"square", Wave::Square}, {"saw", Wave::Saw}, {"sine", Wave::Sine},
                {"noise", Wave::Noise}, {"triangle", Wave::Triangle}};
            const auto it = waves.find(v[0]);
            if (it == waves.end()) fail("wave: '" + std::string(v[0]) + "' is not square, saw, sine, noise or triangle");
            o.wave = it->second;
        } else if (key == "delay") {
            count(v, 1, 1, key, "seconds");
            o.delay = number(v[0], "delay", 0, kMaxSeconds);
        } else if (key == "freq") {
            count(v, 1, 2, key, "a start frequency and optionally an end frequency");
            o.freqStart = frequency(v[0], "freq");
            // With one value the end equals the start, so the slide has a ratio of 1 and leaves
            // the pitch constant. Duty and low-pass use the same scheme.
            o.freqEnd = v.size() > 1 ? frequency(v[1], "freq") : o.freqStart;
        } else if (key == "slide") {
            count(v, 1, 1, key, "linear or exp");
            if (v[0] == "linear") o.slide = Slide::Linear;
            else if (v[0] == "exp") o.slide = Slide::Exponential;
            else fail("slide: '" + std::string(v[0]) + "' is not linear or exp");
        } else if (key == "notes") {
            if (v.empty()) fail("'notes' expects one or more notes such as C5, E5:2 or r:1");
            for (const auto tok : v) o.notes.push_back(note(tok));
        } else if (key == "beat") {
            count(v, 1, 1, key, "seconds per beat");
            o.beat = number(v[0], "beat", 0.001, 10);
        } else if (key == "gate") {
            count(v, 1, 1, key, "a part of the note length between 0.05 and 1");
            o.gate = number(v[0], "gate", 0.05, 1);
        } else if (key == "attack" || key == "sustain" || key == "decay") {
            count(v, 1, 1, key, "seconds");
            const double s = number(v[0], key.c_str(), 0, kMaxSeconds);
            (key == "attack" ? o.attack : key == "sustain" ? o.sustain : o.decay) = s;
        } else if (key == "duty") {
            count(v, 1, 2, key, "a start duty and optionally an end duty, between 0.01 and 0.99");
            o.dutyStart = number(v[0], "duty", 0.01, 0.99);
            o.dutyEnd = v.size() > 1 ? number(v[1], "duty", 0.01, 0.99) : o.dutyStart;
        } else if (key == "volume") {
            count(v, 1, 1, key, "a level between 0 and 1");
            o.volume = number(v[0], "volume", 0, 1);
        } else if (key == "vibrato") {
            count(v, 2, 2, key, "a rate in Hz and a depth in semitones");
            o.vibratoRate = number(v[0], "vibrato rate", 0, 100);
            o.vibratoDepth = number(v[1], "vibrato depth", 0, 12);
        } else if (key == "arpeggio") {
            if (v.size() < 2) fail("'arpeggio' expects a step in seconds and one or more semitone offsets");
            o.arpeggioStep = number(v[0], "arpeggio step", 0.001, 10);
            for (std::size_t i = 1; i < v.size(); ++i) o.arpeggio.push_back(number(v[i], "arpeggio offset", -48, 48));
        } else if (key == "repeat") {
            count(v, 2, 2, key, "a count and an interval in seconds");
            const double c = number(v[0], "repeat count", 1, 64);
            if (c != std::floor(c)) fail("repeat count: '" + std::string(v[0]) + "' is not a whole number");
            o.repeatCount = static_cast<int>(c);
            o.repeatInterval = number(v[1], "repeat interval", 0.001, 10);
        } else if (key == "repeat_pitch") {
            count(v, 1, 1, key, "semitones");
            o.repeatPitch = number(v[0], "repeat_pitch", -48, 48);
        } else if (key == "repeat_volume") {
            count(v, 1, 1, key, "a factor between 0 and 2");
            o.repeatVolume = number(v[0], "repeat_volume", 0, 2);
        } else if (key == "lowpass") {
            count(v, 1, 2, key, "a cutoff in Hz and optionally an end cutoff");
            o.lowpassStart = number(v[0], "lowpass", 10, kNyquist);
            o.lowpassEnd = v.size() > 1 ? number(v[1], "lowpass", 10, kNyquist) : o.lowpassStart;
        } else if (key == "resonance") {
            count(v, 1, 1, key, "a filter Q between 0.1 and 20");
            o.resonance = number(v[0], "resonance", 0.1, 20);
        } else if (key == "highpass") {
            count(v, 1, 1, key, "a cutoff in Hz");
            o.highpass = number(v[0], "highpass", 10, kNyquist);
        } else if (key == "seed" || key == "peak") {
            fail("'" + key + "' applies to the whole sound: put it before the first [voice]");
        } else {
            fail("unknown setting '" + key + "'");
        }
    }

    Note note(std::string_view tok) const {
        Note n;
        std::string_view name = tok;
        // "E5:2" splits into the name "E5" and 2 beats; without a colon the length stays at the
        // default of 1 beat.
        if (const auto colon = tok.find(':'); colon != std::string_view::npos) {
            name = tok.substr(0, colon);
            n.beats = number(tok.substr(colon + 1), "note length", 0.01, 64);
        }
        if (name == "r" || name == "-") n.freq = 0.0;
        else n.freq = frequency(name, "note");
        return n;
    }

    // Checks the open voice as a whole, stores it and closes it. It does nothing when no voice is
    // open, as at the first header.
    void finishVoice() {
        if (!voice_) return;
        const Voice& o = *voice_;
        // Points a message at the line of the offending setting, or at the voice's header when
        // that setting was not written.
        const auto lineOf = [&](const char* key) {
            const auto it = keyLines_.find(key);
            return it == keyLines_.end() ? o.line : it->second;
        };
        // The checks ask keyLines_ whether a setting was written. The values in the voice cannot
        // tell, because defaults such as a sustain of 0.1 look like written ones.
        if (!o.notes.empty()) {
            for (const char* k : {"freq", "sustain", "slide"})
                if (keyLines_.count(k)) fail(lineOf(k), std::string("'") + k + "' does not go with 'notes': each note holds for its own length");
        } else {
            for (const char* k : {"beat", "gate"})
                if (keyLines_.count(k)) fail(lineOf(k), std::string("'") + k + "' only applies to 'notes'");
        }
        // For noise the frequency is the rate at which new random values are drawn, not a pitch,
        // so the limit of half the sample rate does not apply to it.
        if (o.wave != Wave::Noise) {
            double top = std::max(o.freqStart, o.freqEnd);
            for (const auto& n : o.notes) top = std::max(top, n.freq);
            if (top > kNyquist) fail(lineOf(o.notes.empty() ? "freq" : "notes"), "tones stop at 22050 Hz (only noise may go higher)");
        }
        for (const char* k : {"repeat_pitch", "repeat_volume"})
            if (keyLines_.count(k) && !keyLines_.count("repeat")) fail(lineOf(k), std::string("'") + k + "' needs 'repeat'");
        if (keyLines_.count("resonance") && !keyLines_.count("lowpass") && !keyLines_.count("highpass"))
            fail(lineOf("resonance"), "'resonance' needs 'lowpass' or 'highpass'");
        sound_.voices.push_back(o);
        // A sound is as long as its longest voice, so testing each voice alone covers the whole
        // and lets the message name the right header. For example, sustain 15 with repeat 3 5 and
        // the default attack and decay lasts 10 + 0.002 + 15 + 0.1 = 25.102 s and is refused.
        Sound probe;
        probe.voices.push_back(o);
        if (duration(probe) > kMaxSeconds) {
            std::ostringstream m;
            m << "this voice lasts " << duration(probe) << " s; a sound may last at most " << kMaxSeconds << " s";
            fail(o.line, m.str());
        }
        voice_.reset();
    }

    // Held by reference, so the string must outlive the parser.
    const std::string& source_;
    int line_ = 0;
    Sound sound_;
    std::optional<Voice> voice_;
    // Line of each setting written in the open voice, cleared at every header. It serves the
    // duplicate check, the combination checks and the error positions.
    std::map<std::string, int> keyLines_;
    std::map<std::string, int> soundKeys_;
};

// A tone or a note of a voice, placed on the sound's time line.
struct Event {
    // Seconds from the start of the sound, with the voice's delay included.
    double start = 0.0;
    double freqStart = 0.0;
    double freqEnd = 0.0;
    // Seconds at full level between the attack and the decay; those two come from the voice and
    // are the same for all its events.
    double hold = 0.0;
    double amp = 0.0;
};

// Expands a voice into its sounding parts: first one pass over the tone or the notes, then a copy
// of that pass for each repetition. A voice made only of rests gives an empty list.
std::vector<Event> events(const Voice& v) {
    std::vector<Event> base;
    if (v.notes.empty()) {
        base.push_back({v.delay, v.freqStart, v.freqEnd, v.sustain, v.volume});
    } else {
        double t = v.delay;
        for (const auto& n : v.notes) {
            const double len = n.beats * v.beat;
            // The attack is taken out of the gated length and the decay comes after it. With beat
            // 0.2, gate 0.5 and attack 0.002, a one-beat note holds for 0.098 s and starts to
            // decay at 0.1 s. A note shorter than its attack gets no hold, never a negative one.
            if (n.freq > 0) base.push_back({t, n.freq, n.freq, std::max(0.0, len * v.gate - v.attack), v.volume});
            // Time advances for rests too; they leave a gap instead of an event.
            t += len;
        }
    }
    std::vector<Event> out;
    for (int r = 0; r < v.repeatCount; ++r) {
        const double shift = std::pow(2.0, r * v.repeatPitch / 12.0);
        // The first pass has r = 0, so its gain and pitch factor are 1 even when the repeat volume
        // is 0. A factor of 0.5 gives 1, 0.5, 0.25.
        const double gain = std::pow(v.repeatVolume, r);
        for (Event e : base) {
            // The interval runs from start to start, so repetitions overlap when it is shorter
            // than one pass.
            e.start += r * v.repeatInterval;
            e.freqStart *= shift;
            e.freqEnd *= shift;
            e.amp *= gain;
            out.push_back(e);
        }
    }
    return out;
}

double voiceEnd(const Voice& v) {
    // Starting from the delay gives a voice without events an end as well. Rests after the last
    // note add no length.
    double end = v.delay;
    for (const auto& e : events(v)) end = std::max(end, e.start + v.attack + e.hold + v.decay);
    if (v.lowpassStart > 0 || v.highpass > 0) end += kFilterTail;
    return end;
}

// Correction that rounds off a jump in a waveform over one sample on either side, which reduces
// aliasing. t is the phase since the jump in 0 to 1 and dt the phase step per sample. The value
// falls to -1 right after the jump and rises to +1 right before it, so a square's upward edge
// passes through 0 instead of leaping from -1 to +1.
double polyBlep(double t, double dt) {
    // At a step of a whole period or more there is no stretch between jumps left to correct.
    if (dt >= 1.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Small deterministic generator for noise voices.
class Noise {
public:
    // The added constant gives seed 0 a nonzero state. A state of zero would map to itself and
    // return -1 forever.
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    double next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t x = state_ * 0x2545F4914F6CDD1Dull;
        // The top 53 bits fit a double exactly. Divided by 2^52 they span 0 up to but not
        // including 2, so the result lies in [-1, 1).
        return static_cast<double>(x >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    std::uint64_t state_;
};

// Adds one event to the voice's buffer, whose first sample stands for voiceStart. It adds rather
// than assigns because the decay of one note may run into the next.
void renderEvent(const Voice& v, const Event& e, double voiceStart, Noise& noise, std::vector<double>& out) {
    const double total = v.attack + e.hold + v.decay;
    const auto first = static_cast<std::size_t>(std::llround((e.start - voiceStart) * kSampleRate));
    const auto count = static_cast<std::size_t>(std::llround(total * kSampleRate));
    const double twoPi = 2.0 * std::numbers::pi;
    double phase = 0.0;
    double held = noise.next();
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Progress over the whole envelope, attack and decay included; the frequency and duty
        // slides follow it.
        const double frac = total > 0 ? t / total : 0.0;
        double env = 0.0;
        // With an attack of 0 this test is never true, so the division by zero is not reached.
        if (t < v.attack) env = t / v.attack;
        else if (t < v.attack + e.hold) env = 1.0;
        else if (v.decay > 0) {
            const double x = (t - v.attack - e.hold) / v.decay;
            // The squared fall drops quickly at first: halfway through the decay the level is
            // 0.25, not 0.5.
            env = x < 1.0 ? (1.0 - x) * (1.0 - x) : 0.0;
        }
        // Halfway from 200 to 800 Hz the linear slide is at 500 Hz and the exponential one at 400
        // Hz, an equal distance in octaves from both ends. The ratio needs a nonzero start, which
        // the parser's minimum of 1 Hz provides.
        double f = v.slide == Slide::Linear ? e.freqStart + (e.freqEnd - e.freqStart) * frac
                                            : e.freqStart * std::pow(e.freqEnd / e.freqStart, frac);
        if (!v.arpeggio.empty()) {
            // The offsets cycle: with a step of 0.1 s and two offsets, t = 0.25 gives step 2,
            // which wraps to the first offset.
            const auto step = static_cast<std::size_t>(t / v.arpeggioStep) % v.arpeggio.size();
            f *= std::pow(2.0, v.arpeggio[step] / 12.0);
        }
        if (v.vibratoDepth > 0) f *= std::pow(2.0, v.vibratoDepth * std::sin(twoPi * v.vibratoRate * t) / 12.0);
        const double dt = f / kSampleRate;
        const double duty = v.dutyStart + (v.dutyEnd - v.dutyStart) * frac;
        double s = 0.0;
        switch (v.wave) {
            case Wave::Square:
                // The second term shifts the phase so that the falling edge sits at 0: with duty
                // 0.3, phase 0.3 maps to 0. The rising edge adds the correction and the falling
                // edge subtracts it.
                s = (phase < duty ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                break;
            case Wave::Saw: s = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
            case Wave::Sine: s = std::sin(twoPi * phase); break;
            // Runs from -1 at phase 0 to +1 at 0.5 and back. It has corners but no jumps, so it
            // takes no polyBlep.
            case Wave::Triangle: s = 1.0 - 4.0 * std::abs(phase - 0.5); break;
            case Wave::Noise: s = held; break;
        }
        out[first + i] += s * env * e.amp;
        // The phase is accumulated rather than computed from t, so a change of frequency bends the
        // wave without a jump.
        phase += dt;
        if (phase >= 1.0) {
            // Slides, arpeggio, vibrato and repeat pitch can push the step past a whole period, so
            // fmod is used instead of subtracting 1. Noise draws its next value at each wrap: at
            // 8000 Hz about every 5.5 samples.
            phase = std::fmod(phase, 1.0);
            held = noise.next();
        }
    }
}

// Second-order (RBJ) filter whose coefficients may change as it runs.
class Biquad {
public:
    // Computes coefficients only and leaves the sample history alone, so a sweep can call it
    // between steps without restarting the filter.
    void set(bool high, double cutoff, double q) {
        // The cap of 19845 Hz keeps w0 below pi. The parser accepts cutoffs up to 22050 Hz, where
        // the sine, and with it alpha, would vanish.
        const double fc = std::min(cutoff, kSampleRate * 0.45);
        const double w0 = 2.0 * std::numbers::pi * fc / kSampleRate;
        const double c = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        if (high) {
            b0_ = (1.0 + c) / 2.0 / a0;
            b1_ = -(1.0 + c) / a0;
        } else {
            b0_ = (1.0 - c) / 2.0 / a0;
            b1_ = (1.0 - c) / a0;
        }
        b2_ = b0_;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double step(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    // These defaults pass the input through unchanged until set() is called.
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

double parseFrequency(std::string_view text) {
    if (text.empty()) return -1.0;
    // Numbers are tried first; a note name starts with a letter, so the two forms cannot be
    // confused. A negative number gives the same -1 as unreadable text.
    if (const auto hz = toNumber(text)) return *hz >= 0 ? *hz : -1.0;
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = text[0];
    if (letter < 'A' || letter > 'G') return -1.0;
    int semi = kSemis[letter - 'A'];
    std::size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        // The accidental may cross the octave: Cb4 gives semitone -1 and so the pitch of B3.
        semi += text[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
    if (i == text.size() || ec != std::errc() || ptr != text.data() + text.size() || octave < 0 || octave > 9) return -1.0;
    // MIDI numbering, with A4 at 69. C#5 gives 12 * 6 + 1 = 73, four semitones above A4, or about
    // 554.37 Hz.
    const int midi = 12 * (octave + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Sound parse(std::string_view text, const std::string& source) { return Parser(source).run(text); }

double duration(const Sound& sound) {
    double end = 0.0;
    for (const auto& v : sound.voices) end = std::max(end, voiceEnd(v));
    return end;
}

std::vector<float> render(const Sound& sound, const std::string& source) {
    // The small allowance keeps rounding noise in the sum of times from adding a sample.
    const auto total = static_cast<std::size_t>(std::ceil(duration(sound) * kSampleRate - 1e-6));
    // Mixing is done in double and without clipping; the level is settled only after all voices
    // are in.
    std::vector<double> mix(total, 0.0);
    for (std::size_t vi = 0; vi < sound.voices.size(); ++vi) {
        const Voice& v = sound.voices[vi];
        const auto evs = events(v);
        // A voice of rests has no first event to take a start time from.
        if (evs.empty()) continue;
        double start = evs.front().start;
        for (const auto& e : evs) start = std::min(start, e.start);
        const double end = voiceEnd(v);
        std::vector<double> buf(static_cast<std::size_t>(std::ceil((end - start) * kSampleRate)) + 1, 0.0);
        // Mixing in the voice index gives each voice its own noise, so two noise voices in one
        // sound do not simply double each other.
        Noise noise(static_cast<std::uint64_t>(sound.seed) * 1000003ull + vi);
        for (const auto& e : evs) renderEvent(v, e, start, noise, buf);
        if (v.lowpassStart > 0) {
            Biquad f;
            const double ratio = v.lowpassEnd / v.lowpassStart;
            for (std::size_t i = 0; i < buf.size(); ++i) {
                // The cutoff moves by equal ratios: from 300 to 12000 Hz it is near 1897 Hz
                // halfway. Recomputing every 16 samples, about 0.36 ms, saves a power, a sine and
                // a cosine on the others.
                if (i % 16 == 0) f.set(false, v.lowpassStart * std::pow(ratio, static_cast<double>(i) / buf.size()), v.resonance);
                buf[i] = f.step(buf[i]);
            }
        }
        if (v.highpass > 0) {
            Biquad f;
            // The high-pass works on the low-pass output and shares its resonance setting.
            f.set(true, v.highpass, v.resonance);
            for (auto& s : buf) s = f.step(s);
        }
        const auto offset = static_cast<std::size_t>(std::llround(start * kSampleRate));
        for (std::size_t i = 0; i < buf.size() && offset + i < mix.size(); ++i) mix[offset + i] += buf[i];
    }
    double peak = 0.0;
    for (const double s : mix) peak = std::max(peak, std::abs(s));
    if (peak < 1e-9) throw ParseError(source + ":0: the sound is silent (every voice has volume 0 or only rests)");
    // Only the ratios between voice volumes matter: a mix that peaks at 0.05 with a target of 0.5
    // is multiplied by 10.
    const double scale = sound.peak / peak;
    // A short fade at the very end so that a filter tail never stops with a click.
    const std::size_t fade = std::min<std::size_t>(mix.size(), kSampleRate / 500);
    std::vector<float> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        double g = scale;
        // Counts down to 0 at the last sample, which therefore comes out as exactly 0. The fade
        // covers 88 samples, about 2 ms.
        const std::size_t fromEnd = mix.size() - 1 - i;
        if (fromEnd < fade) g *= static_cast<double>(fromEnd) / fade;
        out[i] = static_cast<float>(mix[i] * g);
    }
    return out;
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 maps -1 to -32767, so the range is symmetric and -32768 is not
        // produced.
        pcm[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
    return pcm;
}

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& pcm, int sampleRate) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + pcm.size() * 2);
    // Writes the low byte first by shifting, so the output is little-endian on any host.
    const auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out the eight bytes of its own tag and size field: 44 - 8 = 36 plus the
    // data.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // one 16-bit channel and must change together.
    put(static_cast<std::uint32_t>(sampleRate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (const auto s : pcm) put(static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace sfx
