/*
 * Carries the data service from start to shutdown and routes its requests to the controllers that
 * do the work. Initialization reads the configuration node, registers former type names, fills the
 * property and profile registries, sets up the containers and attaches the automatic saves;
 * deinitialization undoes this, with saves finished before the containers go. Most save requests
 * first pass Guard, which refuses them until the service is initialized, and refusals are answered
 * through the caller's callback. Deleting properties goes through one shared path that saves the
 * affected containers one after another. Callbacks that may come back late hold a lifetime token
 * and check it before they touch the service again.
 */
#include "framework/data/DataService.h"

#include <fmt/format.h>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/configuration/DataConfigTypes.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Data {

namespace {
constexpr const char* ServiceName = "DataService";
}

// The marker makes the engine behaviour host start first, because OnInitialize hands
// Core::EngineBehaviourHost() to the automatic saves.
void DataService::Describe(Base::TypeBuilder<DataService> type) {
  type.Named("Tarvello.Data.DataService")
      .Module("Tarvello.Core")
      .Inherits<AsyncCoreService>()
      .Implements<IDataService>()
      .Marker(InitializeAfterServices{{"Tarvello.Engine.IEngineBehaviourHostService"}});
}

// Each controller receives pointers to members declared before it in the class, so they already
// exist here and are destroyed after the controller that uses them. Events are connected once per
// object, not per initialization, so they also cover a later reinitialization without doubling.
DataService::DataService()
    : dataConflictController(&profiles),
      dataContainerControllers(&properties, &dataConflictController),
      dataSaveController(&properties, &dataContainerControllers),
      automaticSaveController(&properties, &dataContainerControllers, &dataSaveController) {
  ForwardEvents();
}

DataService::~DataService() = default;

// Re-raises the controllers' signals as the service's own, so listeners need to know only the
// service. All connections are bound to `lifetime` and last as long as the object does.
void DataService::ForwardEvents() {
  auto forward = [this](Base::Signal<std::string>& from, Base::Signal<std::string>& to) {
    // The target signal is captured by reference. That holds because the targets are signals of
    // this same object and `lifetime`, the last member, ends before any of them is destroyed.
    from.Connect([&to](std::string key) { to.Raise(key); }, lifetime);
  };
  forward(dataContainerControllers.WillInitializeContainer, WillInitializeContainer);
  forward(dataContainerControllers.ContainerInitializationSucceeded,
          ContainerInitializationSucceeded);
  forward(dataContainerControllers.ContainerInitializationFailed, ContainerInitializationFailed);
  forward(dataContainerControllers.DataFormatError, DataFormatError);
  forward(dataSaveController.WillSaveContainer, WillSaveContainer);
  forward(dataSaveController.SavingContainerSucceeded, SavingContainerSucceeded);
  forward(dataSaveController.SavingContainerFailed, SavingContainerFailed);
  forward(dataSaveController.WillSaveProperty, WillSaveProperty);
  forward(dataSaveController.SavingPropertySucceeded, SavingPropertySucceeded);
  forward(dataSaveController.SavingPropertyFailed, SavingPropertyFailed);
  forward(dataSaveController.DataSaveError, DataSaveError);
  // The two Finished signals carry a result beside the key, so the helper above, which handles a
  // single string, does not fit them.
  dataSaveController.SavingContainerFinished.Connect(
      [this](std::string key, DataOperationResult r) { SavingContainerFinished.Raise(key, r); },
      lifetime);
  dataSaveController.SavingPropertyFinished.Connect(
      [this](std::string key, DataOperationResult r) { SavingPropertyFinished.Raise(key, r); },
      lifetime);
  dataConflictController.DataConflictRaised.Connect(
      [this](std::shared_ptr<DataConflict> c) { DataConflictRaised.Raise(c); }, lifetime);
  dataConflictController.SetLegacySignal(&DataConflictLegacy);
  // The conflict controller gets a function rather than a value, so it can ask for the profile key
  // at the moment it needs it, also after a profile switch.
  dataConflictController.SetCurrentProfileKeySource([this] { return CurrentProfileKey(); });
  dataConflictController.DataConflictResolutionFinished.Connect(
      [this](std::shared_ptr<DataConflictResolutionStatus> s) {
        DataConflictResolutionFinished.Raise(s);
      },
      lifetime);
}

// An override wins and is returned as it stands, without Validate. Otherwise the node is read from
// the configuration, or built from a null source when there is no configuration, and then
// validated, so the caller gets a node in either case.
std::shared_ptr<DataConfigNode> DataService::ReadNode() const {
  if (overrideNode) return overrideNode;
  Config* config = Core::GetConfig();
  auto node = config ? ReadConfiguredDataNode(*config) : ReadDataConfigNode(nullptr);
  node->Validate();
  return node;
}

// Runs in a fixed order: former type names, registries, internal container, profile, other
// containers, saves. Each step uses what the earlier ones set up, so moving one up would have it
// read state that is not there yet.
void DataService::OnInitialize(std::function<void(bool)> finished) {
  dataConfigNode = ReadNode();
  Base::Registry& registry = Base::Registry::Global();
  // Former type names must be known before any container is set up, so that data naming a type by
  // its old name can find it. An entry whose current type cannot be resolved is logged and
  // skipped; it does not stop the initialization.
  for (const auto& former : dataConfigNode->formerTypeNameDefinitions) {
    const Base::Type* type = registry.Resolve(former.typeName);
    if (!type) {
      Log::Warning(fmt::format(
          "Data Service unable to load type '{0}' from former type name definition. Check '{1}'.",
          former.typeName, "DataConfigNode"));
      continue;
    }
    // A former name that already resolves is left alone, so a second initialization in the same
    // process does not register it again.
    if (!registry.Resolve(former.formerTypeName))
      registry.AddFormerName(*type, former.formerTypeName);
  }
  // Restarting drops the connections of an earlier initialization. Without it each
  // reinitialization would add another handler, and one created property would be announced twice.
  registryEvents.Restart();
  properties.PropertyCreated.Connect(
      [this](PropertyDataPtr record) { PropertyCreated.Raise(record->Key); }, registryEvents);
  properties.PropertyRemoved.Connect(
      [this](PropertyDataPtr record) {
        // One removal raises two signals, PropertyRemoved and then PropertyDeleted, both with the
        // same key.
        PropertyRemoved.Raise(record->Key);
        PropertyDeleted.Raise(record->Key);
      },
      registryEvents);
  // The handlers above are connected before this call, so properties created while the registry
  // initializes are announced too.
  properties.Initialize(dataConfigNode);
  profiles.Initialize(dataConfigNode->profiles);
  // The connection belongs to the node just read, so the one to a former node is dropped first.
  nodeEvents.Restart();
  dataConfigNode->UpdatedExternally.Connect(
      [this] { automaticSaveController.UpdateConfigSettings(); }, nodeEvents);
  // A list of this node's own, so removing the internal container leaves the node untouched.
  DataContainerConfigurations containers = GetAllDataContainers(dataConfigNode.get());
  DataContainerConfigurations others = containers;
  std::optional<std::string> internalKey = InternalContainerKey();
  if (internalKey) {
    auto internal = std::find_if(others.begin(), others.end(),
                                 [&](const auto& c) { return c->key == *internalKey; });
    if (internal != others.end()) {
      DataContainerConfigurationPtr configuration = *internal;
      others.erase(internal);
      dataContainerControllers.InitializeDataContainerController(configuration, std::string());
    }
  }
  dataConflictController.Initialize(others);
  // Must follow the internal container's set-up, since this reads a property stored there.
  std::string identifier = CurrentProfileIdentifier();
  std::optional<std::string> profile;
  // An identifier that matches no configured profile leaves `profile` unset, so the containers are
  // never given an identifier the profiles do not know.
  if (profiles.ProfileExistsByIdentifier(identifier)) profile = identifier;
  dataContainerControllers.InitializeDataContainerControllers(others, profile);
  dataSaveController.Initialize(internalKey, dataConfigNode->saveRequestBatcherTypeName);
  // The automatic saves are attached last, once the containers and the save controller they act on
  // are initialized.
  automaticSaveController.SetHost(Core::EngineBehaviourHost());
  automaticSaveController.AttachSaveEvents();
  // The answer is true whatever became of single containers; their failures are announced by
  // ContainerInitializationFailed.
  finished(true);
}

// Tears down in the reverse direction: property events, an optional save of everything, automatic
// saves, pending saves, then containers. `finished` is called once on every path, even when the
// service's lifetime ends in between.
void DataService::OnDeinitialize(std::function<void()> finished) {
  registryEvents.Restart();
  // The token is taken now and checked when the work resumes. If the service lifetime has ended by
  // then, only `finished` is answered and no member is touched.
  auto rest = [this, finished, token = ServiceLifetime().GetToken()] {
    if (!token.Alive()) return Answer(finished);
    // Automatic saves stop before the save controller is drained, so they cannot queue new work
    // behind it.
    automaticSaveController.Deinitialize();
    // Every batched and running save is finished before the containers go down.
    dataSaveController.Deinitialize([this, finished, token] {
      if (!token.Alive()) return Answer(finished);
      nodeEvents.Restart();
      dataContainerControllers.DeinitializeDataContainerControllers();
      Answer(finished);
    });
  };
  if (dataConfigNode && dataConfigNode->saveAllDataOnDeinitialization) {
    // The result is ignored on purpose: a failed save must not keep the service from going down,
    // and `rest` runs either way.
    dataSaveController.SaveAll(false, [rest](const DataOperationResult&) { rest(); });
    return;
  }
  rest();
}

// Returns whether the service is initialized and logs the given warning if not. It does not answer
// callbacks, so each caller must do that itself before it returns, or its own caller would wait
// forever.
bool DataService::Guard(const std::string& warning) const {
  if (IsInitialized()) return true;
  Log::Warning(warning);
  return false;
}

// Looks in the configuration and not among the controllers, so a configured container counts even
// when it is not initialized.
bool DataService::HasContainer(const std::string& key) const {
  for (const auto& container : GetAllDataContainers(dataConfigNode.get()))
    if (container->key == key) return true;
  return false;
}

std::string DataService::DefaultContainerKey() const {
  return dataConfigNode ? dataConfigNode->defaultDataContainerKey : "";
}
std::string DataService::DefaultLocalContainerKey() const {
  return dataConfigNode ? dataConfigNode->defaultLocalDataContainerKey : "";
}
std::string DataService::DefaultCloudContainerKey() const {
  return dataConfigNode ? dataConfigNode->defaultCloudDataContainerKey : "";
}
// Empty when no node has been read yet or the node names no internal container; callers have to
// handle both alike.
std::optional<std::string> DataService::InternalContainerKey() const {
  if (!dataConfigNode || !dataConfigNode->internalDataContainer) return std::nullopt;
  return dataConfigNode->internalDataContainer->key;
}

// The same text serves as the logged warning and as the details of the failure, so the caller
// learns the reason as well as the code.
void DataService::InitializeDataContainer(const std::string& key, ResultCallback callback) {
  std::string text =
      "Cannot initialize data container '" + key + "'. Data module is not yet initialized.";
  if (!Guard(text))
    return Answer(callback,
                  DataOperationResult::Failure(DataErrorCodes::InitializationFailed, text));
  dataContainerControllers.InitializeDataContainer(key, std::move(callback));
}

void DataService::DeinitializeDataContainer(const std::string& key, BoolCallback callback) {
  if (!Guard(fmt::format(
          "Cannot deinitialize data container '{0}'. Data module is not initialized.", key)))
    return Answer(callback, false);
  dataContainerControllers.DeinitializeDataContainer(key, std::move(callback));
}

void DataService::CanSave(const std::string& key, KeyResultCallback callback) {
  if (!Guard(fmt::format(
          "Cannot save data of data container '{0}' until all data containers are initialized",
          key)))
    return Answer(callback, key, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  dataContainerControllers.CanSave(key, std::move(callback));
}

// The four save pairs differ only in the flag passed to the save controller: false here, true in
// the Immediately variants, which asks it not to wait for a batch. Before initialization each
// answers CannotSaveData and does nothing else.
void DataService::SaveAll(ResultCallback callback) {
  if (!Guard(fmt::format("Cannot save all data until '{0}' is initialized.", ServiceName)))
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  dataSaveController.SaveAll(false, std::move(callback));
}

void DataService::SaveAllImmediately(ResultCallback callback) {
  if (!Guard(fmt::format("Cannot save all data until '{0}' is initialized.", ServiceName)))
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  dataSaveController.SaveAll(true, std::move(callback));
}

void DataService::Save(const std::string& key, KeyResultCallback callback) {
  if (!Guard(fmt::format("Cannot save data container '{0}' until '{1}' is initialized.", key,
                         ServiceName)))
    return Answer(callback, key, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  dataSaveController.SaveContainer(key, false, std::move(callback));
}

void DataService::SaveImmediately(const std::string& key, KeyResultCallback callback) {
  if (!Guard(fmt::format("Cannot save data container '{0}' until '{1}' is initialized.", key,
                         ServiceName)))
    return Answer(callback, key, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  dataSaveController.SaveContainer(key, true, std::move(callback));
}

void DataService::SaveProperty(const std::string& key, KeyResultCallback callback) {
  if (!Guard(
          fmt::format("Cannot save property '{0}' until '{1}' is initialized.", key, ServiceName)))
    return Answer(callback, key, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  dataSaveController.SaveProperty(key, false, std::move(callback));
}

void DataService::SavePropertyImmediately(const std::string& key, KeyResultCallback callback) {
  if (!Guard(
          fmt::format("Cannot save property '{0}' until '{1}' is initialized.", key, ServiceName)))
    return Answer(callback, key, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  dataSaveController.SaveProperty(key, true, std::move(callback));
}

// Removes the properties from the registry only. No container is saved and no key is checked for
// existence here, unlike in DeleteWithSave.
void DataService::DeletePropertiesWithoutSave(const std::vector<std::string>& keys) {
  for (const auto& key : keys) properties.RemoveProperty(key);
}

void DataService::DeleteProperty(const std::string& key, ResultCallback callback) {
  DeleteWithSave({key}, true, false, std::move(callback));
}
void DataService::DeletePropertyAndSaveImmediately(const std::string& key,
                                                   ResultCallback callback) {
  DeleteWithSave({key}, true, true, std::move(callback));
}
void DataService::DeleteProperties(const std::vector<std::string>& keys, ResultCallback callback) {
  DeleteWithSave(keys, false, false, std::move(callback));
}
void DataService::DeletePropertiesAndSaveImmediately(const std::vector<std::string>& keys,
                                                     ResultCallback callback) {
  DeleteWithSave(keys, false, true, std::move(callback));
}

// Common path of the four deleting operations. All keys are checked before anything is prepared,
// so one wrong key refuses the whole request. `single` only chooses the wording of the messages,
// but it requires at least one key because they use keys.front().
void DataService::DeleteWithSave(std::vector<std::string> keys, bool single, bool immediate,
                                 ResultCallback callback) {
  std::string guard =
      single ? fmt::format("Cannot delete property '{0}' until '{1}' is initialized.", keys.front(),
                           ServiceName)
             : fmt::format("Cannot delete properties until '{0}' is initialized.", ServiceName);
  if (!Guard(guard))
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  std::vector<PropertyDataPtr> records;
  // Collects the records in the registry's order, not in that of `keys`.
  for (const auto& [key, record] : properties.PropertyData())
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) records.push_back(record);
  // Comparing the counts finds missing keys: for "coins" and "gems" with only "coins" registered,
  // 1 record against 2 keys gives PropertyNotFound. A key listed twice also makes the counts
  // differ, so keys must be distinct.
  if (records.size() != keys.size()) {
    Log::Warning(single ? fmt::format("Unable to remove property '{0}'.Property does not exist.",
                                      keys.front())
                        : std::string("Unable to remove all properties. Trying to remove "
                                      "properties that do not exist."));
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
  }
  // Prepares the owning containers for the deletion and returns the keys of those to save. The
  // preparation stays in place until the saves succeed, or until SaveContainersSequentially resets
  // it.
  auto containers = dataContainerControllers.SetupContainersToToDeletePropertiesAndSave(records);
  if (!containers)
    return Answer(callback, DataOperationResult::Failure(
                                DataErrorCodes::ContainerNotFound,
                                "Trying to remove properties from non existing containers."));
  SaveContainersSequentially(std::make_shared<std::vector<std::string>>(*containers), 0, immediate,
                             records, std::move(callback));
}

// Saves the container at `index` and calls itself with the next one from the save's callback, so
// no two of these saves overlap. For A, B, C with B failing, A stays saved, C is never started,
// and the caller gets B's result. After C succeeds, index 3 reaches the size 3 and Success is
// answered, as it is at once for an empty list.
void DataService::SaveContainersSequentially(std::shared_ptr<std::vector<std::string>> keys,
                                             std::size_t index, bool immediate,
                                             std::vector<PropertyDataPtr> records,
                                             ResultCallback callback) {
  if (index >= keys->size()) return Answer(callback, DataOperationResult::Success());
  dataSaveController.SaveContainer(
      (*keys)[index], immediate,
      [this, token = lifetime.GetToken(), keys, index, immediate, records, callback](
          const std::string&, const DataOperationResult& result) {
        // The service is gone, so the chain ends here and passes on the result it has; going on
        // would use destroyed controllers.
        if (!token.Alive()) return Answer(callback, result);
        if (!result.IsSuccess) {
          // Takes back the deletion mark on all the records, so a later save does not delete
          // properties whose removal was reported as failed.
          dataContainerControllers.ResetContainerPropertiesToDelete(records);
          return Answer(callback, result);
        }
        SaveContainersSequentially(keys, index + 1, immediate, records, callback);
      });
}

void DataService::MoveProperties(const std::string& source, const std::string& target,
                                 ResultCallback callback) {
  properties.MoveProperties(source, target);
  // The caller is answered by the save of the target container; the small lambda drops the
  // container key, which ResultCallback has no place for.
  dataSaveController.SaveContainer(
      target, false,
      [callback](const std::string&, const DataOperationResult& r) { Answer(callback, r); });
}

// Fetches the property on first use and keeps it. OnInitialize sets the node before it first comes
// here, so InternalContainerKey can name the container. The service registered with Core is
// preferred, and this object stands in when Core has none.
std::shared_ptr<SmartProperty<std::string>> DataService::CurrentProfileIdentifierProperty() {
  if (currentProfileIdentifierProperty) return currentProfileIdentifierProperty;
  IDataService* data = Core::Data() ? Core::Data() : this;
  currentProfileIdentifierProperty = data->GetProperty<std::string>(
      CurrentProfileIdentifierPropertyKey, "", InternalContainerKey().value_or(""));
  return currentProfileIdentifierProperty;
}

std::string DataService::CurrentProfileIdentifier() {
  auto property = CurrentProfileIdentifierProperty();
  return property ? property->Value() : "";
}

// Changes the value first and then requests a save that may be batched, so the new identifier can
// be read back at once, before it is stored.
void DataService::SetCurrentProfileIdentifier(const std::string& identifier) {
  if (auto property = CurrentProfileIdentifierProperty()) property->SetValue(identifier);
  SaveProperty(CurrentProfileIdentifierPropertyKey);
}

// Translates the stored identifier into the configured key. The result is empty when no profile
// has that identifier.
std::optional<std::string> DataService::CurrentProfileKey() {
  const ProfileDefinition* profile = profiles.GetProfileByIdentifier(CurrentProfileIdentifier());
  if (!profile) return std::nullopt;
  return profile->key;
}

// Takes a profile key but stores the profile's unique identifier. With no current profile the
// comparison is false for any key, so the switch goes ahead. The save is only requested here; if
// the framework restarts, OnDeinitialize finishes it before the containers go down, and the next
// OnInitialize reads the new identifier.
void DataService::SwitchProfile(const std::string& profileKey) {
  if (CurrentProfileKey() == profileKey)
    return Log::Warning(fmt::format("Profile already set to '{0}'", profileKey));
  const ProfileDefinition* profile = profiles.GetProfile(profileKey);
  if (!profile) return Log::Warning(fmt::format("Profile does not exist '{0}'", profileKey));
  SetCurrentProfileIdentifier(profile->uniqueIdentifier);
  if (dataConfigNode && dataConfigNode->reinitializeCoreOnProfileSwitch)
    Reinitialize(true, nullptr);
}

// An unknown profile is answered with false and a state made from the requested key, so the
// callback is called in this case too.
void DataService::GetProfileState(const std::string& profileKey,
                                  std::function<void(bool, ProfileState)> callback) {
  const ProfileDefinition* profile = profiles.GetProfile(profileKey);
  if (!profile) {
    Log::Warning(fmt::format("Profile does not exist '{0}'", profileKey));
    return Answer(callback, false, ProfileState{profileKey, false});
  }
  dataContainerControllers.GetProfileState(*profile, std::move(callback));
}

void DataService::GetProfileState(const std::string& profileKey, const std::string& containerKey,
                                  std::function<void(bool, ProfileState)> callback) {
  const ProfileDefinition* profile = profiles.GetProfile(profileKey);
  if (!profile) {
    Log::Warning(fmt::format("Profile does not exist '{0}'", profileKey));
    return Answer(callback, false, ProfileState{profileKey, true});
  }
  dataContainerControllers.GetProfileState(*profile, containerKey, std::move(callback));
}

// The empty list is where the states are gathered while the profiles are checked one after
// another.
void DataService::GetProfilesStates(std::function<void(bool, std::vector<ProfileState>)> callback) {
  dataContainerControllers.CheckProfilesStatesSequential(profiles.GetProfiles(), {},
                                                         std::move(callback));
}

void DataService::ClearProfileData(const std::string& profileKey, ResultCallback callback) {
  const ProfileDefinition* profile = profiles.GetProfile(profileKey);
  if (!profile) {
    Log::Warning(fmt::format("Profile does not exist '{0}'", profileKey));
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::ProfileNotFound));
  }
  dataContainerControllers.ClearProfileData(*profile, std::move(callback));
}

void DataService::ClearProfileData(const std::string& profileKey, const std::string& containerKey,
                                   ResultCallback callback) {
  const ProfileDefinition* profile = profiles.GetProfile(profileKey);
  if (!profile) {
    Log::Warning(fmt::format("Profile does not exist '{0}'", profileKey));
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::ProfileNotFound));
  }
  dataContainerControllers.ClearProfileData(*profile, containerKey, std::move(callback));
}

// Returns a refusal, or nothing when clearing is allowed. Without a node there is no setting to
// forbid it, so clearing is allowed.
std::optional<DataOperationResult> DataService::ClearCheck() const {
  if (!dataConfigNode || dataConfigNode->allowClear) return std::nullopt;
  std::string text = fmt::format(
      "'{0}' clearing properties is disabled in '{1}'. Check remote config to change this.",
      ServiceName, "DataConfigNode");
  Log::Warning(text);
  return DataOperationResult::Failure(DataErrorCodes::InvalidOperation, text);
}

void DataService::ClearAll(ResultCallback callback) {
  if (auto refused = ClearCheck()) return Answer(callback, *refused);
  dataContainerControllers.ClearAll(std::move(callback));
}

void DataService::Clear(const std::string& key, ResultCallback callback) {
  if (auto refused = ClearCheck()) return Answer(callback, *refused);
  dataContainerControllers.Clear(key, std::move(callback));
}

// `clearResult` is passed through to the callback unchanged, so the caller learns how the clearing
// went and not how the restart did. `finished` captures no `this`, since the service itself is
// taken down in between.
void DataService::Reinitialize(bool clearResult, BoolCallback callback) {
  Action finished = [callback, clearResult] { Answer(callback, clearResult); };
  // A custom restarter takes over the whole restart and must call `finished`, or the caller is
  // never answered.
  if (coreRestarter) return coreRestarter(finished);
  Core::Deinitialize([finished] { Core::Initialize([finished](bool) { finished(); }); });
}

// The restart follows even when the clearing failed or was refused. With allowClear off, ClearAll
// answers a failure at once, the framework restarts, and the callback gets false.
void DataService::ClearAllAndReinitialize(BoolCallback callback) {
  ClearAll([this, token = lifetime.GetToken(), callback](const DataOperationResult& result) {
    if (!token.Alive()) return Answer(callback, result.IsSuccess);
    Reinitialize(result.IsSuccess, callback);
  });
}

void DataService::ClearAndReinitialize(const std::string& key, BoolCallback callback) {
  Clear(key, [this, token = lifetime.GetToken(), callback](const DataOperationResult& result) {
    if (!token.Alive()) return Answer(callback, result.IsSuccess);
    Reinitialize(result.IsSuccess, callback);
  });
}

}  // namespace Tarvello::Data
