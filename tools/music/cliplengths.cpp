// cliplengths: writes the clip-length table, {"name": seconds, ...}, from WAV, Ogg Vorbis and MIDI
// clip files.
//
//   cliplengths <out.json> <name>=<clip file> ...
//
// Exits with status 1 and a message naming the file on an unreadable clip, and with
// status 2 on wrong usage.
#include "ClipLength.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: cliplengths <out.json> <name>=<clip file> ...\n";
        return 2;
    }
    const std::string out = argv[1];
    std::vector<std::pair<std::string, double>> table;
    std::set<std::string> names;
    try {
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto eq = arg.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
                std::cerr << "cliplengths: argument '" << arg << "' is not <name>=<clip file>\n";
                return 2;
            }
            const std::string name = arg.substr(0, eq);
            if (!names.insert(name).second) {
                std::cerr << "cliplengths: clip name '" << name << "' is given twice\n";
                return 2;
            }
            table.emplace_back(name, clips::clipSeconds(arg.substr(eq + 1)));
        }
    } catch (const clips::FormatError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    const std::string json = clips::clipTableJson(table);
    const std::string tmp = out + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << json;
        if (!o) {
            std::cerr << out << ": cannot write the clip table\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::cerr << out << ": cannot write the clip table\n";
        return 1;
    }
    return 0;
}
