#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/tmx/TmxProperty.h"

namespace engine::tmx {

/// The custom properties of a map, layer, tile set, tile or object, in map order.
class TmxProperties {
 public:
  /// The property named `name`, or nullptr. With duplicate names the first one wins.
  const TmxProperty* Find(std::string_view name) const;
  /// The value of `name` as text; an absent property reads as the empty string.
  const std::string& Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  bool Empty() const { return items.empty(); }
  std::size_t Size() const { return items.size(); }

  std::vector<TmxProperty> items;
};

}  // namespace engine::tmx
