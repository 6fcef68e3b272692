/*
 * Turns one record or a whole map of records into text and back, through a binary object format or
 * JSON. Both readers check and rebind what they parsed before they return it, and a missing record
 * or value makes them throw. The binary side can also split its work: Capture takes the snapshot
 * at once and returns a function that does the encoding whenever it is called.
 */
#include "framework/data/storage/DataSerializers.h"

#include <stdexcept>

#include "base/Codec.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/serialization/BinaryObjectFormat.h"
#include "framework/kernel/serialization/BinarySerializer.h"

namespace Tarvello::Data::Serialization {

namespace {

/// A non-owning handle on a record, for the serializers that take a class by its shared slot.
PropertyDataPtr Borrow(const PropertyData& record) {
  // The empty owner gives a handle with no reference count: destroying it never frees the record,
  // so the record must outlive it.
  return PropertyDataPtr(std::shared_ptr<void>(), const_cast<PropertyData*>(&record));
}

const Base::Type& MapType() { return Base::Registry::Global().Require(typeid(PropertyDataMap)); }
const Base::Type& RecordType() { return Base::Registry::Global().Require(typeid(PropertyDataPtr)); }

// One null record, or one without a value, fails the whole map. Records before it are already
// rebound by then, but both callers hold the map as a local, so the exception discards it.
void Rebind(PropertyDataMap& records) {
  for (auto& [key, record] : records) {
    if (!record || !record->Property()) throw std::runtime_error("a stored record has no value");
    record->Rebind();
  }
}

IDataThreadedSerializer::Encoding EncodeLater(const Base::Type& type, const void* slot) {
  // The member choice is read here together with the values, so changing the legacy setting
  // between capture and encoding does not alter the result.
  BinarySnapshot snapshot = BinaryObjectFormat::Capture(type, slot,
                                                        BinarySerializer::LegacyDataCompatible()
                                                            ? BinaryMembers::FieldsAndProperties
                                                            : BinaryMembers::Fields);
  return [snapshot] { return Base::Base64Encode(BinaryObjectFormat::Write(snapshot)); };
}

}  // namespace

void BinaryDataSerializer::Describe(Base::TypeBuilder<BinaryDataSerializer> type) {
  type.Named("Tarvello.Data.Serialization.BinaryDataSerializer").Implements<IDataSerializer>();
}

std::string BinaryDataSerializer::Serialize(const PropertyDataMap& records) {
  return BinarySerializer::SerializeToString(records);
}

std::string BinaryDataSerializer::Serialize(const PropertyData& record) {
  // Written as a handle, the type that DeserializeRecord asks for when it reads the text back.
  return BinarySerializer::SerializeToString(Borrow(record));
}

PropertyDataMap BinaryDataSerializer::DeserializeMap(std::string_view text) {
  auto records = BinarySerializer::Deserialize<PropertyDataMap>(text);
  Rebind(records);
  return records;
}

PropertyDataPtr BinaryDataSerializer::DeserializeRecord(std::string_view text) {
  auto record = BinarySerializer::Deserialize<PropertyDataPtr>(text);
  if (!record || !record->Property()) throw std::runtime_error("the stored record has no value");
  record->Rebind();
  return record;
}

IDataThreadedSerializer::Encoding BinaryDataSerializer::Capture(const PropertyDataMap& records) {
  return EncodeLater(MapType(), &records);
}

IDataThreadedSerializer::Encoding BinaryDataSerializer::Capture(const PropertyData& record) {
  // This handle is gone when Capture returns, so the snapshot must not keep the address of the
  // slot it was read from.
  PropertyDataPtr borrowed = Borrow(record);
  return EncodeLater(RecordType(), &borrowed);
}

void JsonDataSerializer::Describe(Base::TypeBuilder<JsonDataSerializer> type) {
  type.Named("Tarvello.Data.Serialization.JsonDataSerializer").Implements<IDataSerializer>();
}

std::string JsonDataSerializer::Serialize(const PropertyDataMap& records) {
  return Json::SerializeToString(records);
}

std::string JsonDataSerializer::Serialize(const PropertyData& record) {
  return Json::SerializeToString(Borrow(record));
}

PropertyDataMap JsonDataSerializer::DeserializeMap(std::string_view text) {
  auto tree = Json::GetPropertyTreeFromJson(text);
  // A null tree stops here, before the conversion is given it.
  if (!tree) throw std::runtime_error("the stored text holds no JSON object");
  auto records = Json::DeserializeFromPropertyTree<PropertyDataMap>(tree);
  Rebind(records);
  return records;
}

PropertyDataPtr JsonDataSerializer::DeserializeRecord(std::string_view text) {
  auto tree = Json::GetPropertyTreeFromJson(text);
  if (!tree) throw std::runtime_error("the stored text holds no JSON object");
  auto record = Json::DeserializeFromPropertyTree<PropertyDataPtr>(tree);
  if (!record || !record->Property()) throw std::runtime_error("the stored record has no value");
  record->Rebind();
  return record;
}

}  // namespace Tarvello::Data::Serialization
