#pragma once
#include <map>
#include <set>
#include <string>

#include <SDL_ttf.h>

namespace engine {

/// The interface's open fonts, one per file, resized as asked. SDL_ttf is started on
/// the first request, so runs that never draw text never touch it. A file that cannot
/// be opened is logged once and gives null.
class FontCache {
 public:
  FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  /// The font of `file` at `pixels` pixels; null when it cannot be opened.
  TTF_Font* Get(const std::string& file, int pixels);

  /// The files texts use unless they name their own. Defaults: the variables
  /// GAME_FONT and GAME_FONT_BOLD, else DejaVu Sans from Debian's fonts-dejavu-core.
  const std::string& defaultFile(bool bold) const { return bold ? bold_ : regular_; }
  void SetDefaultFiles(std::string regular, std::string bold);

 private:
  struct Open {
    TTF_Font* font = nullptr;
    int pixels = 0;
  };
  std::map<std::string, Open, std::less<>> fonts_;
  std::set<std::string, std::less<>> failed_;
  std::string regular_, bold_;
  bool started_ = false;
  bool startFailed_ = false;
};

}  // namespace engine
