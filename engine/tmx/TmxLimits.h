#pragma once
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace engine::tmx {

/// What one map may declare, over all its layers and tile sets together: far above any
/// real level (a level is a few hundred tiles long, 16 high, with a handful of layers),
/// low enough that a hostile file cannot make the reader take more than some tens of MB.
/// Tiles in all tile layers together (1000 x 64 tiles in each of 64 layers fit).
inline constexpr long long kTmxMaxMapTiles = 1LL << 22;
/// Tile, object and image layers (groups do not count).
inline constexpr long long kTmxMaxLayers = 64;
/// Layer groups.
inline constexpr long long kTmxMaxGroups = 256;
/// Objects in all object layers.
inline constexpr long long kTmxMaxObjects = 50000;
/// Tile sets the map refers to.
inline constexpr long long kTmxMaxTilesets = 64;
/// Tiles described (`<tile>` entries) over all the tile sets, counted again for each reference.
inline constexpr long long kTmxMaxTilesetTiles = 65536;

namespace detail {

/// Counts what the map under `root` declares, before anything is read into memory.
/// Empty when within the limits; else the fault, with `where` set to the element that
/// went over.
std::string CheckDeclaredSize(pugi::xml_node root, pugi::xml_node& where);

/// The folders that a map's references (tile sets, pictures) may point into: the map's
/// own folder and the game's assets.
class TmxReach {
 public:
  explicit TmxReach(const std::vector<std::string>& roots);
  /// Empty when `path` may be used: it lies under one of the folders, and is a regular
  /// file or is absent. Else why not, in words that name no other file.
  std::string Check(const std::string& path) const;

 private:
  std::vector<std::string> roots_;  // canonical
};

}  // namespace detail
}  // namespace engine::tmx
