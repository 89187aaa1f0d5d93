/*
 * Finds a picture's size from the start of its SVG or PNG data, without drawing or decoding it.
 * For SVG, the first element is located, its start tag cut out, and attributes in that tag are
 * parsed as numbers, with viewBox preferred over width and height. For PNG, the size sits at fixed
 * offsets. Both readers write `pixels` only on success and otherwise fill `error` and return
 * false.
 */
#include "engine/render/SvgHeader.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

/// Skips comments, the XML declaration, processing instructions and a doctype, and
/// returns the offset of the first element's '<', or npos.
std::size_t FirstElement(std::string_view t) {
  std::size_t i = 0;
  while (true) {
    i = t.find('<', i);
    if (i == std::string_view::npos || i + 1 >= t.size()) return std::string_view::npos;
    // Comments are tested before other "<!" constructs because they may contain '>', which would
    // end the skip too early.
    if (t.compare(i, 4, "<!--") == 0) {
      std::size_t end = t.find("-->", i + 4);
      if (end == std::string_view::npos) return std::string_view::npos;
      i = end + 3;
    } else if (t[i + 1] == '?' || t[i + 1] == '!') {
      std::size_t end = t.find('>', i);
      if (end == std::string_view::npos) return std::string_view::npos;
      i = end + 1;
    } else {
      return i;
    }
  }
}

/// The value of attribute `name` inside the start tag `tag`, or npos-sized view.
bool Attribute(std::string_view tag, std::string_view name, std::string_view& value) {
  std::size_t i = 0;
  while (i < tag.size()) {
    std::size_t at = tag.find(name, i);
    if (at == std::string_view::npos) return false;
    // Whitespace before and '=' after make it a whole name: in `stroke-width="2" width="10"` the
    // first hit for "width" follows a '-', so the search moves on and finds 10.
    bool startOk = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    std::size_t j = at + name.size();
    while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
    if (startOk && j < tag.size() && tag[j] == '=') {
      ++j;
      while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
      if (j >= tag.size() || (tag[j] != '"' && tag[j] != '\'')) return false;
      char quote = tag[j];
      // Only the same quote character closes the value, so the other kind may appear inside it.
      std::size_t end = tag.find(quote, j + 1);
      if (end == std::string_view::npos) return false;
      value = tag.substr(j + 1, end - j - 1);
      return true;
    }
    i = at + name.size();
  }
  return false;
}

/// Parses up to `n` numbers separated by spaces or commas; returns how many were read.
int Numbers(std::string_view s, float* out, int n) {
  // strtod needs a terminated string, which a view does not promise.
  std::string buf(s);
  const char* p = buf.c_str();
  int count = 0;
  while (count < n) {
    while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (!*p) break;
    char* end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p) break;
    out[count++] = static_cast<float>(v);
    p = end;
  }
  while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
  // Leftover text gives -1 rather than a partial count. "100%" reads 100, stops at '%' and returns
  // -1, which is how Length turns down percentages and units such as "10em".
  return *p ? -1 : count;
}

/// A length in user units: a plain number or one in px. Percentages and other units
/// have no fixed size.
bool Length(std::string_view s, float& out) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // Trailing spaces are gone by now, so "128px " is cut to "128"; a lone "px" is too short to cut
  // and fails as a number.
  if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
  float v;
  if (Numbers(s, &v, 1) != 1) return false;
  out = v;
  return true;
}

}  // namespace

// A malformed viewBox is an error and does not fall back to width and height. The character after
// "<svg" is checked so that a longer element name is not accepted.
bool ReadSvgSize(std::string_view text, Vec2& pixels, std::string& error) {
  std::size_t start = FirstElement(text);
  if (start == std::string_view::npos || text.compare(start, 4, "<svg") != 0 ||
      (start + 4 < text.size() && !std::isspace(static_cast<unsigned char>(text[start + 4])) &&
       text[start + 4] != '>')) {
    error = "no <svg> element at the start of the file";
    return false;
  }
  std::size_t end = text.find('>', start);
  if (end == std::string_view::npos) {
    error = "the <svg> start tag is not closed";
    return false;
  }
  std::string_view tag = text.substr(start, end - start);
  std::string_view value;
  float w = 0, h = 0;
  if (Attribute(tag, "viewBox", value)) {
    float box[4];
    if (Numbers(value, box, 4) != 4) {
      error = "viewBox \"" + std::string(value) + "\" is not four numbers";
      return false;
    }
    // The first two numbers are the origin and do not affect the size: "0 0 128 64" gives 128 x
    // 64.
    w = box[2];
    h = box[3];
  } else {
    std::string_view ws, hs;
    if (!Attribute(tag, "width", ws) || !Attribute(tag, "height", hs) || !Length(ws, w) || !Length(hs, h)) {
      error = "no viewBox, and no width and height in pixels";
      return false;
    }
  }
  // Written as !(w > 0) because a NaN fails every comparison and would slip past w <= 0. A side of
  // exactly 65536 is still accepted.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) || w > 65536 || h > 65536) {
    error = "size " + std::to_string(w) + " x " + std::to_string(h) + " is not a picture size";
    return false;
  }
  pixels = {w, h};
  return true;
}

bool ReadPngSize(std::string_view b, Vec2& pixels, std::string& error) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes cover all reads below: the signature at 0, the chunk type at 12, the width at 16 and
  // the height at 20 to 23.
  if (b.size() < 24 || std::string_view(reinterpret_cast<const char*>(kSignature), 8) != b.substr(0, 8) ||
      b.substr(12, 4) != "IHDR") {
    error = "not a PNG file";
    return false;
  }
  auto be32 = [&](std::size_t at) {
    // PNG stores numbers high byte first, so 00 00 01 80 is 256 + 128 = 384. The cast to an
    // unsigned byte stops values from 0x80 up being sign-extended over the higher bits.
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
  };
  std::uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > 65536 || h > 65536) {
    error = "PNG size " + std::to_string(w) + " x " + std::to_string(h) + " is not a picture size";
    return false;
  }
  pixels = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

}  // namespace engine
