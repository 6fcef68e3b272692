/*
 * Checks what entering a city does with the points earned there: it raises buildings, opens
 * boosters and opens at most one further city. Complete earns points on sf.r1, and Enter builds
 * and initializes a fresh City over the same saved state. What one entry unlocks is therefore
 * there for the next, and the tests enter several times to follow that progress.
 */
#include <gtest/gtest.h>

#include "game/city/City.h"
#include "game/config/Cities.h"
#include "game/config/ConfigFixture.h"
#include "game/config/Configuration.h"

namespace Simmerak::Testing {
namespace {

/// Two restaurants of five sample levels and two landmarks; nap opens at 3 points, hk at 2.
class CityTest : public HostedConfigTest {
 protected:
  CityTest() {
    Start(R"({"CitiesConfig": {"citiesData": [{"id": "sf"},
        {"id": "nap", "unlockedByCity": "sf", "requiredStars": 3},
        {"id": "hk", "unlockedByCity": "sf", "requiredStars": 2}]},
      "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}, {"id": "sf.r2"}]},
      "sf.Landmarks": {"core_InstanceType": "Simmerak.Data.ConfigNodes.LandmarksConfigNode",
        "cityId": "sf", "landmarksData": [{"id": "sf.l1"}, {"id": "sf.l2"}]},
      "BoostersConfig": {"unlockRequirements": [{"key": "BoostDontBurn", "value": 2},
        {"key": "BoostInstaCook", "value": 9}]},
      "BuildingLevelsExternalConfig": {"buildings": [
        {"id": "sf.r1+1", "progressPointsRequired": 0}, {"id": "sf.r1+2", "progressPointsRequired": 1},
        {"id": "sf.r1+3", "progressPointsRequired": 2},
        {"id": "sf.r2+1", "progressPointsRequired": 5}, {"id": "sf.r2+2", "progressPointsRequired": 6},
        {"id": "sf.r2+3", "progressPointsRequired": 7},
        {"id": "sf.l1+1", "progressPointsRequired": 4}, {"id": "sf.l1+2", "progressPointsRequired": 8},
        {"id": "sf.l1+3", "progressPointsRequired": 9},
        {"id": "sf.l2+1", "progressPointsRequired": 4}, {"id": "sf.l2+2", "progressPointsRequired": 8},
        {"id": "sf.l2+3", "progressPointsRequired": 9}]}})");
    // Only the first level of sf.r1 is built at the start; sf.r2 and both landmarks are locked.
    state->unlocked = {"sf.r1+1"};
  }
  // Completes levels 0 to levels - 1 of sf.r1. The thresholds the tests expect to pass fit one
  // point for each completed level, so Complete(3) passes the 3 that nap needs but not the 4 of
  // the landmarks.
  void Complete(int levels) {
    for (int level = 0; level < levels; ++level) state->Complete("sf.r1", level, 0);
  }
  // Each call is a new entry; the returned City reports only what that entry changed.
  City::City Enter() {
    City::City city(configuration.Cities()->GetCityData("sf"));
    city.Initialize();
    return city;
  }
};

TEST_F(CityTest, RaisesEachBuildingByOneLevelPerEntry) {
  // Three points already cover level 3, which needs 2, yet each entry raises sf.r1 by a single
  // level: first to +2, then to +3.
  Complete(3);
  City::City first = Enter();
  EXPECT_EQ(first.NewlyUpgradedBuildings(), std::vector<std::string>{"sf.r1+2"});
  // An id with a level matches just the current level, while the bare id matches a building at any
  // built level.
  EXPECT_TRUE(first.IsBuildingActive("sf.r1+2"));
  EXPECT_FALSE(first.IsBuildingActive("sf.r1+1"));
  EXPECT_TRUE(first.IsBuildingActive("sf.r1"));
  EXPECT_FALSE(first.IsBuildingActive("sf.r2"));
  EXPECT_FALSE(first.IsBuildingActive("sf.unknown"));
  City::City second = Enter();
  EXPECT_EQ(second.NewlyUpgradedBuildings(), std::vector<std::string>{"sf.r1+3"});
  City::City third = Enter();
  EXPECT_TRUE(third.NewlyUpgradedBuildings().empty());  // at its maximum
  EXPECT_TRUE(third.IsBuildingActive("sf.r1+3"));
}

TEST_F(CityTest, FindsTheCheapestLockedRestaurantAndLandmark) {
  City::City none = Enter();
  EXPECT_EQ(none.NextRestaurantToUnlockId(), "sf.r2");
  EXPECT_EQ(none.NextRestaurantToUnlockPointRequirement(), 5);
  EXPECT_EQ(none.NextLandmarkToUnlockId(), "sf.l1");  // the first of equal requirements
  EXPECT_EQ(none.NextLandmarkToUnlockPointRequirement(), 4);
  Complete(5);
  // Puts sf.r1 at its maximum, so the entry below can raise only the buildings that are still
  // locked.
  state->unlocked.insert({"sf.r1+2", "sf.r1+3"});
  City::City raised = Enter();
  // Built in this entry: no longer candidates.
  EXPECT_EQ(raised.NewlyUpgradedBuildings(),
            (std::vector<std::string>{"sf.r2+1", "sf.l1+1", "sf.l2+1"}));
  EXPECT_EQ(raised.NextRestaurantToUnlockId(), "");
  // With nothing left to unlock the id is empty and the requirement is this marker, not a number
  // of points.
  EXPECT_EQ(raised.NextRestaurantToUnlockPointRequirement(), City::City::NoRequirement);
  EXPECT_EQ(raised.NextLandmarkToUnlockId(), "");
}

TEST_F(CityTest, UnlocksBoostersAndOneCityByThePointsOfThisCity) {
  // One point is below the 2 that both BoostDontBurn and hk ask for.
  Complete(1);
  City::City poor = Enter();
  EXPECT_TRUE(poor.NewlyUnlockedBoosters().empty());
  EXPECT_FALSE(state->unlocked.count("hk"));
  // Three points reach BoostDontBurn at 2 but not BoostInstaCook at 9, and they are enough for
  // both cities.
  Complete(3);
  City::City rich = Enter();
  EXPECT_EQ(rich.NewlyUnlockedBoosters(), std::vector<std::string>{"BoostDontBurn"});
  // nap comes first in the configuration; hk waits for the next entry.
  EXPECT_TRUE(state->unlocked.count("nap"));
  EXPECT_FALSE(state->unlocked.count("hk"));
  City::City again = Enter();
  EXPECT_TRUE(again.NewlyUnlockedBoosters().empty());
  EXPECT_TRUE(state->unlocked.count("hk"));
  // Starts non-empty to show that a failed call clears it. The call fails despite 99 points
  // because both cities that follow sf are already open.
  std::string unlocked = "x";
  EXPECT_FALSE(City::CityUnlocker::TryUnlockNewCity("sf", 99, unlocked));
  EXPECT_EQ(unlocked, "");
}

}  // namespace
}  // namespace Simmerak::Testing
