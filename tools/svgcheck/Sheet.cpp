/*
 * Arranges rasterized pictures on one surface, row by row, each over a checkerboard with an
 * optional pivot cross and up to two lines of label below. BuildSheet works out the grid and
 * allocates the surface, then for each entry paints the squares, the scaled picture, the cross and
 * the text, in that order, so later layers cover earlier ones. Wrap cuts a label to the cell's
 * width and DrawText paints it as filled rectangles from the bitmaps Glyph looks up, so no font
 * file is needed. The caller frees the returned surface.
 */
#include "Sheet.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace svgcheck {
namespace {

constexpr int kGlyphW = 3, kGlyphH = 5, kFontScale = 2;
constexpr int kCharW = (kGlyphW + 1) * kFontScale;
constexpr int kLineH = (kGlyphH + 2) * kFontScale;
constexpr int kLabelLines = 2;

/// A tiny 3x5 font, enough for file names.
const char* Glyph(char c) {
    struct G { char c; const char* rows; };
    static const G font[] = {
        {'a', ".#.#.#####.##.#"}, {'b', "##.#.###.#.###."}, {'c', ".###..#..#...##"},
        {'d', "##.#.##.##.###."}, {'e', "####..##.#..###"}, {'f', "####..##.#..#.."},
        {'g', ".###..#.##.#.##"}, {'h', "#.##.#####.##.#"}, {'i', "###.#..#..#.###"},
        {'j', "..#..#..##.#.#."}, {'k', "#.##.###.#.##.#"}, {'l', "#..#..#..#..###"},
        {'m', "#.########.##.#"}, {'n', "##.#.##.##.##.#"}, {'o', ".#.#.##.##.#.#."},
        {'p', "##.#.###.#..#.."}, {'q', ".#.#.##.###..##"}, {'r', "##.#.###.#.##.#"},
        {'s', ".###...#...###."}, {'t', "###.#..#..#..#."}, {'u', "#.##.##.##.####"},
        {'v', "#.##.##.##.#.#."}, {'w', "#.##.########.#"}, {'x', "#.##.#.#.#.##.#"},
        {'y', "#.##.#.#..#..#."}, {'z', "###..#.#.#..###"}, {'0', "####.##.##.####"},
        {'1', ".#.##..#..#.###"}, {'2', "##...#.#.#..###"}, {'3', "##...#.#...###."},
        {'4', "#.##.####..#..#"}, {'5', "####..##...###."}, {'6', ".###..####.####"},
        {'7', "###..#.#..#..#."}, {'8', "####.#####.####"}, {'9', "####.####..###."},
        {'_', "............###"}, {'/', "..#..#.#.#..#.."}, {'.', ".............#."},
        {'-', "......###......"},
    };
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const G& g : font)
        if (g.c == lower && std::strlen(g.rows) == kGlyphW * kGlyphH) return g.rows;
    return nullptr;  // unknown characters and malformed rows draw as blanks
}

void DrawText(SDL_Surface* s, int x, int y, const std::string& text, Uint32 colour) {
    for (char c : text) {
        if (const char* rows = Glyph(c)) {
            for (int gy = 0; gy < kGlyphH; ++gy)
                for (int gx = 0; gx < kGlyphW; ++gx)
                    if (rows[gy * kGlyphW + gx] == '#') {
                        SDL_Rect r{x + gx * kFontScale, y + gy * kFontScale, kFontScale, kFontScale};
                        SDL_FillRect(s, &r, colour);
                    }
        }
        // Advance even when there is no glyph, so an unknown character leaves a gap.
        x += kCharW;
    }
}

/// Splits a label into lines of at most `width` characters, preferring breaks after '/'.
std::vector<std::string> Wrap(const std::string& label, size_t width) {
    std::vector<std::string> lines;
    std::string rest = label;
    // Cuts at most once, since kLabelLines is 2. With width 16, "sprites/enemies/slime_big" has
    // its last usable slash at index 15 and becomes "sprites/enemies/" and "slime_big".
    while (rest.size() > width && lines.size() + 1 < kLabelLines) {
        size_t cut = rest.rfind('/', width - 1);
        cut = (cut == std::string::npos || cut == 0) ? width : cut + 1;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
    }
    if (rest.size() > width) rest = rest.substr(rest.size() - width);  // keep the file name end
    lines.push_back(rest);
    return lines;
}

}  // namespace

SDL_Surface* BuildSheet(const std::vector<SheetEntry>& entries, int columns, int cell) {
    // No more columns than entries, and at least one, which also keeps the divisions below valid
    // for an empty list or a zero column count.
    columns = std::max(1, std::min<int>(columns, std::max<size_t>(1, entries.size())));
    // Rounds up: 10 entries in 4 columns give 13 / 4 = 3 rows.
    const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    const int pad = 6;
    const int cellH = cell + kLabelLines * kLineH + pad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (cell + pad) + pad,
                                                        std::max(1, rows) * cellH + pad, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return nullptr;
    const Uint32 bg = SDL_MapRGBA(sheet->format, 40, 40, 48, 255);
    const Uint32 light = SDL_MapRGBA(sheet->format, 205, 205, 210, 255);
    const Uint32 dark = SDL_MapRGBA(sheet->format, 165, 165, 172, 255);
    const Uint32 ink = SDL_MapRGBA(sheet->format, 240, 240, 240, 255);
    const Uint32 pivotInk = SDL_MapRGBA(sheet->format, 255, 0, 160, 255);
    SDL_FillRect(sheet, nullptr, bg);

    for (size_t i = 0; i < entries.size(); ++i) {
        const int cx = pad + static_cast<int>(i % columns) * (cell + pad);
        const int cy = pad + static_cast<int>(i / columns) * cellH;
        for (int y = 0; y < cell; y += 8)
            for (int x = 0; x < cell; x += 8) {
                SDL_Rect r{cx + x, cy + y, std::min(8, cell - x), std::min(8, cell - y)};
                SDL_FillRect(sheet, &r, ((x + y) / 8) % 2 ? dark : light);
            }
        const SheetEntry& e = entries[i];
        if (e.image) {
            // The cap of 1.0 prevents enlargement. A 256x64 picture in a 128 cell gets k = 0.5, so
            // it is drawn at 128x32 with 48 pixels above it.
            const double k = std::min({1.0, double(cell) / e.image->w, double(cell) / e.image->h});
            const int w = std::max(1, int(e.image->w * k)), h = std::max(1, int(e.image->h * k));
            SDL_Rect dst{cx + (cell - w) / 2, cy + (cell - h) / 2, w, h};
            // Blending lets the checkerboard show through transparent pixels; the mode stays set
            // on the caller's surface.
            SDL_SetSurfaceBlendMode(e.image, SDL_BLENDMODE_BLEND);
            SDL_BlitScaled(e.image, nullptr, sheet, &dst);
            if (e.pivot) {
                // Pivot y counts up from the bottom while surface rows count down, hence 1 - y: a
                // pivot y of 0 lands on the bottom edge.
                const int px = dst.x + int(e.pivot->x * w), py = dst.y + int((1.0f - e.pivot->y) * h);
                SDL_Rect hbar{px - 5, py - 1, 11, 2}, vbar{px - 1, py - 5, 2, 11};
                SDL_FillRect(sheet, &hbar, pivotInk);
                SDL_FillRect(sheet, &vbar, pivotInk);
            }
        }
        int ly = cy + cell + 3;
        for (const std::string& line : Wrap(e.label, static_cast<size_t>(cell / kCharW))) {
            DrawText(sheet, cx, ly, line, ink);
            ly += kLineH;
        }
    }
    return sheet;
}

}  // namespace svgcheck
