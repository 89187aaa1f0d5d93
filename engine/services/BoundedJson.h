#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// Deepest nesting of arrays and objects any JSON text we read may have. Our files are
/// flat; the bound keeps reading and printing a hostile value cheap and non-recursive.
inline constexpr int kMaxJsonDepth = 64;

/// Parses `text` into `doc`, refusing text nested deeper than kMaxJsonDepth before the
/// parser sees it. False with `error` set ("not valid JSON (...)" or "nested deeper than").
/// Never throws.
bool ParseBoundedJson(std::string_view text, nlohmann::json& doc, std::string& error);

/// A value for a message: compact JSON, invalid UTF-8 replaced, cut to a short length.
std::string JsonForMessage(const nlohmann::json& value);

}  // namespace engine
