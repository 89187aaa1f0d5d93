#pragma once
#include <string>
#include <vector>

namespace engine::tmx {

/// One custom property as the map stores it. Every value is kept as its raw text:
/// "int" 7 is "7", "bool" true is "true", "color" is "#ffaa0000", "file" is the path
/// as written, "object" is the referenced object's id.
struct TmxProperty {
  std::string name;
  /// The declared type: "string" (also when absent), "int", "float", "bool", "color",
  /// "file", "object" or "class".
  std::string type = "string";
  /// The custom type's name for "class" (and enum) properties, empty otherwise.
  std::string propertyType;
  /// The value attribute, or the element text for multi-line strings. Empty for "class".
  std::string value;
  /// The members of a "class" value, in map order.
  std::vector<TmxProperty> members;
};

}  // namespace engine::tmx
