/*
 * Checks the debug cheats at their edges: text read as a whole number, lives and clock shifts that
 * would overflow, and stages won in bulk. The first two tests call pure functions on fixed values.
 * The stage tests build a small JSON configuration, win stages through Complete and read the save
 * back with Won, so both the returned count and the exact stages are compared.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "game/config/Restaurants.h"
#include "game/debug/DebugCheats.h"
#include "game/save/ProgressSections.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Debug {
namespace {

using Base::DateTime;

TEST(CheatFields, ReadOnlyWhole32BitNumbers) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> read;
  };
  // Spaces around the number and a leading plus are accepted, but the whole text must be used up,
  // so "12abc" fails rather than giving 12. The pairs at the limits show the range: 2147483647 is
  // read, while 2147483648, one more, is refused instead of wrapping to a negative.
  for (Case c : {Case{"12", 12}, Case{" -3 ", -3}, Case{"+7", 7}, Case{"2147483647", 2147483647},
                 Case{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                 Case{"2147483648", std::nullopt}, Case{"", std::nullopt},
                 Case{"1.5", std::nullopt}, Case{"12abc", std::nullopt}, Case{"-", std::nullopt}})
    EXPECT_EQ(ParseWhole(c.text), c.read) << '"' << c.text << '"';
}

TEST(CheatFields, RefuseLivesAndClockShiftsThatLeaveTheirRange) {
  EXPECT_EQ(AddLives(3, 2), 5);
  EXPECT_EQ(AddLives(3, -10), -7);  // the save clamps it
  // 5 + 2147483647 does not fit in 32 bits, and neither does -5 plus the minimum. The answer is
  // then no value, unlike the -7 above, which is an ordinary sum.
  EXPECT_EQ(AddLives(5, std::numeric_limits<std::int32_t>::max()), std::nullopt);
  EXPECT_EQ(AddLives(-5, std::numeric_limits<std::int32_t>::min()), std::nullopt);

  const DateTime now(2026, 12, 30, 12, 0, 0);
  EXPECT_TRUE(ClockOffsetFits(now, 1, 0));
  EXPECT_TRUE(ClockOffsetFits(now, -365, -86'400));
  // Two million days are about 5,476 years, which puts 2026 near 7502. The 800,000 days taken off
  // below are about 2,190 years, more than the calendar has before 2026.
  EXPECT_TRUE(ClockOffsetFits(now, 2'000'000, 0));  // still before the year 9000
  EXPECT_FALSE(ClockOffsetFits(now, std::numeric_limits<std::int32_t>::max(), 0));
  EXPECT_FALSE(ClockOffsetFits(now, -800'000, 0));  // before the calendar's first year
  EXPECT_FALSE(ClockOffsetFits(now, 0, std::numeric_limits<std::int64_t>::max()));
}

// Writes the level entries with commas between them but none at either end, so the caller has to
// add the comma between two restaurants. With zero levels or stages the result is empty, and that
// added comma would break the JSON array.
std::string Stages(const std::string& restaurant, int levels, int stages) {
  std::string out;
  for (int level = 0; level < levels; ++level)
    for (int stage = 0; stage < stages; ++stage) {
      if (!out.empty()) out += ",";
      out += "{\"restaurantId\":\"" + restaurant + "\",\"levelIndex\":" + std::to_string(level) +
             ",\"stageIndex\":" + std::to_string(stage) + ",\"customersCount\":3}";
    }
  return out;
}

/// Two restaurants of two levels of three stages in "sf", and a festival of three levels of one
/// stage each in "ff".
std::string Document() {
  return R"({
    "CitiesConfig":{"citiesData":[{"id":"sf","sceneName":"sf"},{"id":"ff","sceneName":"ff"}]},
    "sf.Restaurants":{"core_InstanceType":"Simmerak.Data.ConfigNodes.RestaurantsConfigNode","cityId":"sf","restaurantsData":[{"id":"sf.a"},{"id":"sf.b"}]},
    "ff.Restaurants":{"core_InstanceType":"Simmerak.Data.ConfigNodes.RestaurantsConfigNode","cityId":"ff","restaurantsData":[{"id":"ff.grill"}]},
    "FoodFestivalsBasicConfig":{"foodFestivalsData":[{"foodFestivalId":"GrillParty","restaurantId":"ff.grill"}]},
    "LevelsConfig":{"dataVersion":"1","levels":[)" +
         Stages("sf.a", 2, 3) + "," + Stages("sf.b", 2, 3) + "," + Stages("ff.grill", 3, 1) +
         R"(]}
  })";
}

class CompleteStagesTest : public Testing::GameTest {
 protected:
  CompleteStagesTest() {
    LoadConfiguration(Document());
    // A borrowed pointer into the started save; the fixture does not own it.
    save = &StartSave().Restaurants();
  }
  int Complete(const std::string& city, int count) {
    return CompleteStages(*dataModule->configuration->Restaurants(),
                          dataModule->configuration->FoodFestivals(), *save, city, count);
  }
  /// Won stages as "restaurant:level:stage" in the order of a walk over all of them.
  std::string Won(const std::string& restaurant, int levels, int stages) {
    // Asks the save about each position in the given grid, whether or not the configuration lists
    // it. An entry reads level:stage, so "1:0" is the first stage of the second level.
    std::string out;
    for (int level = 0; level < levels; ++level)
      for (int stage = 0; stage < stages; ++stage)
        if (save->IsStageCompleted(restaurant, level, stage))
          out += (out.empty() ? "" : " ") + std::to_string(level) + ":" + std::to_string(stage);
    return out;
  }
  Save::RestaurantsSave* save = nullptr;
};

TEST_F(CompleteStagesTest, WinsEveryFirstStageBeforeAnySecondAndSkipsWonOnes) {
  // One stage is won beforehand, so the count returned below can be told apart from the number of
  // stages visited.
  save->SetLevelCompleted(*dataModule->configuration->Restaurants()
                               ->GetRestaurantData("sf.b")
                               ->LevelGroupsData()
                               .at(0)
                               ->Levels()
                               .at(0));
  EXPECT_EQ(Complete("sf", 4), 4);
  // sf.a's and sf.b's first stages (sf.b 0:0 was won already), then sf.a's first second stage.
  EXPECT_EQ(Won("sf.a", 2, 3), "0:0 0:1 1:0");
  EXPECT_EQ(Won("sf.b", 2, 3), "0:0 1:0");
  EXPECT_EQ(Complete("sf", 0), 0);
  EXPECT_EQ(Complete("sf", -2), 0);
  // More than are open: all of them, and no more.
  EXPECT_EQ(Complete("sf", 100), 12 - 5);
  // The two restaurants have 2 x 2 x 3 = 12 stages; one was won at the start and four by the first
  // call, which leaves seven.
  EXPECT_EQ(Won("sf.b", 2, 3), "0:0 0:1 0:2 1:0 1:1 1:2");
}

TEST_F(CompleteStagesTest, AFestivalsSingleStageLevelsAreWonWithoutLookingPastThem) {
  EXPECT_EQ(Complete("ff", 2), 2);
  // Looks at three stages per level although the document lists one, so a win beyond the listed
  // stage would show up here.
  EXPECT_EQ(Won("ff.grill", 3, 3), "0:0 1:0");
  // The stages the configuration fills in behind each festival level are never won.
  EXPECT_EQ(Complete("ff", 5), 1);
  EXPECT_EQ(Won("ff.grill", 3, 3), "0:0 1:0 2:0");
  EXPECT_EQ(Complete("nowhere", 3), 0);
}

}  // namespace
}  // namespace Simmerak::Debug
