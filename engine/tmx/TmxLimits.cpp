/*
 * Bounds what a map may declare and where its references may lead. CheckDeclaredSize adds up
 * declared sizes on the parsed XML tree and stops at the first limit passed, without storing a
 * tile or an object. TmxReach resolves its root folders once, then tests each path against them in
 * the same canonical form.
 */
#include "engine/tmx/TmxLimits.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/ParseInteger.h"

namespace engine::tmx::detail {
namespace {

namespace fs = std::filesystem;

// An absent, malformed or negative size counts as 0, so it cannot lower the running total.
long long Whole(pugi::xml_node node, const char* name) {
  const std::string_view s = node.attribute(name).value();
  long long v = 0;
  return ParseInteger(s, v) == IntegerParse::Ok && v > 0 ? v : 0;  // the full read reports bad values
}

struct Counts {
  long long tiles = 0, layers = 0, groups = 0, objects = 0;
};

std::string Over(const char* what, long long limit) {
  return std::string("the map declares more ") + what + " than the " + std::to_string(limit) + " a map may have";
}

// Walks the layer tree without recursion: its depth is only bounded later.
std::string CountLayers(pugi::xml_node root, Counts& n, pugi::xml_node& where) {
  // Groups wait on this stack until their siblings are done, and the last one pushed is opened
  // first. The limits apply to the whole tree, so `where` names the element that went over in this
  // order, not in file order.
  std::vector<pugi::xml_node> open{root};
  while (!open.empty()) {
    const pugi::xml_node parent = open.back();
    open.pop_back();
    for (pugi::xml_node child : parent.children()) {
      const char* name = child.name();
      where = child;
      if (std::strcmp(name, "group") == 0) {
        if (++n.groups > kTmxMaxGroups) return Over("layer groups", kTmxMaxGroups);
        open.push_back(child);
        continue;
      }
      const bool tile = std::strcmp(name, "layer") == 0;
      const bool objects = std::strcmp(name, "objectgroup") == 0;
      if (!tile && !objects && std::strcmp(name, "imagelayer") != 0) continue;
      if (++n.layers > kTmxMaxLayers) return Over("layers", kTmxMaxLayers);
      if (tile) {
        // The product is compared with what is left: after 4000000 of the 4194304 tiles, 194304
        // remain, so a 1000 x 200 layer is refused. n.tiles thus stays within the limit and the
        // subtraction never goes negative.
        const long long w = Whole(child, "width"), h = Whole(child, "height");
        // Each side is bounded alone first, so the product cannot overflow.
        if (w > kTmxMaxMapTiles || h > kTmxMaxMapTiles || w * h > kTmxMaxMapTiles - n.tiles)
          return Over("tiles in its tile layers", kTmxMaxMapTiles);
        n.tiles += w * h;
      }
      if (objects) {
        for (pugi::xml_node o : child.children("object")) {
          if (++n.objects > kTmxMaxObjects) {
            where = o;
            return Over("objects", kTmxMaxObjects);
          }
        }
      }
    }
  }
  return {};
}

bool Under(const fs::path& path, const std::string& root) {
  // Compares whole path components: seen from /a/maps, /a/maps2/x.png is ../maps2/x.png and fails,
  // though a string prefix test would accept it. The root itself gives "." and is refused.
  const fs::path rel = path.lexically_relative(root);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

std::string CheckDeclaredSize(pugi::xml_node root, pugi::xml_node& where) {
  long long tilesets = 0;
  for (pugi::xml_node t : root.children("tileset")) {
    if (++tilesets > kTmxMaxTilesets) {
      where = t;
      return Over("tile sets", kTmxMaxTilesets);
    }
  }
  Counts n;
  return CountLayers(root, n, where);
}

TmxReach::TmxReach(const std::vector<std::string>& roots) {
  for (const std::string& r : roots) {
    std::error_code ec;
    // An empty root stands for the current folder. A root that cannot be resolved is dropped,
    // which narrows what is allowed; with none left, Check refuses every path.
    const fs::path canonical = fs::weakly_canonical(r.empty() ? fs::path(".") : fs::path(r), ec);
    if (!ec) roots_.push_back(canonical.string());
  }
}

std::string TmxReach::Check(const std::string& path) const {
  std::error_code ec;
  // Links are followed: what counts is where the file really is.
  const fs::path real = fs::weakly_canonical(path, ec);
  bool inside = false;
  // Reads `ec` before the status call below overwrites it: a path that cannot be resolved lies
  // inside no root.
  for (const std::string& root : roots_) inside = inside || (!ec && Under(real, root));
  if (!inside) return "it lies outside the map's folder and the game's assets";
  const fs::file_status st = fs::status(real, ec);
  if (!ec && fs::exists(st) && !fs::is_regular_file(st)) return "it is not a regular file";
  return {};
}

}  // namespace engine::tmx::detail
