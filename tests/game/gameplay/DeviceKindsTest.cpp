// Every kind of kitchen device is one row of the kinds table; this walks the rows against the
// configuration, the devices and the views, so a kind that one of them does not know fails here.
#include "game/gameplay/devices/DeviceKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "game/config/ConfigFixture.h"
#include "game/config/DishProcessorNodes.h"
#include "game/gameplay/views/DishProcessorPresentation.h"
#include "game/gameplay/views/RegisterTypes.h"

namespace Simmerak::Gameplay::Restaurants {
namespace {

class DeviceKindsTest : public Simmerak::Testing::ConfigTest {};

TEST_F(DeviceKindsTest, EveryKindIsReadFromConfigurationAndHasItsDeviceAndView) {
  // The view types must be registered before the second loop resolves them by name.
  Views::RegisterTypes(registry);
  // Inserting into a set reports false for a repeated value, so two rows that share a name fail at
  // the second one.
  std::set<std::string_view> bakeKinds, nodeTypes, deviceTypes;
  std::string json = "{";
  for (const DeviceKind& kind : DeviceKinds()) {
    EXPECT_TRUE(bakeKinds.insert(kind.bakeKind).second) << kind.bakeKind;
    EXPECT_TRUE(nodeTypes.insert(kind.nodeType).second) << kind.nodeType;
    EXPECT_TRUE(deviceTypes.insert(kind.deviceType).second) << kind.deviceType;
    // The text starts as a lone brace, so a length above 1 means a node is already written and a
    // comma is due. For a bake kind K the row adds a node "test.K" whose list field holds one
    // device, also with the id "test.K".
    json += std::string(json.size() > 1 ? "," : "") + "\"test." + std::string(kind.bakeKind) +
            "\": {\"core_InstanceType\": \"" + std::string(kind.nodeType) +
            "\", \"restaurantId\": \"test\", \"" + std::string(kind.listField) +
            "\": [{\"id\": \"test." + std::string(kind.bakeKind) + "\"}]}";
  }
  Load(json + "}");

  const Base::Type& holder = registry.Require(typeid(Views::HolderPresentationBase));
  for (const DeviceKind& kind : DeviceKinds()) {
    SCOPED_TRACE(std::string(kind.bakeKind));
    const Base::Type* node = registry.Resolve(kind.nodeType);
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->FindField(kind.listField));
    const auto nodes = kind.findNodes();
    // The loaded text has a node for each row, so a finder that also took in a neighbour's node
    // would return more than one.
    ASSERT_EQ(nodes.size(), 1u) << "each kind reads its own node, and only that";
    const auto containers = nodes[0]->Containers();
    ASSERT_EQ(containers.size(), 1u);
    const auto record = containers[0]->CreateRecord(containers[0]);
    EXPECT_EQ(record->ProcessorType(), kind.deviceType);
    // Compares addresses, so the lookup must return the row of the table itself; a copy with equal
    // fields would fail.
    EXPECT_EQ(FindDeviceKind(record->ProcessorType()), &kind);

    const Base::Type* view =
        registry.Resolve("Simmerak.Gameplay.Views." + std::string(kind.viewClass));
    ASSERT_TRUE(view) << kind.viewClass;
    // The flag in the row must agree with the view's ancestry in both directions: set for holder
    // views, clear for the others.
    EXPECT_EQ(view->IsAssignableTo(holder), kind.holdsDishes) << kind.viewClass;
  }

  // A node of devices registered without a row would never be read.
  const Base::Type& anyNode =
      registry.Require(typeid(Data::ConfigNodes::IDishProcessorsConfigNode));
  // Goes the other way, from the registered node types back to the names gathered from the rows.
  for (const Base::Type* type : registry.InheritingTypes(anyNode))
    EXPECT_TRUE(nodeTypes.count(type->FullName())) << type->FullName() << " has no row of its kind";
  EXPECT_FALSE(FindDeviceKind("Simmerak.Gameplay.Restaurants.Oven"));
}

}  // namespace
}  // namespace Simmerak::Gameplay::Restaurants
