/*
 * Builds one controller per container configuration, stores it by key and relays its signals.
 * Requests for one container find it through Get and are refused when the key is unknown;
 * otherwise the controller does the work. Work over several containers either steps through the
 * map by index, each step started from the callback of the one before, or starts everywhere and
 * counts the answers. Steps that continue later test a lifetime token before they touch this
 * object again.
 */
#include "framework/data/controllers/DataContainerControllers.h"

#include <fmt/format.h>

#include "framework/kernel/Errors.h"

namespace Tarvello::Data {

std::shared_ptr<DataContainerController> DataContainerControllers::Get(
    const std::string& key) const {
  const auto* found = dataContainerControllers.TryGet(key);
  return found ? *found : nullptr;
}

void DataContainerControllers::InitializeDataContainerControllers(
    const DataContainerConfigurations& configurations,
    const std::optional<std::string>& profileIdentifier) {
  for (const auto& configuration : configurations)
    InitializeDataContainerController(configuration, profileIdentifier);
}

void DataContainerControllers::InitializeDataContainerController(
    const DataContainerConfigurationPtr& configuration,
    const std::optional<std::string>& profileIdentifier) {
  auto controller =
      std::make_shared<DataContainerController>(configuration, profileIdentifier, properties);
  // The old controller has to be disconnected before Set, because afterwards Get returns the new
  // one and the old address, which is its key in subscriptions, is lost.
  if (auto old = Get(configuration->key)) {
    subscriptions.erase(old.get());
    dataConflictController->DeinitializeConflictResolution(*old);
  }
  dataContainerControllers.Set(configuration->key, controller);
  // The connections below are tied to this lifetime, so erasing the entry cuts the controller off
  // from these signals.
  auto& owner = subscriptions[controller.get()];
  owner = std::make_unique<Base::Lifetime>();
  std::string key = configuration->key;
  controller->InitializationSucceeded.Connect(
      [this, key](DataContainerController&) { ContainerInitializationSucceeded.Raise(key); },
      *owner);
  controller->InitializationFailed.Connect(
      [this, key](DataContainerController&) { ContainerInitializationFailed.Raise(key); }, *owner);
  controller->DataFormatError.Connect([this](std::string k) { DataFormatError.Raise(k); }, *owner);
  // Signals and conflict handling are in place before Initialize, since the controller may report
  // its result within that call.
  dataConflictController->InitializeConflictResolution(*controller);
  if (configuration->initializeAutomatically) {
    WillInitializeContainer.Raise(key);
    controller->Initialize(nullptr);
  }
}

// Leaves the controllers in the map, so Get still finds them until new ones are set. Connections
// are cut first, so whatever a controller raises while deinitializing is not forwarded.
void DataContainerControllers::DeinitializeDataContainerControllers() {
  for (const auto& [key, controller] : dataContainerControllers) {
    subscriptions.erase(controller.get());
    dataConflictController->DeinitializeConflictResolution(*controller);
    controller->Deinitialize();
  }
}

IDataProviderPtr DataContainerControllers::GetDataProvider(const std::string& key) const {
  auto controller = Get(key);
  return controller ? controller->DataProvider() : nullptr;
}

bool DataContainerControllers::IsContainerInitialized(const std::string& key) const {
  auto controller = Get(key);
  return controller && controller->IsInitialized();
}

bool DataContainerControllers::IsContainerInitializing(const std::string& key) const {
  auto controller = Get(key);
  return controller && controller->IsInitializing();
}

// Asks only about the fallback provider, not whether the container has finished initializing.
bool DataContainerControllers::IsContainerAvailable(const std::string& key) const {
  auto controller = Get(key);
  return controller && !controller->IsFallbackProvider();
}

// An unknown key counts as correct; only a known container that reports corruption gives false.
bool DataContainerControllers::IsDataFormatCorrect(const std::string& key) const {
  auto controller = Get(key);
  return !controller || !controller->IsDataCorrupted();
}

// A refused request raises no WillInitializeContainer. An accepted one raises it first and then
// gives the callback to the controller. A container that is already initialized is not refused
// here.
void DataContainerControllers::InitializeDataContainer(const std::string& key,
                                                       ResultCallback callback) {
  auto controller = Get(key);
  if (!controller) {
    Log::Warning(fmt::format(
        "Cannot initialize data container '{0}'. Container with this key not found.", key));
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
  }
  if (controller->IsInitializing()) {
    std::string text =
        "Cannot initialize data container '" + key + "' while it's being initialized.";
    Log::Warning(text);
    return Answer(callback,
                  DataOperationResult::Failure(DataErrorCodes::InitializationFailed, text));
  }
  WillInitializeContainer.Raise(key);
  controller->Initialize(std::move(callback));
}

// Unlike the shutdown of all containers, this keeps the signal connections, so a later
// InitializeDataContainer is still reported.
void DataContainerControllers::DeinitializeDataContainer(const std::string& key,
                                                         BoolCallback callback) {
  auto controller = Get(key);
  if (!controller) {
    Log::Warning(fmt::format(
        "Cannot deinitialize data container '{0}'. Container with this key not found.", key));
    return Answer(callback, false);
  }
  if (controller->IsInitializing()) {
    Log::Warning(
        fmt::format("Cannot deinitialize data container '{0}' while it's being initialized.", key));
    return Answer(callback, false);
  }
  controller->Deinitialize();
  Answer(callback, true);
}

void DataContainerControllers::CanSave(const std::string& key, KeyResultCallback callback) {
  auto controller = Get(key);
  if (!controller)
    return Answer(callback, key, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
  controller->CanSave([key, callback](const DataOperationResult& r) { Answer(callback, key, r); });
}

// Asks one container per step and stops at the first that holds data. If the second of three does,
// index 0 reports empty, index 1 reports data and the third is not asked. Running past the end
// means that all were empty, which also covers an empty map.
void DataContainerControllers::IsProfileEmptySequential(
    ProfileDefinition profile, std::size_t index,
    std::function<void(bool, ProfileState)> callback) {
  if (index >= dataContainerControllers.Size())
    return Answer(callback, true, ProfileState{profile.key, true});
  // The place is kept as an index, not an iterator, since the map may change before a late answer
  // arrives.
  auto position = dataContainerControllers.begin();
  std::advance(position, static_cast<std::ptrdiff_t>(index));
  position->second->IsProfileEmpty(
      profile.uniqueIdentifier,
      [this, token = lifetime.GetToken(), profile, index, callback](bool success, bool isEmpty) {
        // A check that failed says nothing about the profile: it ends the run as a failure
        // rather than passing for empty.
        if (!success) return Answer(callback, false, ProfileState{profile.key, false});
        // Found data settles the question without this object, so it is reported even when the
        // lifetime has ended.
        if (!isEmpty) return Answer(callback, true, ProfileState{profile.key, false});
        if (!token.Alive()) return Answer(callback, false, ProfileState{profile.key, false});
        IsProfileEmptySequential(profile, index + 1, callback);
      });
}

void DataContainerControllers::GetProfileState(const ProfileDefinition& profile,
                                               std::function<void(bool, ProfileState)> callback) {
  IsProfileEmptySequential(profile, 0, std::move(callback));
}

// For an unknown key the state says empty but the success flag is false, so look at the flag
// first.
void DataContainerControllers::GetProfileState(const ProfileDefinition& profile,
                                               const std::string& key,
                                               std::function<void(bool, ProfileState)> callback) {
  auto controller = Get(key);
  if (!controller) {
    Log::Warning(fmt::format("Data Container '{0}' does not exist.", key));
    return Answer(callback, false, ProfileState{profile.key, true});
  }
  std::string profileKey = profile.key;
  controller->IsProfileEmpty(profile.uniqueIdentifier,
                             [profileKey, callback](bool success, bool isEmpty) {
                               Answer(callback, success, ProfileState{profileKey, isEmpty});
                             });
}

// Takes the first profile off the list, appends its state and calls itself with the rest. Two
// profiles and no states become one and one, then none and two, and the callback gets both states
// in profile order.
void DataContainerControllers::CheckProfilesStatesSequential(
    std::vector<ProfileDefinition> profiles, std::vector<ProfileState> states,
    std::function<void(bool, std::vector<ProfileState>)> callback) {
  if (!callback) throw ArgumentNullException("callback");
  if (profiles.empty()) return callback(true, std::move(states));
  ProfileDefinition first = profiles.front();
  profiles.erase(profiles.begin());
  GetProfileState(first, [this, token = lifetime.GetToken(), profiles, states, callback](
                             bool success, ProfileState state) mutable {
    // One failed check discards the states gathered so far; no partial list is handed out.
    if (!success || !token.Alive()) return callback(false, {});
    states.push_back(state);
    CheckProfilesStatesSequential(std::move(profiles), std::move(states), callback);
  });
}

// Stops at the first failure and passes it on. Nothing is rolled back: if index 1 of three fails,
// container 0 is already cleared and container 2 is left alone.
void DataContainerControllers::ClearProfileDataSequential(ProfileDefinition profile,
                                                          std::size_t index,
                                                          ResultCallback callback) {
  if (index >= dataContainerControllers.Size())
    return Answer(callback, DataOperationResult::Success());
  auto position = dataContainerControllers.begin();
  std::advance(position, static_cast<std::ptrdiff_t>(index));
  position->second->ClearProfileData(
      profile.uniqueIdentifier,
      [this, token = lifetime.GetToken(), profile, index, callback](const DataOperationResult& r) {
        if (!r.IsSuccess || !token.Alive()) return Answer(callback, r);
        ClearProfileDataSequential(profile, index + 1, callback);
      });
}

void DataContainerControllers::ClearProfileData(const ProfileDefinition& profile,
                                                ResultCallback callback) {
  ClearProfileDataSequential(profile, 0, std::move(callback));
}

void DataContainerControllers::ClearProfileData(const ProfileDefinition& profile,
                                                const std::string& key, ResultCallback callback) {
  auto controller = Get(key);
  if (!controller) {
    Log::Warning(fmt::format("Data Container '{0}' does not exist.", key));
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
  }
  controller->ClearProfileData(profile.uniqueIdentifier, std::move(callback));
}

void DataContainerControllers::Clear(const std::string& key, ResultCallback callback) {
  auto controller = Get(key);
  if (!controller) {
    std::string text =
        fmt::format("'{0}' clear failed. Data Container '{1}' not found.", "DataService", key);
    Log::Warning(text);
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound, text));
  }
  controller->DeleteAllProperties(std::move(callback));
}

// Starts all deletions without waiting in between. A failure does not stop the others, and the
// last answer reports for all.
void DataContainerControllers::ClearAll(ResultCallback callback) {
  // An empty map would start no deletion, so without this the callback would not be reached.
  if (dataContainerControllers.Empty())
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
  struct Collect {
    std::size_t expected = 0;
    std::size_t answered = 0;
    bool success = true;
    std::string details = "Failed to delete properties containers:\n";
  };
  auto collect = std::make_shared<Collect>();
  // Set in full before the first deletion: counted up in the loop, an immediate answer would make
  // 1 of 1 and end the run early.
  collect->expected = dataContainerControllers.Size();
  // The copy keeps the loop valid and the controllers alive if an immediate answer changes the
  // map.
  std::vector<std::shared_ptr<DataContainerController>> controllers;
  for (const auto& [key, controller] : dataContainerControllers) controllers.push_back(controller);
  for (const auto& controller : controllers) {
    std::string key = controller->Key();
    controller->DeleteAllProperties([collect, key, callback](const DataOperationResult& r) {
      if (!r.IsSuccess) {
        collect->success = false;
        collect->details +=
            "Container '" + key + "' failed to delete properties with error " + r.Details() + "\n";
        Log::Error(fmt::format("Failed to delete properties in '{0}'", key));
      }
      // With three containers the first two answers return here and the third goes on to the
      // combined result. The counter is a plain number, so answers must not arrive concurrently.
      if (++collect->answered < collect->expected) return;
      if (collect->success) return Answer(callback, DataOperationResult::Success());
      Answer(callback, DataOperationResult::Failure(DataErrorCodes::CombinedOperationFailed,
                                                    collect->details));
    });
  }
}

// One record in an unknown container refuses the whole batch before any controller is touched. No
// records give an empty result, not nullopt. Records keep their order within a group and must not
// be null.
std::optional<DataContainerControllers::Groups> DataContainerControllers::GroupByContainer(
    const std::vector<PropertyDataPtr>& records) const {
  Groups groups;
  for (const auto& record : records) groups[record->CurrentDataContainerKey()].push_back(record);
  for (const auto& [key, group] : groups)
    if (!Get(key)) {
      Log::Warning(
          "Unable to remove all properties. Trying to remove properties from non existing "
          "containers.");
      return std::nullopt;
    }
  return groups;
}

std::optional<std::string> DataContainerControllers::SetupContainersToToDeletePropertyAndSave(
    const PropertyDataPtr& record) {
  auto keys = SetupContainersToToDeletePropertiesAndSave({record});
  if (!keys || keys->empty()) return std::nullopt;
  return keys->front();
}

// Only marks the records; no save is started here. The returned keys name the containers that were
// marked.
std::optional<std::vector<std::string>>
DataContainerControllers::SetupContainersToToDeletePropertiesAndSave(
    const std::vector<PropertyDataPtr>& records) {
  auto groups = GroupByContainer(records);
  if (!groups) return std::nullopt;
  std::vector<std::string> keys;
  for (const auto& [key, group] : *groups) {
    // Get cannot return null here, because GroupByContainer has just looked up each key.
    Get(key)->SetPropertiesToDelete(group);
    keys.push_back(key);
  }
  return keys;
}

void DataContainerControllers::ResetContainerPropertyToDelete(const PropertyDataPtr& record) {
  ResetContainerPropertiesToDelete({record});
}

// Groups are formed anew from each record's current container, so a record moved since it was
// marked is reset in the new one.
void DataContainerControllers::ResetContainerPropertiesToDelete(
    const std::vector<PropertyDataPtr>& records) {
  auto groups = GroupByContainer(records);
  if (!groups) return;
  for (const auto& [key, group] : *groups) Get(key)->ResetPropertiesToDelete(group);
}

}  // namespace Tarvello::Data
