/*
 * Finds and deserializes nodes of the configuration document, either by the class name stored
 * inside a node or by a fixed key. FindAll takes the first way and checks the class before it
 * builds anything, while ReadNodeErased takes the second. The dish processor lookup joins the
 * nodes that each device kind finds for itself.
 */
#include "game/config/ConfigNodeBases.h"

#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "game/config/DishProcessorNodes.h"
#include "game/gameplay/devices/DeviceKinds.h"

namespace Simmerak::Data::ConfigNodes {

namespace {
// Appended to a node's key to form a property path: key "x" gives "x/core_InstanceType".
constexpr const char* InstanceTypeKey = "/core_InstanceType";
}

void ExternalConfigNode::Describe(Base::TypeBuilder<ExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.ExternalConfigNode").Inherits<Tarvello::ConfigNode>();
}

Tarvello::Config* TypeEncodedLookup::GameConfig() { return Tarvello::Core::GetConfig(); }

const Base::Registry& TypeEncodedLookup::Types(const Tarvello::Config& config) {
  return config.Types();
}

std::vector<Base::ObjectRef> TypeEncodedLookup::FindAll(Tarvello::Config& config,
                                                        const Base::Type& base) {
  std::vector<Base::ObjectRef> found;
  std::vector<std::string> keys;
  // The keys are copied out first, so that the property reads and the deserializing below run
  // outside the ForEach walk.
  config.PropertyTrees().ForEach([&](const std::string& key, const auto&) { keys.push_back(key); });
  for (const std::string& key : keys) {
    auto leaf = config.GetProperty(key + InstanceTypeKey);
    if (!leaf || leaf->Value().empty()) continue;
    const Base::Type* type = config.Types().Resolve(leaf->Value());
    // The document may come from a remote patch: only the family asked for is ever built.
    if (!type || type->IsAbstract() || !type->IsAssignableTo(base)) continue;
    Base::ObjectRef object = config.GetDeserializedPropertyTree(*type, key);
    if (object) found.push_back(std::move(object));
  }
  return found;
}

Base::ObjectRef ReadNodeErased(std::type_index cppType, const char* key) {
  Tarvello::Config* config = TypeEncodedLookup::GameConfig();
  if (!config) return {};
  const Base::Type* type = config->Types().Of(cppType);
  // An unregistered class yields an empty reference, as a missing configuration does; ReadNode
  // answers either with a default node.
  if (!type) return {};
  return config->GetDeserializedPropertyTree(*type, key);
}

std::vector<std::shared_ptr<IDishProcessorsConfigNode>>
ConfigNodeUtility::FindAllDishProcessorConfigNodes() {
  std::vector<std::shared_ptr<IDishProcessorsConfigNode>> nodes;
  for (const auto& kind : Gameplay::Restaurants::DeviceKinds())
    for (auto& node : kind.findNodes()) nodes.push_back(std::move(node));
  return nodes;
}

}  // namespace Simmerak::Data::ConfigNodes
