#pragma once
#include <charconv>
#include <concepts>
#include <string_view>
#include <system_error>

namespace engine {

/// What ParseInteger made of a text.
enum class IntegerParse { Ok, NotInteger, OutOfRange };

/// The one rule for a whole number written as text (settings, maps, command lines, input
/// scripts, stored progress): an optional '+' or '-', then one or more decimal digits,
/// and nothing else. No spaces, no second sign, no base prefix, no fraction; it must fit
/// in T. A caller that takes fewer forms (no sign, a range) checks that after; one that
/// takes spaces around the number trims them first. `out` is set only on Ok.
template <std::integral T>
IntegerParse ParseInteger(std::string_view text, T& out) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  // from_chars takes a '-' itself: after a '+' it would be a second sign.
  if (digits.empty() || (digits.size() != text.size() && digits.front() == '-')) return IntegerParse::NotInteger;
  T v{};
  const char* end = digits.data() + digits.size();
  const auto [p, ec] = std::from_chars(digits.data(), end, v, 10);
  if (ec == std::errc::result_out_of_range && p == end) return IntegerParse::OutOfRange;
  if (ec != std::errc() || p != end) return IntegerParse::NotInteger;
  out = v;
  return IntegerParse::Ok;
}

}  // namespace engine
