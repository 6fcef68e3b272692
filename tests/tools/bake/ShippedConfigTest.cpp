#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "bake/ConfigBaker.h"
#include "bake/TableBaker.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/store/StoreService.h"
#include "framework/support/EngineFixture.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/GlobalConfig.h"
#include "game/config/RegisterTypes.h"
#include "game/config/Restaurants.h"
#include "game/config/ShopConfig.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/config/TutorialsConfig.h"
#include "game/config/UpgradesConfig.h"

namespace Simmerak::Data {
namespace {

/// The configuration that the build ships, baked from content/ as the baker does, read by every
/// reader of a new player's start-up.
class ShippedConfig : public Tarvello::Testing::EngineFixture {
 protected:
  ShippedConfig() {
    ::Engine::RegisterTypes(registry);
    Tarvello::RegisterKernelTypes(registry);
    RegisterTypes(registry);
    Tarvello::TypeRegistry::Use(registry);
    previousSink =
        Base::Console::SetSink([this](Base::Console::Level level, std::string_view text) {
          if (level != Base::Console::Level::Log) problems.emplace_back(level, std::string(text));
        });
    const std::string document = Bake::MergeConfig(
        "content/config", nullptr, Bake::BakeTables("content/tables", "content/config"));
    config = std::make_unique<Tarvello::Config>(registry,
                                                *Tarvello::Json::GetPropertyTreeFromJson(document));
    Tarvello::Core::SetSlot("Tarvello.Config", config.get());
    Step(0);
    host.Initialize();
    Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                            static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(&host));
  }
  ~ShippedConfig() override {
    Base::Console::SetSink(previousSink);
    Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
    Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
    Tarvello::TypeRegistry::Use(Base::Registry::Global());
  }

  /// Console lines that are warnings or errors, other than the start-up queue's own trace.
  std::vector<std::string> Problems() const {
    std::vector<std::string> found;
    for (const auto& [level, line] : problems)
      if (line.find("####### TRY INIT ") == std::string::npos) found.push_back(line);
    return found;
  }

  bool Start() {
    bool result = false;
    bool done = false;
    configuration.Initialize([&](bool ok) {
      result = ok;
      done = true;
    });
    for (int frame = 0; frame < 10 && !done; ++frame) Step();
    return done && result;
  }

  std::vector<std::pair<Base::Console::Level, std::string>> problems;
  Base::Console::Sink previousSink;
  Base::Registry registry;
  std::unique_ptr<Tarvello::Config> config;
  Tarvello::Engine::EngineBehaviourHostService host;
  Configuration configuration;
};

TEST_F(ShippedConfig, LoadsThroughEveryReaderWithoutAWarning) {
  ASSERT_TRUE(Start());
  for (Modules::IAsyncInit* reader : configuration.QueuedReaders())
    EXPECT_TRUE(reader->IsInitialized());

  auto city = configuration.Cities()->GetCityData("sf");
  ASSERT_NE(city, nullptr);
  EXPECT_TRUE(city->IsUnlocked());
  EXPECT_EQ(configuration.Cities()->CitiesUnlockOrder().front(), "sf");
  auto restaurant = configuration.Restaurants()->GetRestaurantData("sf.r1_pancakes_cafe");
  ASSERT_NE(restaurant, nullptr);
  EXPECT_EQ(restaurant->LevelGroupsData().size(), 15u);
  EXPECT_EQ(city->GetLevelCount(), 30) << "the café's 15 levels and the burger truck's 15";
  EXPECT_GT(configuration.Global()->MaximumPlayerLivesCount(), 0);
  EXPECT_GT(configuration.Global()->LifeRegenerationTimeInSeconds(), 0);
  EXPECT_NE(configuration.Tutorial()->GetTutorialData(TutorialType::FirstTutorial), nullptr);
  EXPECT_EQ(configuration.Buildings()->ProgressPointsRequiredForLevel("sf.r1_pancakes_cafe", 1), 0);
  EXPECT_FALSE(configuration.Assets()->GetCityAssetBundleNames("sf").empty());
  for (const std::string& look : city->CustomerIds())
    EXPECT_NE(configuration.Assets()->GetCustomerAssetData(look), nullptr) << look;
  // Every city a player reaches draws the progressive adverts' rewards from a pool of its own:
  // one that has none is logged and paid in the first city's amounts.
  ASSERT_GE(configuration.Cities()->CitiesUnlockOrder().size(), 3u);
  for (const std::string& cityId : configuration.Cities()->CitiesUnlockOrder())
    EXPECT_EQ(
        configuration.Shop()->GetAdProgressiveDataExternal().GetRewardsForSeed(1, cityId).size(),
        4u)
        << cityId;

  auto truck = configuration.Restaurants()->GetRestaurantData("sf.r2_burger_truck");
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->LevelGroupsData().size(), 15u);
  // The truck opens once the café's fifteen levels are done, not beside it.
  EXPECT_EQ(configuration.Buildings()->ProgressPointsRequiredForLevel("sf.r2_burger_truck", 1),
            static_cast<int>(restaurant->LevelGroupsData().size()));

  // Every stage of every city's restaurants names the devices it shows, each defined at the
  // level it asks for, and the upgrades it recommends.
  for (const std::string& cityId : configuration.Cities()->CitiesUnlockOrder())
    for (const auto& shipped : configuration.Restaurants()->GetRestaurantsDataForCity(cityId))
      for (const auto& [index, level] : shipped->LevelGroupsData()) {
        ASSERT_EQ(level->Levels().size(), 3u) << index;
        for (const auto& stage : level->Levels()) {
          EXPECT_GT(stage->CustomerSpawnTime(), 0) << index;
          for (const LeveledItemData& item :
               configuration.Upgrades()->GetProcessorsAndIngredientsForLevel(
                   stage->RestaurantId(), stage->LevelIndex(), stage->StageIndex())) {
            if (item.itemLevel == 0) continue;
            std::shared_ptr<IDishProcessorData> device;
            EXPECT_TRUE(
                configuration.DishProcessors()->TryGetDishProcessorData(item.FullId(), device))
                << item.FullId();
          }
          configuration.Upgrades()->GetMissingRecommendedUpgrades(*stage);
        }
      }
  EXPECT_EQ(Problems(), std::vector<std::string>());
  // The check itself sees a warning.
  configuration.SpecialCustomers()->GetSpecialCustomerData("nobody");
  EXPECT_EQ(Problems().size(), 1u);
}

// A live offer sold for real money is paid through its store item, which is consumed on
// purchase: without a binding to take the units, the store answers the buyer no, and the paid
// offer is never granted.
TEST(ShippedOffers, EveryOfferItemHasAStoreBindingToTakeItsUnits) {
  Base::Registry types;
  ::Engine::RegisterTypes(types);
  Tarvello::RegisterKernelTypes(types);
  Tarvello::RegisterFrameworkTypes(types);
  const Base::Type* bindingType = types.Of<RuvexStore::IStoreItemBinding>();
  ASSERT_NE(bindingType, nullptr);
  const auto document = nlohmann::ordered_json::parse(Bake::MergeConfig(
      "content/config", nullptr, Bake::BakeTables("content/tables", "content/config")));
  std::vector<std::string> offerItems;
  std::function<void(const nlohmann::ordered_json&)> walk =
      [&](const nlohmann::ordered_json& node) {
        if (node.is_object() && node.contains("iapId")) offerItems.push_back(node["iapId"]);
        if (node.is_structured())
          for (const auto& child : node) walk(child);
      };
  walk(document);
  ASSERT_FALSE(offerItems.empty());
  for (const std::string& id : offerItems) {
    const nlohmann::ordered_json* item = nullptr;
    for (const auto& candidate : document["storeConfig"]["storeItems"])
      if (candidate.value("itemID", "") == id) item = &candidate;
    ASSERT_NE(item, nullptr) << id << " is not in the store";
    if (!item->value("autoconsumeOnPurchase", false)) continue;
    const Base::Type* binding = types.Find(item->value("bindingClassName", ""));
    EXPECT_TRUE(binding && binding->IsAssignableTo(*bindingType)) << id;
  }
}

}  // namespace
}  // namespace Simmerak::Data
