#include "game/gameplay/devices/DeviceFactory.h"

#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants {

namespace {
template <typename Device, typename Record>
std::unique_ptr<IDishProcessor> Make(
    const std::shared_ptr<const Records::IDishProcessorData>& record) {
  auto typed = std::dynamic_pointer_cast<const Record>(record);
  if (!typed) return nullptr;
  return std::make_unique<Device>(std::move(typed));
}
}  // namespace

std::unique_ptr<IDishProcessor> CreateDishProcessor(
    const std::shared_ptr<const Records::IDishProcessorData>& record) {
  using Type = Records::DishProcessorType;
  switch (record->ProcessorType()) {
    case Type::Generator:
      return Make<Generator, Records::GeneratorData>(record);
    case Type::MultiGenerator:
      return Make<MultiGenerator, Records::MultiGeneratorData>(record);
    case Type::RefillGenerator:
      return Make<RefillGenerator, Records::RefillGeneratorData>(record);
    case Type::AssemblerGenerator:
      return Make<AssemblerGenerator, Records::AssemblerGeneratorData>(record);
    case Type::Transformer:
      return Make<Transformer, Records::TransformerData>(record);
    case Type::TransformerRefillable:
      return Make<TransformerRefillable, Records::TransformerRefillableData>(record);
    case Type::DelayedTransformer:
      return Make<DelayedTransformer, Records::DelayedTransformerData>(record);
    case Type::TemporalTransformer:
      return Make<TemporalTransformer, Records::TemporalTransformerData>(record);
    case Type::Container:
      return Make<Container, Records::ContainerData>(record);
    case Type::AssemblySpot:
      return Make<AssemblySpot, Records::AssemblySpotData>(record);
  }
  return nullptr;
}

}  // namespace Simmerak::Gameplay::Restaurants
