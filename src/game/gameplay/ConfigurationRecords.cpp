/*
 * Copies the few fields the level's rules need out of the configuration's restaurant and landmark
 * objects into plain records, with one overload for each source type.
 */
#include "game/gameplay/ConfigurationRecords.h"

#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"
#include "game/config/SpecialCustomersConfig.h"

namespace Simmerak::Gameplay::Restaurants::Records {

RestaurantData FromConfiguration(const Data::RestaurantData& restaurant) {
  RestaurantData record;
  record.Id = restaurant.Id();
  record.SceneName = restaurant.SceneName();
  record.DishProcessorIds = restaurant.DishProcessorIds();
  // Only the number of level groups is kept, not the groups themselves.
  record.LevelGroupCount = int(restaurant.LevelGroupsData().size());
  record.IsFoodFestival = restaurant.IsFoodFestival();
  return record;
}

LandmarkData FromConfiguration(const Data::LandmarkData& landmark) {
  return {landmark.Id(), landmark.SpecialCustomerID(), landmark.CurrentLevel()};
}

}  // namespace Simmerak::Gameplay::Restaurants::Records
