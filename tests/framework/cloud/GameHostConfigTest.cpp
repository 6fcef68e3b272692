/*
 * Checks how randomStringLength is held to its range on two paths: reading a node from JSON, where
 * a refused value becomes 16, and patching a live node, where a refused value leaves the current
 * one in place. Both tests swap the console sink for one that collects Error texts and put the
 * earlier sink back before they check results. Types go into the process-wide registry, which the
 * tests share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/reflection/Registry.h"
#include "framework/cloud/CloudTypes.h"
#include "framework/cloud/gamehost/GameHostConfig.h"
#include "framework/data/DataFixture.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/LiveUpdate.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::Testing {
namespace {

using GameHost::GameHostClientConfigNode;

TEST(GameHostClientConfig, ARandomStringLengthOutsideItsRangeIsLoggedAndTakesTheDefault) {
  RegisterDataTestTypes();
  Base::Registry& global = Base::Registry::Global();
  // The global registry outlives a single test, so one cloud type is looked up first and the whole
  // set is registered only if it is absent.
  if (!global.Find("Tarvello.DataPoints.DataPointService")) Cloud::RegisterTypes(global);
  struct Case {
    const char* value;
    std::uint32_t read;
  };
  const Case cases[] = {
      {"32", 32},         {"1", 1},    {"1024", 1024}, {R"("24")", 24},
      {"2000000000", 16}, {"0", 16},   {"-5", 16},     {"1e300", 16},
      {R"("five")", 16},  {"2.5", 16}, {"null", 16},   {"true", 16},
  };
  for (const Case& given : cases) {
    std::vector<std::string> errors;
    auto previous = Base::Console::SetSink([&](Base::Console::Level level, std::string_view text) {
      if (level == Base::Console::Level::Error) errors.emplace_back(text);
    });
    const auto node = Json::DeserializeFromString<std::shared_ptr<GameHostClientConfigNode>>(
        std::string(R"({"randomStringLength":)") + given.value + "}");
    // Restored before the first assertion: a failing ASSERT returns at once and would leave a sink
    // that refers to the local errors vector.
    Base::Console::SetSink(previous);
    ASSERT_TRUE(node) << given.value;
    EXPECT_EQ(node->randomStringLength, given.read) << given.value;
    // Refusal is recognised by the default, so an accepted case must not use 16 itself. "1" and
    // "1024" are accepted without an error, and a quoted "24" is read as 24.
    const bool refused = given.read == 16;
    ASSERT_EQ(errors.size(), refused ? 1u : 0u) << given.value;
    if (refused) {
      EXPECT_NE(errors[0].find("randomStringLength"), std::string::npos) << errors[0];
    }
  }
}

TEST(GameHostClientConfig, ALivePatchOutsideTheRangeLeavesTheLiveValue) {
  RegisterDataTestTypes();
  Base::Registry& global = Base::Registry::Global();
  if (!global.Find("Tarvello.DataPoints.DataPointService")) Cloud::RegisterTypes(global);
  const auto node = Json::DeserializeFromString<std::shared_ptr<GameHostClientConfigNode>>(
      R"({"randomStringLength":32})");
  ASSERT_TRUE(node);
  std::vector<std::string> errors;
  auto previous = Base::Console::SetSink([&](Base::Console::Level level, std::string_view text) {
    if (level == Base::Console::Level::Error) errors.emplace_back(text);
  });
  const LiveUpdate live(global);
  const Base::ObjectRef object{node, global.Find("Tarvello.GameHost.GameHostClientConfigNode")};
  live.UpdateContents(object,
                      *Json::GetPropertyTreeFromJson(R"({"randomStringLength":2000000000})"));
  // Copied now because the next patch overwrites the field with 64, which also shows that a
  // refused patch does not block a later good one.
  const std::uint32_t afterBad = node->randomStringLength;
  live.UpdateContents(object, *Json::GetPropertyTreeFromJson(R"({"randomStringLength":64})"));
  Base::Console::SetSink(previous);
  EXPECT_EQ(afterBad, 32u);
  EXPECT_EQ(node->randomStringLength, 64u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("2000000000"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace Tarvello::Testing
