#pragma once

#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"

namespace Simmerak::Legacy {

/// Links the default cloud container's document to the player's game-services account once the
/// account is signed in, restarting the framework when the link asks for it. When the cloud
/// container's stored data cannot be read, it keeps a copy of the player's data, wipes it,
/// clears the container's alias and restarts the framework.
class DataPointInitialization : public ::Engine::Component {
 public:
  static inline Base::Signal<> DataPointInitialized;
  /// Where the copy taken before a wipe goes, under the persistent data folder.
  static constexpr const char* BackupFolder = "DataFormatErrorBackup";

  void Awake() override;
  void OnDestroy() override;

  void AliasAssigned(bool isSuccessful, bool requiresCoreRestart);
  /// Copies the save files and the preference store into a new folder under `BackupFolder`;
  /// the folder, or empty when nothing could be copied.
  static std::string KeepCopyOfPlayerData();
  bool IsAssigning() const { return assignRoutine.has_value(); }

 private:
  void CoreOnInitializationSucceeded();
  void CoreOnInitializationFailed();
  void AddListenersToEvents();
  void RemoveListenersFromEvents();
  void OnDataPointInitialized();
  void DataOnDataFormatError(std::string containerKey);
  Base::Routine TryToAssignAlias();

  std::optional<Base::RoutineHandle> assignRoutine;
  Base::Lifetime dataEvents;
  Base::Lifetime coreEvents;  // last members, so they end first
};

}  // namespace Simmerak::Legacy
