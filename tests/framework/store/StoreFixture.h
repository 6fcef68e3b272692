#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "framework/data/DataService.h"
#include "framework/kernel/config/Config.h"
#include "framework/store/StoreService.h"
#include "framework/support/EngineFixture.h"

namespace RuvexStore::Testing {

/// Records every store event in order, as "Event:argument".
struct EventLog {
  void Attach(IStoreService& store);
  std::vector<std::string> events;
  Base::Lifetime lifetime;
};

/// A binding that counts its grants; registered as "Tests.Store.CountingBinding".
class CountingBinding : public IStoreItemBinding {
 public:
  static std::vector<std::string>& Grants();
  void ItemPurchased(const StoreItem& item,
                     const Tarvello::InAppPurchases::IPurchase& purchase) override;
  void Bind(const StoreItem&) override {}
  void Unbind(const StoreItem&) override {}
};

/// A data service over a preference store in a fresh folder ("Local", the default cloud
/// container), a configuration read from JSON, and a store service on both.
class StoreTest : public Tarvello::Testing::EngineFixture {
 protected:
  StoreTest();
  ~StoreTest() override;

  /// Reads `storeConfig` (the JSON of the "storeConfig" node) as the configuration.
  void Configure(const std::string& storeConfig);
  /// Starts the store service (after `Configure`).
  StoreService& StartStore();
  /// Saves, stops store and data service, and starts both again on the same store file.
  void Restart();
  /// Applies a live patch of the "storeConfig" node.
  void Patch(const std::string& storeConfig);

  std::filesystem::path folder;
  std::unique_ptr<::Engine::Preferences> prefs;
  std::unique_ptr<Tarvello::Data::DataService> data;
  std::unique_ptr<Tarvello::Config> config;
  std::unique_ptr<StoreService> store;

 private:
  void StartData();
  void StopData();
};

}  // namespace RuvexStore::Testing
