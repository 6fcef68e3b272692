#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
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
#include "game/gameplay/KitchenBot.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/RegisterTypes.h"

namespace Simmerak::Testing {
namespace {

/// The relaxed pace every first stage must be winnable at, and the bot's own for the others.
constexpr float RelaxedTapSeconds = 0.5f;
constexpr float CarefulTapSeconds = Gameplay::KitchenBot::MinSecondsBetweenTaps;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The shipped configuration, read as the game reads it.
class Balance : public GameTest {
 protected:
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
      for (int level = std::max(owned[id], 1) + 1; level <= item.itemLevel; ++level) {
        std::shared_ptr<Data::IUpgradeData> upgrade;
        if (Config().Upgrades()->TryGetUpgradeDataForItem(id, level, upgrade) && upgrade)
          cost += upgrade->SoftCurrencyPrice();
      }
      owned[id] = std::max(owned[id], item.itemLevel);
    }
    return cost;
  }
};

TEST_F(Balance, TheBotWinsEveryShippedStageWithItsRecommendedUpgradesAndNoBooster) {
  const std::filesystem::path baked =
      std::filesystem::path(SIMMERAK_CONTENT) / "bundled" / "scenes";
  int stages = 0;
  // Each stage's kitchen lives in a scene manager of its own, as in the level's own tests.
  Tarvello::Engine::EngineContext::Bind(nullptr, nullptr);
  for (const std::string& cityId : Config().Cities()->AllCitiesIds()) {
    if (cityId == "ff") continue;  // festival kitchens play one stage each, on their own rules
    // Coins belong to a city: its restaurants' winnings pay for its upgrades.
    int coins = 0, spent = 0;
    std::map<std::string, int> owned;
    for (const auto& restaurant : Config().Restaurants()->GetRestaurantsDataForCity(cityId)) {
      const std::filesystem::path file = baked / (restaurant->SceneName() + ".scene.json");
      ASSERT_TRUE(std::filesystem::exists(file)) << restaurant->Id() << " has no baked kitchen";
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
          spent += UpgradeCost(items, owned);
          EXPECT_LE(spent, coins) << where << ": its recommended upgrades cost " << spent
                                  << " coins in all, the stages before it paid " << coins;
          Base::Random::Default().Seed(1000 + stages);
          StageRun run(stage, items, defaults, kitchen);
          const bool won =
              run.Play(stage->StageIndex() == 0 ? RelaxedTapSeconds : CarefulTapSeconds);
          EXPECT_TRUE(won) << "the bot lost " << where << " after " << run.taps << " taps ("
                           << run.Losses() << ")";
          coins += run.save.coins;
          ++stages;
        }
    }
  }
  Tarvello::Engine::EngineContext::Bind(&scenes, &frame);
  EXPECT_GT(stages, 0);
}

// A festival level is played once, on its first stage, with nothing to upgrade: each must be
// winnable at the relaxed pace.
TEST_F(Balance, TheBotWinsEveryFestivalLevelAtARelaxedPace) {
  const std::filesystem::path baked =
      std::filesystem::path(SIMMERAK_CONTENT) / "bundled" / "scenes";
  int levels = 0;
  Tarvello::Engine::EngineContext::Bind(nullptr, nullptr);
  for (const auto& restaurant : Config().Restaurants()->GetRestaurantsDataForCity("ff")) {
    const std::filesystem::path file = baked / (restaurant->SceneName() + ".scene.json");
    ASSERT_TRUE(std::filesystem::exists(file)) << restaurant->Id() << " has no baked kitchen";
    const Engine::SceneFile kitchen = Engine::SceneFile::Read(file);
    std::vector<std::string> defaults;
    for (const std::string& id : restaurant->DishProcessorIds())
      if (Config().Upgrades()->IsUnlockedByDefault(id + "+1")) defaults.push_back(id);
    int restaurantLevels = 0;
    for (const auto& [levelIndex, group] : restaurant->LevelGroupsData()) {
      const auto& stages = group->Levels();
      ASSERT_FALSE(stages.empty()) << restaurant->Id() << " level " << levelIndex + 1;
      const auto& stage = stages.front();
      const std::string where =
          restaurant->Id() + " level " + std::to_string(stage->LevelIndex() + 1);
      Base::Random::Default().Seed(2000 + levels);
      StageRun run(stage, {}, defaults, kitchen);
      const bool won = run.Play(RelaxedTapSeconds);
      EXPECT_TRUE(won) << "the bot lost " << where << " after " << run.taps << " taps ("
                       << run.Losses() << ")";
      ++levels;
      ++restaurantLevels;
    }
    EXPECT_EQ(restaurantLevels, 10) << restaurant->Id() << " should have ten levels";
  }
  Tarvello::Engine::EngineContext::Bind(&scenes, &frame);
  EXPECT_EQ(levels, 30) << "three festivals of ten levels each";
}

}  // namespace
}  // namespace Simmerak::Testing
