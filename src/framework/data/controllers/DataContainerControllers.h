/*
 * Declares the map of controllers together with what keeps their callbacks valid. Each
 * controller's connections hang on a lifetime of its own in subscriptions, while operations with
 * several steps use the shared lifetime to notice that this object is gone. The Initialize methods
 * for configurations must run before other calls can find a container. Listeners should connect to
 * the signals before that, since containers set to initialize automatically start at once.
 */
#pragma once

#include <memory>

#include "base/OrderedMap.h"
#include "framework/data/controllers/DataConflictController.h"
#include "framework/data/controllers/DataContainerController.h"

namespace Tarvello::Data {

/// The keyed set of container controllers, in configuration order. Per-container requests go
/// through it, and it runs the operations that span containers: one after another (profile data,
/// profile states) or all at once with a combined answer (clearing all). Every request answers,
/// also for unknown keys and refusals.
class DataContainerControllers {
 public:
  using ControllerMap = Base::OrderedMap<std::string, std::shared_ptr<DataContainerController>>;

  // Both pointers are borrowed and must outlive this object. The conflict controller is used
  // without a null check; the properties are handed to each new controller.
  DataContainerControllers(Properties* properties, DataConflictController* conflicts)
      : properties(properties), dataConflictController(conflicts) {}

  // Raised with the container key just before Initialize is called, and not for a refused request.
  Base::Signal<std::string> WillInitializeContainer;
  Base::Signal<std::string> ContainerInitializationSucceeded;
  Base::Signal<std::string> ContainerInitializationFailed;
  // Carries the string the controller itself sent, while the success and failure signals carry the
  // key captured at setup.
  Base::Signal<std::string> DataFormatError;

  const ControllerMap& Controllers() const { return dataContainerControllers; }
  std::shared_ptr<DataContainerController> Get(const std::string& key) const;

  void InitializeDataContainerControllers(const DataContainerConfigurations& configurations,
                                          const std::optional<std::string>& profileIdentifier);
  void InitializeDataContainerController(const DataContainerConfigurationPtr& configuration,
                                         const std::optional<std::string>& profileIdentifier);
  void DeinitializeDataContainerControllers();
  IDataProviderPtr GetDataProvider(const std::string& key) const;
  bool IsContainerInitialized(const std::string& key) const;
  bool IsContainerInitializing(const std::string& key) const;
  bool IsContainerAvailable(const std::string& key) const;
  bool IsDataFormatCorrect(const std::string& key) const;
  void InitializeDataContainer(const std::string& key, ResultCallback callback);
  void DeinitializeDataContainer(const std::string& key, BoolCallback callback);
  void CanSave(const std::string& key, KeyResultCallback callback);
  void GetProfileState(const ProfileDefinition& profile,
                       std::function<void(bool, ProfileState)> callback);
  void GetProfileState(const ProfileDefinition& profile, const std::string& key,
                       std::function<void(bool, ProfileState)> callback);
  // States already in the list stay in front of the new ones. A null callback throws
  // ArgumentNullException.
  void CheckProfilesStatesSequential(std::vector<ProfileDefinition> profiles,
                                     std::vector<ProfileState> states,
                                     std::function<void(bool, std::vector<ProfileState>)> callback);
  void ClearProfileData(const ProfileDefinition& profile, ResultCallback callback);
  void ClearProfileData(const ProfileDefinition& profile, const std::string& key,
                        ResultCallback callback);
  void ClearAll(ResultCallback callback);
  void Clear(const std::string& key, ResultCallback callback);
  std::optional<std::string> SetupContainersToToDeletePropertyAndSave(
      const PropertyDataPtr& record);
  std::optional<std::vector<std::string>> SetupContainersToToDeletePropertiesAndSave(
      const std::vector<PropertyDataPtr>& records);
  void ResetContainerPropertyToDelete(const PropertyDataPtr& record);
  void ResetContainerPropertiesToDelete(const std::vector<PropertyDataPtr>& records);

 private:
  using Groups = Base::OrderedMap<std::string, std::vector<PropertyDataPtr>>;
  std::optional<Groups> GroupByContainer(const std::vector<PropertyDataPtr>& records) const;
  // The index is the map position of the next container to ask; a run starts at 0.
  void IsProfileEmptySequential(ProfileDefinition profile, std::size_t index,
                                std::function<void(bool, ProfileState)> callback);
  void ClearProfileDataSequential(ProfileDefinition profile, std::size_t index,
                                  ResultCallback callback);

  Properties* properties;
  DataConflictController* dataConflictController;
  ControllerMap dataContainerControllers;
  // Keyed by address, so an entry is erased while its controller is still alive and can be
  // identified.
  std::map<DataContainerController*, std::unique_ptr<Base::Lifetime>> subscriptions;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Data
