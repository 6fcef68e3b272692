#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Signal.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/properties/PropertyData.h"

namespace Tarvello::Data {

/// The data service's registry of persisted properties: one record per key, with the container
/// it is stored in and the tag it is grouped under. It resolves a new property's container from
/// the configuration (a container that declares the key always wins), notices properties
/// requested elsewhere than they were loaded from, and lists those moved properties so that
/// their new container is written before their old one drops them. Records without a container
/// are temporary and never saved.
class Properties {
 public:
  static constexpr const char* DefaultPropertyTag = "";

  Base::Signal<PropertyDataPtr> PropertyCreated;
  Base::Signal<PropertyDataPtr> PropertyRemoved;

  void Initialize(std::shared_ptr<const DataConfigNode> node) { dataConfigNode = std::move(node); }

  template <typename T>
  std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, T defaultValue = T{},
                                                std::optional<std::string> containerKey = {},
                                                const std::string& tag = DefaultPropertyTag) {
    RegisterCellType<T>();
    std::string container = containerKey ? *containerKey : GetDefaultDataContainerKey();
    PropertyDataPtr record =
        Resolve(key, std::any(std::move(defaultValue)), typeid(T), container, tag, true);
    return TypedCell<T>(*record);
  }

  /// The untyped form, for a value type known only at run time. `valueType` must have a cell
  /// type registered (`RegisterCellType`); a default of another type is an error.
  ISmartPropertyPtr GetProperty(const std::string& key, std::type_index valueType,
                                const std::any& defaultValue, const std::string& containerKey,
                                const std::string& tag = DefaultPropertyTag);

  template <typename T>
  std::shared_ptr<SmartProperty<T>> GetTemporaryProperty(const std::string& key,
                                                         T defaultValue = T{}) {
    RegisterCellType<T>();
    if (PropertyDataPtr* found = propertyData.TryGet(key)) return TypedCell<T>(**found);
    auto record =
        Create(key, std::make_shared<SmartProperty<T>>(std::move(defaultValue)), "", "", 0, "");
    return TypedCell<T>(*record);
  }

  std::map<std::string, ISmartPropertyPtr> GetProperties(const std::string& containerKey) const;
  const PropertyDataMap& PropertyData() const { return propertyData; }
  PropertyDataPtr GetPropertyData(const std::string& key) const;
  bool ContainsPropertyKey(const std::string& key) const { return propertyData.Contains(key); }
  /// The cell's and the value's C++ types; null for an unknown key.
  const std::type_info* GetPropertyType(const std::string& key) const;
  const std::type_info* GetPropertyValueType(const std::string& key) const;

  bool RemoveProperty(const std::string& key);
  /// Registers a loaded record, or gives its value to the record already registered.
  void SetPropertyData(const PropertyDataPtr& loaded);
  void MoveProperties(const std::string& sourceContainerKey,
                      const std::string& destinationContainerKey);
  bool WasPropertyMovedToOrFromContainer(const std::string& containerKey) const;
  std::vector<PropertyDataPtr>& MovedProperties() { return movedProperties; }

  std::string GetDefaultDataContainerKey() const;
  /// The container configuration that declares `key`, and the definition, or null.
  DataContainerConfigurationPtr TryGetPropertyConfig(const std::string& key,
                                                     const PropertyDefinition** definition) const;
  DataContainerConfigurationPtr GetDataContainerConfig(const std::string& containerKey) const;

  /// Makes `T` known to the untyped form.
  template <typename T>
  static void RegisterCellType() {
    CellFactories()[typeid(T)] = [](const std::any& value) -> ISmartPropertyPtr {
      if (!value.has_value()) return std::make_shared<SmartProperty<T>>();
      return std::make_shared<SmartProperty<T>>(std::any_cast<T>(value));
    };
  }

 private:
  using CellFactory = std::function<ISmartPropertyPtr(const std::any&)>;
  static std::map<std::type_index, CellFactory>& CellFactories();

  PropertyDataPtr Resolve(const std::string& key, const std::any& defaultValue,
                          std::type_index valueType, const std::string& containerKey,
                          const std::string& tag, bool detectTag);
  PropertyDataPtr Create(const std::string& key, ISmartPropertyPtr cell,
                         const std::string& containerKey, const std::string& tag,
                         std::uint32_t version, const std::string& defaultText);
  void DetectPropertyContainerChange(Data::PropertyData& record, const std::string& containerKey);
  void DetectPropertyTagChange(Data::PropertyData& record, const std::string& tag);

  template <typename T>
  std::shared_ptr<SmartProperty<T>> TypedCell(const Data::PropertyData& record) const {
    auto typed = std::dynamic_pointer_cast<SmartProperty<T>>(record.Property());
    if (!typed) ReportTypeMismatch(record);
    return typed;
  }
  void ReportTypeMismatch(const Data::PropertyData& record) const;

  PropertyDataMap propertyData;
  std::vector<PropertyDataPtr> movedProperties;
  std::shared_ptr<const DataConfigNode> dataConfigNode;
};

}  // namespace Tarvello::Data
