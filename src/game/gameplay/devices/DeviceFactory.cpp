#include "game/gameplay/devices/DeviceFactory.h"

#include <string_view>

#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants {

namespace {
using Maker = std::unique_ptr<IDishProcessor> (*)(
    const std::shared_ptr<const Data::IDishProcessorData>& record);

template <typename Device, typename Record>
std::unique_ptr<IDishProcessor> Make(
    const std::shared_ptr<const Data::IDishProcessorData>& record) {
  auto typed = std::dynamic_pointer_cast<const Record>(record);
  if (!typed) return nullptr;
  return std::make_unique<Device>(std::move(typed));
}

struct DeviceClass {
  std::string_view name;
  Maker make;
};

constexpr DeviceClass DeviceClasses[] = {
    {"Simmerak.Gameplay.Restaurants.Generator", Make<Generator, Data::GeneratorData>},
    {"Simmerak.Gameplay.Restaurants.MultiGenerator",
     Make<MultiGenerator, Data::MultiGeneratorData>},
    {"Simmerak.Gameplay.Restaurants.RefillGenerator",
     Make<RefillGenerator, Data::RefillGeneratorData>},
    {"Simmerak.Gameplay.Restaurants.AssemblerGenerator",
     Make<AssemblerGenerator, Data::AssemblerGeneratorData>},
    {"Simmerak.Gameplay.Restaurants.Transformer", Make<Transformer, Data::TransformerData>},
    {"Simmerak.Gameplay.Restaurants.TransformerRefillable",
     Make<TransformerRefillable, Data::TransformerRefillableData>},
    {"Simmerak.Gameplay.Restaurants.DelayedTransformer",
     Make<DelayedTransformer, Data::DelayedTransformerData>},
    {"Simmerak.Gameplay.Restaurants.TemporalTransformer",
     Make<TemporalTransformer, Data::TemporalTransformerData>},
    {"Simmerak.Gameplay.Restaurants.Container", Make<Container, Data::ContainerData>},
    {"Simmerak.Gameplay.Restaurants.AssemblySpot", Make<AssemblySpot, Data::AssemblySpotData>},
};
}  // namespace

std::unique_ptr<IDishProcessor> CreateDishProcessor(
    const std::shared_ptr<const Data::IDishProcessorData>& record) {
  if (!record) return nullptr;
  for (const DeviceClass& type : DeviceClasses)
    if (type.name == record->ProcessorType()) return type.make(record);
  return nullptr;
}

}  // namespace Simmerak::Gameplay::Restaurants
