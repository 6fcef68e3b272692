#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/MainThread.h"
#include "engine/storage/Preferences.h"
#include "framework/data/DataService.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"

namespace Testing {

/// The data service as the tests run it: one container "Local", which is also the default cloud
/// container, saved in a preferences file of the test's own folder.

/// The data configuration of one "Local" container.
inline std::shared_ptr<Tarvello::Data::DataConfigNode> LocalDataConfig() {
  auto node = std::make_shared<Tarvello::Data::DataConfigNode>();
  auto local = Tarvello::Data::DataConfigNode::DefaultInternalContainer();
  local->key = "Local";
  local->uniqueDataIdentifier = "0";
  local->savingMode = node->dataContainers[0]->savingMode;
  node->dataContainers = {local};
  node->defaultCloudDataContainerKey = "Local";
  node->reinitializeCoreOnProfileSwitch = false;
  return node;
}

/// Opens `file` (again: the store open before is let go first) as the key-value store's file.
inline void OpenPreferences(std::unique_ptr<::Engine::Preferences>& store,
                            const std::filesystem::path& file) {
  Tarvello::Data::KeyValueStoreDataProvider::SetStore(nullptr);
  store.reset();
  auto opened = ::Engine::Preferences::Open(file);
  if (!opened) throw std::runtime_error(opened.Error());
  store = opened.Take();
  Tarvello::Data::KeyValueStoreDataProvider::SetStore(store.get());
}

/// The data service over `node`, initialized and in its slot.
inline std::unique_ptr<Tarvello::Data::DataService> StartDataService(
    std::shared_ptr<Tarvello::Data::DataConfigNode> node = LocalDataConfig()) {
  auto data = std::make_unique<Tarvello::Data::DataService>();
  data->SetDataConfigNode(std::move(node));
  Tarvello::Core::SetSlot("Tarvello.Data.IDataService",
                          static_cast<Tarvello::Data::IDataService*>(data.get()));
  data->Initialize();
  if (!data->IsInitialized()) throw std::runtime_error("the data service did not initialize");
  return data;
}

/// Stops `data`, waits for its containers' last saves, and empties its slot.
inline void StopDataService(std::unique_ptr<Tarvello::Data::DataService>& data) {
  if (!data) return;
  data->Deinitialize();
  for (int round = 0; round < 1000 && data->IsInitialized(); ++round) {
    Base::MainThread::Pump();
    Base::MainThread::WaitForPosted(1000);
  }
  Tarvello::Core::SetSlot("Tarvello.Data.IDataService", nullptr);
  data.reset();
}

}  // namespace Testing
