#pragma once
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One argument of a call by method name (scheduled call, tween callback, SendMessage).
using Arg = std::variant<std::monostate, bool, int, float, std::string, Vec3>;
using ArgList = std::span<const Arg>;

/// Identifies a member function in a method table: its pointer type and its bytes. Two
/// keys are equal exactly when they were made from the same member of the same class.
class MethodKey {
 public:
  MethodKey() = default;
  template <class T, class R, class... P>
  static MethodKey Of(R (T::*fn)(P...)) {
    static_assert(sizeof(fn) <= sizeof(bytes_), "member pointer larger than a method key holds");
    MethodKey k;
    k.type_ = &kTypeTag<R (T::*)(P...)>;
    std::memcpy(k.bytes_.data(), &fn, sizeof(fn));
    return k;
  }
  bool operator==(const MethodKey& o) const { return type_ == o.type_ && bytes_ == o.bytes_; }
  explicit operator bool() const { return type_ != nullptr; }

 private:
  template <class F>
  static inline const char kTypeTag = 0;  // one address per member pointer type
  const void* type_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes_{};
};

/// The arguments of a call by member to a method taking `P...`, checked where the call
/// is written: no more than it takes, each convertible to its parameter.
template <class... P>
struct ArgsFor {
  template <class... A>
  static std::vector<Arg> Pack(A&&... args) {
    static_assert(sizeof...(A) <= sizeof...(P), "more arguments than the method takes");
    static_assert(Fit<A...>(std::index_sequence_for<A...>{}), "an argument does not convert to its parameter");
    return {Arg(std::forward<A>(args))...};
  }

 private:
  template <class... A, std::size_t... I>
  static constexpr bool Fit(std::index_sequence<I...>) {
    using Params = std::tuple<std::remove_cvref_t<P>...>;
    return (std::is_convertible_v<std::decay_t<A>, std::tuple_element_t<I, Params>> && ...);
  }
};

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
