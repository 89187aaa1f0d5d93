// libFuzzer entry: reads arbitrary bytes as a map. External tile sets named "tiny.tsx"
// come from the small tile set below; any other is reported missing. Besides crashes,
// the target checks what a successful read promises to the level builder and renderer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tmx/TmxReader.h"

namespace {

constexpr const char* kFuzzMapName = "fuzz.tmx";
constexpr const char* kTinyTsxPath = "maps/tiny.tsx";
// Four tiles in two columns, with a property on tile 1: enough for a fuzzed map to reach gid
// resolution and property reading through an external tile set.
constexpr const char* kTinyTsx = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="tiny" tilewidth="16" tileheight="16" tilecount="4" columns="2">
 <image source="tiny.png" width="32" height="32"/>
 <tile id="1"><properties><property name="solid" type="bool" value="true"/></properties></tile>
</tileset>
)";

// The path is the folder "maps" given to ParseTmx joined with "tiny.tsx". Nothing is read from
// disk, so a run depends on the input alone.
bool ServeTinyTsx(const std::string& path, std::string& contents, std::string& error) {
  if (path == kTinyTsxPath) {
    contents = kTinyTsx;
    return true;
  }
  error = "file not found";
  return false;
}

// Unlike assert, the trap stays active in builds with NDEBUG, and the fuzzer records it as a
// crash.
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckMap(const engine::tmx::TmxMap& map) {
  using engine::tmx::TmxLayerRef;
  Check(map.width > 0 && map.height > 0 && map.tileWidth > 0 && map.tileHeight > 0);
  // First gids must rise strictly: two equal ones would leave a gid with two possible tile sets.
  for (std::size_t i = 1; i < map.tilesets.size(); ++i) {
    Check(map.tilesets[i - 1].firstGid < map.tilesets[i].firstGid);
  }
  for (const auto& layer : map.tileLayers) {
    Check(layer.tiles.size() ==
          static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height));
    for (const auto& tile : layer.tiles) {
      if (tile.Empty()) continue;
      const auto resolved = map.ResolveGid(tile.gid);
      Check(resolved.has_value());
      const auto rect = resolved->tileset->SourceRect(resolved->localId);
      // Written as >= so that NaN fails as well.
      Check(rect.width >= 0.0f && rect.height >= 0.0f);
    }
    // Columns just outside must read as empty. In a layer 10 wide, a bare y * width + x would turn
    // (10, 0) into index 10, the first tile of the next row.
    Check(layer.At(-1, 0).Empty() && layer.At(layer.width, 0).Empty());
  }
  for (const auto& group : map.objectGroups) {
    // Asks only for a non-null result, since with duplicate names the lookup may return another
    // group.
    Check(map.FindObjectGroup(group.name) != nullptr);
    for (const auto& object : group.objects) {
      (void)map.TileRect(object);
      (void)object.properties.Get("1");
      if (!object.tile.Empty()) Check(map.ResolveGid(object.tile.gid).has_value());
    }
  }
  for (const TmxLayerRef& ref : map.layers) {
    switch (ref.kind) {
      case TmxLayerRef::Kind::Tile: Check(ref.index < map.tileLayers.size()); break;
      case TmxLayerRef::Kind::Object: Check(ref.index < map.objectGroups.size()); break;
      case TmxLayerRef::Kind::Image: Check(ref.index < map.imageLayers.size()); break;
    }
  }
  // A layer left out of map.layers makes the two sums differ.
  Check(map.layers.size() ==
        map.tileLayers.size() + map.objectGroups.size() + map.imageLayers.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input has no terminating zero, so its length must travel with it.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::tmx::TmxLoadResult result =
      engine::tmx::ParseTmx(text, "maps", kFuzzMapName, ServeTinyTsx);
  if (result.ok) {
    Check(result.error.empty());
    CheckMap(result.map);
  } else {
    // Every error names the file it is about.
    Check(result.error.rfind(kFuzzMapName, 0) == 0);
  }
  return 0;
}
