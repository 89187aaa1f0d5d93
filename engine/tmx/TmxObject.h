#pragma once
#include <string>
#include <vector>

#include "engine/tmx/TmxObjectShape.h"
#include "engine/tmx/TmxPoint.h"
#include "engine/tmx/TmxProperties.h"
#include "engine/tmx/TmxTileId.h"

namespace engine::tmx {

/// An object of an object layer, in map pixels with y downward, as the map stores it:
/// (x, y) is the top-left corner of a rectangle or ellipse, the bottom-left corner of
/// a tile object, the origin of a polygon's points.
struct TmxObject {
  int id = 0;
  std::string name;
  /// "type", or "class" in newer files.
  std::string type;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  /// Degrees, clockwise, about the object's origin (x, y).
  float rotation = 0.0f;
  bool visible = true;
  /// The tile of a tile object; empty otherwise.
  TmxTileId tile;
  TmxObjectShape shape = TmxObjectShape::Rectangle;
  /// Polygon and polyline vertices, relative to (x, y).
  std::vector<TmxPoint> points;
  /// The text of a text object.
  std::string text;
  TmxProperties properties;

  /// The rotation as a number of clockwise quarter turns (0 to 3), or -1 when it is not
  /// a whole number of quarter turns.
  int QuarterTurns() const;
};

}  // namespace engine::tmx
