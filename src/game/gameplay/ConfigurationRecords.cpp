#include "game/gameplay/ConfigurationRecords.h"

#include "game/config/Landmarks.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/SpecialCustomersConfig.h"

namespace Simmerak::Gameplay::Restaurants::Records {

namespace {
template <typename Record>
std::shared_ptr<Record> Named(const Data::IDishProcessorData& source) {
  auto record = std::make_shared<Record>();
  record->Id = source.Id();
  record->Name = source.Name();
  record->NameLocaleKey = source.NameLocaleKey();
  return record;
}
}  // namespace

std::shared_ptr<const IDishProcessorData> FromConfiguration(
    const Data::IDishProcessorData& source) {
  if (auto* from = dynamic_cast<const Data::GeneratorData*>(&source)) {
    auto record = Named<GeneratorData>(source);
    record->generatedDish = from->GeneratedDish();
    record->Capacity = from->Capacity();
    record->Time = from->Time();
    record->generationType = from->GenerationType();
    record->BulkSize = from->BulkSize();
    record->RequireInput = from->RequireInput();
    return record;
  }
  if (auto* from = dynamic_cast<const Data::MultiGeneratorData*>(&source)) {
    auto record = Named<MultiGeneratorData>(source);
    record->generatedDishes = from->GeneratedDishes();
    record->Capacity = from->Capacity();
    record->Time = from->Time();
    return record;
  }
  if (auto* from = dynamic_cast<const Data::RefillGeneratorData*>(&source)) {
    auto record = Named<RefillGeneratorData>(source);
    record->generatedDish = from->GeneratedDish();
    record->Time = from->Time();
    record->BulkSize = from->BulkSize();
    record->RequireInput = from->RequireInput();
    return record;
  }
  if (auto* from = dynamic_cast<const Data::AssemblerGeneratorData*>(&source)) {
    auto record = Named<AssemblerGeneratorData>(source);
    record->RequiredComponentsToGenerate = from->RequiredComponentsToGenerate();
    record->Time = from->Time();
    record->RequireInput = from->RequireInput();
    record->Capacity = from->Capacity();
    record->EmptySpot = from->EmptySpot();
    return record;
  }
  if (auto* from = dynamic_cast<const Data::TransformerData*>(&source)) {
    auto record = Named<TransformerData>(source);
    record->transitions = from->Transitions();
    return record;
  }
  if (auto* from = dynamic_cast<const Data::TransformerRefillableData*>(&source)) {
    auto record = Named<TransformerRefillableData>(source);
    record->MaxFillCount = from->MaxFillCount();
    record->RefillDishRequired = from->RefillDishRequired();
    record->transitions = from->Transitions();
    return record;
  }
  if (auto* from = dynamic_cast<const Data::DelayedTransformerData*>(&source)) {
    auto record = Named<DelayedTransformerData>(source);
    record->transitions = from->Transitions();
    record->Time = from->Time();
    return record;
  }
  if (auto* from = dynamic_cast<const Data::TemporalTransformerData*>(&source)) {
    auto record = Named<TemporalTransformerData>(source);
    record->Capacity = from->Capacity();
    record->Time = from->Time();
    record->ValidInputs = from->ValidInputs();
    record->transitions = from->Transitions();
    record->FuelBased = from->FuelBased();
    record->FullFuelTime = from->FullFuelTime();
    record->FuelAdditionPercentage = from->FuelAdditionPercentage();
    record->FuelBoostThreshold = from->FuelBoostThreshold();
    record->BoostPerecentage = from->BoostPerecentage();
    return record;
  }
  if (auto* from = dynamic_cast<const Data::ContainerData*>(&source)) {
    auto record = Named<ContainerData>(source);
    record->Capacity = from->Capacity();
    record->Requirement = from->Requirement();
    return record;
  }
  if (auto* from = dynamic_cast<const Data::AssemblySpotData*>(&source)) {
    auto record = Named<AssemblySpotData>(source);
    record->Capacity = from->Capacity();
    record->EmptySpot = from->EmptySpot();
    record->assembliesData = from->AssembliesData();
    if (!from->FakeDependencyIds().empty()) record->fakeDependencyIds = from->FakeDependencyIds();
    return record;
  }
  return nullptr;
}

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
