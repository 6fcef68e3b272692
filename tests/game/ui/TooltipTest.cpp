#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "framework/support/EngineFixture.h"
#include "game/ui/common/Tooltip.h"

namespace Simmerak::UI {
namespace {

class TooltipTest : public Tarvello::Testing::EngineFixture {};

TEST_F(TooltipTest, APressShowsTheTipWhichStaysForThatFrameAndTakesItsText) {
  ::Engine::GameObject& owner = scene.CreateUiObject("Owner");
  ::Engine::GameObject& tip = owner.AddChild("Tip");
  auto& label = tip.AddChild("Text").AddComponent<::Engine::Label>();
  auto& tooltip = owner.AddComponent<Tooltip>();
  tooltip.TooltipObject = &tip;
  tooltip.clickAudio.clear();
  Step(0.02);  // the tooltip takes its label and hides the tip
  EXPECT_FALSE(tooltip.IsShown());

  tooltip.SetTooltipText("Tap the dish");
  EXPECT_EQ(label.Text(), "Tap the dish");
  tooltip.Press();
  Step(0.02);  // the frame of the press does not close it
  EXPECT_TRUE(tooltip.IsShown());
}

}  // namespace
}  // namespace Simmerak::UI
