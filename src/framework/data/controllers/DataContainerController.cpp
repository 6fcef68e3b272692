/*
 * Drives one container from creation through loading, live updates, saving and deletion, while the
 * shared `Properties` registry holds the values. Initialize makes the container once and waits for
 * its answer; LoadProperties then reads or migrates the records and registers them through
 * SetProperty, and FinishLoading ends in Succeeded or Failed. The methods that save properties
 * first ask CanSaveProperties, which reads the flags set along that path. Deletion of single
 * records takes two steps: they are queued by pointer, and a successful SaveAllProperties takes
 * them out of the registry. Callbacks that may outlive the controller check a lifetime token
 * before touching it.
 */
#include "framework/data/controllers/DataContainerController.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/reflection/Registry.h"
#include "framework/data/containers/DataContainerUtility.h"
#include "framework/data/controllers/UnreadableData.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello::Data {

namespace {
constexpr const char* AlreadyInitializing =
    "Data Container is already initialized or initialization is in progress.";
}

DataContainerController::DataContainerController(DataContainerConfigurationPtr configuration,
                                                 std::optional<std::string> profileIdentifier,
                                                 Properties* properties)
    : configuration(std::move(configuration)),
      profileIdentifier(std::move(profileIdentifier)),
      properties(properties) {
  // The parameter of the same name has been moved from by now, so the test has to look at the
  // member.
  if (!this->configuration) throw ArgumentNullException("dataContainerConfiguration");
  // The registry is held as a plain pointer and is not owned here, so it must outlive the
  // controller.
  if (!properties) throw ArgumentNullException("properties");
}

DataContainerController::~DataContainerController() = default;

// False while LoadProperties runs, even though the container itself may already be initialized,
// and false for good once the data was marked corrupted. CanSaveProperties and Deinitialize rely
// on both.
bool DataContainerController::IsInitialized() const {
  return container && !isDataCorrupted && !isLoadingProperties && container->IsInitialized();
}

// Makes and sets up a container for any definition, current, fallback or older, without
// initializing it. Null means that the formatter type is missing, that the container could not be
// created, or that its provider could not be set up. A controller without a profile passes an
// empty profile identifier.
DataContainerPtr DataContainerController::MakeContainer(const DataContainerDefinition& definition) {
  if (definition.formatterTypeName.empty()) {
    Log::Error(
        "Invalid formatter type. Check Data Config's Data Storing Config and Storing Config "
        "History of each provider.");
    return nullptr;
  }
  DataContainerPtr made = DataContainerUtility::CreateDataContainer(definition.formatterTypeName);
  if (!made) return nullptr;
  if (!made->SetupProvider(configuration->uniqueDataIdentifier, profileIdentifier.value_or(""),
                           definition))
    return nullptr;
  return made;
}

// Leaves `container` set and wired to this controller's signals, or returns false. The signals are
// connected at the end, once it is settled whether the configured or the fallback container is in
// use.
bool DataContainerController::CreateContainer() {
  const DataContainerDefinition* current = configuration->CurrentDataContainerDefinition();
  if (!current) return false;
  container = MakeContainer(*current);
  if (!container) return false;
  if (!container->IsAvailable()) {
    DataContainerDefinition fallback;
    fallback.providerTypeName = KeyValueStoreDataProviderTypeName;
    fallback.formatterTypeName = StringFormatterTypeName;
    fallback.dataSerializerTypeName = BinaryDataSerializerTypeName;
    // Profile support is carried over from the configured definition; the provider, formatter and
    // serializer are replaced by the fallback types.
    fallback.enableProfileSupport = current->enableProfileSupport;
    container = MakeContainer(fallback);
    isFallbackProvider = true;
    Log::Error(fmt::format(
        "Data provider '{0}' is unavailable. Data dataContainerKey '{1}' will use default data "
        "dataContainerKey",
        current->providerTypeName, Key()));
    if (!container) return false;
  }
  container->SerializeOnThread = configuration->serializeOnThread;
  container->DataConflict.Connect(
      [this](std::shared_ptr<const ConflictingDataContainersMap> containers, Action useCurrent,
             Action useAlternative, Action failed) {
        // The container's signal carries no key, so it is added here to let a listener to several
        // controllers tell whose conflict it is.
        DataConflict.Raise({Key(), containers, useCurrent, useAlternative, failed});
      },
      lifetime);
  const IDataProviderPtr& provider = container->Provider();
  // These connections belong to `lifetime`, not `updateEvents`: they are made once per container,
  // are in place before it initializes, and survive Deinitialize.
  provider->WillCheckDataConflict.Connect([this] { WillCheckDataConflict.Raise(); }, lifetime);
  provider->DataConflictChecked.Connect([this] { DataConflictChecked.Raise(); }, lifetime);
  provider->DataConflictResolutionFinished.Connect(
      [this](bool restart, std::string error) {
        DataConflictResolutionFinished.Raise(Key(), restart, error);
      },
      lifetime);
  return true;
}

// Answers a second call with a failure while the first is running or after it succeeded. After a
// failure or a Deinitialize it may be called again, and then uses the container it already has.
void DataContainerController::Initialize(ResultCallback callback) {
  if (isInitializing || IsInitialized()) {
    Answer(callback,
           DataOperationResult::Failure(DataErrorCodes::CannotSaveData, AlreadyInitializing));
    return;
  }
  Log::Info(fmt::format("Initialize Data Container Controller for Data Container '{0}'", Key()));
  WillInitialize.Raise(*this);
  isInitializing = true;
  // CreateContainer is skipped when a container is left from an earlier attempt; making another
  // would connect its signals a second time.
  if (!container && !CreateContainer()) {
    isInitializing = false;
    Failed(DataOperationResult::Failure(
               DataErrorCodes::InitializationFailed,
               "Unable to create data container '" + Key() + "' from its configuration."),
           callback);
    return;
  }
  container->Initialize(
      false, [this, token = lifetime.GetToken(), callback](const DataOperationResult& result) {
        // The container may answer after the controller is gone. In that case the caller's
        // callback is not called either.
        if (!token.Alive()) return;
        isInitializing = false;
        LoadProperties(result, callback);
      });
}

// Tries three sources in turn: the current storage, the storage of older definitions, and an empty
// start once unreadable data was kept aside. Records that were loaded are registered even when
// `providerResult` is a failure; that failure is reported afterwards.
void DataContainerController::LoadProperties(DataOperationResult providerResult,
                                             ResultCallback callback) {
  // Keeps IsInitialized false, so a save requested while records are being loaded is refused by
  // CanSaveProperties.
  isLoadingProperties = true;
  PropertyDataMap records;
  currentSerializationErrorResponse = nullptr;
  bool loaded = container->TryLoadAll(
      records, [this](const std::exception&, DataContainer::Reporter reporter) {
        // The reporter is stored rather than called, because whether the unreadable text needs a
        // dump depends on what the migration below finds.
        currentSerializationErrorResponse = std::move(reporter);
      });
  // Storage that loads well but is empty also leads to migration, as happens on the first run
  // after the configuration moved to a new definition. If no older data is found either, `loaded`
  // stays true and the container starts out empty without an error.
  if (!loaded || records.Empty()) {
    PropertyDataMap previous;
    if (TryLoadPreviousProviderData(previous)) {
      // The unreadable text of the current definition is about to be replaced by the migrated
      // data: keep it in a dump first.
      if (currentSerializationErrorResponse) {
        DataContainer::Reporter report = std::move(currentSerializationErrorResponse);
        currentSerializationErrorResponse = nullptr;
        report(true);
      }
      records = std::move(previous);
      loaded = true;
      // Goes straight to the container, since SaveAllProperties would refuse while loading is in
      // progress. Writing the migrated records to the current storage means the next load finds
      // them there and need not migrate again.
      container->SaveAll(records, true, nullptr);
    }
  }
  if (!loaded) {
    if (currentSerializationErrorResponse) {
      // The field is cleared before the call, so the reporter held here is used once and does not
      // linger into a later load.
      DataContainer::Reporter report = std::move(currentSerializationErrorResponse);
      currentSerializationErrorResponse = nullptr;
      report(true);
    }
    // With the stored data kept aside, the container starts empty and can be saved again;
    // otherwise it is never written, so that the data stays where it is.
    std::string kept = UnreadableData::KeepAside();
    if (!kept.empty()) {
      Log::Error(fmt::format(
          "Unable to load data from container '{0}'. It was kept at '{1}', and the container "
          "starts empty.",
          Key(), kept));
      records = PropertyDataMap();
      loaded = true;
    }
  }
  DataOperationResult loadResult = DataOperationResult::Success();
  // Reached with records from any of the three sources. Newer records that could not be kept aside
  // make the whole container corrupted, since a later save would replace them.
  if (loaded && !SetAsideNewerRecords(records)) {
    std::string message = "Unable to load data from container '" + Key() +
                          "': it holds data of a newer version of the game. Marking container "
                          "as corrupted.";
    MarkCorrupted(message);
    loadResult = DataOperationResult::Failure(DataErrorCodes::InitializationFailed, message);
  } else if (loaded) {
    SetProperties(records);
  } else {
    std::string message =
        "Unable to load data from container '" + Key() + "'. Marking container as corrupted.";
    MarkCorrupted(message);
    loadResult = DataOperationResult::Failure(DataErrorCodes::InitializationFailed, message);
  }
  // Cleared before any outcome is announced, so that handlers and the provider's hook see the real
  // state and may save.
  isLoadingProperties = false;
  // A load failure is reported ahead of a provider failure, as it is the one that marked the
  // container corrupted.
  if (!loadResult.IsSuccess) return Failed(loadResult, callback);
  if (!providerResult.IsSuccess) return Failed(providerResult, callback);
  FinishLoading(providerResult, callback);
}

// Gives the provider its last step if it implements the hook; otherwise initialization succeeds
// right away. The hook's answer, not `providerResult`, then decides between Succeeded and Failed,
// so a provider that does not answer leaves the caller waiting.
void DataContainerController::FinishLoading(const DataOperationResult& providerResult,
                                            ResultCallback callback) {
  auto* hook =
      dynamic_cast<IDataContainerControllerPropertiesLoadedCallback*>(DataProvider().get());
  if (!hook) return Succeeded(providerResult, callback);
  hook->OnPropertiesLoaded(
      *this, [this, token = lifetime.GetToken(), callback](const DataOperationResult& result) {
        if (!token.Alive()) return;
        if (result.IsSuccess)
          Succeeded(result, callback);
        else
          Failed(result, callback);
      });
}

// True means that `records` can be registered, possibly with fewer entries. Keys are collected
// first and removed only after the copy is known to exist, so a failure leaves the map untouched
// and the loop does not change the map it walks.
bool DataContainerController::SetAsideNewerRecords(PropertyDataMap& records) {
  std::vector<std::string> newer;
  for (const auto& [key, record] : records) {
    const PropertyDefinition* definition = nullptr;
    properties->TryGetPropertyConfig(key, &definition);
    // A record's version counts the format upgrades it has been through; this game knows those
    // its definition lists, and none for a property it does not declare.
    std::size_t known = definition ? definition->converters.size() : 0;
    if (record && record->version > known) newer.push_back(key);
  }
  if (newer.empty()) return true;
  std::string kept = UnreadableData::KeepAside();
  if (kept.empty()) return false;
  for (const std::string& key : newer) {
    Log::Error(fmt::format(
        "Property '{0}' of container '{1}' was stored in format {2} by a newer version of the "
        "game, which this one cannot read. It was kept at '{3}', and the property starts anew.",
        key, Key(), records.At(key)->version, kept));
    records.Remove(key);
  }
  return true;
}

// Nothing in this class resets the flag, so another Initialize does not make saving possible
// again. It is set before the signal is raised, so handlers already see the corrupted state.
void DataContainerController::MarkCorrupted(const std::string& message) {
  isDataCorrupted = true;
  Log::Error(message);
  DataFormatError.Raise(Key());
}

void DataContainerController::Succeeded(const DataOperationResult& result,
                                        ResultCallback callback) {
  // Ends the connections of an earlier initialization, so that initializing again does not handle
  // each update twice. Updates are connected only now, after the first load has filled the
  // registry.
  updateEvents.Restart();
  container->Provider()->DataUpdated.Connect(this, &DataContainerController::OnDataUpdated,
                                             updateEvents);
  container->Provider()->PropertyDataUpdated.Connect(
      this, &DataContainerController::OnPropertyDataUpdated, updateEvents);
  Log::Info(fmt::format("Data container controller '{0}' initialization succeeded", Key()));
  InitializationSucceeded.Raise(*this);
  Answer(callback, result);
}

// The container, if one was made, is kept for another attempt. Update signals are not connected
// here.
void DataContainerController::Failed(const DataOperationResult& result, ResultCallback callback) {
  Log::Info(fmt::format("Data container controller '{0}' initialization failed", Key()));
  InitializationFailed.Raise(*this);
  Answer(callback, result);
}

// Goes from the newest older definition back to the oldest, leaving out the last entry of the
// history. With three entries it visits index 1, then 0; with one entry it returns nothing.
// Definitions that cannot be turned into a container are skipped.
std::vector<DataContainerPtr> DataContainerController::PreviousContainers() {
  std::vector<DataContainerPtr> previous;
  const auto& history = configuration->dataContainerDefinitionHistory;
  for (std::size_t index = history.size() - 1; index-- > 0;) {
    DataContainerPtr older = MakeContainer(history[index]);
    if (older) previous.push_back(older);
  }
  return previous;
}

// Takes the records of the first older container that has some; data from different definitions is
// not merged. `records` is left alone when nothing is found.
bool DataContainerController::TryLoadPreviousProviderData(PropertyDataMap& records) {
  if (configuration->dataContainerDefinitionHistory.size() < 2) return false;
  for (const DataContainerPtr& older : PreviousContainers()) {
    bool initialized = false;
    // The answer has to come before Initialize returns: `initialized` is a local captured by
    // reference and is read on the next line.
    older->Initialize(true, [&](const DataOperationResult& r) { initialized = r.IsSuccess; });
    if (!initialized) continue;
    PropertyDataMap found;
    bool loaded = older->TryLoadAll(
        found, [](const std::exception&, DataContainer::Reporter reporter) { reporter(false); });
    if (loaded && !found.Empty()) {
      records = std::move(found);
      return true;
    }
  }
  return false;
}

void DataContainerController::SetProperties(const PropertyDataMap& records) {
  // Registering values can set off handlers that ask for a save; until the loop ends
  // CanSaveProperties refuses them, so a half-filled set is not written.
  isSettingProperties = true;
  // Keys only: stored values are the player's data and stay out of the log.
  Log::Info(Log::Builder([&] {
    std::string text = "SetProperties in container '" + Key() + "':";
    for (const auto& [key, record] : records) text += "\n'" + key + "'";
    return text;
  }));
  for (const auto& [key, record] : records) SetProperty(key, record);
  isSettingProperties = false;
}

// Registers one loaded record, following the configuration when it now declares the property in
// another container. If "a" is stored here but declared in container "B", the registered record
// requests "B", keeps this container as the one it was loaded from, and joins the moved list once.
void DataContainerController::SetProperty(const std::string& key, const PropertyDataPtr& record) {
  record->Key = key;
  record->LoadingDataContainerKey = Key();
  const PropertyDefinition* definition = nullptr;
  DataContainerConfigurationPtr declaring = properties->TryGetPropertyConfig(key, &definition);
  if (declaring && declaring->key != Key()) {
    record->RequestDataContainerKey = declaring->key;
    record->LoadingDataContainerKey = declaring->key;
    Log::Info(fmt::format(
        "Changing dataContainerKey for Property '{0}' from '{1}' to '{2}' based on change in "
        "config.",
        key, Key(), declaring->key));
  }
  // An older record is upgraded before it is registered, so the registry receives the converted
  // value. Undeclared properties have no converters and pass unchanged.
  if (definition && record->version < definition->converters.size())
    UpgradeFormat(*record, *definition);
  PropertyDataPtr existing = properties->GetPropertyData(key);
  properties->SetPropertyData(record);
  if (declaring && declaring->key != Key()) {
    // Listed as moved, so the configured container is written before this one drops the key.
    PropertyDataPtr registered = properties->GetPropertyData(key);
    registered->RequestDataContainerKey = declaring->key;
    registered->LoadingDataContainerKey = Key();
    auto& moved = properties->MovedProperties();
    if (std::find(moved.begin(), moved.end(), registered) == moved.end())
      moved.push_back(registered);
  }
}

// Runs the converters the record has not been through, each taking the previous one's result. A
// record of version 1 with three converters goes through indexes 1 and 2 and ends as version 3.
void DataContainerController::UpgradeFormat(PropertyData& record,
                                            const PropertyDefinition& definition) {
  ISmartPropertyPtr converted = record.Property();
  for (std::size_t index = record.version; index < definition.converters.size(); ++index) {
    std::shared_ptr<ISmartPropertyConverter> converter;
    try {
      converter =
          Base::Registry::Global().Create<ISmartPropertyConverter>(definition.converters[index]);
    } catch (const std::exception&) {
    }
    // Creation that throws and creation that returns null are treated alike. Returning here leaves
    // the record's version as it was and skips SetProperty, so a later load starts again from the
    // same converter.
    if (!converter) {
      Log::Error(
          fmt::format("Unable to create converter '{0}'. Data of property '{1}' will not be "
                      "updated",
                      definition.converters[index], record.Key));
      return;
    }
    converted = converter->ConvertSmartProperty(converted);
  }
  record.SetProperty(converted);
  record.version = static_cast<std::uint32_t>(definition.converters.size());
}

// Reloads the whole container after the provider reports a change. Unreadable data, or newer
// records that could not be kept aside, mark the container corrupted and end saving.
void DataContainerController::OnDataUpdated() {
  PropertyDataMap records;
  if (container->TryLoadAll(records, nullptr) && SetAsideNewerRecords(records))
    return SetProperties(records);
  MarkCorrupted("Unable to load data from container '" + Key() +
                "' on data update. Marking container as corrupted.");
}

// The single record is put in a map so that SetAsideNewerRecords can check it as it does a full
// load. A record that fails to load marks the whole container corrupted, not just the property.
void DataContainerController::OnPropertyDataUpdated(std::string propertyKey) {
  PropertyDataPtr record;
  PropertyDataMap loaded;
  if (container->TryLoad(propertyKey, record) && record) loaded.Set(record->Key, record);
  if (!loaded.Empty() && SetAsideNewerRecords(loaded)) {
    // Empty at this point means the record came from a newer version and was kept aside, so the
    // registry keeps the value it has.
    if (loaded.Empty()) return;
    Log::Info(fmt::format("Set Property data '{0}' in Data Container '{1}'", record->Key,
                          record->CurrentDataContainerKey()));
    return SetProperty(record->Key, record);
  }
  MarkCorrupted(fmt::format(
      "Unable to load data of property '{0}' from container '{1}'. Marking container as corrupted.",
      propertyKey, Key()));
}

// Update signals are cut before the container shuts down, so none reaches the registry from then
// on. The container object stays, and the next Initialize uses it again.
void DataContainerController::Deinitialize() {
  if (isInitializing || !IsInitialized()) return;
  updateEvents.Restart();
  container->Deinitialize();
}

// The callback receives success, then emptiness. Without profile support the answer is a
// successful "empty", given from the configuration alone and so available before a container
// exists; a container not yet made answers false for both.
void DataContainerController::IsProfileEmpty(const std::string& identifier,
                                             std::function<void(bool, bool)> callback) {
  const DataContainerDefinition* current = configuration->CurrentDataContainerDefinition();
  if (current && !current->enableProfileSupport) {
    Log::Info(fmt::format("Is Profile Empty Profile support disabled for container '{0}'.", Key()));
    return Answer(callback, true, true);
  }
  if (!container) return Answer(callback, false, false);
  container->IsProfileEmpty(identifier, std::move(callback));
}

void DataContainerController::ClearProfileData(const std::string& identifier,
                                               ResultCallback callback) {
  if (!container)
    return Answer(callback, DataOperationResult::Failure(
                                DataErrorCodes::CannotSaveData,
                                "Data container '" + Key() + "' was never initialized."));
  container->ClearProfileData(identifier, std::move(callback));
}

// Asks the container alone; the controller's own conditions, such as corrupted data, are checked
// by CanSaveProperties.
void DataContainerController::CanSave(ResultCallback callback) {
  if (!container)
    return Answer(callback, DataOperationResult::Failure(
                                DataErrorCodes::CannotSaveData,
                                "Data container '" + Key() + "' was never initialized."));
  container->CanSave(std::move(callback));
}

// No value means saving may go on; otherwise the result is the failure to hand to the caller.
// Corruption is tested first because it also makes IsInitialized false, and the message would then
// wrongly speak of a missing initialization.
std::optional<DataOperationResult> DataContainerController::CanSaveProperties() const {
  if (isDataCorrupted) {
    std::string text = "Trying to save properties of data container '" + Key() +
                       "'. Saving is not possible after data has been corrupted.";
    Log::Error(text);
    return DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text);
  }
  if (!IsInitialized()) {
    std::string text = "Trying to save data container '" + Key() + "' before it is initialized.";
    Log::Warning(text);
    return DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text);
  }
  if (isSettingProperties) {
    std::string text = "Trying to save properties of data container '" + Key() +
                       "'. Saving is not possible while properties are being set up.";
    Log::Warning(text);
    return DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text);
  }
  return std::nullopt;
}

void DataContainerController::SaveAllProperties(bool immediate, ResultCallback callback) {
  Log::Info(fmt::format("Saving data container '{0}'", Key()));
  if (auto refused = CanSaveProperties()) return Answer(callback, *refused);
  // Copied so that the answer settles just the records queued when this save began; those queued
  // while it runs wait for the next one. If the save fails, all stay queued.
  std::vector<PropertyDataPtr> queued = propertiesQueuedForDelete;
  container->SaveAll(
      GetContainerProperties(), immediate,
      [this, token = lifetime.GetToken(), queued, callback](const DataOperationResult& result) {
        // A late answer still reaches the caller when the controller is gone, but the queue and
        // registry are then left alone.
        if (token.Alive() && result.IsSuccess) {
          for (const auto& record : queued) {
            std::erase(propertiesQueuedForDelete, record);
            // Compares pointers, as a new property may have been registered under the same key
            // during the save and must not be removed with the old record.
            if (properties->GetPropertyData(record->Key) == record)
              properties->RemoveProperty(record->Key);
          }
        }
        Answer(callback, result);
      });
}

void DataContainerController::SaveProperties(const std::vector<PropertyDataPtr>& records,
                                             bool force, ResultCallback callback) {
  if (auto refused = CanSaveProperties()) return Answer(callback, *refused);
  PropertyDataMap keyed;
  for (const auto& record : records) {
    // One key given twice refuses the whole batch before anything reaches the container: for "a",
    // "b", "a" not even "b" is saved.
    if (keyed.Contains(record->Key))
      return Answer(callback, DataOperationResult::Failure(
                                  DataErrorCodes::PropertyNotFound,
                                  "Property '" + record->Key + "' was given twice."));
    keyed.Set(record->Key, record);
  }
  container->SaveProperties(std::move(keyed), force, std::move(callback));
}

// `record` must not be null, as its key is read for the log before any check.
void DataContainerController::SaveProperty(
    PropertyDataPtr record, bool immediate,
    std::function<void(PropertyDataPtr, const DataOperationResult&)> callback) {
  Log::Info(fmt::format("Saving property '{0}' in data container '{1}'", record->Key, Key()));
  if (auto refused = CanSaveProperties()) return Answer(callback, record, *refused);
  container->SaveProperty(record, immediate, std::move(callback));
}

// Looks the record up in the whole registry, not just among this container's properties, and saves
// it at once through the overload above.
void DataContainerController::SaveProperty(const std::string& propertyKey,
                                           KeyResultCallback callback) {
  PropertyDataPtr record = properties->GetPropertyData(propertyKey);
  if (!record)
    return Answer(callback, propertyKey,
                  DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
  SaveProperty(record, true, [callback](PropertyDataPtr saved, const DataOperationResult& result) {
    if (!result.IsSuccess)
      Log::Error(fmt::format("Failed to save property. Error: '{0}'. Error Details: '{1}'",
                             result.Code(), result.Details()));
    Answer(callback, saved->Key, result);
  });
}

// Builds a new map from the registry, so callers may remove properties while walking it. Leaving
// out queued records is what makes SaveAllProperties write the container without them.
PropertyDataMap DataContainerController::GetContainerProperties() const {
  PropertyDataMap records;
  for (const auto& [key, record] : properties->PropertyData())
    if (record->CurrentDataContainerKey() == Key() && !IsQueuedForDelete(record))
      records.Set(key, record);
  return records;
}

bool DataContainerController::IsQueuedForDelete(const PropertyDataPtr& record) const {
  return std::find(propertiesQueuedForDelete.begin(), propertiesQueuedForDelete.end(), record) !=
         propertiesQueuedForDelete.end();
}

// Queues without deleting anything; the next successful SaveAllProperties does that. Records
// already queued are skipped, and ResetPropertiesToDelete can take them back before then.
void DataContainerController::SetPropertiesToDelete(const std::vector<PropertyDataPtr>& records) {
  for (const auto& record : records)
    if (!IsQueuedForDelete(record)) propertiesQueuedForDelete.push_back(record);
}

void DataContainerController::ResetPropertiesToDelete(const std::vector<PropertyDataPtr>& records) {
  for (const auto& record : records) std::erase(propertiesQueuedForDelete, record);
}

// Does not ask CanSaveProperties, so a corrupted container can be cleared too; it needs only that
// a container was made and that no properties are being set up.
void DataContainerController::DeleteAllProperties(ResultCallback callback) {
  if (isSettingProperties) {
    Log::Warning("Deleting properties is not possible while properties are being set up.");
    return Answer(callback, DataOperationResult::Failure(
                                DataErrorCodes::CannotSaveData,
                                "Deleting properties is not possible while properties are being "
                                "set up."));
  }
  if (!container)
    return Answer(callback, DataOperationResult::Failure(
                                DataErrorCodes::CannotSaveData,
                                "Data container '" + Key() + "' was never initialized."));
  auto removeRegistered = [this] {
    for (const auto& [key, record] : GetContainerProperties()) {
      Log::Info(fmt::format("Remove property '{0}' of container '{1}'.", key, Key()));
      properties->RemoveProperty(key);
    }
    propertiesQueuedForDelete.clear();
  };
  // Runs now and again after the storage is cleared. The first pass passes over queued records but
  // empties the queue, so the second finds and removes them, along with anything registered in the
  // meantime.
  removeRegistered();
  // Made while the controller surely exists; the callback's copy of the list keeps these
  // containers alive until the deletion is answered.
  std::vector<DataContainerPtr> older = PreviousContainers();
  container->DeleteAll([this, token = lifetime.GetToken(), older, removeRegistered,
                        callback](const DataOperationResult& result) {
    if (!token.Alive()) return Answer(callback, result);
    if (!result.IsSuccess) return Answer(callback, result);
    removeRegistered();
    // Storage of older definitions is cleared too, or the next load would migrate it back.
    auto combined = std::make_shared<DataOperationResult>(DataOperationResult::Success());
    for (const DataContainerPtr& previous : older) {
      // The result is ignored and deletion is tried regardless, and one older container that fails
      // does not stop the others. When several fail, a later failure replaces an earlier one in
      // `combined`.
      previous->Initialize(true, [](const DataOperationResult&) {});
      previous->DeleteAll([combined](const DataOperationResult& r) {
        if (!r.IsSuccess) *combined = r;
      });
    }
    Answer(callback, *combined);
  });
}

}  // namespace Tarvello::Data
