/*
 * Turns the XML text of a map into a TmxMap, or into one error message with the file name and,
 * where known, the line. LoadTmx reads the file and hands its text to ParseTmx, which runs
 * ParseMap inside one try block; the parsing steps report bad input by throwing Failure. ParseMap
 * reads the map's attributes, then its tile sets, sorts them, and only then walks the layers,
 * because tile ids in layers and objects are resolved against the finished list. A Source travels
 * through the calls to give messages their line and relative paths their folder.
 */
#include "engine/tmx/TmxReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/BoundedFile.h"
#include "engine/core/ParseInteger.h"
#include "engine/tmx/TmxImageFile.h"
#include "engine/tmx/TmxLimits.h"
#include "engine/tmx/TmxTileData.h"

namespace engine::tmx {
namespace {

namespace fs = std::filesystem;

// Thrown inside the reader only; ParseTmx turns it into the result's error.
struct Failure {
  std::string message;
};

// Bounds the recursion of ParseLayerList: 64 groups inside one another are read, a 65th level is
// refused.
constexpr int kMaxGroupDepth = 64;
// Bounds the recursion of ParseProperties. The outermost list has depth 0, so depth 32 is still
// read and depth 33 fails.
constexpr int kMaxPropertyDepth = 32;
constexpr long long kMaxGid = 0x1FFFFFFF;
constexpr long long kMaxPixels = 1 << 20;
// Upper bound for values that end up in an int, so that the range check in IntAttr comes before
// the narrowing cast in Int.
constexpr long long kMaxInt = std::numeric_limits<int>::max();

// A file being read: its name for messages, its text for line numbers, its folder for
// the relative paths it contains.
struct Source {
  std::string name;
  // A view, not a copy: the string behind it must outlive the Source and each message built from
  // it.
  std::string_view text;
  std::string dir;
  // Not owned. ParseTmx points it at a local that lasts for the whole parse, and ParseTileset
  // passes the same one on to the Source of an external tile set. When null, ReferencedPath skips
  // the check.
  const detail::TmxReach* reach = nullptr;  // where references may point
};

// What the tile sets of one map have cost so far, and the external ones already read.
struct TilesetBudget {
  // Keyed by the normalized path from ReferencedPath, so "a/../t.tsx" and "t.tsx" in the same
  // folder share one entry.
  std::map<std::string, std::pair<TmxTileset, long long>> external;  // by path, with its size: read once
  long long describedTiles = 0;                 // counted again for each reference
  long long externalBytes = 0;                  // likewise
};

std::string LineSuffix(const Source& src, std::ptrdiff_t offset) {
  if (offset < 0) return {};
  const std::size_t end = std::min(static_cast<std::size_t>(offset), src.text.size());
  const auto line = 1 + std::count(src.text.begin(), src.text.begin() + end, '\n');
  return ":" + std::to_string(line);
}

[[noreturn]] void Fail(const Source& src, pugi::xml_node node, const std::string& what) {
  throw Failure{src.name + (node ? LineSuffix(src, node.offset_debug()) : std::string()) +
                ": " + what};
}

// Short, bounded rendering of text taken from the file.
std::string Quote(std::string_view s) {
  constexpr std::size_t kMax = 40;
  std::string out = "\"";
  // Control characters become '?', so that a line break in an attribute cannot split the message.
  // The limit of 40 counts bytes.
  for (char c : s.substr(0, kMax)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  if (s.size() > kMax) out += "...";
  return out + "\"";
}

// "<layer name="ground">", "<object id="4">" or "<map>": how messages name an element.
std::string Describe(pugi::xml_node node) {
  std::string out = "<" + std::string(node.name());
  // An empty name says nothing to the reader of a message, so it falls through to the id just as a
  // missing one does.
  if (pugi::xml_attribute a = node.attribute("name"); a && *a.value()) {
    out += " name=" + Quote(a.value());
  } else if (pugi::xml_attribute id = node.attribute("id")) {
    out += " id=" + Quote(id.value());
  }
  return out + ">";
}

bool ParseWhole(std::string_view s, long long& v) { return ParseInteger(s, v) == IntegerParse::Ok; }

// Accepts `s` only if the whole text is one finite number that fits a float; `v` is untouched
// otherwise. std::from_chars ignores the locale, so the decimal separator is a point on every
// system.
bool ParseReal(std::string_view s, float& v) {
  if (s.empty()) return false;
  double d = 0.0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, d, std::chars_format::general);
  // The end check refuses trailing text such as "12px"; the finiteness check refuses "inf" and
  // "nan", which std::from_chars accepts.
  if (ec != std::errc() || p != end || !std::isfinite(d)) return false;
  // Checked before the cast, since converting a double beyond float's range is undefined. "1e39"
  // is a valid double but stops here.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  v = static_cast<float>(d);
  return true;
}

// An absent attribute reads as "", because pugixml's null attribute has an empty value. Code that
// must tell absent from empty tests node.attribute itself.
std::string AttrText(pugi::xml_node node, const char* name) {
  return node.attribute(name).value();
}

// Reads a whole number within `min` to `max`, both inclusive. A missing optional attribute returns
// `def` without the range check, so a default may lie outside the range; a missing required one
// fails and `def` is not used.
long long IntAttr(const Source& src, pugi::xml_node node, const char* name, bool required,
                  long long def, long long min, long long max) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) {
    if (required) Fail(src, node, Describe(node) + " lacks required attribute \"" + name + "\"");
    return def;
  }
  long long v = 0;
  if (!ParseWhole(a.value(), v)) {
    Fail(src, node, Describe(node) + " attribute " + name + "=" + Quote(a.value()) +
                        " is not a whole number");
  }
  if (v < min || v > max) {
    Fail(src, node, Describe(node) + " attribute " + name + "=" + Quote(a.value()) +
                        " is out of range (" + std::to_string(min) + " to " +
                        std::to_string(max) + ")");
  }
  return v;
}

// The cast loses nothing as long as the caller's `min`, `max` and `def` all fit an int; the limits
// passed must keep to that.
int Int(const Source& src, pugi::xml_node node, const char* name, bool required, long long def,
        long long min, long long max) {
  return static_cast<int>(IntAttr(src, node, name, required, def, min, max));
}

float FloatAttr(const Source& src, pugi::xml_node node, const char* name, float def) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return def;
  float v = 0.0f;
  if (!ParseReal(a.value(), v)) {
    Fail(src, node, Describe(node) + " attribute " + name + "=" + Quote(a.value()) +
                        " is not a number");
  }
  return v;
}

// A present but empty attribute is an error, not the default, since it matches none of the four
// accepted spellings.
bool BoolAttr(const Source& src, pugi::xml_node node, const char* name, bool def) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return def;
  const std::string_view v = a.value();
  if (v == "1" || v == "true") return true;
  if (v == "0" || v == "false") return false;
  Fail(src, node, Describe(node) + " attribute " + name + "=" + Quote(v) + " is not 0 or 1");
}

// Resolves `relative` against `dir` by text alone, without looking at the disk: "maps" with
// "../tiles/t.tsx" gives "tiles/t.tsx". An absolute path, or one with no folder to start from, is
// only normalized.
std::string JoinPath(const std::string& dir, const std::string& relative) {
  fs::path p(relative);
  if (p.is_absolute() || dir.empty()) return p.lexically_normal().generic_string();
  return (fs::path(dir) / p).lexically_normal().generic_string();
}

// A bare file name has no parent and gives "", which JoinPath takes as leaving relative paths
// unchanged.
std::string ParentDir(const std::string& path) {
  return fs::path(path).parent_path().generic_string();
}

// The path of a file that `node` refers to as `reference`, refused unless it lies where
// the map may look. The message names the reference, never what another file holds.
std::string ReferencedPath(const Source& src, pugi::xml_node node, const std::string& what,
                           const std::string& reference) {
  std::string path = JoinPath(src.dir, reference);
  if (src.reach) {
    // An empty answer means allowed. The check is made on the joined, normalized path, the same
    // string that is later handed to the file reader, so what was checked is what gets opened.
    const std::string why = src.reach->Check(path);
    if (!why.empty()) Fail(src, node, what + " " + Quote(reference) + " is refused: " + why);
  }
  return path;
}

// `kind` names what the file should be in the refusal of a JSON file: "maps", "tile sets".
pugi::xml_node ParseDocument(const Source& src, pugi::xml_document& doc, const char* kind) {
  // Returns the root element, which belongs to `doc`: the caller must keep `doc` alive while it
  // uses any node. Finding the first character that is not white space serves both the test for an
  // empty file and the JSON test below.
  const std::size_t first = src.text.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos) throw Failure{src.name + ": file is empty"};
  // The editor also saves JSON (.tmj, .tsj, .json); it is refused by name, not as bad XML.
  if (src.text[first] == '{' || src.text[first] == '[') {
    throw Failure{src.name + ": only " + (std::string_view(kind) == "maps" ? ".tmx" : ".tsx") + " " + kind +
                  " are read"};
  }
  pugi::xml_parse_result res =
      doc.load_buffer(src.text.data(), src.text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!res) {
    throw Failure{src.name + LineSuffix(src, res.offset) + ": not a valid XML document (" +
                  res.description() + ")"};
  }
  return doc.document_element();
}

// ---- properties ----

TmxProperties ParseProperties(const Source& src, pugi::xml_node node, int depth) {
  TmxProperties out;
  // Tested on entry, before any property of this level is read, so the recursion below stops at
  // the limit.
  if (depth > kMaxPropertyDepth) {
    Fail(src, node, "class properties nested more than " + std::to_string(kMaxPropertyDepth) +
                        " deep");
  }
  for (pugi::xml_node p : node.children("property")) {
    if (!p.attribute("name")) Fail(src, p, "<property> lacks required attribute \"name\"");
    TmxProperty prop;
    prop.name = p.attribute("name").value();
    if (pugi::xml_attribute t = p.attribute("type")) prop.type = t.value();
    prop.propertyType = AttrText(p, "propertytype");
    // Tests for presence, not content: value="" is a real empty value and must not fall back to
    // the element text.
    if (pugi::xml_attribute v = p.attribute("value")) {
      prop.value = v.value();
    } else {
      prop.value = p.text().get();  // multi-line strings are written as element text
    }
    if (pugi::xml_node members = p.child("properties")) {
      // Members of a class value are stored as a plain list, and may hold members of their own in
      // turn.
      prop.members = ParseProperties(src, members, depth + 1).items;
    }
    out.items.push_back(std::move(prop));
  }
  return out;
}

TmxProperties ChildProperties(const Source& src, pugi::xml_node node) {
  if (pugi::xml_node props = node.child("properties")) return ParseProperties(src, props, 0);
  return {};
}

// ---- tile sets ----

TmxImage ParseImage(const Source& src, pugi::xml_node node) {
  TmxImage image;
  if (!node.attribute("source")) {
    Fail(src, node, "<image> lacks required attribute \"source\" (embedded image data is not "
                    "supported)");
  }
  image.source = node.attribute("source").value();
  image.path = ReferencedPath(src, node, "picture", image.source);
  // 0 stands for a size the file does not give; ParseTilesetBody and ParseObject test for it
  // before they use the size.
  image.width = Int(src, node, "width", false, 0, 0, kMaxPixels);
  image.height = Int(src, node, "height", false, 0, 0, kMaxPixels);
  image.transparentColor = AttrText(node, "trans");
  return image;
}

TmxTilesetTile ParseTilesetTile(const Source& src, pugi::xml_node node) {
  TmxTilesetTile tile;
  tile.id = static_cast<std::uint32_t>(IntAttr(src, node, "id", true, 0, 0, kMaxGid));
  tile.type = node.attribute("type") ? AttrText(node, "type") : AttrText(node, "class");
  tile.properties = ChildProperties(src, node);
  if (pugi::xml_node image = node.child("image")) tile.image = ParseImage(src, image);
  if (pugi::xml_node anim = node.child("animation")) {
    for (pugi::xml_node f : anim.children("frame")) {
      TmxAnimationFrame frame;
      // Only the id's range is checked here. Whether the tile set holds the frame's tile is
      // checked in ParseTilesetBody, once the tile count is settled.
      frame.tileId = static_cast<std::uint32_t>(IntAttr(src, f, "tileid", true, 0, 0, kMaxGid));
      frame.durationMs = Int(src, f, "duration", true, 0, 0, kMaxInt);
      tile.animation.push_back(frame);
    }
  }
  return tile;
}

// The tiles a picture holds, for files that do not say.
long long GridCells(long long size, int tile, int spacing, int margin) {
  // The last tile has no spacing after it, so one spacing is added before dividing by tile plus
  // spacing. With size 70, tile 16, spacing 1 and margin 1, usable is 70 - 2 + 1 = 69, and 69 / 17
  // gives 4 tiles.
  const long long usable = size - 2LL * margin + spacing;
  if (usable <= 0) return 0;
  return usable / (static_cast<long long>(tile) + spacing);
}

// The pixel size of a tile set's picture, read from the file when the tile set does not
// give it. False with the reason in `error`.
bool MeasureImage(TmxImage& image, const TmxFileReader& readFile, std::string& error) {
  std::string bytes;
  // The path was already checked when ParseImage built it. On any failure `image` keeps its old
  // size, because both fields are written only at the end.
  if (!readFile(image.path, bytes, error)) return false;
  int w = 0, h = 0;
  if (!ReadImageSize(bytes, w, h, error)) return false;
  if (w > kMaxPixels || h > kMaxPixels) {
    error = "its size " + std::to_string(w) + " x " + std::to_string(h) + " is over the limit";
    return false;
  }
  image.width = w;
  image.height = h;
  return true;
}

// Reads what inline and external tile sets have in common. firstGid, source and sourcePath are
// left for ParseTileset to fill in, since they belong to the reference and not to the tile set
// itself.
TmxTileset ParseTilesetBody(const Source& src, pugi::xml_node node, const TmxFileReader& readFile) {
  TmxTileset ts;
  ts.name = AttrText(node, "name");
  ts.type = AttrText(node, "class");
  ts.tileWidth = Int(src, node, "tilewidth", true, 0, 1, kMaxPixels);
  ts.tileHeight = Int(src, node, "tileheight", true, 0, 1, kMaxPixels);
  ts.spacing = Int(src, node, "spacing", false, 0, 0, kMaxPixels);
  ts.margin = Int(src, node, "margin", false, 0, 0, kMaxPixels);
  // Presence is noted separately because an absent attribute and a written "0" both read as 0
  // below, and only the absent one is to be derived.
  const bool hasCount = static_cast<bool>(node.attribute("tilecount"));
  const bool hasColumns = static_cast<bool>(node.attribute("columns"));
  ts.tileCount = Int(src, node, "tilecount", false, 0, 0, kMaxGid);
  ts.columns = Int(src, node, "columns", false, 0, 0, kMaxPixels);
  if (pugi::xml_node offset = node.child("tileoffset")) {
    ts.tileOffsetX = Int(src, offset, "x", false, 0, -kMaxPixels, kMaxPixels);
    ts.tileOffsetY = Int(src, offset, "y", false, 0, -kMaxPixels, kMaxPixels);
  }
  ts.objectAlignment = AttrText(node, "objectalignment");
  if (pugi::xml_node image = node.child("image")) ts.image = ParseImage(src, image);
  ts.properties = ChildProperties(src, node);

  for (pugi::xml_node t : node.children("tile")) ts.tiles.push_back(ParseTilesetTile(src, t));
  // Sorting by id puts duplicates side by side, so the loop below finds them by comparing
  // neighbours.
  std::stable_sort(ts.tiles.begin(), ts.tiles.end(),
                   [](const TmxTilesetTile& a, const TmxTilesetTile& b) { return a.id < b.id; });
  for (std::size_t i = 1; i < ts.tiles.size(); ++i) {
    if (ts.tiles[i].id == ts.tiles[i - 1].id) {
      Fail(src, node, Describe(node) + " describes tile " + std::to_string(ts.tiles[i].id) +
                          " twice");
    }
  }

  if (!ts.IsImageCollection()) {
    // Older files give neither the count nor the picture's size: the picture tells.
    std::string why;
    // The picture is opened only when the count or the columns are missing and its size is not
    // given in full. If it cannot be measured, that is fatal only without a tile count; a file
    // that lacks just the columns goes on with a width of 0 and ends up with 0 columns.
    if ((!hasCount || !hasColumns) && (ts.image.width <= 0 || ts.image.height <= 0) &&
        !MeasureImage(ts.image, readFile, why) && !hasCount) {
      Fail(src, node, Describe(node) + " lacks \"tilecount\", and its image gives no size "
                                       "to count the tiles from (" + Quote(ts.image.source) + ": " + why + ")");
    }
    const long long cols = GridCells(ts.image.width, ts.tileWidth, ts.spacing, ts.margin);
    const long long rows = GridCells(ts.image.height, ts.tileHeight, ts.spacing, ts.margin);
    // The product is formed in 64 bits and cut to the largest gid before it is narrowed to int.
    if (!hasCount) ts.tileCount = static_cast<int>(std::min(cols * rows, kMaxGid));
    if (!hasColumns) ts.columns = static_cast<int>(std::min(cols, kMaxPixels));
  } else if (!hasCount) {
    // A collection has no grid to count, so the number of described tiles stands in for the
    // missing count.
    ts.tileCount = static_cast<int>(ts.tiles.size());
  }

  // Has to follow the code above, which settles tileCount; before that, a frame could not be
  // judged against a derived count.
  for (const TmxTilesetTile& t : ts.tiles) {
    for (const TmxAnimationFrame& f : t.animation) {
      if (!ts.Contains(f.tileId)) {
        Fail(src, node, "animation of tile " + std::to_string(t.id) + " in " + Describe(node) +
                            " shows tile " + std::to_string(f.tileId) +
                            ", which the tile set does not hold");
      }
    }
  }
  return ts;
}

// Counts the elements without parsing them, so Spend can refuse an oversized tile set before
// ParseTilesetBody builds any tile.
long long DescribedTiles(pugi::xml_node body) {
  return std::distance(body.children("tile").begin(), body.children("tile").end());
}

// Counts a reference to a tile set against the map's budget, before it is read.
void Spend(const Source& src, pugi::xml_node node, TilesetBudget& budget, long long tiles, long long bytes) {
  // Added before the comparison, so a total equal to the limit still passes. A tile set file with
  // 10 described tiles that is referenced three times costs 30 tiles and three times its bytes,
  // because the map ends up with three copies.
  budget.describedTiles += tiles;
  budget.externalBytes += bytes;
  if (budget.describedTiles > kTmxMaxTilesetTiles) {
    Fail(src, node, "the map's tile sets describe more than " + std::to_string(kTmxMaxTilesetTiles) +
                        " tiles (counted for each reference)");
  }
  if (budget.externalBytes > kTmxMaxFileBytes) {
    Fail(src, node, "the map's tile set files are larger than " + std::to_string(kTmxMaxFileBytes / (1024 * 1024)) +
                        " MiB together (counted for each reference)");
  }
}

// Reads one reference to a tile set, inline or external. The first gid comes from the map's
// element in both cases; an external file is read and parsed once and copied for later references
// to the same path.
TmxTileset ParseTileset(const Source& src, pugi::xml_node node, const TmxFileReader& readFile,
                        TilesetBudget& budget) {
  const auto firstGid =
      static_cast<std::uint32_t>(IntAttr(src, node, "firstgid", true, 1, 1, kMaxGid));
  const std::string source = AttrText(node, "source");
  if (source.empty()) {
    Spend(src, node, budget, DescribedTiles(node), 0);
    TmxTileset ts = ParseTilesetBody(src, node, readFile);
    ts.firstGid = firstGid;
    return ts;
  }

  const std::string path = ReferencedPath(src, node, "tile set", source);
  // The budget is charged on a cache hit too: a copy costs memory even though no file is read.
  if (auto seen = budget.external.find(path); seen != budget.external.end()) {
    const auto& [known, bytes] = seen->second;
    Spend(src, node, budget, static_cast<long long>(known.tiles.size()), bytes);
    // A copy, since each reference has its own first gid and its own spelling of the source. The
    // path needs no update, because it is the key that found the entry.
    TmxTileset ts = known;
    ts.firstGid = firstGid;
    ts.source = source;
    return ts;
  }
  std::string contents;
  std::string error;
  if (!readFile(path, contents, error)) {
    Fail(src, node, "tile set " + Quote(source) + " cannot be read: " + error + " (" + path + ")");
  }
  // Messages now name the tile set file and relative paths start from its folder: for
  // "tiles/t.tsx", an image "grass.png" becomes "tiles/grass.png". The text is a view into
  // `contents`, which outlives this Source.
  const Source tsx{path, contents, ParentDir(path), src.reach};
  try {
    pugi::xml_document doc;
    pugi::xml_node root = ParseDocument(tsx, doc, "tile sets");
    if (std::string_view(root.name()) != "tileset") {
      // The name of another kind of file's root would tell what that file holds.
      Fail(tsx, root, "is not a tile set (its root element is not <tileset>)");
    }
    // Refusing a second hop means external tile sets cannot form chains or loops.
    if (root.attribute("source")) {
      Fail(tsx, root, "a tile set file cannot refer to another tile set (source=" +
                          Quote(root.attribute("source").value()) + ")");
    }
    // Charged to the map's element, after the root is known to be a tile set and before its tiles
    // are parsed.
    Spend(src, node, budget, DescribedTiles(root), static_cast<long long>(contents.size()));
    TmxTileset ts = ParseTilesetBody(tsx, root, readFile);
    ts.firstGid = firstGid;
    ts.source = source;
    ts.sourcePath = path;
    // Stored only after the body parsed without error, together with the file size that later
    // references are charged for.
    budget.external.emplace(path, std::make_pair(ts, static_cast<long long>(contents.size())));
    return ts;
  } catch (const Failure& f) {
    // The inner message already holds the tile set's path and line; this puts the map's file and
    // the line of the reference in front of it.
    Fail(src, node, "in tile set " + Quote(source) + ": " + f.message);
  }
}

// ---- layers ----

// What a group hands down to the layers inside it.
struct GroupState {
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float opacity = 1.0f;
  float parallaxX = 1.0f;
  float parallaxY = 1.0f;
  bool visible = true;
};

// Combines the state from outside with the attributes of `node`; used for groups and for the
// layers themselves. Offsets add up, opacity and parallax multiply, and one hidden ancestor hides
// everything inside it. A layer of opacity 0.5 in a group of opacity 0.5 gets 0.25.
GroupState Nest(const Source& src, pugi::xml_node node, const GroupState& outer) {
  GroupState g;
  g.offsetX = outer.offsetX + FloatAttr(src, node, "offsetx", 0.0f);
  g.offsetY = outer.offsetY + FloatAttr(src, node, "offsety", 0.0f);
  // Clamped before multiplying, so that an opacity above 1 cannot make up for a faint group around
  // it.
  g.opacity = outer.opacity * std::clamp(FloatAttr(src, node, "opacity", 1.0f), 0.0f, 1.0f);
  g.parallaxX = outer.parallaxX * FloatAttr(src, node, "parallaxx", 1.0f);
  g.parallaxY = outer.parallaxY * FloatAttr(src, node, "parallaxy", 1.0f);
  g.visible = outer.visible && BoolAttr(src, node, "visible", true);
  return g;
}

std::string TileOwnerHint(const TmxMap& map) {
  return map.tilesets.empty() ? " (the map has no tile sets)" : "";
}

// Fills layer.tiles row by row from either encoding. Expects the layer's width and height to be
// set and checked already, and map.tilesets to be complete and sorted, because each id is resolved
// against them.
void ParseTileCells(const Source& src, pugi::xml_node layerNode, pugi::xml_node data,
                    const TmxMap& map, TmxTileLayer& layer) {
  const std::size_t expected =
      static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  std::vector<std::uint32_t> raw;
  const std::string encoding = AttrText(data, "encoding");
  const std::string compression = AttrText(data, "compression");
  if (data.child("chunk")) {
    Fail(src, data, Describe(layerNode) + ": tile data in chunks (an infinite map) is not "
                                          "supported");
  }
  if (encoding.empty()) {
    if (!compression.empty()) {
      Fail(src, data, Describe(layerNode) + ": tile data compression " + Quote(compression) +
                          " needs base64 encoding");
    }
    for (pugi::xml_node t : data.children("tile")) {
      // Stops at the first surplus tile, so `raw` never grows past the layer's size; the elements
      // are then counted just for the message.
      if (raw.size() == expected) {
        const auto total = std::distance(data.children("tile").begin(),
                                         data.children("tile").end());
        Fail(src, data, Describe(layerNode) + ": tile data has " + std::to_string(total) +
                            " tiles, expected " + std::to_string(expected) + " (" +
                            std::to_string(layer.width) + " x " +
                            std::to_string(layer.height) + ")");
      }
      // The whole 32-bit range is allowed, beyond kMaxGid, because the flip flags are still part
      // of the number until FromRaw splits them off. A tile without a gid reads as 0, the empty
      // cell.
      raw.push_back(static_cast<std::uint32_t>(
          IntAttr(src, t, "gid", false, 0, 0, std::numeric_limits<std::uint32_t>::max())));
    }
    if (raw.size() != expected) {
      Fail(src, data, Describe(layerNode) + ": tile data has " + std::to_string(raw.size()) +
                          " tiles, expected " + std::to_string(expected) + " (" +
                          std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                          ")");
    }
  } else {
    const std::string error = detail::DecodeTileData(data.text().get(), encoding, compression,
                                                     layer.width, layer.height, raw);
    if (!error.empty()) Fail(src, data, Describe(layerNode) + ": " + error);
  }

  layer.tiles.resize(expected);
  // Relies on `raw` holding exactly `expected` entries, which the count above ensures for plain
  // tiles and DecodeTileData must deliver for encoded ones. Cell i lies at column i % width and
  // row i / width: with a width of 10, cell 23 is column 3, row 2.
  for (std::size_t i = 0; i < expected; ++i) {
    const TmxTileId id = TmxTileId::FromRaw(raw[i]);
    if (!id.Empty() && !map.ResolveGid(id.gid)) {
      Fail(src, data, Describe(layerNode) + ": tile id " + std::to_string(id.gid) +
                          " at column " + std::to_string(i % static_cast<std::size_t>(layer.width)) +
                          ", row " + std::to_string(i / static_cast<std::size_t>(layer.width)) +
                          " is beyond every tile set" + TileOwnerHint(map));
    }
    layer.tiles[i] = id;
  }
}

/// What every kind of layer reads the same way: id, name, class, and the visibility,
/// opacity and offset folded in from the groups around it.
void ReadLayerBasics(const Source& src, pugi::xml_node node, const GroupState& g, TmxLayerInfo& layer) {
  layer.id = Int(src, node, "id", false, 0, 0, kMaxInt);
  layer.name = AttrText(node, "name");
  layer.type = AttrText(node, "class");
  layer.visible = g.visible;
  layer.opacity = g.opacity;
  layer.offsetX = g.offsetX;
  layer.offsetY = g.offsetY;
  layer.properties = ChildProperties(src, node);
}

TmxTileLayer ParseTileLayer(const Source& src, pugi::xml_node node, const GroupState& outer,
                            const TmxMap& map) {
  TmxTileLayer layer;
  const GroupState g = Nest(src, node, outer);
  ReadLayerBasics(src, node, g, layer);
  layer.width = Int(src, node, "width", true, 0, 1, kTmxMaxTiles);
  layer.height = Int(src, node, "height", true, 0, 1, kTmxMaxTiles);
  // Multiplied in 64 bits, since two sides that each pass their own check can overflow an int
  // together. ParseTileCells sizes its storage from this product, so the test has to come first.
  if (static_cast<long long>(layer.width) * layer.height > kTmxMaxTiles) {
    Fail(src, node, Describe(node) + " size " + std::to_string(layer.width) + " x " +
                        std::to_string(layer.height) + " tiles is over the limit of " +
                        std::to_string(kTmxMaxTiles) + " tiles");
  }
  layer.parallaxX = g.parallaxX;
  layer.parallaxY = g.parallaxY;
  layer.tintColor = AttrText(node, "tintcolor");
  pugi::xml_node data = node.child("data");
  if (!data) Fail(src, node, Describe(node) + " has no <data>");
  ParseTileCells(src, node, data, map, layer);
  return layer;
}

// Splits the attribute at white space and each piece at its first comma: "0,0 16,0 16,8" gives
// three points. "1,2,3" fails, because "2,3" is not a number. An attribute with no pieces gives an
// empty list.
std::vector<TmxPoint> ParsePoints(const Source& src, pugi::xml_node node) {
  if (!node.attribute("points")) {
    Fail(src, node, "<" + std::string(node.name()) + "> lacks required attribute \"points\"");
  }
  const std::string_view text = node.attribute("points").value();
  std::vector<TmxPoint> points;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\n' || text[i] == '\t' || text[i] == '\r') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t' &&
           text[end] != '\r') {
      ++end;
    }
    const std::string_view pair = text.substr(i, end - i);
    const std::size_t comma = pair.find(',');
    TmxPoint p;
    if (comma == std::string_view::npos || !ParseReal(pair.substr(0, comma), p.x) ||
        !ParseReal(pair.substr(comma + 1), p.y)) {
      Fail(src, node, "<" + std::string(node.name()) + "> point " + Quote(pair) +
                          " is not an x,y pair");
    }
    points.push_back(p);
    i = end;
  }
  return points;
}

TmxObject ParseObject(const Source& src, pugi::xml_node node, const TmxMap& map) {
  TmxObject o;
  // Refused first, because a template instance leaves out values that its template file supplies,
  // and the defaults below would silently replace them.
  if (node.attribute("template")) {
    Fail(src, node, Describe(node) + " uses the object template " +
                        Quote(node.attribute("template").value()) +
                        "; object templates are not supported (detach it in the editor)");
  }
  o.id = Int(src, node, "id", false, 0, 0, kMaxInt);
  o.name = AttrText(node, "name");
  o.type = node.attribute("type") ? AttrText(node, "type") : AttrText(node, "class");
  o.x = FloatAttr(src, node, "x", 0.0f);
  o.y = FloatAttr(src, node, "y", 0.0f);
  o.width = FloatAttr(src, node, "width", 0.0f);
  o.height = FloatAttr(src, node, "height", 0.0f);
  o.rotation = FloatAttr(src, node, "rotation", 0.0f);
  o.visible = BoolAttr(src, node, "visible", true);
  if (node.attribute("gid")) {
    // Flip flags are split off here, as for layer cells, so `gid` can be resolved. A gid of 0
    // leaves the tile empty and passes without an owner.
    o.tile = TmxTileId::FromRaw(static_cast<std::uint32_t>(
        IntAttr(src, node, "gid", true, 0, 0, std::numeric_limits<std::uint32_t>::max())));
    const std::optional<TmxResolvedTile> owner = map.ResolveGid(o.tile.gid);
    if (!o.tile.Empty() && !owner) {
      Fail(src, node, Describe(node) + ": tile id " + std::to_string(o.tile.gid) +
                          " is beyond every tile set" + TileOwnerHint(map));
    }
    // A tile object without a size is drawn at its tile's size.
    if (owner && (!node.attribute("width") || !node.attribute("height"))) {
      // Null when the tile set does not describe this tile. A tile with a picture of known size
      // lends that size; otherwise the tile set's tile size is used. Width and height are filled
      // in separately, so a written width="0" stays 0.
      const TmxTilesetTile* own = owner->tileset->FindTile(owner->localId);
      const bool picture = own && !own->image.Empty() && own->image.width > 0 && own->image.height > 0;
      if (!node.attribute("width"))
        o.width = static_cast<float>(picture ? own->image.width : owner->tileset->tileWidth);
      if (!node.attribute("height"))
        o.height = static_cast<float>(picture ? own->image.height : owner->tileset->tileHeight);
    }
  }
  // Must come before the tile's properties are merged, so that Has below sees the object's own
  // values and they win.
  o.properties = ChildProperties(src, node);
  // A tile object has its tile's class and properties where it sets none of its own, as
  // the editor shows them (and saves only what the object changes).
  if (!o.tile.Empty())
    if (const std::optional<TmxResolvedTile> owner = map.ResolveGid(o.tile.gid))
      if (const TmxTilesetTile* own = owner->tileset->FindTile(owner->localId)) {
        if (o.type.empty()) o.type = own->type;
        // Inherited properties go after the object's own ones. If the tile lists a name twice, the
        // first is taken, since Has finds it the second time.
        for (const TmxProperty& p : own->properties.items)
          if (!o.properties.Has(p.name)) o.properties.items.push_back(p);
      }
  // Without a shape element the object stays a Rectangle. If several are present, the last one
  // decides the shape; children with other names are passed over.
  for (pugi::xml_node c : node.children()) {
    const std::string_view n = c.name();
    if (n == "ellipse") {
      o.shape = TmxObjectShape::Ellipse;
    } else if (n == "point") {
      o.shape = TmxObjectShape::Point;
    } else if (n == "polygon") {
      o.shape = TmxObjectShape::Polygon;
      o.points = ParsePoints(src, c);
    } else if (n == "polyline") {
      o.shape = TmxObjectShape::Polyline;
      o.points = ParsePoints(src, c);
    } else if (n == "text") {
      o.shape = TmxObjectShape::Text;
      o.text = c.text().get();
    }
  }
  return o;
}

TmxObjectGroup ParseObjectGroup(const Source& src, pugi::xml_node node, const GroupState& outer,
                                const TmxMap& map) {
  TmxObjectGroup group;
  const GroupState g = Nest(src, node, outer);
  ReadLayerBasics(src, node, g, group);
  group.color = AttrText(node, "color");
  // Keeps the order of the file, which FindObject relies on to return the first of several objects
  // with the same name.
  for (pugi::xml_node o : node.children("object")) group.objects.push_back(ParseObject(src, o, map));
  return group;
}

TmxImageLayer ParseImageLayer(const Source& src, pugi::xml_node node, const GroupState& outer) {
  TmxImageLayer layer;
  const GroupState g = Nest(src, node, outer);
  ReadLayerBasics(src, node, g, layer);
  layer.parallaxX = g.parallaxX;
  layer.parallaxY = g.parallaxY;
  layer.repeatX = BoolAttr(src, node, "repeatx", false);
  layer.repeatY = BoolAttr(src, node, "repeaty", false);
  // The picture is optional: a layer without one keeps an empty image.
  if (pugi::xml_node image = node.child("image")) layer.image = ParseImage(src, image);
  return layer;
}

// Walks the children in document order and recurses into groups, so nested layers land in the same
// flat lists as the outer ones. `g` carries the combined state of the groups entered so far.
void ParseLayerList(const Source& src, pugi::xml_node parent, const GroupState& g, int depth,
                    TmxMap& map) {
  for (pugi::xml_node child : parent.children()) {
    const std::string_view n = child.name();
    if (n == "layer") {
      map.tileLayers.push_back(ParseTileLayer(src, child, g, map));
      // Pushed right after the layer itself, so size() - 1 is its index. Indices rather than
      // pointers are kept because the lists may reallocate while they grow.
      map.layers.push_back({TmxLayerRef::Kind::Tile, map.tileLayers.size() - 1});
    } else if (n == "objectgroup") {
      map.objectGroups.push_back(ParseObjectGroup(src, child, g, map));
      map.layers.push_back({TmxLayerRef::Kind::Object, map.objectGroups.size() - 1});
    } else if (n == "imagelayer") {
      map.imageLayers.push_back(ParseImageLayer(src, child, g));
      map.layers.push_back({TmxLayerRef::Kind::Image, map.imageLayers.size() - 1});
    } else if (n == "group") {
      if (depth >= kMaxGroupDepth) {
        Fail(src, child, "layer groups nested more than " + std::to_string(kMaxGroupDepth) +
                             " deep");
      }
      // The group leaves no entry of its own in map.layers; its effect survives only in the state
      // that Nest hands down.
      ParseLayerList(src, child, Nest(src, child, g), depth + 1, map);
    }
  }
}

// ---- the map ----

TmxMap ParseMap(const Source& src, const TmxFileReader& readFile) {
  // Owns each node used below, including those kept in `sets`, so it has to live until the layers
  // are read.
  pugi::xml_document doc;
  pugi::xml_node root = ParseDocument(src, doc, "maps");
  if (std::string_view(root.name()) != "map") {
    Fail(src, root, "root element is <" + std::string(root.name()) + ">, expected <map>");
  }
  // What the map declares is counted before any of it is read.
  pugi::xml_node over;
  // A message that is not empty means a limit is exceeded, and `over` then names the element whose
  // line is reported.
  if (const std::string why = detail::CheckDeclaredSize(root, over); !why.empty()) Fail(src, over, why);
  TmxMap map;
  map.name = src.name;
  if (!root.attribute("orientation")) {
    Fail(src, root, "<map> lacks required attribute \"orientation\"");
  }
  map.orientation = AttrText(root, "orientation");
  if (map.orientation != "orthogonal") {
    Fail(src, root, "map orientation " + Quote(map.orientation) +
                        " is not supported (only orthogonal maps are)");
  }
  if (BoolAttr(src, root, "infinite", false)) {
    Fail(src, root, "infinite maps are not supported (turn off \"Infinite\" in the map's "
                    "properties)");
  }
  map.width = Int(src, root, "width", true, 0, 1, kTmxMaxTiles);
  map.height = Int(src, root, "height", true, 0, 1, kTmxMaxTiles);
  if (static_cast<long long>(map.width) * map.height > kTmxMaxTiles) {
    Fail(src, root, "map size " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                        " tiles is over the limit of " + std::to_string(kTmxMaxTiles) + " tiles");
  }
  map.tileWidth = Int(src, root, "tilewidth", true, 0, 1, kMaxPixels);
  map.tileHeight = Int(src, root, "tileheight", true, 0, 1, kMaxPixels);
  if (root.attribute("renderorder")) map.renderOrder = AttrText(root, "renderorder");
  map.type = AttrText(root, "class");
  map.backgroundColor = AttrText(root, "backgroundcolor");
  map.properties = ChildProperties(src, root);

  // Tile sets first: layers are checked against them.
  std::vector<std::pair<TmxTileset, pugi::xml_node>> sets;
  // One budget for the whole map: the limits apply to its tile sets together, and the cache lets
  // them share external files.
  TilesetBudget budget;
  for (pugi::xml_node t : root.children("tileset")) sets.emplace_back(ParseTileset(src, t, readFile, budget), t);
  // ResolveGid searches by binary search and needs ascending first gids, which the file need not
  // provide. Equal ones keep their file order, so the message below names the earlier tile set
  // first.
  std::stable_sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
    return a.first.firstGid < b.first.firstGid;
  });
  for (std::size_t i = 1; i < sets.size(); ++i) {
    // With two equal first gids, ResolveGid would always pick the later tile set and the earlier
    // one could not be reached.
    if (sets[i].first.firstGid == sets[i - 1].first.firstGid) {
      Fail(src, sets[i].second, "tile sets " + Quote(sets[i - 1].first.name) + " and " +
                                    Quote(sets[i].first.name) + " both start at gid " +
                                    std::to_string(sets[i].first.firstGid));
    }
  }
  for (auto& s : sets) map.tilesets.push_back(std::move(s.first));

  // The tile set list must not change from here on, as ResolveGid hands out pointers into it while
  // objects are read.
  ParseLayerList(src, root, GroupState{}, 0, map);
  return map;
}

}  // namespace

// The default file reader, used for maps, external tile sets and pictures alike. Passing the limit
// on makes the size bound hold for each file read this way.
bool ReadTmxFile(const std::string& path, std::string& contents, std::string& error) {
  return ReadBoundedFile(path, static_cast<std::size_t>(kTmxMaxFileBytes), contents, error);
}

// Runs the parse and turns exceptions derived from std::exception, as well as Failure, into
// result.error. `name` is used for messages and `baseDir` for relative paths, so `text` need not
// come from a file.
TmxLoadResult ParseTmx(std::string_view text, const std::string& baseDir,
                       const std::string& name, const TmxFileReader& readFile,
                       const TmxReadOptions& options) {
  TmxLoadResult result;
  try {
    // An empty `readFile` selects the disk reader. Binding the temporary to a const reference
    // keeps it alive until the end of the try block.
    const TmxFileReader& reader = readFile ? readFile : TmxFileReader(&ReadTmxFile);
    // The map's own folder comes first, and the caller's asset roots widen the area that
    // references may point to.
    std::vector<std::string> roots{baseDir};
    roots.insert(roots.end(), options.assetRoots.begin(), options.assetRoots.end());
    const detail::TmxReach reach(roots);
    const Source src{name, text, baseDir, &reach};
    result.map = ParseMap(src, reader);
    result.ok = true;
  } catch (const Failure& f) {
    result.error = f.message;
  } catch (const std::bad_alloc&) {
    result.error = name + ": out of memory while reading the map";
  } catch (const std::exception& e) {
    result.error = name + ": " + e.what();
  }
  // A failed result carries a default map whatever was thrown, so callers never see a half-filled
  // one.
  if (!result.ok) result.map = TmxMap{};
  return result;
}

TmxLoadResult LoadTmx(const std::string& path, const TmxReadOptions& options) {
  std::string text;
  std::string error;
  if (!ReadTmxFile(path, text, error)) {
    TmxLoadResult result;
    result.error = path + ": cannot be read: " + error;
    return result;
  }
  // The path serves as the name in messages, its folder as the base for references, and the empty
  // reader makes ParseTmx fall back to ReadTmxFile.
  return ParseTmx(text, ParentDir(path), path, {}, options);
}

}  // namespace engine::tmx
