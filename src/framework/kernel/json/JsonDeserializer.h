#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/kernel/json/JsonObjects.h"
#include "framework/kernel/json/JsonProperty.h"

namespace Base {
class Type;
struct FieldInfo;
}  // namespace Base

namespace Tarvello {

/// What one deserialization carries along: the fields found per type, the treatment of the text
/// null, and how deep the walk has gone.
struct DeserializationArgs {
  std::unordered_map<const Base::Type*, std::vector<const Base::FieldInfo*>> fieldCache;
  StringNullTreatment stringNullTreatment = StringNullTreatment::Default;
  int depth = 0;
};

/// Fills typed values from a property tree read from JSON, by reflection over the fields that
/// the serializer writes. It is lenient, as configuration and server replies need: members with
/// no field are ignored, and text that does not convert is logged and gives the default. A
/// "core_InstanceType" member picks the concrete type of a polymorphic value, but only a type
/// that can be held where the value is declared; any other name is refused.
class JsonDeserializer {
 public:
  /// Nesting deeper than this is refused (the text reader refuses it already; trees built in
  /// code are checked here).
  static constexpr int MaxDepth = 128;

  /// Fills `slot` (of `type`) from `propertyTree`. Null tree or type: reported through the
  /// exceptions policy, and `slot` is left as it was.
  static void DeserializeFromPropertyTree(const Base::Type* type,
                                          const std::shared_ptr<PropertyTree>& propertyTree,
                                          void* slot, DeserializationArgs& args);
  /// Converts one leaf text to a scalar of `type` in `slot`; false when it does not convert.
  static bool TryParseValueType(const Base::Type& type, const std::string& value, void* slot,
                                JsonObjectType jsonObjectType);
  /// `TryParseValueType`, logging a failure for `fieldName`; `slot` keeps the default then.
  static void GetSerializedValue(const Base::Type& type, const std::string& value,
                                 std::string_view fieldName, JsonObjectType jsonObjectType,
                                 void* slot);
  /// The field that a member name addresses (by name, then by `SerializeToJsonAs` alias).
  static const Base::FieldInfo* GetFieldForKey(std::string_view key, const Base::Type& type,
                                               DeserializationArgs& args);
};

}  // namespace Tarvello
