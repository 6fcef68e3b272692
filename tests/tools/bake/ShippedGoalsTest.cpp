/*
 * Reads the goals baked from content/ through the game's own configuration readers and checks that
 * they are well formed. The fixture merges the config and tables into one JSON document, publishes
 * it through the Core slots and steps frames until the readers report back. The test then passes
 * achievements, daily quests and cumulative quests through one shared Check, which also collects
 * the objective kinds in use. Those are compared with the registered kinds at the end, so that
 * comparison has to follow all three groups.
 */
#include <gtest/gtest.h>

#include <set>

#include "bake/ConfigBaker.h"
#include "bake/TableBaker.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/support/EngineFixture.h"
#include "game/config/AchievementsConfig.h"
#include "game/config/Configuration.h"
#include "game/config/RegisterTypes.h"
#include "game/config/RetentionConfig.h"
#include "game/tracking/ObjectiveBase.h"

namespace Simmerak::Data {
namespace {

/// The shipped goals, baked from content/ as the baker does and read by the game's readers.
class ShippedGoals : public Tarvello::Testing::EngineFixture {
 protected:
  // The type registry must be filled and in use before the config is built on it. The content
  // paths are relative, so the test has to run from the folder that holds content/.
  ShippedGoals() {
    ::Engine::RegisterTypes(registry);
    Tarvello::RegisterKernelTypes(registry);
    RegisterTypes(registry);
    Tarvello::TypeRegistry::Use(registry);
    const std::string document = Bake::MergeConfig(
        "content/config", nullptr, Bake::BakeTables("content/tables", "content/config"));
    config = std::make_unique<Tarvello::Config>(registry,
                                                *Tarvello::Json::GetPropertyTreeFromJson(document));
    Tarvello::Core::SetSlot("Tarvello.Config", config.get());
    Step(0);
    host.Initialize();
    Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                            static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(&host));
    bool done = false;
    // The callback's result is dropped; the test asserts IsInitialized instead. Ten frames is the
    // limit, so a load that never reports back fails that assertion rather than hanging.
    configuration.Initialize([&](bool) { done = true; });
    for (int frame = 0; frame < 10 && !done; ++frame) Step();
  }
  ~ShippedGoals() override {
    // Runs before the members are destroyed, so no slot is left pointing at a dead host or config,
    // and the global registry is back in use before this one goes.
    Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
    Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
    Tarvello::TypeRegistry::Use(Base::Registry::Global());
  }

  /// Checks one record and returns the kinds it uses.
  void Check(const AchievementData& record, std::size_t tiers) {
    // `ids` keeps its contents between calls, so an id shared by, say, an achievement and a daily
    // quest fails too.
    EXPECT_TRUE(ids.insert(record.id).second) << "repeated id " << record.id;
    EXPECT_NE(Tracking::ObjectiveRegistry::Instance().Create(record.objectiveTypeName), nullptr)
        << record.id;
    kinds.insert(record.objectiveTypeName);
    // A failed ASSERT leaves only this method, and the caller carries on with the next record. The
    // kind is already noted by then.
    ASSERT_EQ(record.tiers.size(), tiers) << record.id;
    for (const Tier& tier : record.tiers) {
      EXPECT_GT(tier.tierRequirement, 0) << record.id;
      EXPECT_FALSE(tier.tierReward.items.empty() && tier.tierReward.predefinedItems.empty())
          << record.id;
    }
    EXPECT_FALSE(record.titleLocaleKey.empty()) << record.id;
  }

  // Members are destroyed in reverse order: the configuration goes first, and the config before
  // the registry it was built with.
  Base::Registry registry;
  std::unique_ptr<Tarvello::Config> config;
  Tarvello::Engine::EngineBehaviourHostService host;
  Configuration configuration;
  std::set<std::string> ids, kinds;
};

TEST_F(ShippedGoals, EveryGoalIsWellFormedAndEveryCountingKindIsUsed) {
  ASSERT_TRUE(configuration.IsInitialized());
  const auto& achievements = configuration.Achievements()->AchievementsIds();
  ASSERT_FALSE(achievements.empty());
  for (const std::string& id : achievements)
    Check(*configuration.Achievements()->GetAchievementData(id), 3);
  // "Complete all" counts the achievements before it; all of them, from the last place.
  const auto last = configuration.Achievements()->GetAchievementData(achievements.back());
  EXPECT_EQ(last->objectiveTypeName, "CompleteAllAchievementsObjective");
  // With 20 achievements, each tier of the last one must ask for 19.
  for (const Tier& tier : last->tiers)
    EXPECT_EQ(tier.tierRequirement, static_cast<int>(achievements.size()) - 1);

  const auto& daily = configuration.DailyQuests()->DailyQuestsIds();
  EXPECT_GE(daily.size(), 4u);
  for (const std::string& id : daily) {
    auto record = configuration.DailyQuests()->GetDailyQuestData(id);
    Check(*record, 1);
    // Check accepts a reward made only of predefined items, so the list must be tested here before
    // its first item is read.
    ASSERT_FALSE(record->tiers[0].tierReward.items.empty()) << id;
    EXPECT_EQ(record->tiers[0].tierReward.items[0].type, ItemType::HardCurrency) << id;
  }
  auto* cumulative = configuration.CumulativeQuests();
  EXPECT_GT(cumulative->CycleHoursDuration(), 0);
  EXPECT_GT(cumulative->HoursDuration(), 0);
  // Compared with a fixed date, not the clock, so the result doesn't depend on the day of the run.
  EXPECT_LT(cumulative->StartDateTime(), Base::DateTime(2025, 1, 1, 0, 0, 0));
  for (const std::string& id : cumulative->CumulativeQuestsIds())
    Check(*cumulative->GetCumulativeQuestDataData(id), 3);

  // The counting kinds, "never counts" aside.
  std::set<std::string> all;
  for (const std::string& name : Tracking::ObjectiveRegistry::Instance().Names()) all.insert(name);
  all.erase("DummyObjective");
  // What is left is registered but used by no goal. The message reads the first leftover, which is
  // evaluated only on failure, when the set has one.
  for (const std::string& kind : kinds) all.erase(kind);
  EXPECT_TRUE(all.empty()) << *all.begin();

  // The calendar runs from day 0 without a gap; bundles and extra jobs are tuned.
  const int days = configuration.DailyLogin()->RewardCount();
  EXPECT_GE(days, 7);
  // Days count from 0, so a calendar of 7 rewards must answer for days 0 to 6.
  for (int day = 0; day < days; ++day)
    EXPECT_NE(configuration.DailyLogin()->GetDayRewardData(day), nullptr) << day;
  EXPECT_FALSE(configuration.TimedBundlesConfig()->GetAllTimedBundlesIds().empty());
  const auto& jobs = configuration.ExtraJobsConfig()->GetExtraJobsData();
  EXPECT_GE(jobs.MinimumLevelsCompleted(), 1);
  EXPECT_GT(jobs.JobSpawnDelayInMinutes(), 0);
}

}  // namespace
}  // namespace Simmerak::Data
