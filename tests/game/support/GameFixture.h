#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "engine/storage/Preferences.h"
#include "framework/data/DataService.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/config/Config.h"
#include "framework/store/IStoreService.h"
#include "framework/support/EngineFixture.h"
#include "game/config/Configuration.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/tutorial/ITutorialModule.h"

namespace Simmerak::Modules {

/// Installs module doubles in the registry's slots, as a start-up would.
class ModulesTestAccess {
 public:
  static void SetData(std::shared_ptr<IDataModule> data) { Modules::slots.data = std::move(data); }
  static void SetGameplay(std::shared_ptr<Flow::IGameplayModule> gameplay) {
    Modules::slots.gameplay = std::move(gameplay);
  }
  static void SetStore(std::shared_ptr<Store::IStoreModule> store) {
    Modules::slots.store = std::move(store);
  }
  static void SetSubscription(std::shared_ptr<Store::SubscriptionModule> subscription) {
    Modules::slots.subscription = std::move(subscription);
  }
  static void SetTracking(std::shared_ptr<Tracking::ITrackingModule> tracking) {
    Modules::slots.tracking = std::move(tracking);
  }
  static void SetUI(std::shared_ptr<UI::IUIModule> ui) { Modules::slots.ui = std::move(ui); }
  static void SetAudio(std::shared_ptr<IAudioModule> audio) {
    Modules::slots.audio = std::move(audio);
  }
  static void SetTutorial(std::shared_ptr<Tutorial::ITutorialModule> tutorial) {
    Modules::slots.tutorial = std::move(tutorial);
  }
  static void Clear() {
    Modules::slots = {};
    Modules::errorPopupSettings = nullptr;
  }
};

}  // namespace Simmerak::Modules

namespace Simmerak::Testing {

/// A server clock the test sets.
class FakeServerTime : public Tracking::ServerTime {
 public:
  Base::DateTime ServerDate() const override { return now; }
  Base::DateTime now = Base::DateTime(2025, 6, 1, 12, 0, 0);
};

/// The tracking module as far as the save records need it: its clock.
class FakeTracking : public Tracking::ITrackingModule {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize(Callback) override {}
  void Deinitialize() override {}
  Tracking::ServerTime& ServerTime() override { return clock; }
  Tracking::ILives& Lives() override { throw std::logic_error("no lives tracker in this test"); }
  Tracking::ExtraJobs& ExtraJobs() override {
    throw std::logic_error("no extra-job tracker in this test");
  }
  void TryToUnlockAdverts() override {}
  FakeServerTime clock;
};

/// A data module that only holds the records the test made.
class FakeDataModule : public Modules::IDataModule {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize(Callback) override {}
  void Deinitialize() override {}
  Modules::ABTestModule* ABTestModule() const override { return nullptr; }
  Save::SaveData* SaveData() const override { return save.get(); }
  Data::Configuration* Configuration() const override { return configuration.get(); }
  Data::AssetBundles::IAssets* Assets() const override { return nullptr; }
  std::shared_ptr<Save::SaveData> save;
  std::shared_ptr<Data::Configuration> configuration;
};

/// Currencies and items in memory; "Gems" and the listed consumables are defined.
class FakeStore : public RuvexStore::IStoreService {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void Deinitialize() override {}
  std::int64_t GetCurrencyCount(const std::string& currencyId) override;
  void AddCurrency(const std::string& currencyId, std::int64_t amount) override;
  bool TryReduceCurrency(const std::string& currencyId, std::int64_t amount) override;
  void AddConsumableItems(const std::string& itemId, std::int32_t count) override;
  std::int32_t GetItemCount(const std::string& itemId) override;

  // The rest of the store is not used by the save tests: inert answers.
  RuvexStore::StoreState State() const override { return RuvexStore::StoreState::Idle; }
  std::shared_ptr<RuvexStore::ICurrency> DefaultCurrency() override { return nullptr; }
  void InitializeItems(BoolCallback callback) override { callback(true); }
  std::optional<std::map<std::string, std::string>> GetItemParameters(const std::string&) override {
    return std::nullopt;
  }
  void TryItemPurchaseForRealMoney(const std::string& id, ItemCallback callback) override {
    callback(id, false);
  }
  void UnlockStoreItem(const std::string&) override {}
  void RestoreItems(BoolCallback callback) override { callback(false); }
  bool IsItemPurchased(const std::string&) override { return false; }
  bool IsItemPurchasedForRealMoney(const std::string&) override { return false; }
  bool IsItemConsumable(const std::string& id) override { return consumable[id]; }
  bool ConsumeItem(const std::string&, std::int32_t) override { return false; }
  std::optional<std::string> GetMinimumSufficientPackToBuyItem(const std::string&,
                                                               const std::string&,
                                                               std::int64_t) override {
    return std::nullopt;
  }
  bool TryItemPurchaseForCurrency(const std::string&, std::int32_t) override { return false; }
  bool TryItemPurchaseForCurrency(const std::string&, const std::string&, std::int32_t) override {
    return false;
  }
  bool IsItemAffordable(const std::string&) override { return false; }
  bool IsItemAffordable(const std::string&, const std::string&) override { return false; }
  bool CanPurchaseForCurrency(const std::string&, const std::string&, std::int64_t) override {
    return false;
  }
  bool CanPurchaseForCurrency(const std::string&, const std::string&) override { return false; }
  bool CanPurchaseForCurrency(const std::string&) override { return false; }
  std::shared_ptr<RuvexStore::ICurrency> GetCurrency(const std::string&) override {
    return nullptr;
  }
  bool IsCurrencyConsumable(const std::string&) override { return true; }
  std::int64_t GetCurrencyCount() override { return GetCurrencyCount("Gems"); }
  void SetCurrencyCount(std::int64_t count) override { SetCurrencyCount("Gems", count); }
  void SetCurrencyCount(const std::string& id, std::int64_t count) override {
    AddCurrency(id, count - std::max<std::int64_t>(0, GetCurrencyCount(id)));
  }
  void AddCurrency(std::int64_t amount) override { AddCurrency("Gems", amount); }
  bool TryReduceCurrency(std::int64_t amount) override { return TryReduceCurrency("Gems", amount); }
  std::vector<std::string> GetAllCurrencyIDs() override { return {"Gems"}; }
  std::int64_t GetItemCurrencyCost(const std::string&) override { return -1; }
  std::int64_t GetItemCurrencyCost(const std::string&, const std::string&) override { return -1; }
  std::shared_ptr<RuvexStore::IStoreItem> GetStoreItem(const std::string&) override {
    return nullptr;
  }
  bool IsItemUnlockDependent(const std::string&, const std::string&) override { return false; }
  bool IsItemDefined(const std::string& id) override { return consumable.contains(id); }
  std::string GetItemFormattedPrice(const std::string&, const std::string&,
                                    RuvexStore::PriceFormat) override {
    return formattedPrice;
  }
  std::vector<std::string> GetAllItemIDs() override { return {}; }
  std::vector<std::shared_ptr<RuvexStore::IStoreItem>> GetAllItems() override { return {}; }

  std::map<std::string, std::int64_t> currencies;  // absent: no stored data
  std::map<std::string, std::int32_t> items;
  std::map<std::string, bool> consumable{{"BoostDontBurn", true}, {"Gems", false}};
  std::string formattedPrice = "N/A";  // every item's price text
};

/// The game's types in the global registry, an engine on a virtual clock with its host
/// service, a data service over a preference store in a fresh folder (its default container
/// "Local" keeps one JSON entry per property), and module doubles for the clock and the data
/// module.
class GameTest : public Tarvello::Testing::EngineFixture {
 protected:
  GameTest();
  ~GameTest() override;

  /// Reads `json` (one object of nodes) as the configuration document and starts the readers.
  void LoadConfiguration(const std::string& json);
  /// A new `SaveData` over the data service, made current.
  Save::SaveData& StartSave();
  /// Stops the data service and starts it again on the same store, as the next run would;
  /// `whileStopped` may change the store in between, as an earlier build would have left it.
  void Restart(const std::function<void()>& whileStopped = {});
  /// Whether the store holds text under `key`, and that text.
  std::string Stored(const std::string& key) const;

  std::filesystem::path folder;
  std::unique_ptr<::Engine::Preferences> store;
  std::unique_ptr<Tarvello::Data::DataService> data;
  Tarvello::Engine::EngineBehaviourHostService host;
  std::unique_ptr<Tarvello::Config> config;
  FakeStore shop;
  std::shared_ptr<FakeTracking> tracking = std::make_shared<FakeTracking>();
  std::shared_ptr<FakeDataModule> dataModule = std::make_shared<FakeDataModule>();

 private:
  void OpenStore();
  void StartData();
  void StopData();
};

/// Registers the engine's, the framework's and the game's types in the global registry once.
void RegisterAllTypes();

}  // namespace Simmerak::Testing
