// sfxsynth: renders a sound-effect description (.sfx) to a 16-bit 44.1 kHz mono WAV.
//
//   sfxsynth <input.sfx> <output.wav>
//
// Exits with status 1 and a message naming the file and line when the description
// is faulty, and with status 2 on wrong usage.
#include "SfxSynth.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sfxsynth <input.sfx> <output.wav>\n";
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::cerr << in << ": cannot open the sound description\n";
        return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    try {
        const sfx::Sound sound = sfx::parse(text.str(), in);
        const auto wav = sfx::encodeWav(sfx::toPcm16(sfx::render(sound, in)), sfx::kSampleRate);
        const std::string tmp = out + ".tmp";
        {
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
            if (!o) {
                std::cerr << out << ": cannot write the WAV file\n";
                return 1;
            }
        }
        if (std::rename(tmp.c_str(), out.c_str()) != 0) {
            std::cerr << out << ": cannot write the WAV file\n";
            return 1;
        }
    } catch (const sfx::ParseError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
