/*
 * Finds or creates the record behind a property key and settles which container and tag it belongs
 * to. GetProperty checks the types and calls Resolve, which takes an existing record or builds a
 * cell with the factory of the value type and hands it to Create. Records can also arrive through
 * SetPropertyData before they are requested, and the first request then fixes their container. A
 * record whose container changes enters movedProperties, from which
 * WasPropertyMovedToOrFromContainer tells whether a container is affected.
 */
#include "framework/data/properties/Properties.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/reflection/Registry.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Data {

namespace {
constexpr std::string_view TagSeparator = "__";
}

// Built on the first call, so registrations that run during static initialization find a ready
// map. Callers share and may change the same map.
std::map<std::type_index, Properties::CellFactory>& Properties::CellFactories() {
  static std::map<std::type_index, CellFactory> factories;
  return factories;
}

// A default must have exactly the value type: an int default for a float property is refused, not
// converted. An empty default passes the check and goes on as it is.
ISmartPropertyPtr Properties::GetProperty(const std::string& key, std::type_index valueType,
                                          const std::any& defaultValue,
                                          const std::string& containerKey, const std::string& tag) {
  if (defaultValue.has_value() && std::type_index(defaultValue.type()) != valueType) {
    Exceptions::Throw(ArgumentException(
        fmt::format("Cannot assign value '{0}' of type '{1}' to SmartProperty of type '{2}'", "?",
                    defaultValue.type().name(), valueType.name())));
    return nullptr;
  }
  // A factory is needed only for a new cell, so a missing one is no error when the key already has
  // a record. Without this check the at() call in Resolve would throw std::out_of_range.
  if (!CellFactories().contains(valueType) && !propertyData.Contains(key)) {
    Exceptions::Throw(InvalidOperationException(
        fmt::format("Failed to create SmartProperty of type '{0}'", valueType.name())));
    return nullptr;
  }
  // With detectTag false the tag matters only when the record is created; a different tag on an
  // existing one goes unreported.
  PropertyDataPtr record = Resolve(key, defaultValue, valueType, containerKey, tag, false);
  return record ? record->Property() : nullptr;
}

PropertyDataPtr Properties::Resolve(const std::string& key, const std::any& defaultValue,
                                    std::type_index valueType, const std::string& containerKey,
                                    const std::string& requestedTag, bool detectTag) {
  std::string tag = requestedTag;
  if (tag.find(TagSeparator) != std::string::npos) {
    // The tag is read back from storage keys as the text after the last separator, so a tag
    // holding one would land its properties in another group.
    Log::Error(
        fmt::format("Property '{0}' cannot use tag '{1}': tags must not contain '__'. The "
                    "default tag is used instead.",
                    key, tag));
    tag = DefaultPropertyTag;
  }
  const PropertyDefinition* definition = nullptr;
  DataContainerConfigurationPtr configured = TryGetPropertyConfig(key, &definition);
  auto warnConfigured = [&] {
    if (configured && !containerKey.empty() && containerKey != configured->key)
      Log::Warning(fmt::format(
          "Trying to get property '{0}' from container '{1}', but it is configured in Data Config "
          "with container '{2}'. Container '{2}' will be used for this property.",
          key, containerKey, configured->key));
  };
  if (PropertyDataPtr* found = propertyData.TryGet(key)) {
    PropertyDataPtr record = *found;
    // The container that the configuration pins the key to wins over the requested one, also
    // for a record that was loaded before its first request.
    warnConfigured();
    DetectPropertyContainerChange(*record, configured ? configured->key : containerKey);
    if (detectTag) DetectPropertyTagChange(*record, tag);
    return record;
  }
  // The configured container comes first, then the requested one if it is known. Otherwise the key
  // stays empty, and the caller still gets a property.
  std::string chosen;
  if (configured) {
    chosen = configured->key;
    warnConfigured();
  } else if (GetDataContainerConfig(containerKey)) {
    chosen = containerKey;
  } else {
    Log::Error(
        fmt::format("Attempting to GetProperty '{0}' from data container '{1}', but '{1}' "
                    "is not valid data container. Property will not be saved.",
                    key, containerKey));
  }
  // The version is the number of converters in the definition: three converters give version 3,
  // and a property without a definition gets 0.
  auto version = static_cast<std::uint32_t>(definition ? definition->converters.size() : 0);
  ISmartPropertyPtr cell = CellFactories().at(valueType)(defaultValue);
  PropertyDataPtr record = Create(key, cell, chosen, tag, version, cell->ToString());
  DetectPropertyContainerChange(*record, chosen);
  if (detectTag) DetectPropertyTagChange(*record, tag);
  return record;
}

PropertyDataPtr Properties::Create(const std::string& key, ISmartPropertyPtr cell,
                                   const std::string& containerKey, const std::string& tag,
                                   std::uint32_t version, const std::string& defaultText) {
  Log::Info(Log::Builder([&] {
    return fmt::format(
        "Create Property data '{0}' with default value '{1}', Data Container '{2}', version '{3}'",
        key, defaultText, containerKey, version);
  }));
  auto record = std::make_shared<Data::PropertyData>();
  record->Key = key;
  record->SetProperty(std::move(cell));
  // Both keys start out equal, so a fresh property does not count as moved.
  record->RequestDataContainerKey = containerKey;
  record->LoadingDataContainerKey = containerKey;
  record->RequestTag = tag;
  record->LoadingTag = tag;
  record->version = version;
  // Stored before the signal, so a handler that looks up the key finds the record.
  propertyData.Set(key, record);
  PropertyCreated.Raise(record);
  return record;
}

// The first request decides, and a later one that names another container is only logged. For a
// record loaded from A and first requested from B, the request key becomes B, the loading key
// stays A, and the record joins movedProperties.
void Properties::DetectPropertyContainerChange(Data::PropertyData& record,
                                               const std::string& containerKey) {
  if (!record.RequestDataContainerKey.empty()) {
    if (record.CurrentDataContainerKey() != containerKey)
      Log::Error(fmt::format(
          "You are trying to access property '{0}' from two different data containers: '{1}' and "
          "'{2}'. This is not supported. Call either GetProperty or GetTemporaryProperty for one "
          "property key.",
          record.Key, record.CurrentDataContainerKey(), containerKey));
    return;
  }
  record.RequestDataContainerKey = containerKey;
  if (record.LoadingDataContainerKey.empty() || record.LoadingDataContainerKey == containerKey)
    return;
  Log::Info(fmt::format(
      "Changing container for property '{0}' from '{1}' to '{2}' based on request change.",
      record.Key, record.LoadingDataContainerKey, containerKey));
  // The lookup turns the reference into the shared pointer the list needs, so the record must
  // already be in the map. The search keeps it from being listed twice.
  PropertyDataPtr shared = propertyData.At(record.Key);
  if (std::find(movedProperties.begin(), movedProperties.end(), shared) == movedProperties.end())
    movedProperties.push_back(shared);
}

// The first requested tag stays. RequestTag is an optional, so an empty tag counts as a request
// too. A change is logged but, unlike a container change, does not enter movedProperties.
void Properties::DetectPropertyTagChange(Data::PropertyData& record, const std::string& tag) {
  if (record.RequestTag) {
    if (*record.RequestTag != tag)
      Log::Error(fmt::format(
          "You are trying to access property '{0}' with two different tags: '{1}' and '{2}'. This "
          "is not supported. Tag '{1}' will be used. If one of the tags is empty string, it means "
          "GetProperty was called without tag specified in one of the cases.",
          record.Key, *record.RequestTag, tag));
    return;
  }
  record.RequestTag = tag;
  if (!record.LoadingTag.empty() && record.LoadingTag != tag)
    Log::Info(
        fmt::format("Changing tag for property '{0}' from '{1}' to '{2}' based on request "
                    "change.",
                    record.Key, record.LoadingTag, tag));
}

void Properties::ReportTypeMismatch(const Data::PropertyData& record) const {
  Log::Error(fmt::format("Property with Key '{0}' was already created with different type '{1}'.",
                         record.Key,
                         record.Property() ? typeid(*record.Property()).name() : "null"));
}

std::map<std::string, ISmartPropertyPtr> Properties::GetProperties(
    const std::string& containerKey) const {
  std::map<std::string, ISmartPropertyPtr> cells;
  for (const auto& [key, record] : propertyData)
    if (record->CurrentDataContainerKey() == containerKey) cells[key] = record->Property();
  return cells;
}

PropertyDataPtr Properties::GetPropertyData(const std::string& key) const {
  const PropertyDataPtr* found = propertyData.TryGet(key);
  return found ? *found : nullptr;
}

const std::type_info* Properties::GetPropertyType(const std::string& key) const {
  PropertyDataPtr record = GetPropertyData(key);
  if (!record || !record->Property()) return nullptr;
  return &typeid(*record->Property());
}

const std::type_info* Properties::GetPropertyValueType(const std::string& key) const {
  PropertyDataPtr record = GetPropertyData(key);
  if (!record || !record->Property()) return nullptr;
  // type_info objects last as long as the program, so the pointer stays valid after the value is
  // gone.
  return &record->Property()->UntypedValue().type();
}

// The record also leaves the moved list, or its containers would go on counting as affected. The
// local pointer keeps it alive for the handlers of the signal.
bool Properties::RemoveProperty(const std::string& key) {
  PropertyDataPtr record = GetPropertyData(key);
  if (!record) return false;
  propertyData.Remove(key);
  std::erase(movedProperties, record);
  PropertyRemoved.Raise(record);
  return true;
}

// A value loaded for an existing record is written into its present cell, so code that holds the
// cell sees it. A value that does not fit is logged, and the loading key is updated all the same.
void Properties::SetPropertyData(const PropertyDataPtr& loaded) {
  PropertyDataPtr existing = GetPropertyData(loaded->Key);
  if (!existing) {
    propertyData.Set(loaded->Key, loaded);
    return;
  }
  if (existing->Property() && loaded->Property()) {
    try {
      existing->Property()->SetUntypedValue(loaded->Property()->UntypedValue());
    } catch (const std::exception& error) {
      Log::Error(fmt::format("Loaded value of property '{0}' does not fit its type: {1}",
                             loaded->Key, error.what()));
    }
  }
  existing->LoadingDataContainerKey = loaded->LoadingDataContainerKey;
}

// Only the request key changes; the loading key still names where the data came from, so the old
// container can be recognized later.
void Properties::MoveProperties(const std::string& sourceContainerKey,
                                const std::string& destinationContainerKey) {
  for (const auto& [key, record] : propertyData) {
    if (record->CurrentDataContainerKey() != sourceContainerKey) continue;
    record->RequestDataContainerKey = destinationContainerKey;
    if (std::find(movedProperties.begin(), movedProperties.end(), record) == movedProperties.end())
      movedProperties.push_back(record);
  }
}

bool Properties::WasPropertyMovedToOrFromContainer(const std::string& containerKey) const {
  return std::any_of(movedProperties.begin(), movedProperties.end(), [&](const auto& record) {
    return record->CurrentDataContainerKey() == containerKey ||
           record->LoadingDataContainerKey == containerKey;
  });
}

std::string Properties::GetDefaultDataContainerKey() const {
  return dataConfigNode ? dataConfigNode->defaultDataContainerKey : "";
}

// The first container whose configuration defines the key wins. The output is written on both
// paths, so a miss leaves null there and not an old value.
DataContainerConfigurationPtr Properties::TryGetPropertyConfig(
    const std::string& key, const PropertyDefinition** definition) const {
  for (const auto& container : GetAllDataContainers(dataConfigNode.get()))
    if (const PropertyDefinition* found = container->FindPropertyDefinition(key)) {
      if (definition) *definition = found;
      return container;
    }
  if (definition) *definition = nullptr;
  return nullptr;
}

DataContainerConfigurationPtr Properties::GetDataContainerConfig(
    const std::string& containerKey) const {
  for (const auto& container : GetAllDataContainers(dataConfigNode.get()))
    if (container->key == containerKey) return container;
  return nullptr;
}

}  // namespace Tarvello::Data
