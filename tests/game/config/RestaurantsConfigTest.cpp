/*
 * Feeds generated stage rows to the restaurants reader and checks how it sorts them into levels,
 * fills or reports gaps, and derives the rules of a stage. Small helpers build the JSON, and the
 * fixture loads it, initializes the reader and tells whether that succeeded. Completion is looked
 * up in the fixture's state at each question, so the last test changes that state without reading
 * the document again.
 */
#include <gtest/gtest.h>

#include "game/config/Cities.h"
#include "game/config/ConfigFixture.h"
#include "game/config/Configuration.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"

namespace Simmerak::Testing {
namespace {

using namespace Data;

// Builds one stage row. The extra text is pasted in front of the closing brace, so it has to start
// with a comma when it is not empty.
std::string Stage(const std::string& restaurant, int level, int stage,
                  const std::string& extra = "") {
  return "{\"restaurantId\":\"" + restaurant + "\",\"levelIndex\":" + std::to_string(level) +
         ",\"stageIndex\":" + std::to_string(stage) + extra + "}";
}

// Wraps comma-separated rows in a document with the two restaurants sf.a and sf.b. A test that
// gives rows just for sf.a thereby leaves sf.b without stages.
std::string Document(const std::string& levels) {
  return R"({"sf.Restaurants":{"core_InstanceType":"Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
    "cityId":"sf","restaurantsData":[{"id":"sf.a"},{"id":"sf.b"}]},
    "LevelsConfig":{"dataVersion":"7","levels":[)" +
         levels + "]}}";
}

class RestaurantsTest : public ConfigTest {
 protected:
  // Returns true when the callback reports success and the reader calls itself initialized. The
  // callback writes to local variables by reference, so it has to run before Initialize returns;
  // the check on called fails the test when it has not run.
  bool Read(const std::string& levels) {
    Load(Document(levels));
    bool result = true;
    bool called = false;
    reader.Initialize([&](bool ok) {
      result = ok;
      called = true;
    });
    EXPECT_TRUE(called);
    return result && reader.IsInitialized();
  }

  // Keeps the reader's own order, so the tests can tell sorted stages from unsorted ones. The at
  // call throws for a level that does not exist.
  std::vector<std::int32_t> StageIndexes(const std::string& id, int level) {
    std::vector<std::int32_t> stages;
    for (const auto& stage : reader.GetRestaurantData(id)->LevelGroupsData().at(level)->Levels())
      stages.push_back(stage->StageIndex());
    return stages;
  }

  RestaurantsCoreConfig reader;
};

TEST_F(RestaurantsTest, GroupsStagesIntoVerifiedLevels) {
  // Level 0 arrives as stages 2, 0, 1 to show sorting, and level 3 comes before level 2. Level 1
  // has two stages, level 2 has the numbers 0, 2, 3, and sf.ghost is not among the restaurants.
  ASSERT_TRUE(Read(Stage("sf.a", 0, 2) + "," + Stage("sf.a", 0, 0) + "," + Stage("sf.a", 0, 1) +
                   "," + Stage("sf.a", 1, 0) + "," + Stage("sf.a", 1, 1) + "," +
                   Stage("sf.a", 3, 0) + "," + Stage("sf.a", 2, 0) + "," + Stage("sf.a", 2, 2) +
                   "," + Stage("sf.a", 2, 3) + "," + Stage("sf.ghost", 0, 0)));
  // The version is handed on as the text from the document, not as a number.
  EXPECT_EQ(reader.GetRestaurantDataVersion(), "7");
  EXPECT_EQ(StageIndexes("sf.a", 0), (std::vector<std::int32_t>{0, 1, 2}));
  // Too few stages: a default stage is appended.
  EXPECT_EQ(StageIndexes("sf.a", 1), (std::vector<std::int32_t>{0, 1, 2}));
  // Index 2 is the stage that was added, as the rows for level 1 stop at stage 1.
  const auto& filled = reader.GetRestaurantData("sf.a")->LevelGroupsData().at(1)->Levels()[2];
  EXPECT_EQ(filled->PlayTime(), 60);
  EXPECT_EQ(filled->CustomersCount(), 8);
  EXPECT_EQ(filled->GoalType(), RestaurantGameGoal::ServeDishes);
  EXPECT_TRUE(Logged("Too few stages defined for level 1 in restaurant sf.a. Auto-filling."));
  // Misnumbered stages stay as they are, with an error.
  EXPECT_EQ(StageIndexes("sf.a", 2), (std::vector<std::int32_t>{0, 2, 3}));
  EXPECT_TRUE(Logged("Invalid stages defined for level 2 in restaurant sf.a."));
  EXPECT_TRUE(
      Logged("Restaurant with ID sf.ghost is referenced in levels data, but no such "
             "restaurant exists."));
  // A restaurant without stages gets five sample levels of three stages.
  EXPECT_EQ(reader.GetRestaurantData("sf.b")->LevelGroupsData().size(), 5u);
  EXPECT_TRUE(Logged("No levels defined for restaurant sf.b, creating sample ones"));
  EXPECT_EQ(reader.AllRestaurantsIds(), (std::vector<std::string>{"sf.a", "sf.b"}));
  EXPECT_EQ(reader.GetRestaurantsDataForCity("sf").size(), 2u);
  // A city without restaurants gives an empty list.
  EXPECT_TRUE(reader.GetRestaurantsDataForCity("nap").empty());
}

TEST_F(RestaurantsTest, ReportsAMissingLevelIndexAndLeavesLaterLevelsUnverified) {
  ASSERT_TRUE(Read(Stage("sf.a", 0, 0) + "," + Stage("sf.a", 0, 1) + "," + Stage("sf.a", 0, 2) +
                   "," + Stage("sf.a", 1, 0) + "," + Stage("sf.a", 1, 1) + "," +
                   Stage("sf.a", 1, 2) + "," + Stage("sf.a", 3, 1) + "," + Stage("sf.a", 3, 0)));
  EXPECT_TRUE(Logged("Restaurant sf.a is missing level data with index 2"));
  // Levels 0, 1 and 3 exist, so checking ends at the gap. Level 3 keeps its arrival order 1, 0 and
  // is not filled up to three stages, but it can still be looked up by its own index.
  EXPECT_EQ(StageIndexes("sf.a", 3), (std::vector<std::int32_t>{1, 0}));
}

TEST_F(RestaurantsTest, AnInvalidGoalTypeFailsTheReaderInsteadOfHanging) {
  // The word dish names no goal. Read also checks that the callback ran, so the failure has to be
  // delivered and not just logged.
  EXPECT_FALSE(Read(Stage("sf.a", 0, 0, ",\"goalType\":\"dish\"")));
  EXPECT_TRUE(Logged("Invalid goal type for level 0 in restaurant sf.a."));
}

TEST_F(RestaurantsTest, DerivesGoalRestrictionFailRulesAndSpawnTime) {
  ASSERT_TRUE(
      Read(Stage("sf.a", 0, 0, R"(,"goalType":"Cash","dontBurn":true,"noCanceledOrders":true)") +
           "," + Stage("sf.a", 0, 1, R"(,"goalType":"Likes","useTimeLimit":true)") + "," +
           Stage("sf.a", 0, 2, R"(,"goalType":"Customer","customersCount":0)")));
  const auto& stages = reader.GetRestaurantData("sf.a")->LevelGroupsData().at(0)->Levels();
  EXPECT_EQ(stages[0]->GoalType(), RestaurantGameGoal::CollectMoney);
  // The row sets two fail rules, dontBurn and noCanceledOrders. Both are held in one value, which
  // the cast compares as a number.
  EXPECT_EQ(static_cast<int>(stages[0]->FailCondition()), 5);
  // A stage is limited by its number of customers unless useTimeLimit is set, as it is for the
  // next stage.
  EXPECT_EQ(stages[0]->GameRestriction(), RestaurantGameRestriction::CustomersCount);
  EXPECT_FLOAT_EQ(stages[0]->CustomerSpawnTime(), 7.0f);
  EXPECT_EQ(stages[1]->GoalType(), RestaurantGameGoal::CollectLikes);
  EXPECT_EQ(stages[1]->GameRestriction(), RestaurantGameRestriction::Time);
  EXPECT_FLOAT_EQ(stages[1]->CustomerSpawnTime(), 6.75f);
  EXPECT_EQ(stages[2]->GoalType(), RestaurantGameGoal::ServeCustomers);
  // Zero customers give a spawn time of 0 and a log entry, while the stage keeps its goal and
  // stays in the level.
  EXPECT_EQ(stages[2]->CustomerSpawnTime(), 0.0f);
  EXPECT_TRUE(Logged("has no customers"));
}

TEST_F(RestaurantsTest, AsksTheSaveForCompletionAtEveryQuery) {
  ASSERT_TRUE(Read(Stage("sf.a", 0, 0) + "," + Stage("sf.a", 0, 1) + "," + Stage("sf.a", 0, 2)));
  auto restaurant = reader.GetRestaurantData("sf.a");
  auto level = restaurant->LevelGroupsData().at(0);
  EXPECT_EQ(restaurant->GetCompletedLevelCount(), 0);
  state->Complete("sf.a", 0, 0);
  state->Complete("sf.a", 0, 2);
  // Stages 0 and 2 are done, so the first open one is stage 1. The completed count is 1 and not 2
  // because it stops at that gap.
  EXPECT_EQ(level->GetLastIncompleteLevelData()->StageIndex(), 1);
  EXPECT_EQ(level->CompletedLevelsCount(), 1);
  EXPECT_EQ(restaurant->GetCompletedLevelCount(), 1);
  EXPECT_FALSE(restaurant->IsLevelCompleted(0));
  state->Complete("sf.a", 0, 1);
  EXPECT_TRUE(restaurant->IsLevelCompleted(0));
  // With every stage done there is no open one left: the first call answers null, the second falls
  // back to the last stage, 2.
  EXPECT_EQ(level->GetLastIncompleteLevelDataOrNull(), nullptr);
  EXPECT_EQ(level->GetLastIncompleteLevelData()->StageIndex(), 2);
}

}  // namespace
}  // namespace Simmerak::Testing
