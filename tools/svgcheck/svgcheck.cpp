// svgcheck: draws SVG art with the game's own loader (SDL2_image's sized SVG reader),
// checks the art conventions, and writes PNGs and a contact sheet to look at.
//
//   svgcheck [--out DIR] [--sheet FILE] [--scale S] [--cols N] [--cell PX]
//            [--pivots pivots.json] [--tsx tileset.tsx]... [--quiet] [--expect-errors]
//            PATH...
//
// PATHs are SVG files or folders searched recursively. The exit status is 0 when no
// file has a problem (with --expect-errors: when every file has at least one).

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Sheet.h"
#include "SvgRules.h"

namespace fs = std::filesystem;
using namespace svgcheck;

namespace {

// Settings from the command line; an empty optional means that the option was not given. ParseArgs
// rejects a scale of zero or less and a cell below 16, while columns is left for BuildSheet to
// clamp.
struct Options {
    std::optional<fs::path> out, sheet, pivots;
    std::vector<fs::path> tsx, inputs;
    double scale = 1.0;
    int columns = 8, cell = 128;
    bool quiet = false, expectErrors = false;
};

struct Item {
    fs::path file;
    std::string label;  ///< path relative to its input root, without ".svg"
};

bool ReadFile(const fs::path& p, std::string& text) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

std::string Generic(const fs::path& p) { return p.generic_string(); }

// Expands the inputs in command-line order. A path that is neither file nor folder adds to errors
// and the rest still go through.
std::vector<Item> Collect(const std::vector<fs::path>& inputs, std::vector<std::string>& errors) {
    std::vector<Item> items;
    for (const fs::path& in : inputs) {
        std::error_code ec;
        if (fs::is_regular_file(in, ec)) {
            // A file named directly is accepted whatever its extension; the .svg filter applies to
            // folder searches.
            items.push_back({in, Generic(in.stem())});
        } else if (fs::is_directory(in, ec)) {
            std::vector<Item> found;
            for (const auto& e : fs::recursive_directory_iterator(in))
                if (e.is_regular_file() && e.path().extension() == ".svg") {
                    fs::path rel = fs::relative(e.path(), in);
                    rel.replace_extension();
                    // The folder's own name stays in front: input art/sprites with ui/ok.svg
                    // inside gives "sprites/ui/ok".
                    found.push_back({e.path(), Generic(in.lexically_normal().filename() / rel)});
                }
            // Directory iteration has no specified order, so sorting keeps the report and the
            // sheet stable between runs.
            std::sort(found.begin(), found.end(), [](const Item& a, const Item& b) { return a.label < b.label; });
            items.insert(items.end(), found.begin(), found.end());
        } else {
            errors.push_back(Generic(in) + ": no such file or folder");
        }
    }
    return items;
}

/// Pivot table: sprite name (path under the table's folder, no extension) -> fractions.
std::map<std::string, SDL_FPoint> ReadPivots(const fs::path& file, std::vector<std::string>& errors) {
    std::map<std::string, SDL_FPoint> pivots;
    std::string text;
    if (!ReadFile(file, text)) {
        errors.push_back(Generic(file) + ": cannot read");
        return pivots;
    }
    // With exceptions off, broken JSON yields a discarded value, which is not an object and so is
    // caught below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        errors.push_back(Generic(file) + ": not a JSON object");
        return pivots;
    }
    for (const auto& [name, v] : j.items()) {
        const std::string where = Generic(file) + ": \"" + name + "\"";
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            errors.push_back(where + ": pivot must be [x, y]");
            continue;
        }
        const float x = v[0].get<float>(), y = v[1].get<float>();
        // An out-of-range pivot or an unknown sprite is reported but still stored; only a
        // malformed entry is left out.
        if (x < 0 || x > 1 || y < 0 || y > 1) errors.push_back(where + ": pivot fractions must lie in 0..1");
        if (!fs::exists(file.parent_path() / (name + ".svg"))) errors.push_back(where + ": no such sprite");
        pivots[name] = SDL_FPoint{x, y};
    }
    return pivots;
}

/// Every tile of an image-collection tile set must point at an SVG whose size the
/// tile set states correctly.
void CheckTileset(const fs::path& file, std::vector<std::string>& errors) {
    std::string text;
    if (!ReadFile(file, text)) {
        errors.push_back(Generic(file) + ": cannot read");
        return;
    }
    // Group 1 is the id and group 3 the image attributes. The properties block may span lines,
    // hence [\s\S], which matches newlines where a dot would not. A tile that does not fit this
    // shape is not counted in ids.
    static const std::regex tileRe("<tile\\s+id=\"([0-9]+)\"[^>]*>\\s*(<properties>[\\s\\S]*?</properties>\\s*)?"
                                   "<image\\s+([^>]*)/>");
    static const std::regex attrRe("(\\w+)=\"([^\"]*)\"");
    std::map<int, bool> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tileRe); it != std::sregex_iterator(); ++it) {
        const int id = std::stoi((*it)[1].str());
        const std::string where = Generic(file) + ": tile " + std::to_string(id);
        // Repeats collapse in the map, so the tilecount comparison below is against distinct ids.
        if (ids.count(id)) errors.push_back(where + ": duplicate id");
        ids[id] = true;
        std::map<std::string, std::string> a;
        const std::string attrs = (*it)[3].str();
        for (auto at = std::sregex_iterator(attrs.begin(), attrs.end(), attrRe); at != std::sregex_iterator(); ++at)
            a[(*at)[1].str()] = (*at)[2].str();
        std::string svg;
        if (!ReadFile(file.parent_path() / a["source"], svg)) {
            errors.push_back(where + ": cannot read image \"" + a["source"] + "\"");
            continue;
        }
        SvgSize size;
        // Only the size is used here; the messages are dropped, and rule problems surface for
        // files given as PATHs.
        CheckSvgText(svg, size);
        // Compared as text, so "64" matches 64 but "64.0" does not; a missing attribute reads as
        // empty and mismatches too.
        if (a["width"] != std::to_string(size.width) || a["height"] != std::to_string(size.height))
            errors.push_back(where + ": image size " + a["width"] + "x" + a["height"] + " differs from the SVG's " +
                             std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    std::smatch m;
    if (std::regex_search(text, m, std::regex("tilecount=\"([0-9]+)\"")) && std::stoul(m[1].str()) != ids.size())
        errors.push_back(Generic(file) + ": tilecount " + m[1].str() + " but " + std::to_string(ids.size()) + " tiles");
    if (ids.empty()) errors.push_back(Generic(file) + ": no image tiles found");
}

/// Draws the SVG as the game does; null (and a message) when it cannot or draws nothing.
SDL_Surface* Rasterize(const std::string& text, const SvgSize& size, double scale, std::vector<std::string>& problems) {
    // SDL reads straight from text's buffer without copying it, so text must outlive rw, which is
    // closed before returning.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // Rounds to nearest: 33 at scale 0.5 is 16.5, giving 17. The floor of 1 keeps a tiny scale
    // from asking for an empty picture.
    const int w = std::max(1, int(size.width * scale + 0.5)), h = std::max(1, int(size.height * scale + 0.5));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        problems.push_back(std::string("loader failed: ") + IMG_GetError());
        return nullptr;
    }
    // RGBA32 fixes the byte order as R, G, B, A on any machine, which the alpha test at offset x *
    // 4 + 3 relies on.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!img) {
        problems.push_back(std::string("cannot convert: ") + SDL_GetError());
        return nullptr;
    }
    bool drawn = false;
    for (int y = 0; y < img->h && !drawn; ++y) {
        const Uint8* row = static_cast<const Uint8*>(img->pixels) + y * img->pitch;
        for (int x = 0; x < img->w; ++x)
            if (row[x * 4 + 3] != 0) {
                drawn = true;
                break;
            }
    }
    // A blank picture is a problem but is still returned, so the caller saves, shows and frees it
    // like the others.
    if (!drawn) problems.push_back("draws nothing (every pixel transparent)");
    return img;
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the following argument by advancing i, so the loop does not see it again; null
        // at the end of the list.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        // The value-taking branch calls next only for options that need one. If a value is found,
        // its condition is false and the chain goes on to the branch that stores v.
        if (a == "--quiet") o.quiet = true;
        else if (a == "--expect-errors") o.expectErrors = true;
        else if ((a == "--out" || a == "--sheet" || a == "--pivots" || a == "--tsx" || a == "--scale" ||
                  a == "--cols" || a == "--cell") && !(v = next())) {
            std::cerr << "svgcheck: " << a << " needs a value\n";
            return false;
        } else if (a == "--out") o.out = v;
        else if (a == "--sheet") o.sheet = v;
        else if (a == "--pivots") o.pivots = v;
        else if (a == "--tsx") o.tsx.push_back(v);
        else if (a == "--scale") o.scale = std::atof(v);
        else if (a == "--cols") o.columns = std::atoi(v);
        else if (a == "--cell") o.cell = std::atoi(v);
        else if (!a.empty() && a[0] == '-') {
            std::cerr << "svgcheck: unknown option " << a << "\n";
            return false;
        } else o.inputs.push_back(a);
    }
    // atof and atoi return 0 for text that is no number, so "--scale x" and "--cell x" end here as
    // well.
    if (o.inputs.empty() || o.scale <= 0 || o.cell < 16) {
        std::cerr << "usage: svgcheck [--out DIR] [--sheet FILE] [--scale S] [--cols N] [--cell PX]\n"
                     "                [--pivots FILE] [--tsx FILE]... [--quiet] [--expect-errors] PATH...\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 2;

    std::vector<std::string> errors;  // problems not tied to one SVG
    std::map<std::string, SDL_FPoint> pivots;
    fs::path pivotRoot;
    if (opt.pivots) {
        pivots = ReadPivots(*opt.pivots, errors);
        // Made canonical, as item paths are below, so that different spellings of one folder
        // compare equal.
        pivotRoot = fs::weakly_canonical(opt.pivots->parent_path());
    }
    for (const fs::path& t : opt.tsx) CheckTileset(t, errors);
    const std::vector<Item> items = Collect(opt.inputs, errors);

    std::vector<SheetEntry> sheet;
    int bad = 0;
    for (const Item& item : items) {
        std::vector<std::string> problems;
        std::string text;
        SDL_Surface* img = nullptr;
        SvgSize size;
        if (!ReadFile(item.file, text)) {
            problems.push_back("cannot read");
        } else {
            problems = CheckSvgText(text, size);
            // Drawn even when rules are broken, as long as the size is usable, so loader failures
            // are reported in the same run.
            if (size.width > 0 && size.height > 0) img = Rasterize(text, size, opt.scale, problems);
        }
        if (img && opt.out) {
            const fs::path png = *opt.out / (item.label + ".png");
            fs::create_directories(png.parent_path());
            if (IMG_SavePNG(img, png.string().c_str()) != 0) problems.push_back("cannot write " + Generic(png));
        }
        for (const std::string& p : problems) std::cout << Generic(item.file) << ": " << p << "\n";
        if (!problems.empty()) ++bad;
        else if (!opt.quiet)
            std::cout << Generic(item.file) << ": ok " << size.width << "x" << size.height << "\n";

        if (opt.sheet) {
            // The entry holds the surface until the sheet is drawn; a null image is added too and
            // keeps a labelled cell for the failed file.
            SheetEntry e{img, item.label, std::nullopt};
            if (opt.pivots) {
                // With the table in /g/art, /g/art/ui/ok.svg gives "ui/ok", while /g/other/x.svg
                // begins with ".." and gets no cross.
                const fs::path rel = fs::weakly_canonical(item.file).lexically_relative(pivotRoot);
                if (!rel.empty() && *rel.begin() != "..") {
                    const std::string name = Generic(fs::path(rel).replace_extension());
                    auto it = pivots.find(name);
                    // A sprite in the table's folder without an entry of its own is marked at its
                    // centre.
                    e.pivot = it != pivots.end() ? it->second : SDL_FPoint{0.5f, 0.5f};
                }
            }
            sheet.push_back(e);
        } else if (img) {
            SDL_FreeSurface(img);
        }
    }

    if (opt.sheet && !sheet.empty()) {
        if (SDL_Surface* s = BuildSheet(sheet, opt.columns, opt.cell)) {
            // The absolute path gives a bare name such as sheet.png a parent folder to pass on.
            fs::create_directories(fs::absolute(*opt.sheet).parent_path());
            if (IMG_SavePNG(s, opt.sheet->string().c_str()) != 0) errors.push_back("cannot write the sheet");
            SDL_FreeSurface(s);
        }
        // BuildSheet does not free the images, so they are released here; SDL_FreeSurface ignores
        // null.
        for (SheetEntry& e : sheet) SDL_FreeSurface(e.image);
    }

    for (const std::string& e : errors) std::cout << e << "\n";
    if (!opt.quiet || bad || !errors.empty())
        std::cout << items.size() << " SVG files, " << bad << " with problems, " << errors.size() << " other problems\n";
    // Every file must fail, so 2 bad of 3 returns 1. The empty check is needed because 0 == 0
    // would otherwise pass when no file was found.
    if (opt.expectErrors) return (bad == static_cast<int>(items.size()) && !items.empty()) ? 0 : 1;
    return (bad == 0 && errors.empty()) ? 0 : 1;
}
