/*
 * Declares the service that the rest of the framework uses for saved properties, containers,
 * profiles and clearing. Calls that need no check are forwarded inline to the controller
 * concerned, while those that need the service initialized, several steps or a fallback answer are
 * defined out of line. The controllers share the property registry and the container controllers
 * held here, by pointer, which makes the order of the data members part of the design. The
 * configuration node is set during initialization, so what depends on it has little to tell before
 * that.
 */
#pragma once

#include <functional>
#include <memory>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/data/IDataService.h"
#include "framework/data/controllers/DataConflictController.h"
#include "framework/data/controllers/DataContainerControllers.h"
#include "framework/data/saving/AutomaticSaveController.h"
#include "framework/data/saving/DataSaveController.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Data {

/// The framework's persistent data service: a facade over the property registry, the profiles,
/// the container controllers, the conflict controller and the two save controllers. It reads
/// the "data" node at initialization, creates a controller per configured container (the
/// internal one first, never split by profile) and attaches the automatic saves; at
/// deinitialization it finishes every pending save before it reports.
class DataService : public AsyncCoreService, public IDataService {
 public:
  // The property under which the current profile's identifier is stored. Data already saved uses
  // this key, so after a change the stored choice of profile would no longer be found.
  static constexpr const char* CurrentProfileIdentifierPropertyKey = "dataServiceCurrentProfileId";
  static void Describe(Base::TypeBuilder<DataService> type);

  DataService();
  ~DataService() override;

  /// The node to use instead of the configuration's "data" subtree (tools and tests).
  void SetDataConfigNode(std::shared_ptr<DataConfigNode> node) { overrideNode = std::move(node); }
  /// How the framework is torn down and started again (profile switch, clear and reinitialize);
  /// `Core::Deinitialize` then `Core::Initialize` by default.
  void SetCoreRestarter(std::function<void(Action finished)> restarter) {
    // An empty function brings back the default restart, because Reinitialize tests it before the
    // call.
    coreRestarter = std::move(restarter);
  }
  // Null until the first initialization has read the node, so check it before use.
  const std::shared_ptr<DataConfigNode>& DataConfig() const { return dataConfigNode; }
  // The three references point to members of this object and must not be kept beyond its life.
  DataSaveController& SaveController() { return dataSaveController; }
  AutomaticSaveController& AutomaticSaves() { return automaticSaveController; }
  DataContainerControllers& ContainerControllers() { return dataContainerControllers; }
  IDataProviderPtr GetDataProvider(const std::string& containerKey) const {
    return dataContainerControllers.GetDataProvider(containerKey);
  }
  // Goes through the save controller and not directly to the container controllers, so a
  // configuration change and the saving of that container are handled in one place.
  void ChangeDataContainerConfiguration(const std::string& containerKey,
                                        const DataContainerConfigurationChange& change) {
    dataSaveController.ChangeConfiguration(containerKey, change);
  }

  // The type is written as Data::Properties because the method of the same name hides it inside
  // the class.
  Data::Properties& Properties() override { return properties; }
  // Removes the property from the registry without saving a container; use DeleteProperty when the
  // removal has to be stored as well.
  bool RemoveProperty(const std::string& key) override { return properties.RemoveProperty(key); }
  void DeletePropertiesWithoutSave(const std::vector<std::string>& keys) override;
  void DeleteProperty(const std::string& key, ResultCallback callback = nullptr) override;
  void DeletePropertyAndSaveImmediately(const std::string& key,
                                        ResultCallback callback = nullptr) override;
  void DeleteProperties(const std::vector<std::string>& keys,
                        ResultCallback callback = nullptr) override;
  void DeletePropertiesAndSaveImmediately(const std::vector<std::string>& keys,
                                          ResultCallback callback = nullptr) override;
  void MoveProperties(const std::string& source, const std::string& target,
                      ResultCallback callback = nullptr) override;

  bool IsContainerInitialized(const std::string& key) const override {
    return dataContainerControllers.IsContainerInitialized(key);
  }
  bool IsContainerInitializing(const std::string& key) const override {
    return dataContainerControllers.IsContainerInitializing(key);
  }
  void InitializeDataContainer(const std::string& key, ResultCallback callback = nullptr) override;
  void DeinitializeDataContainer(const std::string& key, BoolCallback callback = nullptr) override;
  bool IsContainerAvailable(const std::string& key) const override {
    return dataContainerControllers.IsContainerAvailable(key);
  }
  bool HasContainer(const std::string& key) const override;
  bool IsDataFormatCorrect(const std::string& key) const override {
    return dataContainerControllers.IsDataFormatCorrect(key);
  }
  void CanSave(const std::string& key, KeyResultCallback callback) override;
  std::string DefaultContainerKey() const override;
  std::string DefaultLocalContainerKey() const override;
  std::string DefaultCloudContainerKey() const override;
  std::optional<std::string> InternalContainerKey() const override;
  bool IsResolvingConflict() const override { return dataConflictController.IsResolvingConflict(); }

  void SaveAll(ResultCallback callback = nullptr) override;
  void SaveAllImmediately(ResultCallback callback = nullptr) override;
  void Save(const std::string& key, KeyResultCallback callback = nullptr) override;
  void SaveImmediately(const std::string& key, KeyResultCallback callback = nullptr) override;
  void SaveProperty(const std::string& key, KeyResultCallback callback = nullptr) override;
  void SavePropertyImmediately(const std::string& key,
                               KeyResultCallback callback = nullptr) override;
  // Transactions are passed straight to the save controller without the initialization check that
  // the saves make. Every begin needs its end.
  void BeginSaveTransaction() override { dataSaveController.BeginTransaction(); }
  void EndSaveTransaction() override { dataSaveController.EndTransaction(); }

  // Not const, because the first call may fetch and keep the identifier property.
  std::optional<std::string> CurrentProfileKey() override;
  std::string CurrentProfileIdentifier() override;
  // Only stores the identifier. Unlike SwitchProfile, it neither checks that the profile exists
  // nor restarts the framework.
  void SetCurrentProfileIdentifier(const std::string& identifier);
  void SwitchProfile(const std::string& profileKey) override;
  const Profiles& GetProfiles() const override { return profiles; }
  void GetProfileState(const std::string& profileKey,
                       std::function<void(bool, ProfileState)> callback) override;
  void GetProfileState(const std::string& profileKey, const std::string& containerKey,
                       std::function<void(bool, ProfileState)> callback) override;
  void GetProfilesStates(std::function<void(bool, std::vector<ProfileState>)> callback) override;
  void ClearProfileData(const std::string& profileKey, ResultCallback callback = nullptr) override;
  void ClearProfileData(const std::string& profileKey, const std::string& containerKey,
                        ResultCallback callback) override;

  void ClearAll(ResultCallback callback = nullptr) override;
  void Clear(const std::string& key, ResultCallback callback = nullptr) override;
  // The callback gets the result of the clearing, and gets it after the restart.
  void ClearAllAndReinitialize(BoolCallback callback = nullptr) override;
  void ClearAndReinitialize(const std::string& key, BoolCallback callback = nullptr) override;

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;
  std::string ServiceTypeName() const override { return "Tarvello.Data.DataService"; }

 private:
  std::shared_ptr<DataConfigNode> ReadNode() const;
  bool Guard(const std::string& warning) const;
  std::optional<DataOperationResult> ClearCheck() const;
  // With `single` set, `keys` must not be empty. The keys must be distinct, since the number of
  // records found is compared with the number of keys.
  void DeleteWithSave(std::vector<std::string> keys, bool single, bool immediate,
                      ResultCallback callback);
  // The list is shared because each step's callback needs it after the call that started the step
  // has returned.
  void SaveContainersSequentially(std::shared_ptr<std::vector<std::string>> keys, std::size_t index,
                                  bool immediate, std::vector<PropertyDataPtr> records,
                                  ResultCallback callback);
  void Reinitialize(bool clearResult, BoolCallback callback);
  std::shared_ptr<SmartProperty<std::string>> CurrentProfileIdentifierProperty();
  void ForwardEvents();

  // The order of these members matters. Each controller below holds pointers to members above it,
  // so those must be constructed earlier and destroyed later. Moving `properties` under a
  // controller would let that controller outlive the registry it points to.
  Data::Properties properties;
  Profiles profiles;
  DataConflictController dataConflictController;
  DataContainerControllers dataContainerControllers;
  DataSaveController dataSaveController;
  AutomaticSaveController automaticSaveController;
  // The node in use, either `overrideNode` or the one read from the configuration. It is replaced
  // at each initialization and is still there during deinitialization, which asks it whether to
  // save everything.
  std::shared_ptr<DataConfigNode> dataConfigNode;
  // Kept apart from `dataConfigNode`, so it applies again at every initialization and not just at
  // the next one.
  std::shared_ptr<DataConfigNode> overrideNode;
  // Filled on first use by CurrentProfileIdentifierProperty and then returned as it is.
  std::shared_ptr<SmartProperty<std::string>> currentProfileIdentifierProperty;
  std::function<void(Action)> coreRestarter;
  // Holds the handlers on the property registry. It is restarted at initialization, so they are
  // not connected twice, and at deinitialization, so property events stop there.
  Base::Lifetime registryEvents;
  // Holds the handler on the node's external updates. It is restarted later in the shutdown than
  // `registryEvents`, once the pending saves are done.
  Base::Lifetime nodeEvents;
  // Guards the event forwarding and the callbacks of running saves and clears. Being destroyed
  // first, it cuts them off while the signals and controllers they use still exist.
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Data
