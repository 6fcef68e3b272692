/*
 * Checks that a restaurant progress component draws its bar and its text from a current and a
 * maximum count. SetProgress writes through the transform and label pointers assigned beforehand,
 * and the test reads both back from the scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "framework/support/EngineFixture.h"
#include "game/ui/city/UIBuildingIcon.h"

namespace Simmerak::UI {
namespace {

class BuildingIcon : public Tarvello::Testing::EngineFixture {};

TEST_F(BuildingIcon, TheRestaurantBarGrowsFromItsLeftEndAndAnEmptyRestaurantShowsNoBar) {
  ::Engine::GameObject& object = scene.CreateObject("Progress");
  auto& progress = object.AddComponent<UICurrentRestaurantProgress>();
  ::Engine::GameObject& bar = object.AddChild("Bar");
  progress.progressBarTransform = &bar.Transform();
  progress.progressText = &scene.CreateUiObject("Value").AddComponent<::Engine::Label>();
  struct Case {
    int current, max;
    float scale, x;
    const char* text;
  };
  // In these cases the scale equals the current count and x is a sixth of it, so 7 gives 7/6 and
  // 15 gives 2.5; the maximum shows in the text.
  for (const Case& c : {Case{7, 15, 7, 7 / 6.0f, "7/15"}, Case{15, 15, 15, 2.5f, "15/15"},
                        Case{0, 0, 0, 0, "0/0"}}) {
    progress.SetProgress(c.current, c.max);
    EXPECT_FLOAT_EQ(bar.Transform().LocalScale().x, c.scale) << c.text;
    EXPECT_FLOAT_EQ(bar.Transform().LocalPosition().x, c.x) << c.text;
    EXPECT_EQ(progress.progressText->Text(), c.text);
  }
}

}  // namespace
}  // namespace Simmerak::UI
