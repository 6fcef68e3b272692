/*
 * Checks the item type table: a repeated id must stop the configuration from starting, while a
 * lookup of an unlisted id gets a fixed text instead of an error.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "game/config/ItemTypesConfig.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

class ItemTypesTest : public GameTest {
 public:
  // EXPECT_FATAL_FAILURE runs its statement inside a static function, where neither this nor local
  // variables can be used, so the fixture is reached through this static pointer.
  static inline ItemTypesTest* current = nullptr;
  void Load(const std::string& json) { LoadConfiguration(json); }
};

TEST_F(ItemTypesTest, ARepeatedItemIdFailsTheConfigurationStart) {
  current = this;
  EXPECT_FATAL_FAILURE(current->Load(R"({"ItemTypesConfig":{"itemTypes":[
    {"itemId":"gems_s","type":"gems"},{"itemId":"gems_s","type":"coins"}]}})"),
                       "IsInitialized");
  ASSERT_NE(dataModule->configuration->ItemTypes(), nullptr);
  EXPECT_FALSE(dataModule->configuration->ItemTypes()->IsInitialized());
}

TEST_F(ItemTypesTest, UnknownIdsReadAsInvalid) {
  LoadConfiguration(R"({"ItemTypesConfig":{"itemTypes":[{"itemId":"gems_s","type":"gems"}]}})");
  Data::ItemTypesConfig types;
  types.Initialize({});
  EXPECT_TRUE(types.IsInitialized());
  EXPECT_EQ(types.GetType("gems_s"), "gems");
  EXPECT_EQ(types.GetType("nope"), "invalid_item_id");
}

}  // namespace
}  // namespace Simmerak::Testing
