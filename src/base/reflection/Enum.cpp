/*
 * Looks up enumeration names and values by C++ type in the global registry, on behalf of the
 * `Enum` template.
 */
#include "base/reflection/Enum.h"

#include <fmt/format.h>

#include <stdexcept>

#include "base/reflection/Registry.h"

namespace Base {
namespace {

const EnumTable* TableOf(const std::type_info& type) {
  const Type* registered = Registry::Global().Of(type);
  return registered ? registered->Enumeration() : nullptr;
}

}  // namespace

std::string EnumName(const std::type_info& type, std::int64_t value) {
  const EnumTable* table = TableOf(type);
  return table ? table->Format(value) : std::to_string(value);
}

std::optional<std::int64_t> EnumValue(const std::type_info& type, std::string_view name) {
  const EnumTable* table = TableOf(type);
  // Throwing keeps a missing registration apart from an unknown name, whereas `EnumName` falls
  // back to digits.
  if (!table) throw std::logic_error(fmt::format("enumeration {} is not registered", type.name()));
  return table->ValueOf(name);
}

}  // namespace Base
