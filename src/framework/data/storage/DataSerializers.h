#pragma once

#include "base/reflection/Reflection.h"
#include "framework/data/storage/IDataSerializer.h"

namespace Tarvello::Data::Serialization {

/// Stores records in the size-optimised binary object format, as Base64 text. It can take a
/// snapshot on the main thread and encode it on a worker.
class BinaryDataSerializer : public IDataSerializer, public IDataThreadedSerializer {
 public:
  static void Describe(Base::TypeBuilder<BinaryDataSerializer> type);

  Data::SerializationFormat SerializationFormat() const override {
    return Data::SerializationFormat::Binary;
  }
  std::string Serialize(const PropertyDataMap& records) override;
  std::string Serialize(const PropertyData& record) override;
  PropertyDataMap DeserializeMap(std::string_view text) override;
  PropertyDataPtr DeserializeRecord(std::string_view text) override;
  Encoding Capture(const PropertyDataMap& records) override;
  Encoding Capture(const PropertyData& record) override;
};

/// Stores records as compact JSON; the cell carries its type name first.
class JsonDataSerializer : public IDataSerializer {
 public:
  static void Describe(Base::TypeBuilder<JsonDataSerializer> type);

  Data::SerializationFormat SerializationFormat() const override {
    return Data::SerializationFormat::Json;
  }
  std::string Serialize(const PropertyDataMap& records) override;
  std::string Serialize(const PropertyData& record) override;
  PropertyDataMap DeserializeMap(std::string_view text) override;
  PropertyDataPtr DeserializeRecord(std::string_view text) override;
};

}  // namespace Tarvello::Data::Serialization
