/*
 * Builds small remote configurations as JSON text, loads them through the game fixture and checks
 * which group the A/B test module settles on for each flag. A second fixture starts the data
 * module against cleared module state and expects a prompt failure with an error popup. Both
 * expect the callback to run inside `Initialize`, so no test here steps a frame.
 */
#include <gtest/gtest.h>

#include "base/Random.h"

#include "game/modules/ABTestModule.h"
#include "game/modules/DataModule.h"
#include "game/modules/InitializationErrorPopupSettings.h"
#include "game/save/DeviceRecords.h"
#include "game/save/MetaSections.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

// `fields` is pasted in as raw JSON members, so it must not be empty or carry outer braces.
std::string Flag(const std::string& name, const std::string& fields) {
  return "{\"flagName\":\"" + name + "\"," + fields + "}";
}

// The comma goes in front of each flag but the first, so an empty list still gives a valid array.
std::string Tests(const std::vector<std::string>& flags) {
  std::string list;
  for (const auto& flag : flags) list += (list.empty() ? "" : ",") + flag;
  return R"({"ABTestDataExternalConfig":{"abTestData":{"versionAB":"v2","flags":[)" + list + "]}}}";
}

class ABTestTest : public GameTest {
 protected:
  // Replaces the previous module, so a second call acts like a new session: an earlier draw can
  // only come back from state kept outside the module.
  Modules::ABTestModule& Run() {
    module = std::make_unique<Modules::ABTestModule>();
    bool called = false;
    module->Initialize([&](bool ok) { called = ok; });
    EXPECT_TRUE(called);
    return *module;
  }
  std::unique_ptr<Modules::ABTestModule> module;
};

TEST_F(ABTestTest, AGroupWithNoShareIsNeverDrawn) {
  // The fixed seed makes the draws repeatable.
  Base::Random::Default().Seed(11);
  std::vector<std::string> flags;
  for (int index = 0; index < 500; ++index)
    flags.push_back(
        Flag("f" + std::to_string(index),
             R"("groups":[{"groupName":"none","percent":0},{"groupName":"all","percent":100}])"));
  LoadConfiguration(Tests(flags));
  auto& tests = Run();
  for (int index = 0; index < 500; ++index)
    ASSERT_EQ(tests.GetGroupIdBelongingForFlag("f" + std::to_string(index)), "all") << index;
}

TEST_F(ABTestTest, GroupsStayDecidedTestsWinAndRemovedTestsGo) {
  LoadConfiguration(Tests({Flag("kept", R"("groups":[{"groupName":"a","percent":100}])"),
                           Flag("gone", R"("groups":[{"groupName":"a","percent":100}])")}));
  Run();
  // "kept" now offers only "b", so an answer of "a" must come from the first run.
  LoadConfiguration(Tests(
      {Flag("kept", R"("groups":[{"groupName":"b","percent":100}])"),
       Flag("decided", R"("deployedGroup":"final")"),
       Flag("veterans",
            R"("users":"Old","defaultGroup":"none","groups":[{"groupName":"x","percent":100}])")}));
  auto& tests = Run();
  EXPECT_EQ(tests.GetGroupIdBelongingForFlag("kept"), "a") << "a drawn group stays";
  EXPECT_EQ(tests.GetGroupIdBelongingForFlag("decided"), "final");
  EXPECT_EQ(tests.GetGroupIdBelongingForFlag("veterans"), "none") << "a new player is outside";
  EXPECT_EQ(tests.GetGroupIdBelongingForFlag("gone"), "");
  EXPECT_EQ(tests.GetBalanceGroup(), "");
}

class DataModuleTest : public GameTest {};

TEST_F(DataModuleTest, AMissingCloudContainerIsReportedInsteadOfWaitedFor) {
  Modules::ModulesTestAccess::Clear();
  Modules::DataModule module;
  std::optional<bool> result;
  module.Initialize([&](bool ok) { result = ok; });
  EXPECT_EQ(result, false);
  ASSERT_TRUE(Modules::Modules::ErrorPopupSettings());
  EXPECT_EQ(Modules::Modules::ErrorPopupSettings()->message, "errDataPoint");
  EXPECT_FALSE(module.IsInitialized());
}

}  // namespace
}  // namespace Simmerak::Testing
