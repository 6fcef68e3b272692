/*
 * Builds and tears down the world a game test runs in, and implements the fake store's currency
 * and item counts. The constructor sets the data path, publishes the host and the shop in the
 * core's slots, then opens the preference store and starts the data service. A test then loads a
 * configuration or starts a save as it needs, and `Restart` repeats the stop and start over the
 * same folder. The destructor withdraws what was published globally before the objects behind it
 * go.
 */
#include "game/support/GameFixture.h"

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "game/GameTypes.h"
#include "support/LocalData.h"

namespace Simmerak::Testing {

void RegisterAllTypes() {
  // The registry is global to the process, so the tests after the first skip registration.
  static bool registered = false;
  if (registered) return;
  registered = true;
  Base::Registry& registry = Base::Registry::Global();
  // As the game registers them: the engine's, every framework folder's, then the game's.
  ::Engine::RegisterTypes(registry);
  Tarvello::RegisterFrameworkTypes(registry);
  RegisterGameTypes(registry);
}

std::int64_t FakeStore::GetCurrencyCount(const std::string& currencyId) {
  auto found = currencies.find(currencyId);
  return found == currencies.end() ? -1 : found->second;
}

void FakeStore::AddCurrency(const std::string& currencyId, std::int64_t amount) {
  if (currencyId != "Gems") return;  // undefined currency: refused
  // An absent currency reads as -1, so the clamp makes a first addition of 5 give 5 rather than 4.
  const std::int64_t previous = std::max<std::int64_t>(0, GetCurrencyCount(currencyId));
  currencies[currencyId] = previous + amount;
  CurrencyCountChanged.Raise(currencyId, previous + amount);
  CurrencyCountChangedFrom.Raise(currencyId, previous + amount, previous);
}

bool FakeStore::TryReduceCurrency(const std::string& currencyId, std::int64_t amount) {
  const std::int64_t count = GetCurrencyCount(currencyId);
  // An absent currency counts as -1, so even a reduction by 0 is refused.
  if (count < amount) return false;
  currencies[currencyId] = count - amount;
  CurrencyCountChangedFrom.Raise(currencyId, count - amount, count);
  return true;
}

void FakeStore::AddConsumableItems(const std::string& itemId, std::int32_t count) {
  if (!consumable[itemId]) return;  // not consumable: refused
  items[itemId] += count;
  ItemCountChanged.Raise(itemId);
}

std::int32_t FakeStore::GetItemCount(const std::string& itemId) { return items[itemId]; }

GameTest::GameTest() {
  RegisterAllTypes();
  // The process id keeps parallel runs of one test out of each other's folder.
  folder = std::filesystem::temp_directory_path() /
           ("simmerak-game-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Tarvello::Data::DataContainer::SetPersistentDataPath(folder);
  Step(0);
  host.Initialize();
  Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                          static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(&host));
  Tarvello::Core::SetSlot("RuvexStore.IStoreService",
                          static_cast<RuvexStore::IStoreService*>(&shop));
  OpenStore();
  StartData();
  Modules::ModulesTestAccess::SetTracking(tracking);
  Modules::ModulesTestAccess::SetData(dataModule);
}

GameTest::~GameTest() {
  Modules::ModulesTestAccess::Clear();
  // The current configuration is a raw pointer into `dataModule`, so it is unset before the module
  // is released.
  Data::Configuration::SetCurrent(nullptr);
  dataModule.reset();
  StopData();
  Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
  Tarvello::Core::SetSlot("RuvexStore.IStoreService", nullptr);
  Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
  Tarvello::Data::KeyValueStoreDataProvider::SetStore(nullptr);
  Base::MainThread::Pump();
  store.reset();
  std::error_code ignored;
  // A failed removal is reported in the error code instead of thrown out of the destructor.
  std::filesystem::remove_all(folder, ignored);
}

void GameTest::OpenStore() { ::Testing::OpenPreferences(store, folder / "preferences.db"); }

void GameTest::StartData() { data = ::Testing::StartDataService(); }

void GameTest::StopData() {
  if (!data) return;
  // The destructor has already released `dataModule` when it gets here, hence the null checks.
  if (dataModule && dataModule->save) dataModule->save->Deinitialize();
  if (dataModule) dataModule->save.reset();
  ::Testing::StopDataService(data);
}

void GameTest::LoadConfiguration(const std::string& json) {
  auto tree = Tarvello::Json::GetPropertyTreeFromJson(json);
  // A failed assertion returns from this function only, so the calling test goes on.
  ASSERT_TRUE(tree) << json;
  config = std::make_unique<Tarvello::Config>(Base::Registry::Global(), *tree);
  Tarvello::Core::SetSlot("Tarvello.Config", config.get());
  dataModule->configuration = std::make_shared<Data::Configuration>();
  Data::Configuration::SetCurrent(dataModule->configuration.get());
  bool failed = false;
  dataModule->configuration->Initialize([&](bool ok) { failed = failed || !ok; });
  // At most 100 steps of 0.02, so 2 in all on the virtual clock; a reported failure ends the wait
  // early.
  for (int frame = 0; frame < 100 && !dataModule->configuration->IsInitialized() && !failed;
       ++frame)
    Step(0.02);
  ASSERT_TRUE(dataModule->configuration->IsInitialized());
}

Save::SaveData& GameTest::StartSave() {
  if (dataModule->save) dataModule->save->Deinitialize();
  dataModule->save = std::make_shared<Save::SaveData>();
  dataModule->save->Initialize({});
  // The reference is good until the next `StartSave` or `Restart`, which both release this object.
  return *dataModule->save;
}

void GameTest::Restart(const std::function<void()>& whileStopped) {
  if (data) {
    data->SaveAllImmediately();
    Base::MainThread::Pump();
  }
  StopData();
  if (whileStopped) {
    whileStopped();
    // Thrown rather than asserted, so the test itself stops instead of running on with edits not
    // written.
    if (!store->Flush().Ok()) throw std::runtime_error("the test's store cannot be written");
  }
  OpenStore();
  StartData();
}

std::string GameTest::Stored(const std::string& key) const { return store->GetString(key); }

}  // namespace Simmerak::Testing
