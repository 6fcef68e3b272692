/*
 * Holds the table that ties each device kind's names and drawing hints to the classes that
 * implement it. Row takes the descriptive half of an entry and fills in four functions generated
 * from its template arguments: two that register types, one that collects configuration nodes and
 * one that makes a device. Rows builds the table once, and DeviceKinds and FindDeviceKind both
 * read that same table. Callers can therefore go from a processor type string to a concrete device
 * without naming its class.
 */
#include "game/gameplay/devices/DeviceKinds.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "game/config/DishProcessorNodes.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants {

namespace {

namespace Nodes = Data::ConfigNodes;
using Look = DeviceLook;

/// The row `kind` (the kind's names and whether it holds dishes) with its classes' functions.
template <typename Node, typename Container, typename Record, typename Device>
DeviceKind Row(DeviceKind kind) {
  // The lambdas in this function capture nothing, which lets them convert to the plain function
  // pointers in DeviceKind. What varies between kinds has to come through the template arguments;
  // a captured value would not compile.
  kind.registerRecord = [](Base::Registry& registry) { registry.Add<Container>(); };
  kind.registerNode = [](Base::Registry& registry) { registry.Add<Node>(); };
  kind.findNodes = [] {
    std::vector<std::shared_ptr<Nodes::IDishProcessorsConfigNode>> nodes;
    // Each node is stored through the common interface pointer, so callers can walk the nodes of
    // different kinds alike. A kind with no nodes gives an empty list.
    for (auto& node : Node::FindAllConfigs()) nodes.push_back(node);
    return nodes;
  };
  kind.make = [](const std::shared_ptr<const Data::IDishProcessorData>& record)
      -> std::unique_ptr<IDishProcessor> {
    // The cast checks the record's real type, so a record that names one class but carries another
    // kind's data is refused instead of being misread. A null record also casts to null and gives
    // no device.
    auto typed = std::dynamic_pointer_cast<const Record>(record);
    if (!typed) return nullptr;
    // Device must be constructible from a shared pointer to a const Record; a new device class
    // without such a constructor fails to compile in its row.
    return std::make_unique<Device>(std::move(typed));
  };
  return kind;
}

// Built on the first call, not at program start, so code that runs during static initialisation
// still gets a complete table.
const std::vector<DeviceKind>& Rows() {
  using namespace Data;
  // Row order matters, because it is the order in which devices are read. Fields left out keep the
  // defaults of DeviceKind and DeviceLook, so a plain transformer gets no rings, no sound and no
  // dressing. The ring field must suit the view: the delayed transformer has one ring and uses the
  // singular "timerPresentation", while the other kinds with rings use the list
  // "timerPresentations". Multi-generators name that list yet leave rings at None, as their rings
  // come with the variant buttons. Since "transformers" appears as the list field of two kinds,
  // that field cannot identify a kind; the bake kind, node type and device type can.
  static const std::vector<DeviceKind> rows{
      Row<Nodes::GeneratorsConfigNode, GeneratorDataContainer, GeneratorData, Generator>({
          .bakeKind = "generators",
          .nodeType = "Simmerak.Data.ConfigNodes.GeneratorsConfigNode",
          .listField = "generators",
          .deviceType = "Simmerak.Gameplay.Restaurants.Generator",
          .viewClass = "GeneratorPresentation",
          .holdsDishes = true,
          .look = {.rings = Look::Rings::Production,
                   .ringField = "timerPresentations",
                   .inProgressSound = "audioGeneratorInProgress",
                   .dressing = Look::Dressing::GeneratorLooks,
                   .tappedBodyOnInput = true},
      }),
      Row<Nodes::MultiGeneratorsConfigNode, MultiGeneratorDataContainer, MultiGeneratorData,
          MultiGenerator>({
          .bakeKind = "multiGenerators",
          .nodeType = "Simmerak.Data.ConfigNodes.MultiGeneratorsConfigNode",
          .listField = "multiGenerators",
          .deviceType = "Simmerak.Gameplay.Restaurants.MultiGenerator",
          .viewClass = "MultiGeneratorPresentation",
          .holdsDishes = true,
          .look = {.ringField = "timerPresentations", .dressing = Look::Dressing::Variants},
      }),
      Row<Nodes::RefillGeneratorsConfigNode, RefillGeneratorDataContainer, RefillGeneratorData,
          RefillGenerator>({
          .bakeKind = "refillGenerators",
          .nodeType = "Simmerak.Data.ConfigNodes.RefillGeneratorsConfigNode",
          .listField = "refillGenerators",
          .deviceType = "Simmerak.Gameplay.Restaurants.RefillGenerator",
          .viewClass = "RefillGeneratorPresentation",
          .look = {.rings = Look::Rings::OneOnBodyWhenTimed,
                   .ringField = "timerPresentations",
                   .inProgressSound = "audioGeneratorInProgress"},
      }),
      Row<Nodes::AssemblerGeneratorsConfigNode, AssemblerGeneratorDataContainer,
          AssemblerGeneratorData, AssemblerGenerator>({
          .bakeKind = "assemblerGenerators",
          .nodeType = "Simmerak.Data.ConfigNodes.AssemblerGeneratorsConfigNode",
          .listField = "assemblerGenerators",
          .deviceType = "Simmerak.Gameplay.Restaurants.AssemblerGenerator",
          .viewClass = "AssemblerGeneratorPresentation",
          .holdsDishes = true,
          .look = {.rings = Look::Rings::OneOnSpotWhenTimed,
                   .ringField = "timerPresentations",
                   .inProgressSound = "audioGeneratorInProgress",
                   .spots = 1},
      }),
      Row<Nodes::TransformersConfigNode, TransformerDataContainer, TransformerData, Transformer>({
          .bakeKind = "transformers",
          .nodeType = "Simmerak.Data.ConfigNodes.TransformersConfigNode",
          .listField = "transformers",
          .deviceType = "Simmerak.Gameplay.Restaurants.Transformer",
          .viewClass = "TransformerPresentation",
      }),
      // The refillable stations' node lists them under "transformers" too.
      Row<Nodes::TransformersRefillableConfigNode, TransformerRefillableDataContainer,
          TransformerRefillableData, TransformerRefillable>({
          .bakeKind = "refillableTransformers",
          .nodeType = "Simmerak.Data.ConfigNodes.TransformersRefillableConfigNode",
          .listField = "transformers",
          .deviceType = "Simmerak.Gameplay.Restaurants.TransformerRefillable",
          .viewClass = "TransformerRefillablePresentation",
          .look = {.dressing = Look::Dressing::Fills},
      }),
      Row<Nodes::TemporalTransformersConfigNode, TemporalTransformerDataContainer,
          TemporalTransformerData, TemporalTransformer>({
          .bakeKind = "temporalTransformers",
          .nodeType = "Simmerak.Data.ConfigNodes.TemporalTransformersConfigNode",
          .listField = "temporalTransformers",
          .deviceType = "Simmerak.Gameplay.Restaurants.TemporalTransformer",
          .viewClass = "TemporalTransformerPresentation",
          .holdsDishes = true,
          .look = {.rings = Look::Rings::PerSpot,
                   .ringField = "timerPresentations",
                   .inProgressSound = "audioTransformInProgress",
                   .dressing = Look::Dressing::CookerParts},
      }),
      Row<Nodes::DelayedTransformersConfigNode, DelayedTransformerDataContainer,
          DelayedTransformerData, DelayedTransformer>({
          .bakeKind = "delayedTransformers",
          .nodeType = "Simmerak.Data.ConfigNodes.DelayedTransformersConfigNode",
          .listField = "delayedTransformers",
          .deviceType = "Simmerak.Gameplay.Restaurants.DelayedTransformer",
          .viewClass = "DelayedTransformerPresentation",
          .look = {.rings = Look::Rings::OneOnBody, .ringField = "timerPresentation"},
      }),
      Row<Nodes::ContainersConfigNode, ContainerDataContainer, ContainerData, Container>({
          .bakeKind = "containers",
          .nodeType = "Simmerak.Data.ConfigNodes.ContainersConfigNode",
          .listField = "containers",
          .deviceType = "Simmerak.Gameplay.Restaurants.Container",
          .viewClass = "ContainerPresentation",
          .holdsDishes = true,
      }),
      Row<Nodes::AssemblySpotsConfigNode, AssemblySpotDataContainer, AssemblySpotData,
          AssemblySpot>({
          .bakeKind = "assemblySpots",
          .nodeType = "Simmerak.Data.ConfigNodes.AssemblySpotsConfigNode",
          .listField = "assemblySpots",
          .deviceType = "Simmerak.Gameplay.Restaurants.AssemblySpot",
          .viewClass = "AssemblySpotPresentation",
          .holdsDishes = true,
          .look = {.noTravelViewClass = "NoTravelAssemblySpotPresentation"},
      }),
  };
  return rows;
}

}  // namespace

// The span looks into the static table and copies no rows, so callers may keep it while the
// program runs.
std::span<const DeviceKind> DeviceKinds() { return Rows(); }

const DeviceKind* FindDeviceKind(std::string_view deviceType) {
  // Compares the whole name, namespace included and case-sensitive:
  // "Simmerak.Gameplay.Restaurants.Container" finds its row, while "Container" alone finds none.
  // The returned address points into the static table, which is never changed after it is built,
  // so it stays valid between calls.
  for (const DeviceKind& kind : Rows())
    if (kind.deviceType == deviceType) return &kind;
  return nullptr;
}

}  // namespace Simmerak::Gameplay::Restaurants
