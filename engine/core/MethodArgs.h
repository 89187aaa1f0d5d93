#pragma once
#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

/// One argument of a call by method name (scheduled call, tween callback, SendMessage).
using Arg = std::variant<std::monostate, bool, int, float, std::string, Vec3>;
using ArgList = std::span<const Arg>;

/// Converts an argument to the parameter type of the called method; a missing or
/// mismatched argument gives the type's default value (numbers convert to each other).
template <class P>
P ArgAs(ArgList args, std::size_t i) {
  using D = std::remove_cvref_t<P>;
  if (i >= args.size()) return D{};
  const Arg& a = args[i];
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* n = std::get_if<int>(&a)) return *n != 0;
    return false;
  } else if constexpr (std::is_integral_v<D>) {
    if (auto* n = std::get_if<int>(&a)) return static_cast<D>(*n);
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
    if (auto* b = std::get_if<bool>(&a)) return static_cast<D>(*b);
    return D{};
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
    if (auto* n = std::get_if<int>(&a)) return static_cast<D>(*n);
    return D{};
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return D{};
  } else if constexpr (std::is_same_v<D, Vec3>) {
    if (auto* v = std::get_if<Vec3>(&a)) return *v;
    return D{};
  } else {
    static_assert(sizeof(D) == 0, "unsupported parameter type for a call by name");
  }
}

}  // namespace engine
