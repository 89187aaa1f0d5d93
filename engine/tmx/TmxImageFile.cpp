/*
 * Finds the pixel size of a picture without decoding it, and looks for tile pictures that are
 * absent from disk. ReadImageSize picks the format by content, not by file name, and hands over to
 * the PNG or SVG reader; both write width and height only on success and otherwise leave a reason
 * in `error`. MissingTilePicture stands apart and works on the paths of a loaded map.
 */
#include "engine/tmx/TmxImageFile.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/tmx/TmxMap.h"

namespace engine::tmx {
namespace {

// Upper bound of 1048576 for a side in both formats; it also keeps the casts to int in range.
constexpr double kMaxSide = 1 << 20;

bool PngSize(std::string_view b, int& width, int& height, std::string& error) {
  // Signature, then the IHDR chunk: length, "IHDR", width and height big-endian.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") {
    error = "the PNG header is cut short";
    return false;
  }
  // The bytes 00 00 01 40 give 320. The cast to an unsigned byte keeps values from 0x80 up from
  // being sign-extended over the higher bits.
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
  };
  const std::uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    error = "the PNG header gives the size " + std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

/// A length in user units: a number, or a number in px.
bool SvgLength(std::string_view s, double& out) {
  // strtod needs a terminated string, hence the copy. "12.5px" leaves "px" and passes as 12.5;
  // "100%" leaves "%" and is refused, as is an absent attribute, where nothing is converted.
  std::string t(s);
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  if (end == t.c_str()) return false;
  const std::string_view rest(end);
  return rest.empty() || rest == "px";
}

bool SvgSize(std::string_view b, int& width, int& height, std::string& error) {
  pugi::xml_document doc;
  if (!doc.load_buffer(b.data(), b.size(), pugi::parse_minimal, pugi::encoding_auto) ||
      std::string_view(doc.document_element().name()) != "svg") {
    error = "not an SVG document";
    return false;
  }
  pugi::xml_node svg = doc.document_element();
  double w = 0.0, h = 0.0;
  if (pugi::xml_attribute box = svg.attribute("viewBox")) {
    std::string t = box.value();
    // Commas and spaces may both part the numbers: "0,0,64,32" becomes "0 0 64 32" and yields 64
    // by 32.
    for (char& ch : t)
      if (ch == ',') ch = ' ';
    const char* p = t.c_str();
    double v[4];
    for (double& x : v) {
      char* end = nullptr;
      x = std::strtod(p, &end);
      if (end == p) {
        error = "its viewBox is not four numbers";
        return false;
      }
      p = end;
    }
    w = v[2];
    h = v[3];
  } else if (!SvgLength(svg.attribute("width").value(), w) || !SvgLength(svg.attribute("height").value(), h)) {
    error = "it has no viewBox, and no width and height in pixels";
    return false;
  }
  // The negated comparisons also reject NaN, which strtod accepts and which a test for w < 1.0
  // would let through.
  if (!(w >= 1.0) || !(h >= 1.0) || w > kMaxSide || h > kMaxSide) {
    error = "its size is not a picture size";
    return false;
  }
  width = static_cast<int>(std::lround(w));
  height = static_cast<int>(std::lround(h));
  return true;
}

bool Readable(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

bool ReadImageSize(std::string_view bytes, int& width, int& height, std::string& error) {
  if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return PngSize(bytes, width, height, error);
  // Skips white space and the bytes of a UTF-8 byte order mark before testing for "<".
  const std::size_t start = bytes.find_first_not_of(" \t\r\n\xef\xbb\xbf");
  if (start != std::string_view::npos && bytes[start] == '<') return SvgSize(bytes, width, height, error);
  error = "only PNG and SVG pictures give their size";
  return false;
}

std::string MissingTilePicture(const TmxMap& map) {
  auto missing = [&](const TmxTileset& ts, const std::string& tile, const TmxImage& image) {
    return map.name + ": tile set \"" + ts.name + "\"" + tile + ": picture \"" + image.source +
           "\" is missing (" + image.path + ")";
  };
  for (const TmxTileset& ts : map.tilesets) {
    // A set may have no shared image, and a tile no picture of its own, so empty sources are
    // passed over.
    if (!ts.image.Empty() && !Readable(ts.image.path)) return missing(ts, "", ts.image);
    for (const TmxTilesetTile& t : ts.tiles)
      if (!t.image.Empty() && !Readable(t.image.path)) return missing(ts, ", tile " + std::to_string(t.id), t.image);
  }
  return {};
}

}  // namespace engine::tmx
