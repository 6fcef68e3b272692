#include "game/gameplay/devices/DeviceFactory.h"

#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants {

namespace {
template <typename Device, typename Record>
std::unique_ptr<IDishProcessor> Make(
    const std::shared_ptr<const Data::IDishProcessorData>& record) {
  auto typed = std::dynamic_pointer_cast<const Record>(record);
  if (!typed) return nullptr;
  return std::make_unique<Device>(std::move(typed));
}
}  // namespace

std::unique_ptr<IDishProcessor> CreateDishProcessor(
    const std::shared_ptr<const Data::IDishProcessorData>& record) {
  using Type = Data::DishProcessorType;
  switch (record->ProcessorType()) {
    case Type::Generator:
      return Make<Generator, Data::GeneratorData>(record);
    case Type::MultiGenerator:
      return Make<MultiGenerator, Data::MultiGeneratorData>(record);
    case Type::RefillGenerator:
      return Make<RefillGenerator, Data::RefillGeneratorData>(record);
    case Type::AssemblerGenerator:
      return Make<AssemblerGenerator, Data::AssemblerGeneratorData>(record);
    case Type::Transformer:
      return Make<Transformer, Data::TransformerData>(record);
    case Type::TransformerRefillable:
      return Make<TransformerRefillable, Data::TransformerRefillableData>(record);
    case Type::DelayedTransformer:
      return Make<DelayedTransformer, Data::DelayedTransformerData>(record);
    case Type::TemporalTransformer:
      return Make<TemporalTransformer, Data::TemporalTransformerData>(record);
    case Type::Container:
      return Make<Container, Data::ContainerData>(record);
    case Type::AssemblySpot:
      return Make<AssemblySpot, Data::AssemblySpotData>(record);
  }
  return nullptr;
}

}  // namespace Simmerak::Gameplay::Restaurants
