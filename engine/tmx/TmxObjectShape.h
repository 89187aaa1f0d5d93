#pragma once

namespace engine::tmx {

/// The outline of a map object. A tile object (gid set) is a Rectangle.
enum class TmxObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Text };

}  // namespace engine::tmx
