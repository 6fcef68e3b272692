/*
 * Checks the festivals in the shipped configuration and not in a document made for the test. One
 * test moves the fake player's date through two weeks and records which festival is open, and the
 * other checks that each festival has the restaurant, bundle, order and rewards that go with it.
 * Both load the shipped text and run the holder before asking anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/config/ConfigFixture.h"
#include "game/config/Configuration.h"
#include "game/config/FoodFestivals.h"
#include "game/config/Restaurants.h"

namespace Simmerak::Testing {
namespace {

using FestivalRotation = HostedConfigTest;

// The file is not checked here: if it cannot be opened the text is empty, and the failure has to
// show in the caller's Load or Run.
std::string ShippedDocument() {
  std::ifstream file(std::filesystem::path(SIMMERAK_CONTENT) / "Core" / "config.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(FestivalRotation, TheThreeFestivalsTakeTurnsThroughEveryWeek) {
  Load(ShippedDocument());
  ASSERT_EQ(Run(), std::vector<bool>{true});
  Data::IFoodFestivalsConfig* festivals = configuration.FoodFestivals();
  ASSERT_EQ(festivals->AllFoodFestivalIds(),
            (std::vector<std::string>{"GrillParty", "TropicalStand", "CandyLand"}));
  // Two weeks in half-hour steps from a Monday: the open festival of every step, and the order
  // in which they open.
  std::map<std::string, int> openSteps;
  std::vector<std::string> openings;
  std::string previous;
  // Starting at a quarter past keeps every half-hour sample 15 minutes away from a full or half
  // hour, so no sample lands on an opening or closing time set there.
  const Base::DateTime monday(2026, 1, 5, 0, 15, 0);
  for (int step = 0; step < 2 * 7 * 48; ++step) {
    // The date is read at each query, so the holder need not be run again.
    state->now = monday.AddMinutes(30.0 * step);
    const std::string open = festivals->GetActiveFoodFestivalId();
    ++openSteps[open];
    // Counts an opening when the open festival changes. `previous` is also updated during a break,
    // so a festival that returned after one would be counted again.
    if (!open.empty() && open != previous) openings.push_back(open);
    previous = open;
  }
  // 48 hours of two samples each over two weeks make 192 for each festival. Three festivals give
  // 576, and the 96 break samples below complete the 672.
  for (const std::string& id : festivals->AllFoodFestivalIds())
    EXPECT_EQ(openSteps[id], 2 * 48 * 2) << id << " is open 48 hours a week";
  EXPECT_EQ(openSteps[""], 2 * 24 * 2) << "a short break between festivals";
  EXPECT_EQ(openings, (std::vector<std::string>{"GrillParty", "TropicalStand", "CandyLand",
                                                "GrillParty", "TropicalStand", "CandyLand"}));
  // During a break the next start is the coming festival's.
  state->now = Base::DateTime(2026, 1, 7, 4, 0, 0);
  EXPECT_EQ(festivals->GetActiveFoodFestivalId(), "");
  EXPECT_EQ(festivals->GetNextFoodFestivalDate().Ticks(),
            Base::DateTime(2026, 1, 7, 8, 0, 0).Ticks());
}

TEST_F(FestivalRotation, EveryFestivalHasItsRestaurantBundleOrderAndTenRewardedLevels) {
  Load(ShippedDocument());
  ASSERT_EQ(Run(), std::vector<bool>{true});
  Data::IFoodFestivalsConfig* festivals = configuration.FoodFestivals();
  // The ids must be listed in the same order as their own order numbers, which start at 0.
  int order = 0;
  for (const std::string& id : festivals->AllFoodFestivalIds()) {
    SCOPED_TRACE(id);
    const std::string restaurant = festivals->GetFoodFestivalRestaurantId(id);
    ASSERT_NE(configuration.Restaurants()->GetRestaurantData(restaurant), nullptr) << restaurant;
    // The mapping has to work both ways, from festival to restaurant and back.
    EXPECT_EQ(festivals->GetFoodFestivalIdFromRestaurantId(restaurant), id);
    EXPECT_EQ(festivals->GetFoodFestivalOrder(id), order++) << "the windows show emblems by order";
    EXPECT_FALSE(festivals->GetFoodFestivalBundleId(id).empty());
    // One level group for each of the ten levels whose rewards are checked below.
    EXPECT_EQ(configuration.Restaurants()->GetRestaurantData(restaurant)->LevelGroupsData().size(),
              10u);
    const Data::FoodFestivalRewardsDataExternal* rewards =
        festivals->GetFoodFestivalRewardsData(id);
    ASSERT_NE(rewards, nullptr);
    // Reward levels are counted from 1.
    for (int level = 1; level <= 10; ++level)
      EXPECT_FALSE(rewards->GetRewardsForFestivalLevel(level).empty()) << "level " << level;
  }
}

}  // namespace
}  // namespace Simmerak::Testing
