/*
 * Opens fonts on demand and keeps one TTF_Font per file, resizing it when another pixel size is
 * asked for. Failures to start the library or open a file are remembered, so they are neither
 * retried nor logged again.
 */
#include "engine/ui/FontCache.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string FromEnvironment(const char* variable, const char* fallback) {
  const char* v = std::getenv(variable);
  // A variable that is set but empty counts as unset.
  return v && *v ? std::string(v) : std::string(fallback);
}
}  // namespace

FontCache::FontCache()
    : regular_(FromEnvironment("GAME_FONT", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")),
      bold_(FromEnvironment("GAME_FONT_BOLD", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) {}

FontCache::~FontCache() {
  // Fonts must be closed before TTF_Quit shuts the library down.
  for (auto& [file, open] : fonts_) TTF_CloseFont(open.font);
  if (started_) TTF_Quit();
}

void FontCache::SetDefaultFiles(std::string regular, std::string bold) {
  regular_ = std::move(regular);
  bold_ = std::move(bold);
}

TTF_Font* FontCache::Get(const std::string& file, int pixels) {
  if (pixels < 1) pixels = 1;
  if (!started_) {
    if (startFailed_) return nullptr;
    if (TTF_Init() != 0) {
      startFailed_ = true;
      Log::Error(std::string("interface: the font library does not start (") + TTF_GetError() +
                 "); texts are not drawn");
      return nullptr;
    }
    started_ = true;
  }
  auto it = fonts_.find(file);
  if (it == fonts_.end()) {
    if (failed_.count(file)) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font) {
      failed_.insert(file);
      Log::Error("interface: cannot open the font \"" + file + "\" (" + TTF_GetError() +
                 "); texts in it are not drawn. Install fonts-dejavu-core, or name a font in GAME_FONT and "
                 "GAME_FONT_BOLD");
      return nullptr;
    }
    it = fonts_.emplace(file, Open{font, pixels}).first;
  }
  Open& open = it->second;
  // The font is shared by all users of the file, so resizing affects pointers handed out earlier;
  // use the result before asking for another size.
  if (open.pixels != pixels) {
    if (TTF_SetFontSize(open.font, pixels) != 0) {
      Log::Warning("interface: cannot size the font \"" + file + "\" to " + std::to_string(pixels) +
                   " pixels (" + TTF_GetError() + ")");
      return nullptr;
    }
    // Recorded only after success, so a failed resize is tried again on the next request.
    open.pixels = pixels;
  }
  return open.font;
}

}  // namespace engine
