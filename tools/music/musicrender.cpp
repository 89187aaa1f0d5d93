// musicrender: turns a synthesizer's render of a tune into the game's looping Ogg
// Vorbis music, and checks the file it wrote.
//
//   musicrender <tune.mid> <render.f32> <out.ogg>
//
// <render.f32> is one play of the tune as raw 32-bit float little-endian stereo at
// 44.1 kHz, ringing on past the tune's end (the synthesizer renders until its voices
// fall silent). The loop is the MIDI file's length; what rings past it is folded onto
// the start, so the music runs across the loop point as it runs anywhere else. The
// render must end in silence (else the fold would miss part of the tail). The written
// file is decoded again and must hold exactly the loop, with a loop point no rougher
// than the music around it and coded as faithfully as the rest of the file.
//
// Exits with status 1 and a message naming the file on any fault, and with status 2 on
// wrong usage.
#include "ClipLength.h"
#include "MusicLoop.h"
#include "OggVorbis.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr float kQuality = 0.4f;     // about 128 kbit/s
constexpr float kPeakLimit = 0.89f;  // -1 dBFS: room for the coding's overshoot

std::vector<std::uint8_t> readBytes(const std::string& path, const char* what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open the " + what);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

music::Pcm readRender(const std::string& path) {
    const auto bytes = readBytes(path, "render");
    const std::size_t frameBytes = sizeof(float) * kChannels;
    if (bytes.empty() || bytes.size() % frameBytes != 0)
        throw std::runtime_error(path + ": " + std::to_string(bytes.size()) + " bytes is not a whole number of stereo float frames");
    music::Pcm pcm;
    pcm.channels = kChannels;
    pcm.rate = kRate;
    pcm.samples.resize(bytes.size() / sizeof(float));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>(bytes[i * 4 + static_cast<std::size_t>(b)]) << (8 * b);
        float f;
        std::memcpy(&f, &v, sizeof f);
        if (!std::isfinite(f)) throw std::runtime_error(path + ": sample " + std::to_string(i) + " is not a number");
        pcm.samples[i] = f;
    }
    return pcm;
}

double decibels(float v) { return v > 0 ? 20 * std::log10(static_cast<double>(v)) : -999.0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: musicrender <tune.mid> <render.f32> <out.ogg>\n";
        return 2;
    }
    const std::string midiPath = argv[1];
    const std::string renderPath = argv[2];
    const std::string out = argv[3];
    try {
        const double seconds = clips::midiLength(readBytes(midiPath, "MIDI file"), midiPath).seconds;
        const std::size_t frames = music::loopFrames(seconds, kRate);
        if (frames == 0) throw std::runtime_error(midiPath + ": the tune has no length");
        const music::Pcm render = readRender(renderPath);
        if (render.frames() < frames)
            throw std::runtime_error(renderPath + ": the render holds " + std::to_string(render.frames()) +
                                     " frames, fewer than the tune's " + std::to_string(frames));
        if (!music::endsInSilence(render))
            throw std::runtime_error(renderPath + ": the render stops while the music still sounds; the loop would "
                                     "lose the end of its tail");
        music::Pcm loop = music::foldLoop(render, frames);
        const float gain = music::limitPeak(loop, kPeakLimit);

        const std::string tmp = out + ".tmp";
        music::writeOggVorbis(loop, kQuality, tmp);
        const music::Pcm written = music::readOggVorbis(tmp);
        if (written.frames() != frames || written.channels != kChannels || written.rate != kRate) {
            std::remove(tmp.c_str());
            throw std::runtime_error(out + ": decodes to " + std::to_string(written.frames()) + " frames, " +
                                     std::to_string(written.channels) + " channels at " + std::to_string(written.rate) +
                                     " Hz; the loop is " + std::to_string(frames) + " stereo frames at 44100 Hz");
        }
        const music::Seam seam = music::measureSeam(written, &loop);
        if (!seam.smooth()) {
            std::remove(tmp.c_str());
            throw std::runtime_error(out + ": the loop point clicks (" + seam.describe() + ")");
        }
        if (std::rename(tmp.c_str(), out.c_str()) != 0) throw std::runtime_error(out + ": cannot write the Ogg file");
        std::printf("%s: %.3f s loop, %.3f s rung past it, peak %.1f dBFS%s; %s\n",
                    std::filesystem::path(out).filename().string().c_str(), seconds,
                    static_cast<double>(render.frames() - frames) / kRate, decibels(music::peak(loop)),
                    gain < 1 ? " (turned down to fit)" : "", seam.describe().c_str());
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
