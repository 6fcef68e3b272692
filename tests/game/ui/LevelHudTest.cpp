#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/windows/WindowFixture.h"
#include "game/ui/level/UIRestaurantGameHudControls.h"

namespace Simmerak::UI {
namespace {

class LevelHud : public Tarvello::UI::Testing::WindowFixture {};

TEST_F(LevelHud, ComboBarsFollowTheLevelWithinTheBarsPlaced) {
  auto& object = scene.CreateUiObject("Combo");
  auto& combo = object.AddComponent<UIRestaurantGameComboControl>();
  for (int i = 0; i < 4; ++i) combo.comboLevelBars.emplace_back(&object.AddChild("Bar"));
  struct Case {
    int level, shown;
  };
  for (auto [level, shown] : {Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{6, 4}, Case{-1, 0}}) {
    combo.SetComboLevel(level);
    int active = 0;
    for (auto& bar : combo.comboLevelBars) active += bar->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, shown) << level;
  }
}

TEST_F(LevelHud, ABonusPopUpShowsItsHolderAloneAndReplacesTheOneRising) {
  auto& object = scene.CreateUiObject("Bonus");
  auto& bonus = object.AddComponent<UIRestaurantGameSpecialCustomerBonusControl>();
  object.AddComponent<::Engine::CanvasGroup>();
  for (const char* name : {"StopTime", "HelpingHand", "DoubleLikes"})
    bonus.bonuses.emplace_back(&object.AddChild(name));
  auto* rect = object.GetComponent<::Engine::RectTransform>();
  rect->SetAnchoredPosition({10, 20});

  bonus.ShowBonusHolder("DoubleLikes");
  bonus.ShowBonusHolder("StopTime");
  EXPECT_TRUE(bonus.bonuses[0]->ActiveSelf());
  EXPECT_FALSE(bonus.bonuses[1]->ActiveSelf());
  // The holder after the named one is hidden too.
  EXPECT_FALSE(bonus.bonuses[2]->ActiveSelf());

  for (int i = 0; i < 12; ++i) Step(0.1);  // 1.2 s: risen part way
  EXPECT_GT(rect->AnchoredPosition().y, 20);
  bonus.ShowBonusHolder("HelpingHand");
  // The first rise stopped and gave its place back; only the new one runs.
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20);
  for (int i = 0; i < 4; ++i) Step(0.1);  // 0.4 s: the new pop-up waits before rising
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20);
  EXPECT_TRUE(object.ActiveSelf());
  for (int i = 0; i < 16; ++i) Step(0.1);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20);
}

}  // namespace
}  // namespace Simmerak::UI
