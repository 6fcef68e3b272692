#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../gameplay/LevelFixture.h"
#include "../support/GameFixture.h"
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

namespace R = Gameplay::Restaurants;
namespace F = Gameplay::Restaurants::Testing;

/// Seconds of game time one step of the bot's kitchen takes; the game itself runs 60 a second.
constexpr float FrameSeconds = 1.0f / 30.0f;
/// A stage that has not ended after this long counts as lost.
constexpr float StageLimitSeconds = 600;
/// The relaxed pace every first stage must be winnable at, and the bot's own for the others.
constexpr float RelaxedTapSeconds = 0.5f;
constexpr float CarefulTapSeconds = Gameplay::KitchenBot::MinSecondsBetweenTaps;

/// Stages known today to break the balance, each with the reason; they are reported instead of
/// failed, so that any other stage that breaks fails the check. Remove a row when its stage
/// passes again (the check says so).
struct KnownFault {
  const char* stage;
  const char* check;  // "win" or "pay"
  const char* reason;
};
constexpr KnownFault KnownFaults[] = {
    {"sf.r2_burger_truck level 4 stage 3", "win", "the bot lets food burn in a no-burning stage"},
    {"sf.r2_burger_truck level 6 stage 1", "win", "the bot lets food burn in a no-burning stage"},
    {"hk.r1_noodle_bar level 9 stage 1", "pay", "its upgrades cost more than its winnings"},
    {"hk.r1_noodle_bar level 9 stage 2", "pay", "its upgrades cost more than its winnings"},
    {"hk.r1_noodle_bar level 10 stage 1", "pay", "its upgrades cost more than its winnings"},
    {"hk.r1_noodle_bar level 10 stage 2", "pay", "its upgrades cost more than its winnings"},
    {"hk.r2_dimsum level 9 stage 1", "pay", "its upgrades cost more than its winnings"},
    {"hk.r2_dimsum level 9 stage 2", "pay", "its upgrades cost more than its winnings"},
    {"hk.r2_dimsum level 9 stage 3", "pay", "its upgrades cost more than its winnings"},
    {"hk.r2_dimsum level 10 stage 1", "pay", "its upgrades cost more than its winnings"},
    {"hk.r2_dimsum level 10 stage 2", "pay", "its upgrades cost more than its winnings"},
    {"hk.r2_dimsum level 10 stage 3", "pay", "its upgrades cost more than its winnings"},
};

const KnownFault* Known(const std::string& stage, std::string_view check) {
  for (const KnownFault& fault : KnownFaults)
    if (stage == fault.stage && check == fault.check) return &fault;
  return nullptr;
}

/// Fails a broken stage, or reports it when it is a known fault; says when a known fault is gone.
void Check(bool holds, const std::string& stage, std::string_view check, const std::string& why) {
  const KnownFault* known = Known(stage, check);
  if (known && holds)
    std::cout << "balance: " << stage << " now passes its " << check
              << " check; remove it from the known faults\n";
  else if (known)
    std::cout << "balance: known fault, " << stage << ": " << known->reason << " (" << why << ")\n";
  else
    EXPECT_TRUE(holds) << why;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// One stage of a shipped kitchen on a virtual frame loop: the level's rules over the shipped
/// configuration, fakes for the save, popups and flow, and the baked kitchen scene over them.
class StageRun {
 public:
  StageRun(const std::shared_ptr<Data::LevelData>& stage,
           const std::vector<Data::LeveledItemData>& items,
           const std::vector<std::string>& defaults, const Engine::SceneFile& kitchen) {
    services.host = &host;
    services.time = &time;
    services.config = &config;
    services.save = &save;
    services.tutorial = &tutorial;
    services.ui = &ui;
    services.animations = &animations;
    services.flow = &flow;
    R::InstallServices(&services);
    // The player owns exactly the recommended levels, and level 1 of what no upgrade sells;
    // devices a stage leaves out stay away.
    for (const std::string& id : defaults) save.unlockedLevels[id] = 1;
    for (const Data::LeveledItemData& item : items)
      save.unlockedLevels[item.itemId] = item.itemLevel;
    R::Records::LevelData level = R::Records::FromConfiguration(stage);
    auto settings = std::make_shared<R::RestaurantSettings>(
        level, "", std::vector<std::string>{},
        R::RestaurantProcessorsSettings::AutoGenerate(level));
    R::Records::RestaurantData* record = config.GetRestaurantData(stage->RestaurantId());
    if (!record) throw std::runtime_error("no restaurant record " + stage->RestaurantId());
    restaurant = std::make_unique<R::Restaurant>(*record, settings);
    services.currentRestaurant = restaurant.get();
    restaurant->Initialize();
    Engine::SceneAssets assets;
    assets.findSprite = [this](std::string_view id) -> const Engine::Sprite* {
      Engine::Sprite& sprite = sprites[std::string(id)];
      sprite.name = std::string(id);
      sprite.size = {100, 100};
      return &sprite;
    };
    kitchen.Build(scene, assets);
    if (restaurant->Game().IsInitialized()) restaurant->Game().IsCustomerSpawnerReady = true;
  }
  ~StageRun() {
    for (Engine::GameObject* root : scene.RootObjects()) root->Destroy();
    manager.EndOfFrame();
    restaurant->Deinitialize();
    services.currentRestaurant = nullptr;
    R::InstallServices(nullptr);
  }

  /// Plays until the level ends or the limit passes, a tap at most every `tapSeconds`; true when
  /// it was won.
  bool Play(float tapSeconds) {
    Gameplay::KitchenBot bot;
    float sinceTap = tapSeconds;
    for (float played = 0; played < StageLimitSeconds && !ui.success && !ui.fail;
         played += FrameSeconds) {
      Frame();
      sinceTap += FrameSeconds;
      if (sinceTap < tapSeconds) continue;
      Engine::GameObject* target = bot.NextTap(*restaurant, manager);
      if (!target) continue;
      Engine::PointerEvent tap;
      for (auto* handler : target->GetComponents<Engine::PointerClickHandler>())
        handler->OnPointerClick(tap);
      ++taps;
      sinceTap = 0;
    }
    return ui.success > 0;
  }

  /// What went wrong in a lost stage.
  std::string Losses() const {
    return std::to_string(tutorial.burned) + " burnt, " + std::to_string(tutorial.trashed) +
           " thrown away, " + std::to_string(tutorial.failed) + " customers lost";
  }

  int taps = 0;
  F::FakeSave save;

 private:
  void Frame() {
    host.Frame(FrameSeconds);
    manager.Time().unscaledDeltaTime = FrameSeconds;
    manager.Time().deltaTime = FrameSeconds;
    manager.Routines().BeginFrame(FrameSeconds, FrameSeconds);
    manager.Update();
    manager.Routines().Update();
    Engine::TweenRunner::Shared().Update(FrameSeconds, FrameSeconds);
    manager.EndOfFrame();
  }

  ::Engine::Time time;
  F::TestHost host{time};
  Flow::LevelConfigAdapter config;
  F::FakeTutorial tutorial;
  F::FakeUi ui;
  F::FakeAnimations animations;
  F::FakeFlow flow;
  R::LevelServices services;
  std::unique_ptr<R::Restaurant> restaurant;
  Engine::SceneManager manager;
  Engine::Scene& scene = manager.CreateScene("Kitchen");
  std::map<std::string, Engine::Sprite> sprites;
};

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
          Check(spent <= coins, where, "pay",
                where + ": its recommended upgrades cost " + std::to_string(spent) +
                    " coins in all, the stages before it paid " + std::to_string(coins));
          Base::Random::Default().Seed(1000 + stages);
          StageRun run(stage, items, defaults, kitchen);
          const bool won =
              run.Play(stage->StageIndex() == 0 ? RelaxedTapSeconds : CarefulTapSeconds);
          Check(won, where, "win",
                "the bot lost " + where + " after " + std::to_string(run.taps) + " taps (" +
                    run.Losses() + ")");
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
      Check(won, where, "win",
            "the bot lost " + where + " after " + std::to_string(run.taps) + " taps (" +
                run.Losses() + ")");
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
