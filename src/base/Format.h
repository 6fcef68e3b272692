#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "base/Culture.h"
#include "base/FormatError.h"
#include "base/Number.h"

/// Composite formatting: "{index[,alignment][:format]}" items filled from the arguments, as in the
/// game's texts and configuration. A positive alignment pads on the left to that many UTF-16
/// units, a negative one on the right; "{{" and "}}" stand for braces. An index with no argument,
/// or a malformed item, throws `FormatError`; surplus arguments are ignored.
///
/// Each argument is written by a `FormatValue(std::string& out, const T&, std::string_view
/// format, const Culture&)` overload. Base provides them for text, numbers (see Number.h), bools
/// ("True" and "False"), enumerations, and types with a `ToString()` member; other types add an
/// overload in their own namespace, where it is found by argument-dependent lookup.
namespace Base {

class DateTime;
class TimeSpan;
class Guid;

void FormatValue(std::string& out, std::string_view value, std::string_view format, const Culture&);
void FormatValue(std::string& out, const char* value, std::string_view format, const Culture&);
void FormatValue(std::string& out, bool value, std::string_view format, const Culture&);
void FormatValue(std::string& out, char value, std::string_view format, const Culture&);
void FormatValue(std::string& out, double value, std::string_view format, const Culture&);
void FormatValue(std::string& out, float value, std::string_view format, const Culture&);
void FormatValue(std::string& out, const DateTime& value, std::string_view format, const Culture&);
void FormatValue(std::string& out, const TimeSpan& value, std::string_view format, const Culture&);
void FormatValue(std::string& out, const Guid& value, std::string_view format, const Culture&);

/// Integers other than bool and char (a char is a letter).
template <typename T>
concept FormattableInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

template <FormattableInteger T>
void FormatValue(std::string& out, T value, std::string_view format, const Culture& culture) {
  out += FormatNumber(value, format, culture);
}

/// A pointer other than C text has no text of its own; without this it would print as a bool.
template <typename T>
concept NonTextPointee = !std::same_as<std::remove_cv_t<T>, char>;

template <NonTextPointee T>
void FormatValue(std::string& out, T* value, std::string_view format, const Culture&) = delete;

/// Names enumeration values for text. Reflection installs one that reads its enum tables; without
/// it, or for a value it does not know, the number is written.
using EnumNamer = bool (*)(const std::type_info& type, std::int64_t value, std::string& name);
void SetEnumNamer(EnumNamer namer);
void FormatEnum(std::string& out, const std::type_info& type, std::int64_t value,
                std::string_view format, const Culture& culture);

template <typename T>
concept Enumeration = std::is_enum_v<T>;

template <Enumeration T>
void FormatValue(std::string& out, T value, std::string_view format, const Culture& culture) {
  FormatEnum(out, typeid(T), static_cast<std::int64_t>(value), format, culture);
}

template <typename T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

template <HasToString T>
void FormatValue(std::string& out, const T& value, std::string_view, const Culture&) {
  out += value.ToString();
}

/// One type-erased argument.
struct FormatArgument {
  const void* value;
  void (*write)(std::string& out, const void* value, std::string_view format, const Culture&);
};

template <typename T>
FormatArgument MakeFormatArgument(const T& value) {
  if constexpr (std::is_array_v<T>) {
    return {value, [](std::string& out, const void* v, std::string_view format, const Culture& c) {
              FormatValue(out, static_cast<const char*>(v), format, c);
            }};
  } else {
    return {&value, [](std::string& out, const void* v, std::string_view format, const Culture& c) {
              FormatValue(out, *static_cast<const T*>(v), format, c);
            }};
  }
}

std::string FormatArguments(const Culture& culture, std::string_view format,
                            std::span<const FormatArgument> arguments);

/// Formats in the current culture.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const FormatArgument arguments[] = {MakeFormatArgument(args)..., FormatArgument{}};
  return FormatArguments(Culture::Current(), format, std::span(arguments, sizeof...(Args)));
}

template <typename... Args>
std::string FormatInvariant(std::string_view format, const Args&... args) {
  const FormatArgument arguments[] = {MakeFormatArgument(args)..., FormatArgument{}};
  return FormatArguments(Culture::Invariant(), format, std::span(arguments, sizeof...(Args)));
}

template <typename... Args>
std::string FormatWith(const Culture& culture, std::string_view format, const Args&... args) {
  const FormatArgument arguments[] = {MakeFormatArgument(args)..., FormatArgument{}};
  return FormatArguments(culture, format, std::span(arguments, sizeof...(Args)));
}

/// One value as "{0:format}" would write it.
template <typename T>
std::string ToText(const T& value, std::string_view format = {},
                   const Culture& culture = Culture::Current()) {
  std::string out;
  const FormatArgument argument = MakeFormatArgument(value);
  argument.write(out, argument.value, format, culture);
  return out;
}

}  // namespace Base
