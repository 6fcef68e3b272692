/*
 * Checks helpers for hierarchy paths, time texts and switching objects on or off, including null
 * input.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/support/EngineFixture.h"
#include "game/addons/ExtensionMethods.h"

namespace Simmerak::Addons {
namespace {

class ExtensionMethodsTest : public Tarvello::Testing::EngineFixture {};

TEST_F(ExtensionMethodsTest, HierarchyPathsRunFromTheRoot) {
  ::Engine::GameObject& root = scene.CreateObject("Root");
  ::Engine::GameObject& parent = root.AddChild("Parent");
  ::Engine::GameObject& target = parent.AddChild("Target");
  EXPECT_EQ(ExtensionMethods::GetHierarchyPath(&target, true), "Root/Parent/Target");
  // Without the object's own name the path keeps its trailing slash, so a name can be appended
  // directly. A root has no parents and gives an empty string, as does null.
  EXPECT_EQ(ExtensionMethods::GetHierarchyPath(&target, false), "Root/Parent/");
  EXPECT_EQ(ExtensionMethods::GetHierarchyPath(&root, true), "Root");
  EXPECT_EQ(ExtensionMethods::GetHierarchyPath(&root, false), "");
  EXPECT_EQ(ExtensionMethods::GetHierarchyPath(nullptr, true), "");
}

TEST_F(ExtensionMethodsTest, TimeSpansUseTheirTwoLargestParts) {
  // Without a localization service the key and the two numbers show as they stand.
  struct Case {
    double seconds;
    const char* text;
  };
  // 25 hours are 1 day and 1 hour. 59 seconds still use the minutes form, with 0 minutes. 3 hours
  // and 125 seconds give 3 and 2; the last 5 seconds are dropped.
  for (auto [seconds, text] :
       {Case{25 * 3600, "UIMiscTimeDays 1 1"}, Case{59, "UIMiscTimeMinutes 0 59"},
        Case{3 * 3600 + 125, "UIMiscTimeHours 3 2"}})
    EXPECT_EQ(ExtensionMethods::GetFormattedString(Base::TimeSpan::FromSeconds(seconds)), text)
        << seconds;
}

TEST_F(ExtensionMethodsTest, SetActiveAllSkipsMissingEntries) {
  ::Engine::GameObject& object = scene.CreateObject("Shown");
  ExtensionMethods::Objects objects{&object, nullptr};
  ExtensionMethods::SetActiveAll(&objects, false);
  EXPECT_FALSE(object.ActiveSelf());
  // A null list is accepted and does nothing.
  ExtensionMethods::SetActiveAll(nullptr, true);
}

}  // namespace
}  // namespace Simmerak::Addons
