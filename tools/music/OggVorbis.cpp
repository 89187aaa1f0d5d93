/*
 * Encodes a Pcm into an Ogg Vorbis file and decodes such a file back into a Pcm. Writing runs as a
 * chain: blocks of samples enter the analysis state, finished blocks become packets, packets
 * gather in the Ogg stream, and its pages go to disk. Encoder owns the library state of that
 * chain, and the file handle and the decoder have owners of their own, so a throw midway still
 * releases them. Detected failures are thrown as std::runtime_error with the path in front.
 */
#include "OggVorbis.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace music {
namespace {

constexpr int kSerial = 0x4d555349;  // any fixed number: reproducible files
constexpr std::size_t kBlockFrames = 1024;

struct FileCloser {
    // unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The encoder's state, released in one place whatever happens.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Until these are set, dsp, block and stream hold indeterminate values that the destructor
    // must not clear; dspReady covers both dsp and block.
    bool dspReady = false;
    bool streamReady = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Releases in reverse order of set-up: block depends on dsp and dsp on info, so info goes
    // last.
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would make two destructors clear the same library memory.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// A page points into the stream's own buffers, so it has to be written before the next call on
// that stream.
void writePage(std::FILE* f, const ogg_page& page, const std::string& path) {
    if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) != static_cast<std::size_t>(page.header_len) ||
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) != static_cast<std::size_t>(page.body_len))
        throw std::runtime_error(path + ": cannot write the Ogg file");
}

}  // namespace

void writeOggVorbis(const Pcm& pcm, float quality, const std::string& path) {
    if (pcm.channels <= 0 || pcm.rate <= 0) throw std::runtime_error(path + ": no channels or no sample rate to encode");
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, pcm.channels, pcm.rate, quality) != 0)
        throw std::runtime_error(path + ": the Vorbis encoder does not take " + std::to_string(pcm.channels) + " channels at " +
                                 std::to_string(pcm.rate) + " Hz, quality " + std::to_string(quality));
    vorbis_comment_add_tag(&e.comment, "ENCODER", "musicrender");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.dspReady = true;
    ogg_stream_init(&e.stream, kSerial);
    e.streamReady = true;

    File f(std::fopen(path.c_str(), "wb"));
    if (!f) throw std::runtime_error(path + ": cannot create the Ogg file");
    ogg_packet id, comments, codebooks;
    // A Vorbis decoder needs these three headers, in this order, before the first audio packet.
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, as the format asks.
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(f.get(), page, path);

    const std::size_t frames = pcm.frames();
    const auto channels = static_cast<std::size_t>(pcm.channels);
    std::size_t done = 0;
    bool ended = false;
    while (!ended) {
        // Reaches 0 once everything is handed over: 30011 frames go in as 29 blocks of 1024, one
        // of 315, and then the end mark.
        const std::size_t n = std::min(kBlockFrames, frames - done);
        if (n == 0) {
            // Lets the encoder flag its last packet and record the exact length, so padding in the
            // final block is not decoded as music.
            vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
        } else {
            // The library wants one array per channel, so the interleaved samples are split up
            // here.
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t c = 0; c < channels; ++c) buffer[c][i] = pcm.samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
            done += n;
        }
        // The encoder holds samples back until a block is complete, so one round may yield no
        // block or several.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                // Unlike the flush used for the headers, this gives a page only when enough data
                // has gathered or the stream ends.
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    writePage(f.get(), page, path);
                    // The page flagged as end of stream is the only normal way out of the outer
                    // loop, so it must be on disk before the loop stops.
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    // FileCloser ignores the result of fclose, so buffered data is pushed out here, where a
    // failure can still be reported.
    if (std::fflush(f.get()) != 0) throw std::runtime_error(path + ": cannot write the Ogg file");
}

Pcm readOggVorbis(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) throw std::runtime_error(path + ": not an Ogg Vorbis file");
    // Declared only after a successful open, so ov_clear runs on a valid decoder on every later
    // exit, throws included.
    struct Closer {
        OggVorbis_File* vf;
        ~Closer() { ov_clear(vf); }
    } closer{&vf};
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels <= 0) throw std::runtime_error(path + ": Ogg Vorbis stream without channels");
    Pcm pcm;
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    // Serves only to reserve memory; the read loop decides the real length, so a negative answer
    // does no harm.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) pcm.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(pcm.channels));
    for (;;) {
        float** out = nullptr;
        int section = 0;
        // n counts frames per channel and is often below 4096; `out` belongs to the decoder and
        // lasts until the next read, hence the copy straight away.
        const long n = ov_read_float(&vf, &out, 4096, &section);
        if (n == 0) break;
        if (n < 0) throw std::runtime_error(path + ": the Ogg Vorbis data is damaged");
        // Chained streams may each have their own layout; with fewer channels than the first,
        // out[c] would be read beyond its end.
        if (ov_info(&vf, section)->channels != pcm.channels)
            throw std::runtime_error(path + ": the channel count changes inside the file");
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(out[c][i]);
    }
    return pcm;
}

}  // namespace music
