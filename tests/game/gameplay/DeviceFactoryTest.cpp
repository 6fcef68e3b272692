/*
 * Checks that CreateDishProcessor picks the device class from the configuration record it is
 * given, and that it answers null for a record it cannot place. RecordOf and IsA supply the two
 * sides of each table row, a record and a test of the resulting type. The last test sends the same
 * unknown record through a level's start, where the bad device must drop out without taking its
 * neighbours along.
 */
#include "LevelFixture.h"

#include "game/gameplay/devices/DeviceFactory.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants::Testing {
namespace {

template <typename Container>
std::shared_ptr<Data::IDishProcessorData> RecordOf() {
  // The container must live in a shared pointer, because CreateRecord takes that pointer as its
  // argument.
  auto container = std::make_shared<Container>();
  container->id = "sf.r1.device";
  return container->CreateRecord(container);
}

template <typename Device>
bool IsA(const IDishProcessor* device) {
  return dynamic_cast<const Device*>(device) != nullptr;
}

/// A record that names a device class the kitchen does not have.
class UnknownRecord final : public Data::IDishProcessorData {
 public:
  const std::string& Id() const override { return id; }
  std::string Name() const override { return id; }
  const std::string& NameLocaleKey() const override { return id; }
  // The factory has no class for this name; the other members are there to satisfy the interface.
  std::string_view ProcessorType() const override { return "Simmerak.Gameplay.Restaurants.Oven"; }
  std::string id = "sf.r1.oven";
};

TEST_F(LevelTest, TheFactoryMakesTheDeviceClassThatAConfigurationRecordNames) {
  using Check = bool (*)(const IDishProcessor*);
  struct Case {
    std::shared_ptr<Data::IDishProcessorData> record;
    Check isExpected;
  };
  // A new device class needs a row here: its data container on the left, the device expected from
  // it on the right.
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
    ASSERT_TRUE(device) << test.record->ProcessorType();
    EXPECT_TRUE(test.isExpected(device.get())) << test.record->ProcessorType();
    EXPECT_EQ(device->Id(), "sf.r1.device");
  }
  // An unknown class and a missing record both end in a null device, not in an exception.
  EXPECT_FALSE(CreateDishProcessor(std::make_shared<UnknownRecord>()));
  EXPECT_FALSE(CreateDishProcessor(nullptr));
}

TEST_F(LevelTest, ARecordOfAnUnknownDeviceClassIsLeftOutOfTheKitchen) {
  config.recipes = {D("coffee")};
  // The recipe needs a machine that makes coffee, or the level would be refused before the oven
  // mattered.
  auto coffee = AddDevice<Data::GeneratorDataContainer>("coffee");
  coffee->generatedDish = D("coffee");
  coffee->capacity = 1;
  config.devices["oven"] = std::make_shared<UnknownRecord>();
  deviceIds.push_back("oven");
  Start();
  // The machine listed before the oven is still built, so one bad record does not spoil the
  // kitchen.
  EXPECT_TRUE(restaurant->GetDishProcessor("coffee"));
  EXPECT_FALSE(restaurant->GetDishProcessor("oven"));
}

}  // namespace
}  // namespace Simmerak::Gameplay::Restaurants::Testing
