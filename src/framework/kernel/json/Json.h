#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "base/reflection/AnyValue.h"
#include "framework/kernel/json/JsonObjects.h"

namespace Base {
class Type;
struct FieldInfo;
}  // namespace Base

namespace Tarvello {

class PropertyTree;

/// Reads JSON text into property trees and writes them back. The top level must be an object or
/// an array; keys must be quoted; text after the top-level container is ignored. Arrays become
/// nodes with a sequential layout whose keys are the positions "0", "1", ...
class JsonParser {
 public:
  /// Reads the content of the object or array that opens just before `start` (or, at the top
  /// level, the first one found from `start`); `end` receives the position of its closing
  /// bracket. Malformed text raises `InvalidJsonFormatException`.
  static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view json,
                                                               std::size_t start, std::size_t& end);
  /// Compact JSON: leaves first, then subtrees, each in map order.
  static std::string GetJsonFromPropertyTree(const PropertyTree& propertyTree);
  /// The only container that can be written is a property tree: as `GetJsonFromPropertyTree`.
  static std::string GetJsonFromContainer(const PropertyTree& container);
  /// Reading into a generic container is not supported: raises `NotSupportedException`.
  [[noreturn]] static std::shared_ptr<PropertyTree> ParseJsonToContainer(std::string_view json,
                                                                         std::size_t start,
                                                                         std::size_t& end);
};

/// Helpers for JSON text.
class JsonUtility {
 public:
  /// Re-indents compact JSON with tabs, one member or element a line.
  static std::string PrettyPrintJson(std::string_view text);
  /// The number grammar of JSON: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  static bool IsValidJsonNumber(std::string_view value);
  /// The fields of `type` that JSON writes and reads, in member order: its own fields in
  /// declaration order, then its base's, upward. Public fields take part unless marked
  /// `DontSerializeToJson` (or `NonSerialized` without `SerializeToJson`); other fields only with
  /// `SerializeToJson`, `SerializeField` or `SerializeReference`. Fields carrying a marker of a
  /// kind in `ignoreFieldAttributesTypes` are left out.
  static std::vector<const Base::FieldInfo*> GetSerializableFields(
      const Base::Type& type,
      const std::vector<std::type_index>* ignoreFieldAttributesTypes = nullptr);
};

/// The entry points the rest of the system uses.
class Json {
 public:
  static std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view input);
  static std::string GetJsonFromPropertyTree(const PropertyTree& propertyTree,
                                             bool prettyPrint = false);
  /// As `JsonParser::GetJsonFromContainer`.
  static std::string GetJsonFromContainer(const PropertyTree& container);
  /// Not supported: raises `NotSupportedException`.
  [[noreturn]] static std::shared_ptr<PropertyTree> GetContainerFromJson(std::string_view input);
  /// The body of a JSON string for `text`: quotes, backslashes and control or invisible
  /// characters escaped.
  static std::string Escape(std::string_view text);
  static std::string Enquote(std::string_view text) { return "\"" + std::string(text) + "\""; }

  /// Objects to JSON and back. A value is given as a slot of its registered type: a class as
  /// the `std::shared_ptr` that holds it, anything else as itself.
  static std::string SerializeToString(const Base::Type& type, const void* slot,
                                       bool prettyPrint = false);
  template <typename T>
  static std::string SerializeToString(const T& value, bool prettyPrint = false) {
    return SerializeToString(TypeOf(typeid(T)), &value, prettyPrint);
  }
  /// The JSON of the value read back into a tree.
  static std::shared_ptr<PropertyTree> SerializeToPropertyTree(const Base::Type& type,
                                                               const void* slot);
  template <typename T>
  static std::shared_ptr<PropertyTree> SerializeToPropertyTree(const T& value) {
    return SerializeToPropertyTree(TypeOf(typeid(T)), &value);
  }

  /// A value of `type` read from JSON text; null when the text holds no tree.
  static Base::AnyValue DeserializeFromString(
      const Base::Type& type, std::string_view input,
      StringNullTreatment stringNullTreatment = StringNullTreatment::Default);
  template <typename T>
  static T DeserializeFromString(std::string_view input, StringNullTreatment stringNullTreatment =
                                                             StringNullTreatment::Default) {
    return Take<T>(DeserializeFromString(TypeOf(typeid(T)), input, stringNullTreatment));
  }
  static Base::AnyValue DeserializeFromPropertyTree(const Base::Type& type,
                                                    const std::shared_ptr<PropertyTree>& tree);
  template <typename T>
  static T DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree) {
    return Take<T>(DeserializeFromPropertyTree(TypeOf(typeid(T)), tree));
  }

 private:
  /// The type registered for a slot of this C++ type in the global registry; an error for
  /// unregistered types and for a class given by value rather than by `std::shared_ptr`.
  static const Base::Type& TypeOf(const std::type_info& slotType);
  template <typename T>
  static T Take(const Base::AnyValue& value) {
    const T* held = value.As<T>();
    return held ? *held : T{};
  }
};

}  // namespace Tarvello
