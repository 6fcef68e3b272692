#pragma once

#include <memory>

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

  const Profiles* profiles;
  Semaphore dataConflictCheck;
  DataContainerConfigurations dataContainerConfigurations;
  std::shared_ptr<DataConflict> pendingDataConflict;
  std::shared_ptr<DataConflictResolutionStatus> pendingDataConflictResolutionStatus;
  std::map<DataContainerController*, std::unique_ptr<Base::Lifetime>> subscriptions;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Data
