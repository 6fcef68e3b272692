/*
 * Gathers the conflicts that several container controllers find while checking, and offers them to
 * the game as one DataConflict once the checks are done. The controllers' signals drive it: a
 * check raises a lock, conflicts collect in the pending object, and the release that unlocks it
 * starts the signalling. Containers that need it are initialized before the conflict is raised.
 * From then on a status object counts the reports of the controllers, and the finished signal goes
 * out when there is one for every conflicting container.
 */
#include "framework/data/controllers/DataConflictController.h"

#include <fmt/format.h>

#include "framework/data/containers/DataContainerUtility.h"

namespace Tarvello::Data {

void DataConflictController::InitializeConflictResolution(DataContainerController& controller) {
  auto& owner = subscriptions[&controller];
  // The four connections below are tied to this Lifetime. A second call for the same controller
  // replaces the old one first, and DeinitializeConflictResolution ends them by erasing the entry.
  owner = std::make_unique<Base::Lifetime>();
  controller.WillCheckDataConflict.Connect(this, &DataConflictController::OnWillCheck, *owner);
  controller.DataConflictChecked.Connect(this, &DataConflictController::OnChecked, *owner);
  controller.DataConflict.Connect(this, &DataConflictController::OnConflict, *owner);
  controller.DataConflictResolutionFinished.Connect(
      this, &DataConflictController::OnResolutionFinished, *owner);
}

void DataConflictController::DeinitializeConflictResolution(DataContainerController& controller) {
  subscriptions.erase(&controller);
}

void DataConflictController::OnWillCheck() { dataConflictCheck.Raise(); }

void DataConflictController::OnConflict(DataContainerControllerConflict conflict) {
  // The object is created on the first conflict, so a null pointer means that the phase has found
  // none.
  if (!pendingDataConflict) pendingDataConflict = std::make_shared<DataConflict>();
  pendingDataConflict->DataContainersConflicts.Set(
      conflict.Key,
      std::make_shared<DataContainerConflict>(profiles, conflict.Containers, conflict.UseCurrent,
                                              conflict.UseAlternative, conflict.Failed));
}

void DataConflictController::OnChecked() {
  // The check skips the release when a controller reports a finished check while no lock is held.
  if (dataConflictCheck.IsLocked()) dataConflictCheck.Release();
  if (dataConflictCheck.IsUnlocked() && pendingDataConflict) SignalPendingDataConflict();
}

// Initializes the uninitialized containers of those configurations that ask for it, then publishes
// the conflict from the callback. Configurations without the flag are passed over, and so are
// those whose key has no conflict.
void DataConflictController::SignalPendingDataConflict() {
  std::vector<DataContainerPtr> toInitialize;
  for (const auto& configuration : dataContainerConfigurations) {
    if (!configuration->initializeConflictingContainers) continue;
    const auto* conflict = pendingDataConflict->DataContainersConflicts.TryGet(configuration->key);
    if (!conflict) continue;
    for (const auto& container : DataContainerUtility::SelectUninitializedDataContainers(
             (*conflict)->ConflictingDataContainers()))
      toInitialize.push_back(container);
  }
  // The callback keeps its own reference to this phase's conflict, because the member may already
  // point to another one when initialization ends.
  std::shared_ptr<DataConflict> conflict = pendingDataConflict;
  DataContainerUtility::InitializeContainersSequentially(
      toInitialize, true,
      [this, token = lifetime.GetToken(), conflict](const DataOperationResult& result) {
        // The token has to be checked before any member is touched, since the controller may be
        // gone by the time the callback runs.
        if (!token.Alive()) return;
        std::vector<std::string> keys;
        for (const auto& [key, entry] : conflict->DataContainersConflicts) keys.push_back(key);
        // The status must exist before any choice can be made, including the failure below,
        // because a choice can lead to a report and OnResolutionFinished turns reports away
        // without a status.
        pendingDataConflictResolutionStatus =
            std::make_shared<DataConflictResolutionStatus>(std::move(keys));
        // Either way the controller is done with this phase's conflicts; a later phase starts
        // afresh.
        if (pendingDataConflict == conflict) pendingDataConflict = nullptr;
        if (!result.IsSuccess) {
          Log::Error("Failed to initialize container during conflict resolution.");
          conflict->ConflictResolutionFailed();
          return;
        }
        // Both signals share the same conflict object, so a container decided by a legacy handler
        // stays decided for the handlers of DataConflictRaised.
        SignalDataConflictLegacy(conflict);
        if (DataConflictRaised.Empty())
          Log::Error(fmt::format(
              "{0} {1} Data Conflict occured, but {2} event is not subscribed to. This will cause "
              "unexpected behaviour of data. Make sure you subscribe to {2} event at "
              "initialization.",
              "DataService", "SignalPendingDataConflict", "DataConflict"));
        DataConflictRaised.Raise(conflict);
      });
}

void DataConflictController::SignalDataConflictLegacy(
    const std::shared_ptr<DataConflict>& conflict) {
  constexpr const char* Method = "SignalDataConflictLegacy";
  LegacySignal& legacy = legacySignal ? *legacySignal : DataConflictLegacy;
  // Without listeners the method ends before initializing containers that nobody would look at.
  if (legacy.Empty()) return;
  Log::Info(Method);
  std::string profile = Profiles::DefaultProfileKey;
  // The default profile is used when no lookup function is set or when it returns no key.
  if (currentProfileKey)
    if (auto key = currentProfileKey()) profile = *key;
  std::vector<DataContainerPtr> toInitialize;
  for (const auto& [key, entry] : conflict->DataContainersConflicts) {
    // One container without a conflict for this profile stops the legacy signal for all of them,
    // before anything is initialized.
    if (!entry->ProfileConflictExists(profile)) {
      Log::Error(
          "Unable to resolve conflict. DataConflictLegacy does not support projects with multiple "
          "profiles. Use DataConflict instead.");
      return;
    }
    for (const auto& container : DataContainerUtility::SelectUninitializedDataContainers(
             entry->ConflictingDataContainers()))
      toInitialize.push_back(container);
  }
  Log::Info(fmt::format("{0} initialize '{1}' before signaling DataConflictLegacy.", Method,
                        toInitialize.size()));
  // `legacy` is captured by reference and may be the signal behind `legacySignal`, which then has
  // to outlive the initialization; the token covers only the member.
  DataContainerUtility::InitializeContainersSequentially(
      toInitialize, true,
      [&legacy, token = lifetime.GetToken(), conflict, profile,
       Method](const DataOperationResult& result) {
        if (!token.Alive()) return;
        Log::Info(fmt::format(
            "{0} initialize result is '{1}'.", Method,
            result.IsSuccess ? std::string("Success") : result.Code() + ": " + result.Details()));
        // The signal is raised after a failure as well, but by then every entry is decided, so the
        // handlers' choices do nothing.
        if (!result.IsSuccess) conflict->ConflictResolutionFailed();
        // Each handler gets the two sides and two callbacks that hold their own reference to the
        // entry, so it can choose after this loop has ended.
        for (const auto& [key, entry] : conflict->DataContainersConflicts)
          legacy.Raise(
              key, entry->GetCurrentReadOnlyDataContainer(profile),
              entry->GetAlternativeReadOnlyDataContainer(profile),
              [entry = entry] { entry->UseCurrentData(); },
              [entry = entry] { entry->UseAlternativeData(); });
      });
}

void DataConflictController::OnResolutionFinished(std::string key, bool requiresRestart,
                                                  std::string error) {
  constexpr const char* Method = "DataContainerControllerOnDataConflictResolutionFinished";
  Log::Info(
      fmt::format("{0} called for data container '{1}' with error = '{2}'", Method, key, error));
  if (!pendingDataConflictResolutionStatus) {
    Log::Error(fmt::format("{0} status object is null. This should never happen", Method));
    return;
  }
  auto status = pendingDataConflictResolutionStatus;
  // Failed and successful reports both count. With two conflicting containers the first report
  // gives 1 of 2 and returns below, and the second gives 2 of 2 and finishes.
  ++status->ResolvedConflictsCount;
  Log::Info(fmt::format("{0} status object updated. Resolution status is '{1}/{2}'.", Method,
                        status->ResolvedConflictsCount,
                        status->ConflictingDataContainersKeys.size()));
  // An empty error means success and is not stored, since a single stored error makes IsSuccessful
  // false.
  if (!error.empty()) status->conflictResolutionErrors[key] = error;
  // Once one container needs a restart, later reports cannot clear the flag.
  if (requiresRestart) status->IsCoreRestartRequired = true;
  if (status->ResolvedConflictsCount <
      static_cast<int>(status->ConflictingDataContainersKeys.size()))
    return;
  // The member is cleared before the signal, so a status set up by a handler is not wiped
  // afterwards; the local pointer keeps this one alive for the listeners.
  pendingDataConflictResolutionStatus = nullptr;
  if (DataConflictResolutionFinished.Empty())
    Log::Error(fmt::format(
        "{0} {1} Data Conflict occured, but {2} event is not subscribed to. This will cause "
        "unexpected behaviour of data. Make sure you subscribe to {2} event at initialization.",
        "DataService", Method, "DataConflictResolutionFinished"));
  DataConflictResolutionFinished.Raise(status);
}

}  // namespace Tarvello::Data
