/*
 * Erases the player's data in the cloud through the data-point service and on the device through
 * the file system and the preference store. Clear starts the remote part with no callback and goes
 * on to the local part without waiting for an answer.
 */
#include "game/legacy/DataClearHelper.h"

#include <filesystem>

#include "engine/storage/Preferences.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/data/IDataService.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/Application.h"
#include "framework/kernel/Core.h"

namespace Simmerak::Legacy {

void DataClearHelper::Clear() {
  ClearRemote(nullptr);
  ClearLocal();
}

void DataClearHelper::ClearRemote(std::function<void()> onComplete) {
  auto* service = Tarvello::Core::GetService<Tarvello::DataPoints::DataPointService>();
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  if (!service || !data) {
    // The callback runs even when there is nothing to ask, and then before ClearRemote returns.
    if (onComplete) onComplete();
    return;
  }
  service->ClearAlias(data->DefaultCloudContainerKey(), [onComplete](bool) {
    if (onComplete) onComplete();
  });
}

void DataClearHelper::ClearLocal() {
  const std::string& folder = Tarvello::Engine::Application::PersistentDataPath();
  std::error_code ignored;
  // With an error code, remove does not throw, so a file that is missing or cannot be deleted does
  // not stop the next one.
  for (const char* name : {"/playerData.save", "/stats.dat"})
    std::filesystem::remove(folder + name, ignored);
  if (::Engine::Preferences* store = Tarvello::Data::KeyValueStoreDataProvider::Store()) {
    store->DeleteAll();
    (void)store->Flush();
  }
}

}  // namespace Simmerak::Legacy
