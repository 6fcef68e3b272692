#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Base {

/// The name of the enumeration value `value` of C++ type `type` in the global registry, or its
/// decimal text when no member has that value or the enumeration is not registered.
std::string EnumName(const std::type_info& type, std::int64_t value);
/// The value named `name` (case-sensitive), or nothing. An unregistered enumeration is an error.
std::optional<std::int64_t> EnumValue(const std::type_info& type, std::string_view name);

/// Names and values of a registered enumeration, both ways, for log lines and configuration.
template <typename T>
struct Enum {
  static_assert(std::is_enum_v<T>);

  static std::string Name(T value) { return EnumName(typeid(T), static_cast<std::int64_t>(value)); }
  static std::optional<T> Parse(std::string_view name) {
    std::optional<std::int64_t> value = EnumValue(typeid(T), name);
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
  }
};

}  // namespace Base
