/*
 * Runs a waiting routine that gives the default cloud container an alias once data, plugins and
 * game-services login are ready, then raises DataPointInitialized. Two lifetimes split the
 * connections: coreEvents lasts as long as the component, while dataEvents and the routine are
 * dropped before each framework restart and set up again by the success signal. A data format
 * error takes another path to the same restart, through a backup and a wipe.
 */
#include "game/legacy/DataPointInitialization.h"

#include <filesystem>

#include "base/Console.h"
#include "base/DateTime.h"
#include "engine/storage/Preferences.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/data/IDataService.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/Application.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/plugins/IGameServices.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "game/legacy/DataClearHelper.h"

namespace Simmerak::Legacy {

using Tarvello::Core;

void DataPointInitialization::Awake() {
  Core::InitializationSucceeded().Connect(
      this, &DataPointInitialization::CoreOnInitializationSucceeded, coreEvents);
  Core::InitializationFailed().Connect(this, &DataPointInitialization::CoreOnInitializationFailed,
                                       coreEvents);
  // The routine does its own waiting, so it can start before the framework is up; the call from
  // the success signal then returns early while the routine's handle is held.
  AddListenersToEvents();
}

void DataPointInitialization::OnDestroy() {
  // The framework's events outlive every scene: leave them when the component goes.
  coreEvents.Restart();
  RemoveListenersFromEvents();
}

void DataPointInitialization::CoreOnInitializationSucceeded() {
  Base::Console::Log("CORE INITIALIZED SUCCESS");
  AddListenersToEvents();
}

void DataPointInitialization::CoreOnInitializationFailed() {
  Base::Console::Log("CORE INITIALIZED FAILED");
}

void DataPointInitialization::AddListenersToEvents() {
  // The handle stays set after the routine has ended, until RemoveListenersFromEvents resets it,
  // so repeated calls neither connect twice nor start a second routine.
  if (assignRoutine) return;
  if (Tarvello::Data::IDataService* data = Core::Data())
    data->DataFormatError.Connect(this, &DataPointInitialization::DataOnDataFormatError,
                                  dataEvents);
  assignRoutine = StartRoutine(TryToAssignAlias());
}

void DataPointInitialization::RemoveListenersFromEvents() {
  dataEvents.Restart();
  if (assignRoutine) StopRoutine(*assignRoutine);
  assignRoutine.reset();
}

Base::Routine DataPointInitialization::TryToAssignAlias() {
  // The services are looked up afresh on each check, because they may appear only later. The order
  // matters too: each pointer is tested before it is used, and the login is asked last.
  co_await Base::WaitUntil{[] {
    Tarvello::Data::IDataService* data = Core::Data();
    Tarvello::Plugins::IPluginsService* plugins = Core::Plugins();
    return data && data->IsContainerInitialized(data->DefaultCloudContainerKey()) && plugins &&
           plugins->IsInitialized() && plugins->GameServices() &&
           plugins->GameServices()->IsLoggedIn();
  }};
  auto* service = Core::GetService<Tarvello::DataPoints::DataPointService>();
  if (!service) co_return;
  std::string container = Core::Data()->DefaultCloudContainerKey();
  // An alias from an earlier session or from before a restart needs no new request, so the event
  // is raised at once.
  if (service->HasAlias(container)) {
    OnDataPointInitialized();
    co_return;
  }
  Base::Console::Log("ASSIGNING ALIAS...");
  service->AssignAlias(container, std::string(),
                       Tarvello::DataPoints::DataPointService::AssignAliasCallback(
                           [this](bool ok, bool restart) { AliasAssigned(ok, restart); }));
}

void DataPointInitialization::AliasAssigned(bool isSuccessful, bool requiresCoreRestart) {
  if (!isSuccessful) {
    Base::Console::Log("ALIAS ASSIGNED: NOT SUCCESSFUL");
    return;
  }
  if (requiresCoreRestart) {
    Base::Console::Log("ALIAS ASSIGNED: CORE RESTART");
    // Resetting the routine's handle here lets the success signal after Initialize start a new
    // round. DataPointInitialized is not raised on this path; that is left to the new round, once
    // it finds the alias.
    RemoveListenersFromEvents();
    Core::Deinitialize([] { Core::Initialize(); });
    Base::Console::Log("Core reinit - AliasAssigned in DataPointInitialization");
    return;
  }
  Base::Console::Log("ALIAS ASSIGNED: SUCCESSFUL");
  OnDataPointInitialized();
}

void DataPointInitialization::OnDataPointInitialized() {
  Base::Console::Log("DATA POINT INITIALIZED");
  DataPointInitialized.Raise();
}

std::string DataPointInitialization::KeepCopyOfPlayerData() {
  namespace fs = std::filesystem;
  fs::path folder = Tarvello::Engine::Application::PersistentDataPath();
  // The current tick count names the folder, so a later copy does not overwrite an earlier one.
  fs::path backup = folder / BackupFolder / std::to_string(Base::DateTime::UtcNow().Ticks());
  std::error_code error;
  fs::create_directories(backup, error);
  for (const char* name : {"playerData.save", "stats.dat"})
    if (fs::exists(folder / name, error)) fs::copy_file(folder / name, backup / name, error);
  // Flushing first puts values still held in memory into the file that is copied next.
  if (::Engine::Preferences* store = Tarvello::Data::KeyValueStoreDataProvider::Store()) {
    (void)store->Flush();
    fs::copy_file(store->Path(), backup / store->Path().filename(), error);
  }
  if (error) {
    Base::Console::Error("Could not keep a copy of the player's data: " + error.message());
    return {};
  }
  return backup.string();
}

void DataPointInitialization::DataOnDataFormatError(std::string containerKey) {
  Tarvello::Data::IDataService* data = Core::Data();
  // Errors in other containers are ignored, since the wipe and the restart concern the default one
  // only.
  if (!data || containerKey != data->DefaultCloudContainerKey()) return;
  // Unreadable data is kept aside before the wipe, so nothing is lost beyond recovery.
  KeepCopyOfPlayerData();
  DataClearHelper::ClearLocal();
  // The restart waits for the remote clear to end, and goes ahead whether or not it succeeded.
  DataClearHelper::ClearRemote([this] {
    RemoveListenersFromEvents();
    Core::Deinitialize([] { Core::Initialize(); });
    Base::Console::Log("Core reinit - DataOnDataFormatError in DataPointInitialization");
  });
}

}  // namespace Simmerak::Legacy
