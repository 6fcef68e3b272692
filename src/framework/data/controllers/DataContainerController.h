#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/data/DataOperationResult.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/properties/Properties.h"

namespace Tarvello::Data {

/// Brings a stored value written by an older build up to the current form.
class ISmartPropertyConverter {
 public:
  virtual ~ISmartPropertyConverter() = default;
  virtual ISmartPropertyPtr ConvertSmartProperty(ISmartPropertyPtr property) = 0;
};

/// A conflict as one container controller reports it.
struct DataContainerControllerConflict {
  std::string Key;
  std::shared_ptr<const ConflictingDataContainersMap> Containers;
  Action UseCurrent;
  Action UseAlternative;
  Action Failed;
};

/// The view of a container controller handed to a provider that touches properties after loading.
class IDataContainerController {
 public:
  virtual ~IDataContainerController() = default;

  virtual const std::string& Key() const = 0;
  /// The registry's property of that key in this container (made with T's default when new).
  template <typename T>
  std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key) {
    return PropertiesRegistry().GetProperty<T>(key, T{}, Key());
  }
  /// Saves that property at once; an unknown key answers "property_not_found".
  virtual void SaveProperty(const std::string& propertyKey, KeyResultCallback callback) = 0;

 protected:
  virtual Properties& PropertiesRegistry() = 0;
};

/// Implemented by a provider that wants a last step once its container's properties are loaded:
/// the container's initialization goes on with the result it answers.
class IDataContainerControllerPropertiesLoadedCallback {
 public:
  virtual ~IDataContainerControllerPropertiesLoadedCallback() = default;
  virtual void OnPropertiesLoaded(IDataContainerController& controller,
                                  ResultCallback callback) = 0;
};

/// Runs one configured container: makes its storage from the current definition (falling back to
/// the preference store when the configured provider is unavailable), loads the stored records
/// into the shared registry (migrating data of older definitions and upgrading each value's
/// format), decides whether it may be saved, writes it and deletes from it. Stored data that
/// cannot be read, or holds records of a newer version of the game, is dumped; once it has been
/// kept aside (`UnreadableData`) the container goes on from what it can read, and without such a
/// copy it marks the controller corrupted for its life, so nothing ever writes over it.
class DataContainerController : public IDataContainerController {
 public:
  DataContainerController(DataContainerConfigurationPtr configuration,
                          std::optional<std::string> profileIdentifier, Properties* properties);
  ~DataContainerController() override;
  DataContainerController(const DataContainerController&) = delete;
  DataContainerController& operator=(const DataContainerController&) = delete;

  Base::Signal<DataContainerController&> WillInitialize;
  Base::Signal<DataContainerController&> InitializationSucceeded;
  Base::Signal<DataContainerController&> InitializationFailed;
  Base::Signal<std::string> DataFormatError;
  Base::Signal<> WillCheckDataConflict;
  Base::Signal<> DataConflictChecked;
  Base::Signal<DataContainerControllerConflict> DataConflict;
  Base::Signal<std::string, bool, std::string> DataConflictResolutionFinished;

  const std::string& Key() const override { return configuration->key; }
  const DataContainerConfiguration& Configuration() const { return *configuration; }
  DataContainerConfigurationPtr ConfigurationPtr() const { return configuration; }
  IDataProviderPtr DataProvider() const { return container ? container->Provider() : nullptr; }
  const DataContainerPtr& Container() const { return container; }
  const std::optional<std::string>& ProfileIdentifier() const { return profileIdentifier; }
  bool IsInitialized() const;
  bool IsInitializing() const { return isInitializing; }
  bool IsDataCorrupted() const { return isDataCorrupted; }
  bool IsFallbackProvider() const { return isFallbackProvider; }

  void Initialize(ResultCallback callback);
  void Deinitialize();
  void IsProfileEmpty(const std::string& profileIdentifier,
                      std::function<void(bool success, bool isEmpty)> callback);
  void ClearProfileData(const std::string& profileIdentifier, ResultCallback callback);
  void CanSave(ResultCallback callback);
  void SaveAllProperties(bool immediate, ResultCallback callback);
  void SaveProperties(const std::vector<PropertyDataPtr>& records,
                      bool forceSynchronousSerialization, ResultCallback callback);
  void SaveProperty(PropertyDataPtr record, bool immediate,
                    std::function<void(PropertyDataPtr, const DataOperationResult&)> callback);
  PropertyDataMap GetContainerProperties() const;
  void SetPropertiesToDelete(const std::vector<PropertyDataPtr>& records);
  void ResetPropertiesToDelete(const std::vector<PropertyDataPtr>& records);
  bool IsQueuedForDelete(const PropertyDataPtr& record) const;
  /// Removes the container's properties and everything stored for it, older definitions'
  /// storage included, so a clear never brings older data back.
  void DeleteAllProperties(ResultCallback callback);

  void SaveProperty(const std::string& propertyKey, KeyResultCallback callback) override;

 protected:
  Properties& PropertiesRegistry() override { return *properties; }

 private:
  void FinishLoading(const DataOperationResult& providerResult, ResultCallback callback);
  bool CreateContainer();
  DataContainerPtr MakeContainer(const DataContainerDefinition& definition);
  void LoadProperties(DataOperationResult providerResult, ResultCallback callback);
  bool TryLoadPreviousProviderData(PropertyDataMap& records);
  std::vector<DataContainerPtr> PreviousContainers();
  void SetProperty(const std::string& key, const PropertyDataPtr& record);
  void SetProperties(const PropertyDataMap& records);
  void UpgradeFormat(PropertyData& record, const PropertyDefinition& definition);
  void Succeeded(const DataOperationResult& result, ResultCallback callback);
  void Failed(const DataOperationResult& result, ResultCallback callback);
  std::optional<DataOperationResult> CanSaveProperties() const;
  void OnDataUpdated();
  void OnPropertyDataUpdated(std::string propertyKey);
  void MarkCorrupted(const std::string& message);
  /// Leaves out the records stored by a newer version of the game, once their stored data has
  /// been kept aside; false, leaving the records as they are, when it could not be kept.
  bool SetAsideNewerRecords(PropertyDataMap& records);

  DataContainerConfigurationPtr configuration;
  std::optional<std::string> profileIdentifier;
  Properties* properties;
  DataContainerPtr container;
  std::vector<PropertyDataPtr> propertiesQueuedForDelete;
  DataContainer::Reporter currentSerializationErrorResponse;
  bool isSettingProperties = false;
  bool isDataCorrupted = false;
  bool isLoadingProperties = false;
  bool isInitializing = false;
  bool isFallbackProvider = false;
  Base::Lifetime updateEvents;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Data
