/*
 * Chains the serializer, the text parser and the deserializer to turn typed values into JSON text
 * or property trees and back. A tree is made by serializing to text and parsing that text again,
 * so it has the same shape as a parsed document. Reading makes an AnyValue of the requested type
 * and has the deserializer fill its slot in place, with a field cache that lasts for that call.
 */
#include "framework/kernel/json/JsonObjects.h"

#include "base/reflection/Registry.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonDeserializer.h"
#include "framework/kernel/json/JsonSerializer.h"

namespace Tarvello {

std::string Json::SerializeToString(const Base::Type& type, const void* slot, bool prettyPrint) {
  std::string text = JsonSerializer::Serialize(type, slot);
  return prettyPrint ? JsonUtility::PrettyPrintJson(text) : text;
}

std::shared_ptr<PropertyTree> Json::SerializeToPropertyTree(const Base::Type& type,
                                                            const void* slot) {
  return GetPropertyTreeFromJson(JsonSerializer::Serialize(type, slot));
}

Base::AnyValue Json::DeserializeFromString(const Base::Type& type, std::string_view input,
                                           StringNullTreatment stringNullTreatment) {
  auto tree = GetPropertyTreeFromJson(input);
  // Malformed text does not reach this test: the parser throws InvalidJsonFormatException, which
  // passes on to the caller.
  if (!tree) {
    Log::Error("Can't deserialize as object");
    return {};
  }
  DeserializationArgs args;
  args.stringNullTreatment = stringNullTreatment;
  Base::AnyValue value = Base::AnyValue::Make(type);
  JsonDeserializer::DeserializeFromPropertyTree(&type, tree, value.Slot(), args);
  return value;
}

Base::AnyValue Json::DeserializeFromPropertyTree(const Base::Type& type,
                                                 const std::shared_ptr<PropertyTree>& tree) {
  DeserializationArgs args;
  Base::AnyValue value = Base::AnyValue::Make(type);
  JsonDeserializer::DeserializeFromPropertyTree(&type, tree, value.Slot(), args);
  return value;
}

const Base::Type& Json::TypeOf(const std::type_info& slotType) {
  const Base::Type& type = Base::Registry::Global().Require(slotType);
  // The entry found may describe a different C++ type than the one asked for; using it would read
  // the slot with the wrong layout.
  if (type.CppType() != slotType)
    throw std::logic_error(type.FullName() +
                           " is a class: pass and request it as the std::shared_ptr that holds it");
  return type;
}

}  // namespace Tarvello
