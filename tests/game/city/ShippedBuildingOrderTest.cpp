#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/city/City.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/ConfigFixture.h"
#include "game/config/Configuration.h"
#include "game/config/Restaurants.h"

namespace Simmerak::Testing {
namespace {

/// The shipped configuration, entered once after each level a new player completes, in the
/// order the restaurants are listed.
class ShippedBuildingOrder : public HostedConfigTest {
 protected:
  ShippedBuildingOrder() {
    std::ifstream file(std::filesystem::path(SIMMERAK_CONTENT) / "Core" / "config.json");
    std::stringstream text;
    text << file.rdbuf();
    Start(text.str());
    configuration.Buildings()->UnlockDefaultContent();
  }

  /// For each building of `cityId`, the points at which it reached level 1, and the buildings
  /// raised in that same entry.
  struct Built {
    int points = -1;
    std::vector<std::string> raisedTogether;
  };
  std::map<std::string, Built> WalkCity(const std::string& cityId) {
    std::map<std::string, Built> built;
    std::shared_ptr<Data::CityData> data = configuration.Cities()->GetCityData(cityId);
    if (!data) {
      ADD_FAILURE() << "no city " << cityId;
      return built;
    }
    int points = 0;
    auto enter = [&] {
      City::City city(data);
      city.Initialize();
      for (const std::string& raised : city.NewlyUpgradedBuildings())
        if (raised.ends_with("+1")) {
          std::string id = raised.substr(0, raised.size() - 2);
          built[id] = {points, city.NewlyUpgradedBuildings()};
        }
    };
    enter();
    for (const std::string& id : data->BuildingIds()) {
      std::shared_ptr<Data::RestaurantData> restaurant;
      if (!configuration.Restaurants()->TryGetRestaurantData(id, restaurant)) continue;
      for (const auto& [level, group] : restaurant->LevelGroupsData()) {
        state->Complete(id, level, 0);
        ++points;
        enter();
      }
    }
    return built;
  }
};

TEST_F(ShippedBuildingOrder, EachLessonBuildingIsBuiltAloneAndTheLandmarksAfterTheTruck) {
  // The landmark and album lessons point at the building that was just raised, and the
  // landmark lessons then at the burger truck: none may share its entry with another
  // building, and the truck must stand before either landmark.
  struct Case {
    const char* city;
    const char* building;
    const char* builtBefore;
  };
  std::map<std::string, std::map<std::string, Built>> walks;
  for (const char* city : {"sf", "nap"}) walks[city] = WalkCity(city);
  for (auto [city, building, builtBefore] :
       {Case{"sf", "sf.r2_burger_truck", ""},
        Case{"sf", "sf.l1_lombard_street", "sf.r2_burger_truck"},
        Case{"sf", "sf.l2_china_town", "sf.r2_burger_truck"}, Case{"nap", "nap.l1_neptune", ""}}) {
    std::map<std::string, Built>& built = walks[city];
    ASSERT_TRUE(built.contains(building)) << building << " is never built";
    EXPECT_EQ(built[building].raisedTogether,
              std::vector<std::string>{std::string(building) + "+1"})
        << building << " at " << built[building].points << " points";
    if (*builtBefore) {
      ASSERT_TRUE(built.contains(builtBefore)) << builtBefore << " is never built";
      EXPECT_LT(built[builtBefore].points, built[building].points) << building;
    }
  }
}

}  // namespace
}  // namespace Simmerak::Testing
