// mapsheet: lays level pictures out on one contact sheet, one under another at one scale,
// each under its name, so the levels of a world can be compared at a glance.
//
//   mapsheet OUT.png TITLE SCALE IN.png...
//
// SCALE (0 < SCALE <= 1) shrinks every picture alike, so lengths compare.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kMargin = 16;
constexpr int kLabelGap = 4;
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int Fail(const std::string& why) {
  std::fprintf(stderr, "mapsheet: %s\n", why.c_str());
  return 1;
}

/// "level07" -> "Level 7"; other names as they are.
std::string Label(const std::string& path) {
  std::string stem = std::filesystem::path(path).stem().string();
  // Only the digits right after the prefix count: atoi reads 07 as 7 and stops at the first other
  // character. A bare "level" is too short and "levels" yields 0, so both keep their stem.
  if (stem.rfind("level", 0) == 0 && stem.size() > 5) {
    int n = std::atoi(stem.c_str() + 5);
    if (n > 0) return "Level " + std::to_string(n);
  }
  return stem;
}

// Gives a surface the caller must free, or null if rendering or conversion failed. The soft edges
// of the letters are in the alpha channel, which the later blit blends into the sheet.
SDL_Surface* Text(TTF_Font* font, const std::string& text, SDL_Color colour) {
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
  if (!s) return nullptr;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Fail("usage: mapsheet OUT.png TITLE SCALE IN.png...");
  const std::string out = argv[1], title = argv[2];
  const double scale = std::atof(argv[3]);
  // Written as a negation so that NaN is turned away too. An argument that is no number reads as 0
  // and also fails here.
  if (!(scale > 0 && scale <= 1)) return Fail(std::string("scale \"") + argv[3] + "\" is not in (0, 1]");
  if (TTF_Init() != 0) return Fail(std::string("no font renderer: ") + TTF_GetError());
  TTF_Font* big = TTF_OpenFont(kFont, 28);
  TTF_Font* small = TTF_OpenFont(kFont, 16);
  if (!big || !small) return Fail(std::string("cannot open ") + kFont + ": " + TTF_GetError());

  struct Row {
    SDL_Surface* label;
    SDL_Surface* picture;  // already scaled
  };
  std::vector<Row> rows;
  const SDL_Color white{240, 240, 240, 255};
  // The first pass loads everything and adds up the size, since the sheet needs its size when it
  // is made. A heading 30 high and one row with a label of 18 and a picture of 100 give a height
  // of 16+30+16+18+4+100+16 = 200.
  int width = 0, height = kMargin;
  SDL_Surface* heading = Text(big, title, white);
  if (!heading) return Fail(std::string("cannot draw the title: ") + TTF_GetError());
  height += heading->h + kMargin;
  width = heading->w;
  for (int i = 4; i < argc; ++i) {
    SDL_Surface* loaded = IMG_Load(argv[i]);
    if (!loaded) return Fail(std::string("cannot read ") + argv[i] + ": " + IMG_GetError());
    // The linear stretch needs source and target in the same 32-bit format, whatever the file
    // held.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // Rounds to the nearest pixel, so 101 at scale 0.5 becomes 51, and keeps a tiny picture at
    // least one pixel wide and high.
    const int w = std::max(1, static_cast<int>(src->w * scale + 0.5));
    const int h = std::max(1, static_cast<int>(src->h * scale + 0.5));
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pic || SDL_SoftStretchLinear(src, nullptr, pic, nullptr) != 0)
      return Fail(std::string("cannot scale ") + argv[i] + ": " + SDL_GetError());
    SDL_FreeSurface(src);
    SDL_Surface* label = Text(small, Label(argv[i]), white);
    if (!label) return Fail(std::string("cannot draw a label: ") + TTF_GetError());
    rows.push_back({label, pic});
    width = std::max({width, w, label->w});
    height += label->h + kLabelGap + h + kMargin;
  }
  width += 2 * kMargin;

  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) return Fail(std::string("cannot make a sheet of ") + std::to_string(width) + "x" + std::to_string(height));
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 44, 52));
  int y = kMargin;
  SDL_Rect at{kMargin, y, heading->w, heading->h};
  SDL_BlitSurface(heading, nullptr, sheet, &at);
  y += heading->h + kMargin;
  for (const Row& r : rows) {
    // The steps of y must match the sums that made height, or the last row is cut off. The
    // rectangle is filled in afresh each time because SDL_BlitSurface writes the clipped area back
    // into it.
    at = {kMargin, y, r.label->w, r.label->h};
    SDL_BlitSurface(r.label, nullptr, sheet, &at);
    y += r.label->h + kLabelGap;
    at = {kMargin, y, r.picture->w, r.picture->h};
    SDL_BlitSurface(r.picture, nullptr, sheet, &at);
    y += r.picture->h + kMargin;
    SDL_FreeSurface(r.label);
    SDL_FreeSurface(r.picture);
  }
  SDL_FreeSurface(heading);
  // The result is kept until the surfaces and fonts are released, so that happens whether or not
  // the write worked.
  const int saved = IMG_SavePNG(sheet, out.c_str());
  SDL_FreeSurface(sheet);
  TTF_CloseFont(big);
  TTF_CloseFont(small);
  TTF_Quit();
  if (saved != 0) return Fail("cannot write " + out + ": " + IMG_GetError());
  return 0;
}
