#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/data/controllers/DataConflict.h"
#include "framework/data/controllers/DataContainerController.h"
#include "framework/kernel/Semaphore.h"

namespace Tarvello::Data {

/// Gathers the conflicts that providers find during one checking phase, prepares read-only views
/// of both sides, offers them to the game as one `DataConflict`, and then collects every
/// provider's report on the applied choice into one status.
class DataConflictController {
 public:
  explicit DataConflictController(const Profiles* profiles) : profiles(profiles) {}

  Base::Signal<std::shared_ptr<DataConflict>> DataConflictRaised;
  Base::Signal<std::shared_ptr<DataConflictResolutionStatus>> DataConflictResolutionFinished;
  /// The older, one-container-at-a-time form of the offer, for single-profile games: container
  /// key, its current and alternative read-only sides for the current profile, and the two
  /// choices. Raised only when it has a handler, once per container of the conflict, after both
  /// sides were initialized read-only; possibly after `DataConflictRaised`.
  using LegacySignal =
      Base::Signal<const std::string&, DataContainerPtr, DataContainerPtr, Action, Action>;
  LegacySignal DataConflictLegacy;
  /// Raises the legacy offer on `signal` (the data service's) in place of `DataConflictLegacy`.
  void SetLegacySignal(LegacySignal* signal) { legacySignal = signal; }

  /// Where the legacy offer learns the current profile key; none means the default profile.
  void SetCurrentProfileKeySource(std::function<std::optional<std::string>()> source) {
    currentProfileKey = std::move(source);
  }

  void Initialize(DataContainerConfigurations configurations) {
    dataContainerConfigurations = std::move(configurations);
  }
  void InitializeConflictResolution(DataContainerController& controller);
  void DeinitializeConflictResolution(DataContainerController& controller);
  bool IsResolvingConflict() const { return pendingDataConflictResolutionStatus != nullptr; }

 private:
  void OnWillCheck();
  void OnChecked();
  void OnConflict(DataContainerControllerConflict conflict);
  void OnResolutionFinished(std::string key, bool requiresRestart, std::string error);
  void SignalPendingDataConflict();
  void SignalDataConflictLegacy(const std::shared_ptr<DataConflict>& conflict);

  const Profiles* profiles;
  std::function<std::optional<std::string>()> currentProfileKey;
  LegacySignal* legacySignal = nullptr;
  Semaphore dataConflictCheck;
  DataContainerConfigurations dataContainerConfigurations;
  std::shared_ptr<DataConflict> pendingDataConflict;
  std::shared_ptr<DataConflictResolutionStatus> pendingDataConflictResolutionStatus;
  std::map<DataContainerController*, std::unique_ptr<Base::Lifetime>> subscriptions;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Data
