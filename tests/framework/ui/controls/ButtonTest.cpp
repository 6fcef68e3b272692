/*
 * Checks what a click on a Button sets off: focus for its window, the Click event, and a report to
 * the window service when a tracking id is set. Handlers record what they receive in local
 * variables, from which the tests read counts and order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/ui/Image.h"
#include "framework/kernel/Core.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/service/UIService.h"
#include "framework/ui/windows/WindowFixture.h"

namespace Tarvello::UI::Testing {
namespace {

using Controls = WindowFixture;

TEST_F(Controls, AClickFocusesTheWindowAndOnlyTheLeftButtonPresses) {
  auto& back = Make<FreeWindow>("back");
  auto& front = Make<FreeWindow>("front");
  back.Show();
  front.Show();
  Settle(20);
  ASSERT_TRUE(front.IsFocused());
  ::Engine::GameObject& object = back.Object().AddChild("Button");
  object.AddComponent<::Engine::Image>();
  auto& button = object.AddComponent<Button>();
  int clicks = 0;
  button.Click.Connect([&](Button*) { ++clicks; }, Base::LifetimeToken::Forever());

  ::Engine::PointerEvent right;
  right.button = 1;
  // A button other than the left one still brings the window behind to the front of the focus, yet
  // must not raise Click.
  button.OnPointerClick(right);
  EXPECT_TRUE(back.IsFocused());
  EXPECT_EQ(clicks, 0);
  ::Engine::PointerEvent left;
  // A new event stands for the left button by default, so nothing needs to be set.
  button.OnPointerClick(left);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ATrackedClickReachesTheWindowServiceAfterTheClickEvent) {
  UIService service;  // not initialized: only its click report is used here
  Core::SetSlot("Tarvello.UI.IUIService", static_cast<IUIService*>(&service));
  std::vector<std::string> order;
  service.ButtonClicked().Connect([&](const std::string& id) { order.push_back("service:" + id); },
                                  Base::LifetimeToken::Forever());
  auto& window = Make<ModalWindow>("modal");
  window.ShowWithoutTransition();
  ::Engine::GameObject& object = window.Object().AddChild("Buy");
  object.AddComponent<::Engine::Image>();
  auto& button = object.AddComponent<Button>();
  button.trackingId = "buy_gems";
  button.Click.Connect([&](Button*) { order.push_back("click"); }, Base::LifetimeToken::Forever());
  button.Press();
  // The service is a local of this test, so the slot is emptied before it would point to a
  // destroyed object.
  Core::SetSlot("Tarvello.UI.IUIService", nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"click", "service:buy_gems"}));
}

}  // namespace
}  // namespace Tarvello::UI::Testing
