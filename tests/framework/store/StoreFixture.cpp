/*
 * Builds and tears down the surroundings of a store test: a temporary folder, preferences, a data
 * service, a configuration and the store service. The constructor starts only the data side; a
 * test calls Configure() and then StartStore(), because the store reads the configuration from its
 * Core slot. Those slots hold raw pointers, so they are set after an object is created and cleared
 * around its destruction. EventLog turns store events into strings, which lets a test compare a
 * whole sequence at once.
 */
#include "framework/store/StoreFixture.h"

#include <unistd.h>

#include "base/MainThread.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/json/Json.h"
#include "framework/support/RegisteredTypes.h"
#include "support/LocalData.h"

namespace RuvexStore::Testing {

void EventLog::Attach(IStoreService& store) {
  // Makes one handler per event name. Handlers capture the log's address, so the log must not move
  // while connected; `name` may be kept as a bare pointer because string literals are passed.
  auto item = [this](const char* name) {
    return [this, name](std::string id) { events.push_back(std::string(name) + ":" + id); };
  };
  store.ItemPurchaseSuccess.Connect(item("Success"), lifetime);
  store.ItemPurchaseFail.Connect(item("Fail"), lifetime);
  store.ItemConsumed.Connect(item("Consumed"), lifetime);
  store.ItemCountChanged.Connect(item("ItemCount"), lifetime);
  store.CurrencyCountChanged.Connect(
      [this](std::string id, std::int64_t count) {
        events.push_back("Currency:" + id + "=" + std::to_string(count));
      },
      lifetime);
  store.CurrencyCountChangedFrom.Connect(
      [this](std::string id, std::int64_t count, std::int64_t previous) {
        // Written as previous>current, for example "CurrencyFrom:Gems=30>0".
        events.push_back("CurrencyFrom:" + id + "=" + std::to_string(previous) + ">" +
                         std::to_string(count));
      },
      lifetime);
}

std::vector<std::string>& CountingBinding::Grants() {
  // One list for the whole process, which is why the fixture's constructor clears it before each
  // test.
  static std::vector<std::string> grants;
  return grants;
}

void CountingBinding::ItemPurchased(const StoreItem& item,
                                    const Tarvello::InAppPurchases::IPurchase& purchase) {
  Grants().push_back(item.itemID + (purchase.Restored() ? "(restored)" : ""));
}

StoreTest::StoreTest() {
  Base::Registry& registry = Tarvello::Testing::RegisteredTypes();
  // The registry outlives a single test, so the type is added by the first one only.
  if (!registry.Of<CountingBinding>())
    registry.Add<CountingBinding>([](Base::TypeBuilder<CountingBinding> type) {
      type.Named("Tests.Store.CountingBinding").Implements<IStoreItemBinding>();
    });
  CountingBinding::Grants().clear();
  // Process ID and test name keep tests that run side by side out of each other's folder; anything
  // left from an earlier run is removed first.
  folder = std::filesystem::temp_directory_path() /
           ("simmerak-store-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The path has to be set before StartData() starts the data service.
  Tarvello::Data::DataContainer::SetPersistentDataPath(folder);
  Step(0);
  StartData();
}

StoreTest::~StoreTest() {
  if (store) store->Deinitialize();
  Tarvello::Core::SetSlot("RuvexStore.IStoreService", nullptr);
  // The store goes before the data service it works on, and the preferences go last, after the
  // provider has let go of them.
  store.reset();
  StopData();
  Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
  Tarvello::Data::KeyValueStoreDataProvider::SetStore(nullptr);
  prefs.reset();
  // With an error code remove_all reports failure without throwing, and an exception leaving a
  // destructor would end the process.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void StoreTest::StartData() {
  ::Testing::OpenPreferences(prefs, folder / "preferences.db");
  data = ::Testing::StartDataService();
}

void StoreTest::StopData() { ::Testing::StopDataService(data); }

void StoreTest::Configure(const std::string& storeConfig) {
  auto tree = Tarvello::Json::GetPropertyTreeFromJson("{\"storeConfig\":" + storeConfig + "}");
  // A failed ASSERT returns from this function only. The test goes on, with the slot as it was
  // before.
  ASSERT_TRUE(tree) << storeConfig;
  config = std::make_unique<Tarvello::Config>(Base::Registry::Global(), *tree);
  Tarvello::Core::SetSlot("Tarvello.Config", config.get());
}

StoreService& StoreTest::StartStore() {
  store = std::make_unique<StoreService>();
  Tarvello::Core::SetSlot("RuvexStore.IStoreService", static_cast<IStoreService*>(store.get()));
  store->Initialize();
  return *store;
}

// Destroys the store, so a reference obtained from StartStore() earlier is dangling afterwards;
// use `store` instead. Saving and pumping come first so that pending values are written before the
// services stop.
void StoreTest::Restart() {
  data->SaveAllImmediately();
  Base::MainThread::Pump();
  store->Deinitialize();
  Tarvello::Core::SetSlot("RuvexStore.IStoreService", nullptr);
  store.reset();
  StopData();
  StartData();
  StartStore();
}

void StoreTest::Patch(const std::string& storeConfig) {
  auto patch = Tarvello::Json::GetPropertyTreeFromJson("{\"storeConfig\":" + storeConfig + "}");
  ASSERT_TRUE(patch);
  // Updates the existing object in place, so the slot and the running store keep a valid pointer.
  config->Update(*patch);
}

}  // namespace RuvexStore::Testing
