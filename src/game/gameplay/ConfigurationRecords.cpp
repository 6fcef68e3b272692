#include "game/gameplay/ConfigurationRecords.h"

#include "game/config/Landmarks.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/SpecialCustomersConfig.h"

namespace Simmerak::Gameplay::Restaurants::Records {

LevelData FromConfiguration(const std::shared_ptr<Data::LevelData>& stage) {
  LevelData level;
  level.record = stage;
  level.RestaurantId = stage->RestaurantId();
  level.LevelIndex = stage->LevelIndex();
  level.StageIndex = stage->StageIndex();
  level.PlayTime = stage->PlayTime();
  level.UseTimeLimit = stage->UseTimeLimit();
  level.CustomersCount = stage->CustomersCount();
  level.CustomerWaitingTime = stage->CustomerWaitingTime();
  level.OrdersPlaced = stage->OrdersPlaced();
  level.IngredientRatio = stage->IngredientRatio();
  level.ThroughputIds = stage->ThroughputIds();
  level.ThroughputShares = stage->ThroughputShares();
  level.GameRestriction = stage->GameRestriction();
  level.GoalType = stage->GoalType();
  level.FailCondition = stage->FailCondition();
  level.CustomersToWin = stage->CustomersToWin();
  level.DishesToWin = stage->DishesToWin();
  level.CashToWin = stage->CashToWin();
  level.LikesToWin = stage->LikesToWin();
  level.NoCanceledOrders = stage->NoCanceledOrders();
  level.DontBin = stage->DontBin();
  level.DontBurn = stage->DontBurn();
  level.HardReward = stage->HardReward();
  return level;
}

RestaurantData FromConfiguration(const Data::RestaurantData& restaurant) {
  RestaurantData record;
  record.Id = restaurant.Id();
  record.SceneName = restaurant.SceneName();
  record.DishProcessorIds = restaurant.DishProcessorIds();
  record.LevelGroupCount = int(restaurant.LevelGroupsData().size());
  record.IsFoodFestival = restaurant.IsFoodFestival();
  return record;
}

LandmarkData FromConfiguration(const Data::LandmarkData& landmark) {
  return {landmark.Id(), landmark.SpecialCustomerID(), landmark.CurrentLevel()};
}

SpecialCustomerData FromConfiguration(const Data::SpecialCustomerData& customer) {
  return {customer.Id(), customer.SkillTypeName(), customer.AudioClipName()};
}

}  // namespace Simmerak::Gameplay::Restaurants::Records
