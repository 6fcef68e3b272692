/*
 * Plays the shipped configuration with a bot and checks that its stages can be won and paid for.
 * CityBalance runs a city's stages in order, carrying coins and owned upgrades from one to the
 * next; FestivalBalance runs the first stage of each festival level with the default devices
 * alone. Both seed the shared random generator before building each StageRun, so one entry gives
 * the same chance whether it runs alone or with the rest. Both unbind the engine context before
 * their runs and bind the fixture's again after them. A further test compares the gtest
 * instantiations with the configuration, so that a new city or festival kitchen is not left
 * unplayed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../support/GameFixture.h"
#include "StageRun.h"
#include "base/Random.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/animation/Tween.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/UpgradeData.h"
#include "game/config/UpgradesConfig.h"
#include "game/flow/LevelAdapters.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/RegisterTypes.h"
#include "kitchenbot/KitchenBot.h"

namespace Simmerak::Testing {
namespace {

/// The relaxed pace every first stage must be winnable at, and the bot's own for the others.
constexpr float RelaxedTapSeconds = 0.5f;
constexpr float CarefulTapSeconds = Gameplay::KitchenBot::MinSecondsBetweenTaps;

// A file that cannot be opened gives an empty string, not an error, so a wrong content path shows
// up only in what is parsed from the text.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The shipped configuration, read as the game reads it.
class Balance : public GameTest {
 protected:
  // Runs anew for every test, since gtest builds a fresh fixture each time; the same global
  // registry therefore meets both registrations once per test in the process.
  Balance() {
    Engine::RegisterTypes(Base::Registry::Global());
    Gameplay::Views::RegisterTypes(Base::Registry::Global());
    LoadConfiguration(ReadFile(std::filesystem::path(SIMMERAK_CONTENT) / "Core" / "config.json"));
    StartSave();
  }

  Data::Configuration& Config() { return *dataModule->configuration; }

  /// The coins the recommended levels of a stage's items cost beyond what `owned` holds, which
  /// it then holds too.
  int UpgradeCost(const std::vector<Data::LeveledItemData>& items,
                  std::map<std::string, int>& owned) {
    int cost = 0;
    for (const Data::LeveledItemData& item : items) {
      const std::string& id = item.itemId;
      // Level 1 is never charged: the count starts at 2 even for an item not held yet, which
      // `owned[id]` creates at 0. An item held at 1 and recommended at 3 pays for levels 2 and 3;
      // one held at 3 and recommended at 2 pays nothing.
      for (int level = std::max(owned[id], 1) + 1; level <= item.itemLevel; ++level) {
        std::shared_ptr<Data::IUpgradeData> upgrade;
        // A level without upgrade data adds nothing to the cost.
        if (Config().Upgrades()->TryGetUpgradeDataForItem(id, level, upgrade) && upgrade)
          cost += upgrade->SoftCurrencyPrice();
      }
      // Keeps the higher level, so a later stage that recommends a lower one does not make the
      // same levels payable again.
      owned[id] = std::max(owned[id], item.itemLevel);
    }
    return cost;
  }
};

/// The suites of `suite` instantiated for each city or kitchen, by the name they were given:
/// each runs as an entry of its own, so that no one entry holds the whole run.
std::vector<std::string> InstancesOf(std::string_view suite) {
  std::vector<std::string> names;
  const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < tests.total_test_suite_count(); ++i) {
    // gtest names an instantiated suite "prefix/Suite". In "nap/CityBalance" the slash is at 3, so
    // the text from 4 on is compared with `suite` and "nap" is kept; a plain suite such as Balance
    // has no slash and is passed over.
    const std::string_view name = tests.GetTestSuite(i)->name();
    const std::size_t slash = name.find('/');
    if (slash != std::string_view::npos && name.substr(slash + 1) == suite)
      names.emplace_back(name.substr(0, slash));
  }
  std::sort(names.begin(), names.end());
  return names;
}

constexpr const char* FestivalCity = "ff";

TEST_F(Balance, EveryShippedCityAndFestivalKitchenIsPlayed) {
  std::vector<std::string> cities;
  for (const std::string& cityId : Config().Cities()->AllCitiesIds())
    if (cityId != FestivalCity) cities.push_back(cityId);
  // Both sides are sorted, so the order of the configuration and of the registrations does not
  // matter, while a missing, extra or repeated name still fails.
  std::sort(cities.begin(), cities.end());
  EXPECT_EQ(InstancesOf("CityBalance"), cities);
  std::vector<std::string> kitchens;
  // "ff.grill_party" loses its first 2 + 1 = 3 characters and leaves "grill_party": the dot cannot
  // be part of a gtest prefix, so the instantiations go by the short name.
  for (const auto& restaurant : Config().Restaurants()->GetRestaurantsDataForCity(FestivalCity))
    kitchens.push_back(restaurant->Id().substr(std::string_view(FestivalCity).size() + 1));
  std::sort(kitchens.begin(), kitchens.end());
  EXPECT_EQ(InstancesOf("FestivalBalance"), kitchens);
}

/// A city's stages, played in order; each stage draws its chance from a seed of its own, the
/// count of the stages before it in the cities before it.
class CityBalance : public Balance, public ::testing::WithParamInterface<std::string> {
 protected:
  int StagesBefore(const std::string& city) {
    // Follows the configuration's city order and counts stages, not levels. With 40 and 30 stages
    // in the two cities before it, a city gets 70 and its first seed is 1070. A stage added to an
    // earlier city thus shifts the seeds of all the later ones.
    int stages = 0;
    for (const std::string& cityId : Config().Cities()->AllCitiesIds()) {
      if (cityId == city) break;
      if (cityId == FestivalCity) continue;
      for (const auto& restaurant : Config().Restaurants()->GetRestaurantsDataForCity(cityId))
        for (const auto& [levelIndex, group] : restaurant->LevelGroupsData())
          stages += int(group->Levels().size());
    }
    return stages;
  }
};

TEST_P(CityBalance, TheBotWinsEveryShippedStageWithItsRecommendedUpgradesAndNoBooster) {
  const std::string& cityId = GetParam();
  const std::filesystem::path baked =
      std::filesystem::path(SIMMERAK_CONTENT) / "bundled" / "scenes";
  const int first = StagesBefore(cityId);
  int stages = 0;
  // Each stage's kitchen lives in a scene manager of its own, as in the level's own tests.
  Tarvello::Engine::EngineContext::Bind(nullptr, nullptr);
  // Coins belong to a city: its restaurants' winnings pay for its upgrades.
  int coins = 0, spent = 0;
  // Declared outside the restaurant loop, so what one restaurant's stages bought is still held in
  // the next restaurant of the city.
  std::map<std::string, int> owned;
  for (const auto& restaurant : Config().Restaurants()->GetRestaurantsDataForCity(cityId)) {
    const std::filesystem::path file = baked / (restaurant->SceneName() + ".scene.json");
    ASSERT_TRUE(std::filesystem::exists(file)) << restaurant->Id() << " has no baked kitchen";
    // Read once for each restaurant; every stage's run builds its own objects from it.
    const Engine::SceneFile kitchen = Engine::SceneFile::Read(file);
    std::vector<std::string> defaults;
    for (const std::string& id : restaurant->DishProcessorIds())
      if (Config().Upgrades()->IsUnlockedByDefault(id + "+1")) defaults.push_back(id);
    for (const auto& [levelIndex, group] : restaurant->LevelGroupsData())
      for (const auto& stage : group->Levels()) {
        const std::string where = restaurant->Id() + " level " +
                                  std::to_string(stage->LevelIndex() + 1) + " stage " +
                                  std::to_string(stage->StageIndex() + 1);
        const std::vector<Data::LeveledItemData> items =
            Config().Upgrades()->GetProcessorsAndIngredientsForLevel(
                restaurant->Id(), stage->LevelIndex(), stage->StageIndex());
        // Both totals only add up, and this stage's pay is not yet in `coins`, so earlier winnings
        // alone must cover it. With 250 spent, 300 earned and 80 more to pay, 330 exceeds 300 and
        // the check fails. Before a city's first stage `coins` is 0, so its upgrades must cost
        // nothing.
        spent += UpgradeCost(items, owned);
        EXPECT_LE(spent, coins) << where << ": its recommended upgrades cost " << spent
                                << " coins in all, the stages before it paid " << coins;
        // Seeded before the run is built, so that chance drawn during its construction is fixed
        // too.
        Base::Random::Default().Seed(1000 + first + stages);
        StageRun run(stage, items, defaults, kitchen);
        const bool won = run.Play(stage->StageIndex() == 0 ? RelaxedTapSeconds : CarefulTapSeconds);
        EXPECT_TRUE(won) << "the bot lost " << where << " after " << run.taps << " taps ("
                         << run.Losses() << ")";
        // Each run has a save of its own, so the city's total is kept here. A lost stage does not
        // end the loop, and what its save holds is added as well.
        coins += run.save.coins;
        ++stages;
      }
  }
  Tarvello::Engine::EngineContext::Bind(&scenes, &frame);
  // Without this a city with nothing to play would pass.
  EXPECT_GT(stages, 0) << cityId << " has no stages";
}

// The prefix is what InstancesOf compares with the city ids and the value is what GetParam
// returns, so the two must name the same city.
INSTANTIATE_TEST_SUITE_P(sf, CityBalance, ::testing::Values("sf"));
INSTANTIATE_TEST_SUITE_P(nap, CityBalance, ::testing::Values("nap"));
INSTANTIATE_TEST_SUITE_P(hk, CityBalance, ::testing::Values("hk"));

/// A festival kitchen's levels. A festival level is played once, on its first stage, with
/// nothing to upgrade; its seed counts the levels of the kitchens before it.
class FestivalBalance : public Balance, public ::testing::WithParamInterface<std::string> {
 protected:
  // Counts level groups, as only one stage of each is played: kitchens of ten levels give 0, 10
  // and 20.
  int LevelsBefore(const std::string& kitchen) {
    int levels = 0;
    for (const auto& restaurant : Config().Restaurants()->GetRestaurantsDataForCity(FestivalCity)) {
      if (restaurant->Id() == kitchen) break;
      levels += int(restaurant->LevelGroupsData().size());
    }
    return levels;
  }
};

TEST_P(FestivalBalance, TheBotWinsEveryFestivalLevelAtARelaxedPace) {
  const std::string& restaurantId = GetParam();
  const std::filesystem::path baked =
      std::filesystem::path(SIMMERAK_CONTENT) / "bundled" / "scenes";
  constexpr int LevelsOfAFestival = 10;
  const int first = LevelsBefore(restaurantId);
  int levels = 0;
  const auto restaurant = Config().Restaurants()->GetRestaurantData(restaurantId);
  ASSERT_NE(restaurant, nullptr) << restaurantId;
  const std::filesystem::path file = baked / (restaurant->SceneName() + ".scene.json");
  ASSERT_TRUE(std::filesystem::exists(file)) << restaurantId << " has no baked kitchen";
  const Engine::SceneFile kitchen = Engine::SceneFile::Read(file);
  std::vector<std::string> defaults;
  for (const std::string& id : restaurant->DishProcessorIds())
    if (Config().Upgrades()->IsUnlockedByDefault(id + "+1")) defaults.push_back(id);
  Tarvello::Engine::EngineContext::Bind(nullptr, nullptr);
  for (const auto& [levelIndex, group] : restaurant->LevelGroupsData()) {
    const auto& stages = group->Levels();
    ASSERT_FALSE(stages.empty()) << restaurantId << " level " << levelIndex + 1;
    const auto& stage = stages.front();
    const std::string where = restaurantId + " level " + std::to_string(stage->LevelIndex() + 1);
    // The second kitchen, after one of ten levels, starts at 2010. The base keeps these seeds
    // apart from the cities' while those have no more than 1000 stages in all.
    Base::Random::Default().Seed(2000 + first + levels);
    // With no items, the player owns just level 1 of the default devices.
    StageRun run(stage, {}, defaults, kitchen);
    const bool won = run.Play(RelaxedTapSeconds);
    EXPECT_TRUE(won) << "the bot lost " << where << " after " << run.taps << " taps ("
                     << run.Losses() << ")";
    ++levels;
  }
  Tarvello::Engine::EngineContext::Bind(&scenes, &frame);
  EXPECT_EQ(levels, LevelsOfAFestival) << restaurantId << " should have ten levels";
}

// Here the prefix is the kitchen's id without "ff.", while the value must be the whole id, which
// looks up the restaurant.
INSTANTIATE_TEST_SUITE_P(grill_party, FestivalBalance, ::testing::Values("ff.grill_party"));
INSTANTIATE_TEST_SUITE_P(tropical_stand, FestivalBalance, ::testing::Values("ff.tropical_stand"));
INSTANTIATE_TEST_SUITE_P(candy_stall, FestivalBalance, ::testing::Values("ff.candy_stall"));

}  // namespace
}  // namespace Simmerak::Testing
