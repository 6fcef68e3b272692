#pragma once

#include <optional>
#include <string_view>

#include "base/reflection/Registry.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::CrossPromo {

/// Reads JSON text as a registered record; none when the text holds no object of that shape.
/// The reader's own failures (a value of the wrong kind) reach the caller.
template <typename T>
std::optional<T> ReadJsonRecord(std::string_view text) {
  const Base::Type* type = Base::Registry::Global().Of<T>();
  if (!type) return std::nullopt;
  Base::AnyValue value = Json::DeserializeFromString(*type, text);
  const T* held = value.As<T>();
  if (!held) return std::nullopt;
  return *held;
}

}  // namespace Tarvello::CrossPromo
