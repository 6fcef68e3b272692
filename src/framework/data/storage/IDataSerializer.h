#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/properties/PropertyData.h"

namespace Tarvello::Data {

/// Turns property records into stored text and back. What is stored of a record is its value
/// cell (with the cell's type) and its version; a map of records is keyed by property key.
/// Reading text that does not hold such data throws.
class IDataSerializer {
 public:
  virtual ~IDataSerializer() = default;
  virtual Data::SerializationFormat SerializationFormat() const = 0;
  virtual std::string Serialize(const PropertyDataMap& records) = 0;
  virtual std::string Serialize(const PropertyData& record) = 0;
  /// Records read back carry their cell and version; keys come from the map.
  virtual PropertyDataMap DeserializeMap(std::string_view text) = 0;
  virtual PropertyDataPtr DeserializeRecord(std::string_view text) = 0;
};

/// A serializer that can encode off the main thread: `Capture` takes a snapshot of the records
/// on the calling thread and gives the work that encodes that snapshot on any thread.
class IDataThreadedSerializer {
 public:
  using Encoding = std::function<std::string()>;
  virtual ~IDataThreadedSerializer() = default;
  virtual Encoding Capture(const PropertyDataMap& records) = 0;
  virtual Encoding Capture(const PropertyData& record) = 0;
};

}  // namespace Tarvello::Data
