/*
 * Checks how cities, restaurants, landmarks and building prices are read from small JSON documents
 * written in the tests. The lookup and unlock-order tests only load a document and query the
 * readers directly. The progress and pricing tests go through Read, which runs the whole
 * configuration holder, and then change the fake player's `state` to see the answers follow it.
 */
#include <gtest/gtest.h>

#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/ConfigFixture.h"
#include "game/config/Configuration.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"

namespace Simmerak::Testing {
namespace {

using namespace Data;

// Needs only a loaded document, so it does without the engine host and frames that
// HostedConfigTest sets up.
class NodeLookupTest : public ConfigTest {};

// The keys deliberately disagree with the types: "sf.Landmarks" is typed as a restaurants node and
// is found as one, while "sf.Restaurants" has no type and is not found at all.
TEST_F(NodeLookupTest, FindsNodesOnlyByTheFamilyTheirTypeNames) {
  Load(R"({
    "sf.Restaurants": {"cityId": "sf"},
    "sf.Landmarks": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode", "cityId": "sf"},
    "nap.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.LandmarksConfigNode", "cityId": "nap"},
    "hk.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.Nothing", "cityId": "hk"},
    "ber.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.ExternalConfigNode", "cityId": "ber"},
    "mb.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.CitiesConfigNode", "cityId": "mb"}})");
  auto restaurants = ConfigNodes::RestaurantsConfigNode::FindAllConfigs();
  ASSERT_EQ(restaurants.size(), 1u);
  EXPECT_EQ(restaurants[0]->cityId, "sf");
  auto landmarks = ConfigNodes::LandmarksConfigNode::FindAllConfigs();
  ASSERT_EQ(landmarks.size(), 1u);
  EXPECT_EQ(landmarks[0]->cityId, "nap");
  // Nodes with an unknown, unrelated or absent type are passed over without a warning or error.
  EXPECT_TRUE(Problems().empty());
}

/// Cities, restaurants, landmarks and building levels read together by the holder.
class CitiesTest : public HostedConfigTest {
 protected:
  // `cities` is pasted in as raw JSON, so it must be a complete array. The building levels hold a
  // repeated sf.r1+2 and a landmark entry without a level suffix, which the pricing test relies
  // on.
  void Read(const std::string& cities) {
    Start(R"({"CitiesConfig": {"citiesData": )" + cities + R"(},
      "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}, {"id": "sf.r2"}]},
      "sf.Landmarks": {"core_InstanceType": "Simmerak.Data.ConfigNodes.LandmarksConfigNode",
        "cityId": "sf", "landmarksData": [{"id": "sf.l1", "specialCustomerId": "surfer"}]},
      "BuildingLevelsExternalConfig": {"buildings": [
        {"id": "sf.r1+1", "progressPointsRequired": 0}, {"id": "sf.r1+2", "progressPointsRequired": 10},
        {"id": "sf.r1+2", "progressPointsRequired": 99}, {"id": "sf.l1", "progressPointsRequired": 4}]}})");
  }
};

TEST_F(CitiesTest, OrdersUnlocksAfterTheCityThatUnlocksThem) {
  struct Case {
    const char* cities;
    std::vector<std::string> order;
  };
  // In the first case the siblings A and B come out with the later one first, and C follows A,
  // which unlocks it. In the second, C is listed ahead of A and drops out of the order. In the
  // third, a city in progress is left out.
  for (
      const Case& c :
      {Case{
           R"([{"id": "sf"}, {"id": "A", "unlockedByCity": "sf"}, {"id": "B", "unlockedByCity": "sf"},
                {"id": "C", "unlockedByCity": "A"}])",
           {"sf", "B", "A", "C"}},
       Case{
           R"([{"id": "sf"}, {"id": "C", "unlockedByCity": "A"}, {"id": "A", "unlockedByCity": "sf"}])",
           {"sf", "A"}},
       Case{R"([{"id": "sf"}, {"id": "W", "unlockedByCity": "sf", "workInProgress": true}])",
            {"sf"}}}) {
    Load(std::string(R"({"CitiesConfig": {"citiesData": )") + c.cities + "}}");
    CitiesCoreConfig cities;
    cities.Initialize({});
    EXPECT_EQ(cities.CitiesUnlockOrder(), c.order) << c.cities;
  }
  // The document of the last case is still installed, so this fresh reader sees sf and the
  // unfinished W.
  CitiesCoreConfig cities;
  cities.Initialize({});
  EXPECT_EQ(cities.GetCityData("W"), nullptr);
  EXPECT_EQ(cities.AllCitiesIds(), std::vector<std::string>{"sf"});
  EXPECT_EQ(cities.IndexOfUnlock("W"), -1);
}

// `sf` is fetched once and kept while the save changes, which shows that the record works out its
// points when asked.
TEST_F(CitiesTest, CountsProgressFromTheSaveAtEveryQuery) {
  Read(R"([{"id": "sf"}, {"id": "nap", "unlockedByCity": "sf", "requiredStars": 10}])");
  ICitiesConfig& cities = *configuration.Cities();
  auto sf = cities.GetCityData("sf");
  ASSERT_NE(sf, nullptr);
  EXPECT_TRUE(sf->IsUnlocked());
  EXPECT_EQ(sf->BuildingIds(), (std::vector<std::string>{"sf.r1", "sf.r2", "sf.l1"}));
  EXPECT_EQ(sf->MaxProgressPoints(), 10);  // two restaurants of five sample levels
  state->Complete("sf.r1", 0, 1);
  state->Complete("sf.r1", 1, 0);
  // Each completed stage counts one point, even in different levels: stage 1 of level 0 and stage
  // 0 of level 1 make 2.
  EXPECT_EQ(sf->CurrentProgressPoints(), 2);
  ClearLog();
  EXPECT_FALSE(cities.GetCityData("nap")->IsUnlocked());
  EXPECT_EQ(cities.GetLastUnlockedCityId(), "sf");
  // Without an unlocked restaurant the progress code asks for no suggestion: level 1, no part.
  EXPECT_EQ(cities.GetUnlockedCityRestaurantLevel(), "1sf");
  EXPECT_EQ(cities.GetLastUnlockedRestaurantId(), "");
  state->unlocked = {"sf.r1", "sf.r2", "nap"};
  state->suggested["sf.r2"] = 2;
  EXPECT_EQ(cities.GetLastUnlockedCityId(), "nap");
  state->unlocked.erase("nap");
  // With nap gone, sf is again the last unlocked city. The suggested index 2 of sf.r2 becomes the
  // leading 3, and 02 is the part that was absent from "1sf".
  EXPECT_EQ(cities.GetUnlockedCityRestaurantLevel(), "3sf02");
}

TEST_F(CitiesTest, PricesBuildingLevelsAndUnlocksTheFreeOnes) {
  Read(R"([{"id": "sf"}])");
  IBuildingsConfig& buildings = *configuration.Buildings();
  // The first of two entries with the same id wins, so the price is 10 and not 99.
  EXPECT_EQ(buildings.ProgressPointsRequiredForLevel("sf.r1", 2), 10);
  EXPECT_EQ(CountLogged("Duplicate building star requirement for ID sf.r1+2. Skipping."), 1);
  EXPECT_EQ(buildings.ProgressPointsRequiredForLevel("sf.r1", 3), 0);
  EXPECT_TRUE(
      Logged("No building star requirements defined for level 3 of building with ID sf.r1."));
  // Level 0 finds the entry whose id carries no level suffix.
  EXPECT_EQ(buildings.ProgressPointsRequiredForLevel("sf.l1", 0), 4);
  EXPECT_EQ(buildings.ProgressPointsRequiredForLevel("sf.x", 1), 0);
  EXPECT_TRUE(Logged("No building star requirements defined for ID sf.x. Defaulting to 0."));
  // Only entries that need 0 points are unlocked: sf.r1+1 qualifies, while sf.r1+2 at 10 and sf.l1
  // at 4 stay locked.
  buildings.UnlockDefaultContent();
  EXPECT_EQ(state->unlocked, (std::set<std::string>{"sf.r1+1"}));
  EXPECT_EQ(configuration.Restaurants()->GetRestaurantData("sf.r1")->CurrentLevel(), 1);
  EXPECT_EQ(buildings.GetBuildingData("sf.l1")->Id(), "sf.l1");
  EXPECT_FALSE(buildings.GetBuildingData("sf.l1")->IsFoodFestival());
  state->unlocked.insert("sf.l1+3");
  EXPECT_TRUE(buildings.GetBuildingData("sf.l1")->IsAtMaximumLevel());
  EXPECT_EQ(buildings.GetBuildingData("sf.x"), nullptr);
  EXPECT_TRUE(Logged("No building with ID sf.x found."));
}

}  // namespace
}  // namespace Simmerak::Testing
