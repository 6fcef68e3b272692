/*
 * Runs save requests for single properties, containers and all containers at once, and reports the
 * outcome through signals and callbacks. A request either starts a save on the container's
 * controller or, when one is already running there or batching is on, goes to the batcher; the end
 * of a save calls SaveBatched so that waiting requests get their turn. Containers touched by moved
 * properties take a separate path, PerformMovedPropertiesSave, which writes them one after
 * another, receivers first. Counters per container and per property tell which saves are running,
 * and a count of callbacks still due delays the end of Deinitialize.
 */
#include "framework/data/saving/DataSaveController.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "base/reflection/Registry.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello::Data {

DataSaveController::DataSaveController(Properties* properties,
                                       DataContainerControllers* controllers)
    : properties(properties), dataContainerControllers(controllers) {}

DataSaveController::~DataSaveController() = default;

// Wraps a completion callback so that Settled knows a save is outstanding. The count goes up here,
// when the wrapper is made, and not when it is called, so a wrapper that is made must also be
// called, or the action given to Deinitialize never runs.
template <typename F>
F DataSaveController::Track(F callback) {
  ++savesInFlight;
  // The flag is shared by all copies of the wrapper, so a second call does not lower the count
  // again.
  auto done = std::make_shared<bool>(false);
  return [this, token = lifetime.GetToken(), done, callback](auto&&... arguments) {
    if (!*done && token.Alive()) {
      *done = true;
      --savesInFlight;
    }
    // The callback runs before Settled so that a save it starts is counted first: with one save in
    // flight the count goes 1, 0, then 1 again, and Settled returns early. The token is tested
    // again afterwards because the callback may have ended this controller.
    if (callback) callback(arguments...);
    if (token.Alive()) Settled();
  };
}

void DataSaveController::Settled() {
  if (savesInFlight > 0 || (saveRequestBatcher && saveRequestBatcher->HasBatchedRequests())) return;
  // The list is taken out before its actions run, so an action that leads back here finds it empty
  // and nothing runs twice.
  auto waiting = std::move(whenSettled);
  whenSettled.clear();
  for (auto& action : waiting) action();
}

// Builds the batcher from a type name that the registry must know. An exception during creation is
// treated like a null result. After a failure saveRequestBatcher is not assigned; while it is
// null, the save methods send requests straight to the container's controller.
bool DataSaveController::Initialize(const std::optional<std::string>& internalKey,
                                    const std::string& batcherTypeName) {
  internalContainerKey = internalKey.value_or("");
  const Base::Type* type = Base::Registry::Global().Resolve(batcherTypeName);
  if (!type) {
    Exceptions::Throw(InvalidOperationException("Could not find type '" + batcherTypeName + "'."));
    return false;
  }
  std::shared_ptr<SaveRequestBatcher> made;
  try {
    made =
        Base::Registry::Global().Create<SaveRequestBatcher>(*type, dataContainerControllers, this);
  } catch (const std::exception&) {
  }
  if (!made) {
    Exceptions::Throw(InvalidOperationException(
        "Could not create instance of save request batcher of type '" + type->FullName() + "'."));
    return false;
  }
  saveRequestBatcher = made;
  saveRequestBatcher->Initialize();
  return true;
}

// The action may run inside this call: with nothing in flight and nothing batched, Settled calls
// it at once. Otherwise it waits for a Track wrapper that finds both conditions met.
void DataSaveController::Deinitialize(Action finished) {
  if (saveRequestBatcher) saveRequestBatcher->Deinitialize();
  if (finished) whenSettled.push_back(std::move(finished));
  Settled();
}

// Transactions nest, and only the outermost end flushes: from depth 2 the first call gives 1 and
// does nothing more, the second gives 0 and saves the batched requests. A call at depth 0 is
// ignored.
void DataSaveController::EndTransaction() {
  if (transactionDepth == 0) return;
  if (--transactionDepth == 0) SaveBatchedRequestsNow();
}

void DataSaveController::ChangeConfiguration(const std::string& containerKey,
                                             const DataContainerConfigurationChange& change) {
  if (saveRequestBatcher) saveRequestBatcher->ChangeContainerConfiguration(containerKey, change);
}

namespace {

// A release without a matching raise changes nothing: a status is never below zero.
void Step(Semaphore& semaphore, bool status) {
  if (status)
    semaphore.Raise();
  else if (semaphore.IsLocked())
    semaphore.Release();
}

}  // namespace

bool DataSaveController::IsSavingContainer(const std::string& key) const {
  auto found = containerSaveInfo.find(key);
  return found != containerSaveInfo.end() && found->second.IsSaving();
}

bool DataSaveController::IsSavingProperty(const PropertyDataPtr& record) const {
  auto found = propertiesSaveInfo.find(record.get());
  return found != propertiesSaveInfo.end() && found->second.IsSaving();
}

bool DataSaveController::IsSavingPropertyInContainer(const std::string& key) const {
  auto found = propertiesInContainerSave.find(key);
  return found != propertiesInContainerSave.end() && found->second.IsLocked();
}

// A status is a count, not a flag, so overlapping saves can each raise and release it.
// PerformMovedPropertiesSave raises an idle container to 1 and SaveAllContainerProperties raises
// it to 2; when the latter releases it, the container still counts as saving.
template <typename Key>
void DataSaveController::SetSaveStatus(std::map<Key, SaveRequestInfo>& saveInfo, const Key& key,
                                       const std::string& subject, bool status) {
  Semaphore& semaphore = saveInfo[key].saveStatus;
  Step(semaphore, status);
  Log::Info(fmt::format("Set save status of '{0}' to '{1}'. Total '{2}'.", subject, status,
                        semaphore.Value()));
}

void DataSaveController::SetContainerSaveStatus(const std::string& key, bool status) {
  SetSaveStatus(containerSaveInfo, key, key, status);
}

// Counts the save twice: under the record's address, for IsSavingProperty, and under its current
// container, for ShouldBatch. Two records saving in one container give that container a count of
// 2, so it stays busy until both are done.
void DataSaveController::SetPropertySaveStatus(const PropertyDataPtr& record, bool status) {
  PropertyData* subject = record.get();
  SetSaveStatus(propertiesSaveInfo, subject, record->Key, status);
  // Records come and go; an entry that saves nothing is dropped so a freed record's address
  // never inherits it.
  if (!propertiesSaveInfo[subject].IsSaving()) propertiesSaveInfo.erase(subject);
  Step(propertiesInContainerSave[record->CurrentDataContainerKey()], status);
}

// Even with batching switched off, a request is due for the batcher while the container, or a
// property in it, is being saved, so that it waits instead of overlapping that save.
bool DataSaveController::ShouldBatch(DataContainerController& controller) const {
  return controller.Configuration().enableSaveBatching || IsSavingContainer(controller.Key()) ||
         IsSavingPropertyInContainer(controller.Key());
}

void DataSaveController::SaveBatched(const std::string& key, bool isImmediate) {
  if (saveRequestBatcher) saveRequestBatcher->SaveBatchedRequestsForContainer(key, isImmediate);
}

void DataSaveController::SaveContainer(const std::string& containerKey, bool isImmediate,
                                       KeyResultCallback callback) {
  isImmediate = isImmediate || InTransaction();
  Log::Info(fmt::format("Save Data Container '{0}'", containerKey));
  auto controller = dataContainerControllers->Get(containerKey);
  if (!controller) {
    Log::Error(fmt::format("Unknown Data Container '{0}'", containerKey));
    return Answer(callback, containerKey,
                  DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
  }
  if (!ShouldBatch(*controller) || !saveRequestBatcher)
    return SaveContainerExplicit(*controller, isImmediate, std::move(callback));
  if (isImmediate)
    saveRequestBatcher->SaveContainerImmediate(*controller, std::move(callback));
  else
    saveRequestBatcher->BatchContainerSave(*controller, std::move(callback));
}

void DataSaveController::SaveProperty(const std::string& propertyKey, bool isImmediate,
                                      KeyResultCallback callback) {
  isImmediate = isImmediate || InTransaction();
  Log::Info(fmt::format("Save Data Property '{0}'", propertyKey));
  PropertyDataPtr record = properties->GetPropertyData(propertyKey);
  if (!record) {
    Log::Warning(fmt::format("Property '{0}' not found.", propertyKey));
    return Answer(callback, propertyKey,
                  DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
  }
  const std::string& containerKey = record->CurrentDataContainerKey();
  if (containerKey.empty()) {
    std::string text = fmt::format(
        "Property '{0}' is a temporary property and as such cannot be saved.", propertyKey);
    Log::Warning(text);
    return Answer(callback, propertyKey,
                  DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text));
  }
  auto controller = dataContainerControllers->Get(containerKey);
  if (!controller) {
    Log::Error(
        fmt::format("Cannot save property '{0}' because data container '{1}' does not exist.",
                    propertyKey, containerKey));
    return Answer(callback, propertyKey,
                  DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
  }
  // IsSavingProperty adds a case that ShouldBatch can miss: the container count is kept under the
  // container the record had when its save began, so after a change of container the new one may
  // look idle while the record is still being written.
  if ((!ShouldBatch(*controller) && !IsSavingProperty(record)) || !saveRequestBatcher)
    return SavePropertyExplicit(record, *controller, isImmediate, std::move(callback));
  if (isImmediate)
    saveRequestBatcher->SavePropertyImmediate(record, std::move(callback));
  else
    saveRequestBatcher->BatchPropertySave(record, std::move(callback));
}

void DataSaveController::SignalProperty(const std::string& key, const DataOperationResult& result) {
  SavingPropertyFinished.Raise(key, result);
  if (result.IsSuccess)
    SavingPropertySucceeded.Raise(key);
  else
    SavingPropertyFailed.Raise(key);
}

void DataSaveController::SavePropertyExplicit(const PropertyDataPtr& record,
                                              DataContainerController& controller, bool isImmediate,
                                              KeyResultCallback callback) {
  Log::Info(fmt::format("Save Property Explicit '{0}'", record->Key));
  WillSaveProperty.Raise(record->Key);
  std::string key = record->Key;
  std::string containerKey = record->CurrentDataContainerKey();
  // If a moved property involves this container, writing one property is not enough: the
  // containers touched by moves are saved in order, and their joint result is reported for this
  // key.
  if (properties->WasPropertyMovedToOrFromContainer(containerKey)) {
    PerformMovedPropertiesSave(
        isImmediate,
        Track<ResultCallback>([this, key, callback](const DataOperationResult& result) {
          SignalProperty(key, result);
          Answer(callback, key, result);
        }));
    return;
  }
  // A single property save is a save of its container: it holds the saving status, so requests
  // that arrive meanwhile wait for it instead of racing it.
  SetPropertySaveStatus(record, true);
  controller.SaveProperty(record, isImmediate,
                          Track<std::function<void(PropertyDataPtr, const DataOperationResult&)>>(
                              [this, key, containerKey, isImmediate, callback](
                                  PropertyDataPtr saved, const DataOperationResult& result) {
                                // The status drops before the signals and the callback, so a
                                // listener that saves again does not find the container busy with
                                // this save. SaveBatched comes last, after the outcome has been
                                // reported.
                                SetPropertySaveStatus(saved, false);
                                SignalProperty(key, result);
                                Answer(callback, key, result);
                                if (!result.IsSuccess)
                                  DataSaveError.Raise("DataService failed to save property '" +
                                                      key + "' with error:\n" + result.Code() +
                                                      ". Error details: '" + result.Details() +
                                                      "'");
                                SaveBatched(containerKey, isImmediate);
                              }));
}

void DataSaveController::SaveContainerExplicit(DataContainerController& controller,
                                               bool isImmediate, KeyResultCallback callback) {
  isImmediate = isImmediate || InTransaction();
  Log::Info(fmt::format("Save Data Container Explicit '{0}'", controller.Key()));
  if (!properties->WasPropertyMovedToOrFromContainer(controller.Key()))
    return SaveAllContainerProperties(controller, isImmediate, std::move(callback));
  std::string key = controller.Key();
  PerformMovedPropertiesSave(
      isImmediate,
      Track<ResultCallback>([this, key, isImmediate, callback](const DataOperationResult& result) {
        SavingContainerFinished.Raise(key, result);
        if (result.IsSuccess)
          SavingContainerSucceeded.Raise(key);
        else
          SavingContainerFailed.Raise(key);
        Answer(callback, key, result);
        SaveBatched(key, isImmediate);
      }));
}

void DataSaveController::SaveAllContainerProperties(DataContainerController& controller,
                                                    bool isImmediate, KeyResultCallback callback) {
  std::string key = controller.Key();
  WillSaveContainer.Raise(key);
  // Raised before the controller is called, since the completion may run inside that call and must
  // find a status to release. In the other order the release would be ignored at zero and the
  // later raise would leave the container marked as saving.
  SetContainerSaveStatus(key, true);
  controller.SaveAllProperties(
      isImmediate,
      Track<ResultCallback>([this, key, isImmediate, callback](const DataOperationResult& result) {
        SetContainerSaveStatus(key, false);
        SavingContainerFinished.Raise(key, result);
        if (result.IsSuccess) {
          SavingContainerSucceeded.Raise(key);
        } else {
          SavingContainerFailed.Raise(key);
          DataSaveError.Raise("DataService failed to save data container '" + key +
                              "' with error:\n" + result.Code() + ". Error details: '" +
                              result.Details() + "'");
        }
        Answer(callback, key, result);
        SaveBatched(key, isImmediate);
      }));
}

// Splits the containers, apart from the internal one, into three groups: busy or batching ones go
// to the batcher, those involved in moves are saved next as one sequence, and the rest follow only
// if that sequence succeeds. The outcomes are gathered into one result for the callback.
void DataSaveController::SaveAll(bool isImmediate, ResultCallback callback) {
  isImmediate = isImmediate || InTransaction();
  std::vector<std::shared_ptr<DataContainerController>> controllers;
  for (const auto& [key, controller] : dataContainerControllers->Controllers())
    if (key != internalContainerKey) controllers.push_back(controller);
  struct Collect {
    std::size_t expected = 0;
    std::size_t finished = 0;
    bool success = true;
    std::string details = "Save containers failed with details:\n";
    bool answered = false;
  };
  auto collect = std::make_shared<Collect>();
  // Set to the full number first, so that a batched save answering at once cannot complete the
  // total while other containers are still waiting to be sorted.
  collect->expected = controllers.size();
  auto finish = [collect, callback] {
    if (collect->answered) return;
    collect->answered = true;
    if (collect->success) return Answer(callback, DataOperationResult::Success());
    Answer(callback,
           DataOperationResult::Failure(DataErrorCodes::CombinedOperationFailed, collect->details));
  };
  KeyResultCallback collecting = [this, collect, finish, isImmediate](
                                     const std::string& key, const DataOperationResult& result) {
    if (!result.IsSuccess) {
      collect->success = false;
      collect->details += "Saving container '" + key + "' failed with error '" + result.Code() +
                          "'. Error details: " + result.Details() + ".\n";
    }
    if (++collect->finished >= collect->expected) finish();
    SaveBatched(key, isImmediate);
  };
  for (auto position = controllers.rbegin(); position != controllers.rend();) {
    auto& controller = *position;
    if (!ShouldBatch(*controller) || !saveRequestBatcher) {
      ++position;
      continue;
    }
    if (isImmediate)
      saveRequestBatcher->SaveContainerImmediate(*controller, collecting);
    else
      saveRequestBatcher->BatchContainerSave(*controller, collecting);
    // next(position).base() is the forward iterator to the element that position refers to. Erase
    // returns its successor, and a reverse iterator built on that refers to the predecessor, so
    // the backward walk skips nothing. For A, B, C, erasing C leaves position at B.
    position = decltype(position)(controllers.erase(std::next(position).base()));
  }
  std::vector<std::shared_ptr<DataContainerController>> moved, rest;
  for (const auto& controller : controllers)
    (properties->WasPropertyMovedToOrFromContainer(controller->Key()) ? moved : rest)
        .push_back(controller);
  // Containers in the moved sequence report through one shared result and not through collecting,
  // so they leave the total. With four containers, one batched, one moved and two in rest,
  // expected goes from 4 to 3.
  collect->expected -= moved.size();
  if (collect->expected == 0 && moved.empty()) return finish();
  auto saveRest = [this, rest, collecting, isImmediate] {
    Log::Info("Save all properties");
    for (const auto& controller : rest)
      SaveAllContainerProperties(*controller, isImmediate, collecting);
  };
  if (moved.empty()) return saveRest();
  PerformMovedPropertiesSave(
      isImmediate, [collect, finish, saveRest, callback](const DataOperationResult& result) {
        if (!result.IsSuccess) {
          // Keeps finish from calling the callback again when batched containers report later.
          collect->answered = true;
          return Answer(callback, result);
        }
        // Equality means that rest is empty and the batched saves have all reported, so no further
        // completion would come to give the answer.
        if (collect->expected == collect->finished) return finish();
        saveRest();
      });
}

void DataSaveController::PerformMovedPropertiesSave(bool isImmediate, ResultCallback callback) {
  std::vector<std::string> involved;
  std::set<std::string> seen;
  for (const auto& [key, controller] : dataContainerControllers->Controllers())
    for (const auto& record : properties->MovedProperties())
      if (record->LoadingDataContainerKey == key || record->RequestDataContainerKey == key) {
        if (seen.insert(key).second) involved.push_back(key);
        break;
      }
  // A container comes after every container that receives its moved-out records, so a
  // property is written to its new home before its old home drops it.
  std::vector<std::string> ordered;
  std::set<std::string> placed, visiting;
  bool cyclic = false;
  // Depth-first walk that places a key after its receivers. If a record moved from A to B,
  // visit(A) calls visit(B) first, which gives the order B, A. A key met again while still in
  // visiting means a cycle, such as one record going from A to B and another from B to A.
  std::function<void(const std::string&)> visit = [&](const std::string& key) {
    if (placed.contains(key)) return;
    if (!visiting.insert(key).second) {
      Log::Error(fmt::format("Cyclic dependency found on item '{0}'", key));
      cyclic = true;
      return;
    }
    for (const auto& record : properties->MovedProperties())
      if (record->LoadingDataContainerKey == key && record->RequestDataContainerKey != key &&
          seen.contains(record->RequestDataContainerKey))
        visit(record->RequestDataContainerKey);
    visiting.erase(key);
    if (placed.insert(key).second) ordered.push_back(key);
  };
  for (const auto& key : involved) visit(key);
  // In a cycle no order can put every receiver first, so the order in which the controllers are
  // listed is used.
  if (cyclic) ordered = involved;
  // The containers are marked for the whole sequence, not one by one, so a request for a container
  // whose turn is still to come is held for the batcher instead of cutting in.
  for (const auto& key : ordered) SetContainerSaveStatus(key, true);
  auto keys = std::make_shared<std::vector<std::string>>(ordered);
  SaveSequential(keys, 0, isImmediate, [this, keys, callback](const DataOperationResult& result) {
    // The list is emptied only after the whole sequence has succeeded; after a failure the records
    // stay listed, so the next run of this method covers them again.
    if (result.IsSuccess) properties->MovedProperties().clear();
    for (const auto& key : *keys) SetContainerSaveStatus(key, false);
    Answer(callback, result);
  });
}

// Saves the container at index and calls itself with the next index from the completion callback,
// so one container is finished before the next starts. The first failure ends the chain: with the
// order B, A and B failing, A is not written, so it does not drop the moved property. A key
// without a controller is skipped and does not fail the sequence.
void DataSaveController::SaveSequential(std::shared_ptr<std::vector<std::string>> keys,
                                        std::size_t index, bool isImmediate,
                                        ResultCallback callback) {
  if (index >= keys->size()) return Answer(callback, DataOperationResult::Success());
  auto controller = dataContainerControllers->Get((*keys)[index]);
  if (!controller) return SaveSequential(keys, index + 1, isImmediate, callback);
  controller->CanSave([this, token = lifetime.GetToken(), controller, keys, index, isImmediate,
                       callback](const DataOperationResult& canSave) {
    if (!canSave.IsSuccess || !token.Alive()) return Answer(callback, canSave);
    SaveAllContainerProperties(*controller, isImmediate,
                               [this, keys, index, isImmediate, callback](
                                   const std::string&, const DataOperationResult& result) {
                                 if (!result.IsSuccess) return Answer(callback, result);
                                 SaveSequential(keys, index + 1, isImmediate, callback);
                               });
  });
}

void DataSaveController::SavePropertiesExplicit(const std::vector<PropertyDataPtr>& records,
                                                bool isImmediate, ResultCallback callback) {
  isImmediate = isImmediate || InTransaction();
  std::vector<PropertyDataPtr> moved, rest;
  for (const auto& record : records)
    (properties->WasPropertyMovedToOrFromContainer(record->CurrentDataContainerKey()) ? moved
                                                                                      : rest)
        .push_back(record);
  if (moved.empty()) return GroupedSave(records, isImmediate, std::move(callback));
  for (const auto& record : records) WillSaveProperty.Raise(record->Key);
  PerformMovedPropertiesSave(isImmediate, [this, moved, rest, records, isImmediate,
                                           callback](const DataOperationResult& result) {
    if (!result.IsSuccess) {
      for (const auto& record : records) SignalProperty(record->Key, result);
      return Answer(callback, result);
    }
    // The sequence has saved these records' containers whole, so they need just their signals;
    // GroupedSave is left with the others.
    for (const auto& record : moved) SignalProperty(record->Key, result);
    GroupedSave(rest, isImmediate, callback);
  });
}

// Makes one save per container and gives one combined answer. Three records in two containers give
// an expected count of 2; the callback is called when the second group reports, with the details
// of the failed groups joined.
void DataSaveController::GroupedSave(const std::vector<PropertyDataPtr>& records, bool isImmediate,
                                     ResultCallback callback) {
  Base::OrderedMap<std::string, std::vector<PropertyDataPtr>> groups;
  for (const auto& record : records) groups[record->CurrentDataContainerKey()].push_back(record);
  if (groups.Empty()) return Answer(callback, DataOperationResult::Success());
  // The records are all marked before the first group starts, so a group that completes at once,
  // and the batched requests it then releases, find the containers of the other groups busy.
  for (const auto& record : records) SetPropertySaveStatus(record, true);
  struct Collect {
    std::size_t expected = 0;
    std::size_t finished = 0;
    bool success = true;
    std::string details = "Save properties failed with details:\n";
  };
  auto collect = std::make_shared<Collect>();
  collect->expected = groups.Size();
  for (const auto& [containerKey, group] : groups) {
    std::string key = containerKey;
    std::vector<PropertyDataPtr> members = group;
    ResultCallback finished = Track<ResultCallback>(
        [this, key, members, collect, isImmediate, callback](const DataOperationResult& result) {
          for (const auto& record : members) {
            SetPropertySaveStatus(record, false);
            SignalProperty(record->Key, result);
          }
          if (!result.IsSuccess) {
            collect->success = false;
            collect->details += result.Details() + "\n";
          }
          if (++collect->finished == collect->expected) {
            if (collect->success)
              Answer(callback, DataOperationResult::Success());
            else
              Answer(callback, DataOperationResult::Failure(DataErrorCodes::CombinedOperationFailed,
                                                            collect->details));
          }
          SaveBatched(key, isImmediate);
        });
    auto controller = dataContainerControllers->Get(key);
    if (!controller) {
      Log::Error("Data container with key '" + key + "' does not exist.");
      // Goes through the same callback as a real save, so the statuses are released, the total can
      // be reached and the count from Track goes down.
      finished(DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
      continue;
    }
    for (const auto& record : members) WillSaveProperty.Raise(record->Key);
    Log::Info(fmt::format("Saving '{0}' {1} in container '{2}'", members.size(),
                          members.size() == 1 ? "property" : "properties", key));
    controller->SaveProperties(members, isImmediate, finished);
  }
}

}  // namespace Tarvello::Data
