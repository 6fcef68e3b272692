#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Base {
class Type;
struct FieldInfo;
}  // namespace Base

namespace Tarvello {

class IGenericDataProvider;

/// The state handed down one serialization: the marker kinds whose fields are skipped, the text
/// being built, and the '/'-separated path from the root to the value being written.
struct JsonSerializationArgs {
  std::optional<std::vector<std::type_index>> dontSerializeFieldAttributesTypes;
  std::string* builder = nullptr;
  /// The root object, when it keeps generic data.
  const IGenericDataProvider* dataProvider = nullptr;
  std::string currentPath;

  JsonSerializationArgs GoDeeper(const Base::FieldInfo& field) const;
  JsonSerializationArgs GoDeeper(std::size_t index) const;
};

/// Turns values into compact JSON by reflection over their fields, straight into a text buffer.
/// Objects become members in field order (see `JsonUtility::GetSerializableFields`), lists and
/// arrays become arrays, maps with scalar keys become objects, and a polymorphic value carries
/// its type name first under "core_InstanceType" so that the deserializer can make it again.
/// Data that cannot be written is logged and skipped; nothing is raised for it.
class JsonSerializer {
 public:
  static constexpr std::string_view EncodedTypeKey = "core_InstanceType";
  static constexpr std::string_view EncodedValueKey = "core_InstanceValue";
  /// Values nested deeper than this (cyclic data, usually) are logged and written as null.
  static constexpr int MaxDepth = 128;

  /// The JSON of the value in `slot` (of `type`); with a key, the member `"key":value` alone.
  static std::string Serialize(const Base::Type& type, const void* slot, std::string_view key = {});
  static void Serialize(const Base::Type& type, const void* slot, std::string_view key,
                        const JsonSerializationArgs& args);
};

}  // namespace Tarvello
