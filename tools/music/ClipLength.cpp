/*
 * Works out how long a sound clip plays by walking the chunks or pages of its bytes, without
 * decoding any audio. clipSeconds loads a file and hands its bytes to the WAV, Ogg Vorbis or MIDI
 * parser that fits its extension. The parsers read fields through a cursor that checks bounds, and
 * input they refuse ends in a FormatError naming the source. One MIDI scan serves both measuring
 * and bar alignment: it gathers the length, the first time signature and the offsets at which each
 * track can be cut.
 */
#include "ClipLength.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace clips {
namespace {

// Cursor over a byte buffer that reports running past the end as a format error.
class Reader {
public:
    // Reads from begin up to but not including end, which must not exceed the buffer's size, as
    // need() checks against end alone. The buffer and the name are held by reference and must
    // outlive the reader.
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end, const std::string& what)
        : bytes_(bytes), pos_(begin), end_(end), what_(what) {}

    bool done() const { return pos_ >= end_; }
    std::size_t pos() const { return pos_; }
    std::uint8_t byte() {
        need(1);
        return bytes_[pos_++];
    }
    std::uint32_t be(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | byte();
        return v;
    }
    std::uint32_t le(int n) {
        need(static_cast<std::size_t>(n));
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }
    // Each byte carries 7 bits, high group first, and a set top bit says that another byte
    // follows: 87 40 gives 7 * 128 + 64 = 960.
    std::uint32_t varLen() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = byte();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        throw FormatError(what_ + ": variable-length number longer than 4 bytes at byte " + std::to_string(pos_));
    }
    void skip(std::size_t n) {
        need(n);
        pos_ += n;
    }

private:
    void need(std::size_t n) const {
        // Compares n with the bytes left, as adding it to pos_ could overflow. If pos_ were past
        // end_ the subtraction would wrap to a large number, so that case has its own test.
        if (end_ - pos_ < n || pos_ > end_)
            throw FormatError(what_ + ": file ends early (at byte " + std::to_string(pos_) + ")");
    }
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_;
    std::size_t end_;
    const std::string& what_;
};

bool tagAt(const std::vector<std::uint8_t>& b, std::size_t pos, const char* tag) {
    return pos + 4 <= b.size() && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(pos));
}

// Gives the lower-cased extension with its dot, or an empty string. A dot before the last slash
// belongs to a folder, so "music.d/tune" has no extension.
std::string extension(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

namespace {

// What alignMidiToBars needs to cut a track before its end-of-track event and write a new one.
// Offsets count from the start of the file.
struct TrackScan {
    std::size_t chunk = 0;        // offset of the "MTrk" tag
    std::size_t endEvent = 0;     // offset of the delta time of the end-of-track event
    std::uint64_t lastTick = 0;   // tick of the last event before the end of track
    std::uint64_t endTick = 0;    // tick of the end of track
};

struct MidiScan {
    MidiLength length;
    std::vector<TrackScan> tracks;
    std::uint32_t division = 0;
};

// Walks the chunks until it has the promised number of tracks, turning delta times into absolute
// ticks. Seconds are worked out only after that, because a tempo in a later track also applies to
// the earlier ones.
MidiScan scanMidi(const std::vector<std::uint8_t>& bytes, const std::string& source) {
    if (!tagAt(bytes, 0, "MThd")) throw FormatError(source + ": not a MIDI file (no MThd header)");
    Reader head(bytes, 4, bytes.size(), source);
    const std::uint32_t headLen = head.be(4);
    if (headLen < 6) throw FormatError(source + ": MIDI header is " + std::to_string(headLen) + " bytes, expected 6");
    const std::uint32_t format = head.be(2);
    const std::uint32_t tracks = head.be(2);
    const std::uint32_t division = head.be(2);
    head.skip(headLen - 6);
    if (format > 1) throw FormatError(source + ": MIDI format " + std::to_string(format) + " is not supported (only 0 and 1)");
    if (division == 0) throw FormatError(source + ": MIDI time division is 0");

    MidiScan scan;
    scan.division = division;
    MidiLength& out = scan.length;
    bool haveSignature = false;
    // Sorts the tempo changes of all tracks by tick. Changes at the same tick keep the order of
    // reading, so the last one read wins: those before it span 0 ticks.
    std::multimap<std::uint64_t, std::uint32_t> tempos;  // tick -> microseconds per quarter
    std::size_t pos = head.pos();
    while (scan.tracks.size() < tracks) {
        if (pos + 8 > bytes.size())
            throw FormatError(source + ": header promises " + std::to_string(tracks) + " tracks, file holds " + std::to_string(scan.tracks.size()));
        Reader chunk(bytes, pos + 4, bytes.size(), source);
        const std::uint32_t len = chunk.be(4);
        const std::size_t body = pos + 8;
        if (bytes.size() - body < len) throw FormatError(source + ": chunk at byte " + std::to_string(pos) + " runs past the end of the file");
        const bool isTrack = tagAt(bytes, pos, "MTrk");
        TrackScan ts;
        ts.chunk = pos;
        pos = body + len;
        if (!isTrack) continue;  // unknown chunks are skipped, as the format asks
        const std::string what = source + " (track " + std::to_string(scan.tracks.size() + 1) + ")";
        // Bounded by the chunk, so a damaged event cannot read on into the next track.
        Reader r(bytes, body, body + len, what);
        std::uint64_t tick = 0;
        std::uint8_t status = 0;
        bool ended = false;
        while (!r.done() && !ended) {
            // Both are taken before the delta time is read. For the end-of-track event they give
            // the place to cut the track and the tick from which a new delta counts.
            const std::size_t eventAt = r.pos();
            const std::uint64_t before = tick;
            tick += r.varLen();
            std::uint8_t b = r.byte();
            if (b == 0xFF) {
                const std::uint8_t type = r.byte();
                const std::uint32_t n = r.varLen();
                if (type == 0x51) {
                    if (n != 3) throw FormatError(what + ": tempo event of " + std::to_string(n) + " bytes");
                    const std::uint32_t us = r.be(3);
                    if (us == 0) throw FormatError(what + ": tempo of 0 microseconds per quarter note");
                    tempos.emplace(tick, us);
                } else if (type == 0x58 && n >= 2 && !haveSignature) {
                    // The first signature in reading order holds for the whole file. The
                    // denominator is stored as a power of two: 6 and 3 mean 6/8.
                    out.barNumerator = r.byte();
                    const std::uint8_t power = r.byte();
                    if (out.barNumerator == 0 || power > 6)
                        throw FormatError(what + ": bad time signature " + std::to_string(out.barNumerator) + "/2^" + std::to_string(power));
                    out.barDenominator = 1 << power;
                    haveSignature = true;
                    r.skip(n - 2);
                } else {
                    r.skip(n);
                }
                if (type == 0x2F) {
                    ended = true;
                    ts.endEvent = eventAt;
                    ts.lastTick = before;
                    ts.endTick = tick;
                }
                // Meta and sysex events cancel running status, so the next channel event must
                // bring its own status byte.
                status = 0;
            } else if (b == 0xF0 || b == 0xF7) {
                r.skip(r.varLen());
                status = 0;
            } else {
                // A byte with the top bit set is a new status, and its first data byte is read
                // here. Otherwise b is already that data byte and the last status holds: after 90
                // 3C 64, an event of just 3E 64 is another note-on.
                if (b & 0x80) {
                    status = b;
                    r.byte();
                } else if (status == 0) {
                    throw FormatError(what + ": data byte without a status at byte " + std::to_string(r.pos() - 1));
                }
                const std::uint8_t kind = status & 0xF0;
                // Program change (C0) and channel pressure (D0) carry one data byte, so there is
                // no second one to read.
                if (kind != 0xC0 && kind != 0xD0) r.byte();
            }
        }
        if (!ended) throw FormatError(what + ": track has no end-of-track event");
        out.ticks = std::max(out.ticks, tick);
        out.trackEnds.push_back(tick);
        scan.tracks.push_back(ts);
    }

    // Time-code division: the high byte is minus the frames per second, the low byte the ticks per
    // frame. E250 means 30 frames of 80 ticks, or 2400 ticks a second. Tempo events play no part
    // here.
    if (division & 0x8000) {
        const int fps = -static_cast<int>(static_cast<std::int8_t>(division >> 8));
        const int perFrame = static_cast<int>(division & 0xFF);
        if (fps <= 0 || perFrame == 0) throw FormatError(source + ": bad time-code division");
        const double rate = (fps == 29 ? 29.97 : fps) * perFrame;
        out.seconds = static_cast<double>(out.ticks) / rate;
        return scan;
    }
    out.ticksPerQuarter = static_cast<int>(division);
    double seconds = 0.0;
    std::uint64_t at = 0;
    std::uint32_t us = 500000;  // 120 beats per minute until the first tempo event
    // Adds up the stretches between tempo changes. At 480 ticks per quarter, with a change to
    // 250000 at tick 960 and the end at 1920, the loop adds 1 s at the default tempo and the last
    // stretch 0.5 s. Changes at or after the end have no effect.
    for (const auto& [tick, tempo] : tempos) {
        if (tick >= out.ticks) break;
        seconds += static_cast<double>(tick - at) * us / (1e6 * out.ticksPerQuarter);
        at = tick;
        us = tempo;
    }
    seconds += static_cast<double>(out.ticks - at) * us / (1e6 * out.ticksPerQuarter);
    out.seconds = seconds;
    return scan;
}

// Collects 7-bit groups from the low end, then writes them in reverse, so only the last byte
// written lacks the top bit. Ten groups are enough for 64 bits.
void putVarLen(std::vector<std::uint8_t>& out, std::uint64_t v) {
    std::uint8_t buf[10];
    int n = 0;
    buf[n++] = static_cast<std::uint8_t>(v & 0x7F);
    while (v >>= 7) buf[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
    while (n > 0) out.push_back(buf[--n]);
}

}  // namespace

MidiLength midiLength(const std::vector<std::uint8_t>& bytes, const std::string& source) {
    return scanMidi(bytes, source).length;
}

std::vector<std::uint8_t> alignMidiToBars(const std::vector<std::uint8_t>& bytes, const std::string& source) {
    const MidiScan scan = scanMidi(bytes, source);
    if (scan.division & 0x8000) throw FormatError(source + ": time-code MIDI files have no bars to align to");
    const MidiLength& len = scan.length;
    const std::uint64_t bar = static_cast<std::uint64_t>(len.ticksPerQuarter) * 4 * len.barNumerator / len.barDenominator;
    std::uint64_t last = 0;
    for (const auto& t : scan.tracks) last = std::max(last, t.lastTick);
    const std::uint64_t slack = static_cast<std::uint64_t>(len.ticksPerQuarter) / 16;
    // Takes off the slack, then rounds up to whole bars. With a 1920-tick bar and a slack of 30, a
    // last event at 1950 gives 3839 / 1920 = 1 bar, and one at 1951 gives 2. The test against
    // slack keeps the unsigned subtraction from wrapping.
    const std::uint64_t bars = std::max<std::uint64_t>(1, (last > slack ? last - slack + bar - 1 : 0) / bar);
    const std::uint64_t end = bars * bar;

    // The header is copied as it is: its track count still holds because every scanned track is
    // written back. Other chunks after the first track are dropped.
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(scan.tracks.front().chunk));
    for (const auto& t : scan.tracks) {
        const std::size_t body = t.chunk + 8;
        std::vector<std::uint8_t> track(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(t.endEvent));
        // The copied bytes stop before the old delta time, so the new one counts from lastTick.
        putVarLen(track, end > t.lastTick ? end - t.lastTick : 0);
        track.insert(track.end(), {0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        // Counted anew, since the new delta time may take more or fewer bytes than the old one.
        const auto n = static_cast<std::uint32_t>(track.size());
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

double wavSeconds(const std::vector<std::uint8_t>& bytes, const std::string& source) {
    if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) throw FormatError(source + ": not a WAV file (no RIFF/WAVE header)");
    std::size_t pos = 12;
    std::uint32_t rate = 0;
    std::uint32_t block = 0;
    while (pos + 8 <= bytes.size()) {
        Reader r(bytes, pos + 4, bytes.size(), source);
        const std::uint32_t len = r.le(4);
        const std::size_t body = pos + 8;
        if (tagAt(bytes, pos, "fmt ")) {
            if (len < 16) throw FormatError(source + ": fmt chunk of " + std::to_string(len) + " bytes");
            Reader f(bytes, body, bytes.size(), source);
            const std::uint32_t codec = f.le(2);
            if (codec != 1) throw FormatError(source + ": WAV codec " + std::to_string(codec) + " is not PCM");
            f.le(2);
            rate = f.le(4);
            f.le(4);
            block = f.le(2);
            if (rate == 0 || block == 0) throw FormatError(source + ": WAV sample rate or block size is 0");
        } else if (tagAt(bytes, pos, "data")) {
            if (rate == 0) throw FormatError(source + ": data chunk comes before the fmt chunk");
            if (bytes.size() - body < len) throw FormatError(source + ": data chunk runs past the end of the file");
            // Whole sample frames over the frame rate; a trailing partial frame is dropped. 44100
            // bytes in 2-byte blocks at 44100 Hz give 0.5 s.
            return static_cast<double>(len / block) / rate;
        }
        if (bytes.size() - body < len) break;
        // Chunks are padded to an even size, and the pad byte is not counted in len: a 3-byte
        // chunk takes up 4.
        pos = body + len + (len & 1);
    }
    throw FormatError(source + ": WAV file has no " + std::string(rate ? "data" : "fmt") + " chunk");
}

double oggVorbisSeconds(const std::vector<std::uint8_t>& bytes, const std::string& source) {
    if (!tagAt(bytes, 0, "OggS")) throw FormatError(source + ": not an Ogg file (no OggS page at the start)");
    std::size_t pos = 0;
    std::uint32_t rate = 0;
    std::uint64_t samples = 0;
    bool first = true;
    while (pos < bytes.size()) {
        if (!tagAt(bytes, pos, "OggS")) throw FormatError(source + ": no Ogg page at byte " + std::to_string(pos));
        Reader head(bytes, pos + 4, bytes.size(), source);
        if (head.byte() != 0) throw FormatError(source + ": Ogg page version is not 0 at byte " + std::to_string(pos));
        head.byte();  // page flags
        const std::uint64_t granule = head.le(4) | (static_cast<std::uint64_t>(head.le(4)) << 32);
        head.skip(12);  // serial, sequence number, checksum
        const std::size_t segments = head.byte();
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += head.byte();
        const std::size_t start = head.pos();
        if (bytes.size() - start < body) throw FormatError(source + ": Ogg page at byte " + std::to_string(pos) + " runs past the end of the file");
        if (first) {
            // The Vorbis identification header: type 1, "vorbis", version, channels, rate.
            if (body < 16 || bytes[start] != 1 || !std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(start) + 1,
                                                              bytes.begin() + static_cast<std::ptrdiff_t>(start) + 7, "vorbis"))
                throw FormatError(source + ": the Ogg stream is not Vorbis");
            // Starts past the type byte, the 6 letters and the 4-byte version. The channel count
            // and the 4-byte rate then complete the 16 bytes asked for above.
            Reader id(bytes, start + 11, start + body, source);
            if (id.byte() == 0) throw FormatError(source + ": the Vorbis stream has no channels");
            rate = id.le(4);
            if (rate == 0) throw FormatError(source + ": the Vorbis sample rate is 0");
            first = false;
        }
        if (granule != ~std::uint64_t{0}) samples = granule;  // all ones: no packet ends on this page
        pos = start + body;
    }
    return static_cast<double>(samples) / rate;
}

// The file is opened before its extension is looked at, so a missing file of an unknown type is
// reported as one that cannot be opened.
double clipSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FormatError(path + ": cannot open the clip");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string ext = extension(path);
    if (ext == ".wav") return wavSeconds(bytes, path);
    if (ext == ".ogg") return oggVorbisSeconds(bytes, path);
    if (ext == ".mid" || ext == ".midi") return midiLength(bytes, path).seconds;
    throw FormatError(path + ": unknown clip type '" + ext + "' (expected .wav, .ogg or .mid)");
}

std::string clipTableJson(const std::vector<std::pair<std::string, double>>& clips) {
    std::string out = "{\n";
    for (std::size_t i = 0; i < clips.size(); ++i) {
        out += "  \"";
        for (const char c : clips[i].first) {
            if (c == '"' || c == '\\') out += '\\';
            if (static_cast<unsigned char>(c) < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
                continue;
            }
            out += c;
        }
        char num[32];
        std::snprintf(num, sizeof num, "%.3f", clips[i].second);
        out += "\": ";
        out += num;
        out += i + 1 < clips.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

}  // namespace clips
