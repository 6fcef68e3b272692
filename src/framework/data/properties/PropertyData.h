#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/OrderedMap.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/SmartProperty.h"

namespace Tarvello::Data {

using ISmartPropertyPtr = std::shared_ptr<ISmartProperty<>>;

/// The registry's record of one persisted property: the value cell handed to game code, how many
/// value converters its stored value has been through, and where it lives. Only the cell and the
/// version are stored; the keys and tags are rebuilt on load. Records are shared: the registry,
/// the deletion queues and the save requests all point at the same record.
class PropertyData {
 public:
  static void Describe(Base::TypeBuilder<PropertyData> type);

  PropertyData() = default;
  PropertyData(const PropertyData&) = delete;
  PropertyData& operator=(const PropertyData&) = delete;

  /// Raised after every change of the cell's value.
  Base::Signal<PropertyData&> PropertyUpdated;

  const ISmartPropertyPtr& Property() const { return property; }
  /// Replaces the cell; `PropertyUpdated` follows the new one.
  void SetProperty(ISmartPropertyPtr cell);
  /// Follows the cell that a reader stored straight into the field.
  void Rebind() { SetProperty(property); }

  std::uint32_t version = 0;
  std::string Key;
  std::string RequestDataContainerKey;
  std::string LoadingDataContainerKey;
  std::optional<std::string> RequestTag;
  std::string LoadingTag;

  const std::string& CurrentDataContainerKey() const {
    return RequestDataContainerKey.empty() ? LoadingDataContainerKey : RequestDataContainerKey;
  }
  const std::string& Tag() const {
    return RequestTag && !RequestTag->empty() ? *RequestTag : LoadingTag;
  }

 private:
  ISmartPropertyPtr property;
  Base::Lifetime lifetime;  // last member, so it ends first
};

using PropertyDataPtr = std::shared_ptr<PropertyData>;
/// Records by property key, in insertion order.
using PropertyDataMap = Base::OrderedMap<std::string, PropertyDataPtr>;

}  // namespace Tarvello::Data
