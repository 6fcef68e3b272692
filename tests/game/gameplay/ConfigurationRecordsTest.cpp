/*
 * Follows configuration into play at two points: CreateDishProcessor turns a device record into a
 * device, and Records::FromConfiguration turns a stage into a level record. RecordOf builds a
 * small record out of a container type and IsA reads the device's dynamic type, so a table can
 * pair the two. UnknownRecord drives the refusal path, first straight at the factory and then
 * through a level that the fixture starts.
 */
#include "LevelFixture.h"

#include "game/config/LevelData.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/devices/DeviceFactory.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants::Testing {
namespace {

// The container is passed a shared pointer to itself, so the record can share ownership of it once
// the local pointer here is gone.
template <typename Container>
std::shared_ptr<Data::IDishProcessorData> RecordOf() {
  auto container = std::make_shared<Container>();
  container->id = "sf.r1.device";
  return container->CreateRecord(container);
}

template <typename Device>
bool IsA(const IDishProcessor* device) {
  // The cast also succeeds for a class derived from Device, and gives false for a null device.
  return dynamic_cast<const Device*>(device) != nullptr;
}

/// A record that names a device class the kitchen does not have.
class UnknownRecord final : public Data::IDishProcessorData {
 public:
  const std::string& Id() const override { return id; }
  std::string Name() const override { return id; }
  const std::string& NameLocaleKey() const override { return id; }
  std::string_view ProcessorType() const override { return "Simmerak.Gameplay.Restaurants.Oven"; }
  std::string id = "sf.r1.oven";
};

TEST_F(LevelTest, TheFactoryMakesTheDeviceClassThatAConfigurationRecordNames) {
  using Check = bool (*)(const IDishProcessor*);
  struct Case {
    std::shared_ptr<Data::IDishProcessorData> record;
    Check isExpected;
  };
  // IsA of each device is a plain function of the same signature, so its address fits the Check
  // column.
  const Case cases[] = {
      {RecordOf<Data::GeneratorDataContainer>(), IsA<Generator>},
      {RecordOf<Data::MultiGeneratorDataContainer>(), IsA<MultiGenerator>},
      {RecordOf<Data::RefillGeneratorDataContainer>(), IsA<RefillGenerator>},
      {RecordOf<Data::AssemblerGeneratorDataContainer>(), IsA<AssemblerGenerator>},
      {RecordOf<Data::TransformerDataContainer>(), IsA<Transformer>},
      {RecordOf<Data::TransformerRefillableDataContainer>(), IsA<TransformerRefillable>},
      {RecordOf<Data::DelayedTransformerDataContainer>(), IsA<DelayedTransformer>},
      {RecordOf<Data::TemporalTransformerDataContainer>(), IsA<TemporalTransformer>},
      {RecordOf<Data::ContainerDataContainer>(), IsA<Container>},
      {RecordOf<Data::AssemblySpotDataContainer>(), IsA<AssemblySpot>},
  };
  for (const Case& test : cases) {
    auto device = CreateDishProcessor(test.record);
    // Stops the test on a null device, which the lines below would dereference.
    ASSERT_TRUE(device) << test.record->ProcessorType();
    EXPECT_TRUE(test.isExpected(device.get())) << test.record->ProcessorType();
    // The id was set on the container, so it has to travel through the record into the device.
    EXPECT_EQ(device->Id(), "sf.r1.device");
  }
  EXPECT_FALSE(CreateDishProcessor(std::make_shared<UnknownRecord>()));
  EXPECT_FALSE(CreateDishProcessor(nullptr));
}

TEST_F(LevelTest, ARecordOfAnUnknownDeviceClassIsLeftOutOfTheKitchen) {
  config.recipes = {D("coffee")};
  // A level is refused without a recipe its kitchen can make, so a working coffee machine stands
  // beside the unknown device.
  auto coffee = AddDevice<Data::GeneratorDataContainer>("coffee");
  coffee->generatedDish = D("coffee");
  coffee->capacity = 1;
  // The oven is entered by hand in both places: the map gives the record for an id, and the id
  // list says which devices the kitchen asks for.
  config.devices["oven"] = std::make_shared<UnknownRecord>();
  deviceIds.push_back("oven");
  Start();
  EXPECT_TRUE(restaurant->GetDishProcessor("coffee"));
  EXPECT_FALSE(restaurant->GetDishProcessor("oven"));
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
  // The goal, restriction and fail condition are set on the stage itself, while the numbers above
  // come from the external data it wraps.
  stage->SetGoalType(Data::RestaurantGameGoal::ServeDishes);
  stage->SetGameRestriction(Data::RestaurantGameRestriction::Time);
  stage->SetFailCondition(Data::RestaurantGameFailCondition::FoodBurned);
  Records::LevelData level = Records::FromConfiguration(stage);
  // Compares pointers, so the level must refer to this very stage and not to an equal copy.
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
