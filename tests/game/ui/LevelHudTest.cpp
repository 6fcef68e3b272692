/*
 * Exercises the level HUD's small controls on scene objects: combo bars, the bonus pop-up, the
 * goal celebration and the goal counter. Each test builds a control, wires its public fields by
 * hand, calls the method that feeds it a new value and reads back active flags, labels, positions
 * or scales. Time moves when a test steps it, through Step for scene components and through Frame
 * where tweens must advance as well.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/windows/WindowFixture.h"
#include "game/ui/common/UIProgressableValueControl.h"
#include "game/ui/level/UIRestaurantGameHUD.h"
#include "game/ui/level/UIRestaurantGameHudControls.h"

namespace Simmerak::UI {
namespace {

class LevelHud : public Tarvello::UI::Testing::WindowFixture {
 protected:
  /// A frame of the game, tweens included.
  void Frame(float seconds) {
    // The shared tween runner is advanced by the same number of seconds as the scene, so
    // components and tweens stay on one time line.
    Step(seconds);
    ::Engine::TweenRunner::Shared().Update(seconds, seconds);
  }
};

TEST_F(LevelHud, ComboBarsFollowTheLevelWithinTheBarsPlaced) {
  auto& object = scene.CreateUiObject("Combo");
  auto& combo = object.AddComponent<UIRestaurantGameComboControl>();
  for (int i = 0; i < 4; ++i) combo.comboLevelBars.emplace_back(&object.AddChild("Bar"));
  struct Case {
    int level, shown;
  };
  // With four bars the number shown is the level held between 0 and 4: level 6 lights four and
  // level -1 none.
  for (auto [level, shown] : {Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{6, 4}, Case{-1, 0}}) {
    combo.SetComboLevel(level);
    int active = 0;
    for (auto& bar : combo.comboLevelBars) active += bar->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, shown) << level;
  }
}

// The pop-up stands over the customer as the kitchen's camera shows it, on the HUD's canvas over
// the screen, whose world points are screen points.
TEST_F(LevelHud, ABonusPopUpStandsOverItsCustomerOnTheScreen) {
  scenes.Screen().width = 1000;
  scenes.Screen().height = 500;
  ::Engine::GameObject& eye = scene.CreateObject("KitchenCamera");
  eye.Transform().SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<::Engine::Camera>();
  ::Engine::GameObject& customer = scene.CreateObject("Customer");
  customer.Transform().SetPosition({2, 1, 0});
  auto& object = canvas->Object().AddChild("Bonus");
  auto& bonus = object.AddComponent<UIRestaurantGameSpecialCustomerBonusControl>();
  bonus.ShowBonusHolder(&customer, "StopTime", "5");
  const glm::vec3 screen = camera.WorldToScreenPoint({2, 1, 0});
  // The world point (2, 1) and its screen point must lie more than 10 apart; otherwise a pop-up
  // left at the world position could pass the checks below.
  ASSERT_GT(glm::length(glm::vec2(screen) - glm::vec2(2, 1)), 10) << "the camera moves the point";
  EXPECT_NEAR(object.Transform().Position().x, screen.x, 0.01);
  EXPECT_NEAR(object.Transform().Position().y, screen.y, 0.01);
}

TEST_F(LevelHud, ABonusPopUpShowsItsHolderAloneWithItsValueAndReplacesTheOneRising) {
  auto& object = scene.CreateUiObject("Bonus");
  auto& bonus = object.AddComponent<UIRestaurantGameSpecialCustomerBonusControl>();
  bonus.canvasGroup = &object.AddComponent<::Engine::CanvasGroup>();
  auto& visual = object.AddChild("Visual");
  bonus.visualHolder = &visual;
  for (const char* name : {"StopTime", "HelpingHand", "DoubleLikes"}) {
    auto& holder = visual.AddChild(name).AddComponent<UIRestaurantGameSpecialCustomerBonusHolder>();
    holder.valueLabel = &holder.Object().AddChild("Value").AddComponent<::Engine::Label>();
    bonus.bonuses.emplace_back(&holder);
  }
  auto shown = [&](int i) { return bonus.bonuses[i]->Object().ActiveSelf(); };
  auto value = [&](int i) { return bonus.bonuses[i]->valueLabel->Text(); };
  auto* rect = object.GetComponent<::Engine::RectTransform>();
  // A resting place other than zero tells a return to it apart from a reset to the origin.
  rect->SetAnchoredPosition({10, 20});

  // With no customer given the pop-up keeps its anchored place, which the checks on y = 20 below
  // rely on. The first call also leaves 3 in the last holder for the second call to hide.
  bonus.ShowBonusHolder(nullptr, "DoubleLikes", "3");
  bonus.ShowBonusHolder(nullptr, "StopTime", "5");
  EXPECT_TRUE(shown(0));
  EXPECT_EQ(value(0), "5");
  EXPECT_FALSE(shown(1));
  // The holder after the named one is hidden too, and keeps its earlier value.
  EXPECT_FALSE(shown(2));
  EXPECT_EQ(value(2), "3");

  // It scales in from nothing over half a second.
  EXPECT_FLOAT_EQ(visual.Transform().LocalScale().x, 0);
  // Two frames of 0.1 s are 0.2 s of the half second, so the scale must be strictly between 0 and
  // 1.
  for (int i = 0; i < 2; ++i) Frame(0.1f);
  const float part = visual.Transform().LocalScale().x;
  EXPECT_GT(part, 0);
  EXPECT_LT(part, 1);
  for (int i = 0; i < 10; ++i) Frame(0.1f);  // 1.2 s: risen part way
  EXPECT_FLOAT_EQ(visual.Transform().LocalScale().x, 1);
  EXPECT_GT(rect->AnchoredPosition().y, 20);
  EXPECT_LT(bonus.canvasGroup->alpha, 1);
  bonus.ShowBonusHolder(nullptr, "HelpingHand", "2");
  // The first rise stopped and gave its place back; only the new one runs, fully seen.
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20);
  EXPECT_FLOAT_EQ(bonus.canvasGroup->alpha, 1);
  EXPECT_EQ(visual.Transform().LocalScale().x, 0);
  for (int i = 0; i < 4; ++i) Frame(0.1f);  // 0.4 s: the new pop-up waits before rising
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20);
  EXPECT_TRUE(object.ActiveSelf());
  // Together with the 0.4 s before, this makes 2 s, by which time the pop-up has hidden itself and
  // its place is restored for the next use.
  for (int i = 0; i < 16; ++i) Frame(0.1f);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20);
}

TEST_F(LevelHud, ReachingTheGoalCelebratesOncePerCrossing) {
  auto& object = scene.CreateUiObject("Progress");
  auto& progress = object.AddComponent<UIRestaurantGameProgressControl>();
  auto& star = object.AddChild("Star");
  progress.animator = &star.AddComponent<::Engine::Animator>();
  // Without this the animator could be playing before any goal is met, and the first case could
  // count as a celebration.
  progress.animator->playOnEnable = false;
  auto& sparkles = object.AddChild("Sparkles");
  sparkles.SetActive(false);
  progress.particles = &sparkles;
  progress.progressToWin = 10;
  int celebrations = 0;
  // Reads whether the animator and the sparkles both run, then stops both so that the next case
  // starts from rest.
  auto celebrated = [&] {
    const bool now = progress.animator->IsPlaying() && sparkles.ActiveSelf();
    if (now) ++celebrations;
    progress.animator->Stop();
    sparkles.SetActive(false);
    return now;
  };

  struct Case {
    int progress;
    bool celebrates;
  };
  // The goal is 10. Going from 4 to 10 crosses it, 12 stays above, 9 falls back below, 11 crosses
  // again and a repeated 11 does not, giving two celebrations.
  for (auto [value, celebrates] : {Case{4, false}, Case{10, true}, Case{12, false}, Case{9, false},
                                   Case{11, true}, Case{11, false}}) {
    progress.ShowProgress(value);
    EXPECT_EQ(celebrated(), celebrates) << value;
  }
  EXPECT_EQ(celebrations, 2);
  EXPECT_EQ(progress.animator->CurrentClip(), "");
  Step(0.1f);  // the frame clock starts
  // Falling to 3 first is needed: progress stood at 11, so going straight to 10 would not be a
  // crossing.
  progress.ShowProgress(3);
  progress.ShowProgress(10);
  EXPECT_EQ(progress.animator->CurrentClip(), UIRestaurantGameProgressControl::GoalAchievedState);
  // The star swells over the clip and settles back.
  Step(0.2f);
  EXPECT_GT(star.Transform().LocalScale().x, 1.2f);
  for (int i = 0; i < 5; ++i) Step(0.1f);
  EXPECT_NEAR(star.Transform().LocalScale().x, 1, 0.01f);
}

// A level goes on after its goal is met: the counter stops at the goal while the progress grows.
TEST_F(LevelHud, TheGoalCounterStopsAtTheGoal) {
  auto& object = scene.CreateUiObject("Progress");
  auto& progress = object.AddComponent<UIRestaurantGameProgressControl>();
  auto& counter = object.AddChild("Counter").AddComponent<UIProgressableValueControl>();
  counter.progressLabel = &counter.Object().AddChild("Label").AddComponent<::Engine::Label>();
  progress.progressableValueControl = &counter;
  progress.progressToWin = 4;
  // The counter keeps its own maximum, so it is given the same 4 as progressToWin.
  counter.ResetControl(4);
  struct Case {
    int progress;
    const char* shown;
  };
  for (auto [value, shown] : {Case{3, "3/4"}, Case{4, "4/4"}, Case{5, "4/4"}, Case{9, "4/4"}}) {
    progress.ShowProgress(value);
    Step(0.1f);
    EXPECT_EQ(counter.progressLabel->Text(), shown) << value;
  }
}

}  // namespace
}  // namespace Simmerak::UI
