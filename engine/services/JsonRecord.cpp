#include "engine/services/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace engine {

bool FillJsonRecord(std::string_view json, std::initializer_list<std::pair<const char*, std::string*>> fields,
                    std::string* error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = std::string("not JSON: ") + e.what();
    return false;
  }
  if (!doc.is_object()) {
    if (error) *error = std::string("expected a JSON object, found ") + doc.type_name();
    return false;
  }
  for (const auto& [name, target] : fields) {
    if (!name || !target) continue;
    const auto it = doc.find(name);
    if (it == doc.end()) continue;
    if (it->is_string())
      *target = it->get<std::string>();
    else if (it->is_number() || it->is_boolean())
      *target = it->dump();
  }
  if (error) error->clear();
  return true;
}

}  // namespace engine
