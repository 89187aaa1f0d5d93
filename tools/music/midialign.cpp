// midialign: makes every track of a MIDI file end on the same bar line, so that the
// tune loops without a gap or a stumble.
//
//   midialign <input.mid> <output.mid>
//
// Exits with status 1 and a message naming the file when it is not a usable MIDI
// file, and with status 2 on wrong usage.
#include "ClipLength.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: midialign <input.mid> <output.mid>\n";
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::cerr << in << ": cannot open the MIDI file\n";
        return 1;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try {
        const auto aligned = clips::alignMidiToBars(bytes, in);
        const std::string tmp = out + ".tmp";
        {
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o.write(reinterpret_cast<const char*>(aligned.data()), static_cast<std::streamsize>(aligned.size()));
            if (!o) {
                std::cerr << out << ": cannot write the MIDI file\n";
                return 1;
            }
        }
        if (std::rename(tmp.c_str(), out.c_str()) != 0) {
            std::cerr << out << ": cannot write the MIDI file\n";
            return 1;
        }
    } catch (const clips::FormatError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
