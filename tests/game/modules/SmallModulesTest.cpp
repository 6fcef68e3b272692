/*
 * Drives small start-up modules through the game fixture and checks when each reports that it is
 * ready. Two of them finish only after the fixture steps a frame, while the remote handler
 * finishes inside its own call.
 */
#include <gtest/gtest.h>

#include "framework/data/IDataService.h"
#include "game/modules/LoginModule.h"
#include "game/modules/SimmerakPluginsRemoteConfigHandler.h"
#include "game/modules/SmallModules.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

class SmallModulesTest : public GameTest {};

TEST_F(SmallModulesTest, ASignInThatCannotStartCountsAsFailedAndIsNotTriedAgain) {
  // The default is true, so the first pass begins with the sign-in still wanted. The module's
  // write shows through this same property object.
  auto property = data->GetProperty<bool>(Modules::LoginModule::LoginToGameCenterKey, true);
  // The second pass begins with the property already false, and a fresh module must still finish
  // and report success.
  for (int start = 0; start < 2; ++start) {
    Modules::LoginModule login;
    bool succeeded = false;
    login.Initialize([&](bool ok) { succeeded = ok; });
    EXPECT_FALSE(login.IsInitialized()) << "it waits a frame first";
    Step();
    EXPECT_TRUE(login.IsInitialized()) << start;
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(property->Value()) << "remembered: later starts skip the sign-in";
    login.Deinitialize();
  }
}

TEST_F(SmallModulesTest, TheVersionCheckWaitsOneFrame) {
  Modules::VersionCheckModule check;
  bool called = false;
  check.Initialize([&](bool ok) { called = ok; });
  EXPECT_FALSE(check.IsInitialized());
  Step();
  EXPECT_TRUE(check.IsInitialized());
  EXPECT_TRUE(called);
  EXPECT_FALSE(Modules::FlagsAccessModule().IsIapDisabled());
}

TEST_F(SmallModulesTest, TheRemoteHandlerReadsItsKeyAndIsNeverWaitedFor) {
  LoadConfiguration(R"({"PluginsRemoteHandlerConfig":{"coreDiffKey":"MY_DIFF"}})");
  Modules::SimmerakPluginsRemoteConfigHandler handler;
  bool ready = false;
  handler.Initialize([&] { ready = true; });
  // No step is made before this: the callback has already run when Initialize returns.
  EXPECT_TRUE(ready);
  EXPECT_FALSE(handler.IsAwaitable());
  EXPECT_EQ(handler.CoreDiffKey(), "MY_DIFF");
}

}  // namespace
}  // namespace Simmerak::Testing
