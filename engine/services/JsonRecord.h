#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Fills a record of string fields from a JSON object, field by field name.
/// A string value is assigned as is; a number or a boolean as its JSON text ("12",
/// "1.5", "true"); a field that is missing (or null, an array, an object) leaves its
/// target unchanged. Returns false, with `error` set, when `json` is not JSON or its top
/// level is not an object; the targets are then untouched. Values nested inside the
/// object are skipped as they stream by, never built: any depth or size costs a counter.
/// Never throws.
bool FillJsonRecord(std::string_view json, std::initializer_list<std::pair<const char*, std::string*>> fields,
                    std::string* error);

}  // namespace engine
