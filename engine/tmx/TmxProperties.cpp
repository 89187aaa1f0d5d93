/*
 * Looks up custom properties by a linear scan; `Get` builds on `Find` and turns a missing name
 * into an empty string.
 */
#include "engine/tmx/TmxProperties.h"

namespace engine::tmx {

const TmxProperty* TmxProperties::Find(std::string_view name) const {
  for (const TmxProperty& p : items) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const std::string& TmxProperties::Get(std::string_view name) const {
  // Static, so the returned reference stays valid after the call when the name is absent.
  static const std::string kEmpty;
  const TmxProperty* p = Find(name);
  return p ? p->value : kEmpty;
}

}  // namespace engine::tmx
