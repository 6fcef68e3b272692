/*
 * Checks that the UI module can be made by name from the registry, and that its animations manager
 * appears only after Initialize has reported success and then survives Deinitialize.
 */
#include <gtest/gtest.h>

#include "base/reflection/Registry.h"
#include "game/support/GameFixture.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/common/UIModule.h"

namespace Simmerak::UI {
namespace {

TEST(UIModule, IsMadeByItsConfiguredName) {
  Testing::RegisterAllTypes();
  auto module = Base::Registry::Global().Create<IUIModule>("Simmerak.UI.UIModule");
  ASSERT_NE(module, nullptr);
  EXPECT_NE(dynamic_cast<UIModule*>(module.get()), nullptr);
}

TEST(UIModule, ReportsSuccessBeforeTheAnimationsManagerExists) {
  UIModule module;
  bool reported = false;
  // Starts at the opposite of the expected value, so a callback that never ran would fail the
  // test.
  bool managerDuringCallback = true;
  module.Initialize([&](bool success) {
    reported = success;
    managerDuringCallback = module.AnimationsManager() != nullptr;
  });
  EXPECT_TRUE(reported);
  EXPECT_FALSE(managerDuringCallback);
  EXPECT_TRUE(module.IsInitialized());
  UIAnimationsManager* manager = module.AnimationsManager();
  ASSERT_NE(manager, nullptr);
  module.Deinitialize();
  EXPECT_FALSE(module.IsInitialized());
  EXPECT_EQ(module.AnimationsManager(), manager);  // kept across a deinitialization
}

}  // namespace
}  // namespace Simmerak::UI
