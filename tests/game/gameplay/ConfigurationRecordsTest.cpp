#include "LevelFixture.h"

#include "game/config/LevelData.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/devices/DeviceFactory.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"

namespace Simmerak::Gameplay::Restaurants::Testing {
namespace {

TEST(ConfigurationRecords, DeviceRecordsKeepTheirKindAndValues) {
  auto generator = std::make_shared<Data::GeneratorDataContainer>();
  generator->id = "sf.r1.coffee_machine+2";
  generator->nameLocaleKey = "coffee_name";
  generator->capacity = 2;
  generator->time = 3;
  generator->requireInput = false;
  generator->generationType = Data::GenerationType::Parallel;
  generator->generatedDish = D("sf.r1.coffee");
  auto record = Records::FromConfiguration(Data::GeneratorData(generator));
  auto* made = dynamic_cast<const Records::GeneratorData*>(record.get());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Id, "sf.r1.coffee_machine+2");
  EXPECT_EQ(made->NameLocaleKey, "coffee_name");
  EXPECT_EQ(made->Capacity, 2);
  EXPECT_EQ(made->Time, 3);
  EXPECT_FALSE(made->RequireInput);
  EXPECT_EQ(made->generationType, Data::GenerationType::Parallel);
  EXPECT_EQ(made->generatedDish.layers.at(0).components.at(0).id, "sf.r1.coffee");

  auto plates = std::make_shared<Data::AssemblySpotDataContainer>();
  plates->id = "sf.r1.plates+1";
  plates->capacity = 2;
  plates->emptySpot = D("plate");
  plates->fakeDependencyIds = {"sf.r1.table"};
  plates->assembliesData = {{D("plate"), D("donut"), D("assemble")}};
  auto spot = Records::FromConfiguration(Data::AssemblySpotData(plates));
  ASSERT_TRUE(spot);
  EXPECT_EQ(spot->ProcessorType(), Records::DishProcessorType::AssemblySpot);
  auto* assembly = dynamic_cast<const Records::AssemblySpotData*>(spot.get());
  ASSERT_TRUE(assembly && assembly->fakeDependencyIds);
  EXPECT_EQ(assembly->assembliesData.size(), 1u);
}

TEST(ConfigurationRecords, StageKeepsItsRulesAndItsRecord) {
  auto external = std::make_shared<Data::LevelDataExternal>();
  external->restaurantId = "sf.r1";
  external->levelIndex = 2;
  external->stageIndex = 1;
  external->playTime = 90;
  external->dishesToWin = 12;
  external->throughputIds = {"cooker"};
  external->throughputShares = {0.5f};
  auto stage = std::make_shared<Data::LevelData>(external);
  stage->SetGoalType(Data::RestaurantGameGoal::ServeDishes);
  stage->SetGameRestriction(Data::RestaurantGameRestriction::Time);
  stage->SetFailCondition(Data::RestaurantGameFailCondition::FoodBurned);
  Records::LevelData level = Records::FromConfiguration(stage);
  EXPECT_EQ(level.record, stage);
  EXPECT_EQ(level.RestaurantId, "sf.r1");
  EXPECT_EQ(level.LevelIndex, 2);
  EXPECT_EQ(level.StageIndex, 1);
  EXPECT_EQ(level.PlayTime, 90);
  EXPECT_EQ(level.DishesToWin, 12);
  EXPECT_EQ(level.GoalType, Data::RestaurantGameGoal::ServeDishes);
  EXPECT_EQ(level.GameRestriction, Data::RestaurantGameRestriction::Time);
  EXPECT_EQ(level.FailCondition, Data::RestaurantGameFailCondition::FoodBurned);
  EXPECT_EQ(level.ThroughputIds, std::vector<std::string>{"cooker"});
}

}  // namespace
}  // namespace Simmerak::Gameplay::Restaurants::Testing
