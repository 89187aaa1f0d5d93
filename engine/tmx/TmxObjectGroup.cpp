/*
 * Looks up an object by a linear scan, so duplicate names yield the earliest.
 */
#include "engine/tmx/TmxObjectGroup.h"

namespace engine::tmx {

const TmxObject* TmxObjectGroup::FindObject(std::string_view objectName) const {
  for (const TmxObject& o : objects) {
    if (o.name == objectName) return &o;
  }
  return nullptr;
}

}  // namespace engine::tmx
