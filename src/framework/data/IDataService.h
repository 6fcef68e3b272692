#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Signal.h"
#include "framework/data/DataOperationResult.h"
#include "framework/data/properties/Profiles.h"
#include "framework/data/properties/Properties.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Data {

class DataConflict;
class DataContainer;
class DataConflictResolutionStatus;

/// The persistent data service as the rest of the system sees it (`Core::Data()`): observable
/// persisted properties by key, containers that store them, saves, profiles, clearing and data
/// conflicts. Every asynchronous operation answers its callback exactly once (callbacks may be
/// empty), sometimes before the call returns.
class IDataService : public virtual ICoreServiceBase {
 public:
  ~IDataService() override = default;

  Base::Signal<std::string> WillInitializeContainer;
  Base::Signal<std::string> ContainerInitializationSucceeded;
  Base::Signal<std::string> ContainerInitializationFailed;
  Base::Signal<std::string> DataFormatError;
  Base::Signal<std::string> WillSaveContainer;
  Base::Signal<std::string> SavingContainerSucceeded;
  Base::Signal<std::string> SavingContainerFailed;
  Base::Signal<std::string, DataOperationResult> SavingContainerFinished;
  Base::Signal<std::string> WillSaveProperty;
  Base::Signal<std::string> SavingPropertySucceeded;
  Base::Signal<std::string> SavingPropertyFailed;
  Base::Signal<std::string, DataOperationResult> SavingPropertyFinished;
  Base::Signal<std::string> DataSaveError;
  Base::Signal<std::string> PropertyCreated;
  Base::Signal<std::string> PropertyRemoved;
  Base::Signal<std::string> PropertyDeleted;
  Base::Signal<std::shared_ptr<DataConflict>> DataConflictRaised;
  Base::Signal<std::shared_ptr<DataConflictResolutionStatus>> DataConflictResolutionFinished;
  /// The conflict offered one container at a time, for games with a single profile: container
  /// key, the current and the alternative read-only side, use current, use alternative.
  Base::Signal<const std::string&, std::shared_ptr<DataContainer>, std::shared_ptr<DataContainer>,
               Action, Action>
      DataConflictLegacy;

  // Properties.
  virtual Data::Properties& Properties() = 0;
  template <typename T>
  std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, T defaultValue = T{},
                                                std::optional<std::string> containerKey = {},
                                                const std::string& tag = "") {
    return Properties().GetProperty<T>(key, std::move(defaultValue), std::move(containerKey), tag);
  }
  template <typename T>
  std::shared_ptr<SmartProperty<T>> GetTemporaryProperty(const std::string& key,
                                                         T defaultValue = T{}) {
    return Properties().GetTemporaryProperty<T>(key, std::move(defaultValue));
  }
  template <typename T>
  void SetPropertyValue(const std::string& key, T value, const std::string& containerKey) {
    if (auto property = GetProperty<T>(key, T{}, containerKey))
      property->SetValue(std::move(value));
  }
  virtual bool RemoveProperty(const std::string& key) = 0;
  virtual void DeletePropertiesWithoutSave(const std::vector<std::string>& keys) = 0;
  virtual void DeleteProperty(const std::string& key, ResultCallback callback = nullptr) = 0;
  virtual void DeletePropertyAndSaveImmediately(const std::string& key,
                                                ResultCallback callback = nullptr) = 0;
  virtual void DeleteProperties(const std::vector<std::string>& keys,
                                ResultCallback callback = nullptr) = 0;
  virtual void DeletePropertiesAndSaveImmediately(const std::vector<std::string>& keys,
                                                  ResultCallback callback = nullptr) = 0;
  // The same deletions under the names the older callers use.
  void DeletePropertyWithoutSave(const std::string& key) { DeletePropertiesWithoutSave({key}); }
  void DeletePropertyAndSave(const std::string& key, ResultCallback callback = nullptr) {
    DeleteProperty(key, std::move(callback));
  }
  void DeletePropertiesAndSave(const std::vector<std::string>& keys,
                               ResultCallback callback = nullptr) {
    DeleteProperties(keys, std::move(callback));
  }
  virtual void MoveProperties(const std::string& sourceContainerKey,
                              const std::string& targetContainerKey,
                              ResultCallback callback = nullptr) = 0;

  // Containers.
  virtual bool IsContainerInitialized(const std::string& containerKey) const = 0;
  virtual bool IsContainerInitializing(const std::string& containerKey) const = 0;
  virtual void InitializeDataContainer(const std::string& containerKey,
                                       ResultCallback callback = nullptr) = 0;
  virtual void DeinitializeDataContainer(const std::string& containerKey,
                                         BoolCallback callback = nullptr) = 0;
  virtual bool IsContainerAvailable(const std::string& containerKey) const = 0;
  bool IsPersistanceSupported(const std::string& containerKey) const {
    return IsContainerAvailable(containerKey);
  }
  virtual bool HasContainer(const std::string& containerKey) const = 0;
  virtual bool IsDataFormatCorrect(const std::string& containerKey) const = 0;
  virtual void CanSave(const std::string& containerKey, KeyResultCallback callback) = 0;
  virtual std::string DefaultContainerKey() const = 0;
  virtual std::string DefaultLocalContainerKey() const = 0;
  virtual std::string DefaultCloudContainerKey() const = 0;
  virtual std::optional<std::string> InternalContainerKey() const = 0;
  virtual bool IsResolvingConflict() const = 0;

  // Saves.
  virtual void SaveAll(ResultCallback callback = nullptr) = 0;
  virtual void SaveAllImmediately(ResultCallback callback = nullptr) = 0;
  virtual void Save(const std::string& containerKey, KeyResultCallback callback = nullptr) = 0;
  virtual void SaveImmediately(const std::string& containerKey,
                               KeyResultCallback callback = nullptr) = 0;
  virtual void SaveProperty(const std::string& propertyKey,
                            KeyResultCallback callback = nullptr) = 0;
  virtual void SavePropertyImmediately(const std::string& propertyKey,
                                       KeyResultCallback callback = nullptr) = 0;
  /// Between these two every save request is written at once, on the calling thread, and the
  /// outermost end writes the requests still batched; `SaveTransaction` pairs them with the
  /// preference store's transaction. They nest.
  virtual void BeginSaveTransaction() = 0;
  virtual void EndSaveTransaction() = 0;

  // Profiles.
  virtual std::optional<std::string> CurrentProfileKey() = 0;
  virtual std::string CurrentProfileIdentifier() = 0;
  virtual void SwitchProfile(const std::string& profileKey) = 0;
  virtual const Profiles& GetProfiles() const = 0;
  virtual void GetProfileState(const std::string& profileKey,
                               std::function<void(bool, ProfileState)> callback) = 0;
  virtual void GetProfileState(const std::string& profileKey, const std::string& containerKey,
                               std::function<void(bool, ProfileState)> callback) = 0;
  virtual void GetProfilesStates(std::function<void(bool, std::vector<ProfileState>)> callback) = 0;
  virtual void ClearProfileData(const std::string& profileKey,
                                ResultCallback callback = nullptr) = 0;
  virtual void ClearProfileData(const std::string& profileKey, const std::string& containerKey,
                                ResultCallback callback) = 0;

  // Clearing.
  virtual void ClearAll(ResultCallback callback = nullptr) = 0;
  virtual void Clear(const std::string& containerKey, ResultCallback callback = nullptr) = 0;
  virtual void ClearAllAndReinitialize(BoolCallback callback = nullptr) = 0;
  virtual void ClearAndReinitialize(const std::string& containerKey,
                                    BoolCallback callback = nullptr) = 0;
  /// Clears and reinitializes the framework; the application keeps running.
  void ClearAllAndQuit() { ClearAllAndReinitialize(); }
  void ClearAndQuit(const std::string& containerKey) { ClearAndReinitialize(containerKey); }
};

}  // namespace Tarvello::Data
