/*
 * Runs the message dialog, the loading window and the activity window through a real UIService,
 * from showing to hiding. The fixture registers the templates and starts the service; a test then
 * shows dialogs through the pool origin and reaches each copy by the key that Show returned.
 * Showing and hiding take several frames, so Settle runs between an action and its check. The last
 * test needs no engine and covers the conversion of older dialog content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/reflection/Registry.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/activity/ActivityService.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/Errors.h"
#include "framework/support/EngineFixture.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/predefined/TestWindowTemplates.h"
#include "framework/ui/service/UIService.h"
#include "framework/ui/windows/Hierarchy.h"
#include "framework/ui/windows/WindowsPools.h"

namespace Tarvello::UI {
namespace {

/// The window service with the predefined windows, on the fixture's engine.
class ServiceFixture : public Tarvello::Testing::EngineFixture {
 protected:
  // The templates are registered first because Initialize already loads the predefined windows.
  ServiceFixture() {
    Testing::RegisterPredefinedWindowTemplates();
    service.Initialize();
  }
  ~ServiceFixture() override { service.Deinitialize(); }

  // The default of 30 frames makes 1.5 seconds.
  void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) Step(0.05);
  }
  MessageDialogWindow& Origin() { return *service.GetWindow<MessageDialogWindow>(); }
  // The key must name a copy in use: once a copy is back in the pool, GetWindow returns null for
  // its key.
  MessageDialogWindow& Copy(const std::string& key) {
    return *service.GetWindow<MessageDialogWindow>(key);
  }

  UIService service;
};

using MessageDialog = ServiceFixture;

TEST_F(MessageDialog, ThePredefinedWindowsLoadAtStart) {
  ASSERT_TRUE(service.IsInitialized());
  EXPECT_NE(service.PredefinedWindows()->LoadingWindow(), nullptr);
  EXPECT_NE(service.PredefinedWindows()->ActivityWindow(), nullptr);
  EXPECT_EQ(service.PredefinedWindows()->MessageDialogWindow(), &Origin());
  EXPECT_TRUE(Origin().IsPoolOrigin());
  EXPECT_EQ(service.LoadingWindowKey(), "LoadingWindow");
}

TEST_F(MessageDialog, TwoDialogsFromOnePoolEachAnswerTheirOwnCallbackOnce) {
  std::vector<std::pair<int, int>> answers;  // (dialog, button)
  const std::string first = Origin().Show("a.title", "a.text", {"ok", "no"}, [&](int b) {
    answers.push_back({1, b});
  });
  Settle();
  const std::string second = Origin().Show("b.title", "b.text", {"ok"}, [&](int b) {
    answers.push_back({2, b});
  });
  Settle();
  EXPECT_EQ(first, "MessageDialog1");
  EXPECT_EQ(second, "MessageDialog2");
  EXPECT_EQ(Copy(first).title->Text(), "a.title");
  // The second dialog was given one button text, so its second button is off.
  EXPECT_FALSE(Copy(second).buttons[1].button->Object().ActiveSelf());

  // The second dialog locks the first one's buttons; answering the first dialog (as its button
  // would) answers and closes it alone.
  Copy(first).buttons[1].button->Press();
  Settle();
  EXPECT_TRUE(answers.empty());
  Copy(first).ButtonPressed(1);
  Settle();
  EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_TRUE(Copy(second).IsVisible());

  // The back key closes the focused (second) dialog and reports its hiding index once.
  service.RequestBack();
  Settle();
  // The back key answers with 0 here, and the first dialog's answer is not repeated.
  EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}}));
  EXPECT_FALSE(service.GetHierarchy()->IsLockedByModal());

  // Both copies are back in the pool; the next show reuses one.
  EXPECT_EQ(service.GetWindow(first), nullptr);
  const std::string third = Origin().Show("c", "c", {"ok"}, [](int) {});
  // Which of the two copies comes out first is left open; only a new third key would be wrong.
  EXPECT_TRUE(third == first || third == second) << third;
}

TEST_F(MessageDialog, ADialogOpenedFromACallbackIsNotClosedUnasked) {
  std::string inner;
  // The inner dialog opens while the outer one is still handling its press, so the closing that
  // follows must hit the outer copy alone.
  Origin().Show("outer", "outer", {"ok"},
                [&](int) { inner = Origin().Show("inner", "inner", {"ok"}, [](int) {}); });
  Settle();
  Copy("MessageDialog1").buttons[0].button->Press();
  Settle();
  ASSERT_FALSE(inner.empty());
  EXPECT_TRUE(Copy(inner).IsVisible());
  EXPECT_TRUE(Copy(inner).IsEnabled());
  // The lock must now belong to the inner dialog and not go away with the outer one.
  EXPECT_TRUE(service.GetHierarchy()->IsLockedByModal());
}

TEST_F(MessageDialog, OutOfRangeButtonsReportMinusOneButRaiseTheirIndex) {
  std::vector<int> callback, event;
  Origin().Show("t", "m", {"a", "b", "c"}, [&](int b) { callback.push_back(b); });
  Settle();
  MessageDialogWindow& copy = Copy("MessageDialog1");
  copy.ButtonWasPressed.Connect([&](int b) { event.push_back(b); }, Base::LifetimeToken::Forever());
  // Three buttons make 0 to 2 the valid indexes. For 7 the callback gets -1, the signal gets the
  // raw 7, and the dialog still closes.
  copy.ButtonPressed(7);
  Settle();
  EXPECT_EQ(callback, std::vector<int>{-1});
  EXPECT_EQ(event, std::vector<int>{7});
  EXPECT_TRUE(console.Has("Button index '7' is out of bounds."));
  EXPECT_TRUE(copy.IsHidden());
}

TEST_F(MessageDialog, WithoutACallbackAPressHidesAndRaisesNothing) {
  MessageDialogContent content;
  content.titleContent = DialogText::Key("t");
  content.buttonsContent = {DialogText::Key("ok")};
  // This form of Show passes no callback. The press still hides the window, but ButtonWasPressed
  // stays silent.
  Origin().Show(content);
  Settle();
  MessageDialogWindow& copy = Copy("MessageDialog1");
  int raised = 0;
  copy.ButtonWasPressed.Connect([&](int) { ++raised; }, Base::LifetimeToken::Forever());
  EXPECT_FALSE(copy.message->Object().ActiveSelf());  // no message text
  copy.buttons[0].button->Press();
  Settle();
  EXPECT_TRUE(copy.IsHidden());
  EXPECT_EQ(raised, 0);
}

TEST_F(MessageDialog, APoolOriginWithNoCopyInUseRefusesToHide) {
  // The origin only stands for its copies; with none shown, both calls have nothing to act on and
  // throw.
  EXPECT_THROW(Origin().Hide(), Tarvello::ArgumentException);
  EXPECT_THROW(Origin().ButtonPressed(0), Tarvello::ArgumentException);
}

TEST_F(MessageDialog, TheActivityModeShowsAndHidesTheActivityWindow) {
  ActivityService activity;
  activity.Initialize();
  std::vector<bool> answers;
  activity.Enter([&](bool ok) { answers.push_back(ok); });
  Settle();
  Window* window = service.PredefinedWindows()->ActivityWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsVisible());
  // Enter answers once the window is shown, and Exit adds a second answer after hiding.
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  activity.Exit([&](bool ok) { answers.push_back(ok); });
  Settle();
  EXPECT_TRUE(window->IsHidden());
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  // An answer of true alone is not enough, because this message marks a success that is reported
  // anyway.
  EXPECT_FALSE(console.Has("Reporting successful show anyways."));
  activity.Deinitialize();
}

// OnValidate moves the old fields into the new ones and empties the old. The parameter list is
// shorter than the button list: "yes" gets {"1", "2"}, and "no", which has no entry, gets none.
TEST(MessageDialogContent, OlderButtonsConvertWithTheirParameters) {
  MessageDialogContent content;
  content.title = "title.key";
  content.titleParams = {"3"};
  content.buttons = {"yes", "no"};
  content.buttonParams = {{"1", "2"}};
  content.OnValidate();
  EXPECT_EQ(content.titleContent.entry, "title.key");
  EXPECT_EQ(content.titleContent.parameters, std::vector<std::string>{"3"});
  EXPECT_TRUE(content.title.empty());
  ASSERT_EQ(content.buttonsContent.size(), 2u);
  EXPECT_EQ(content.buttonsContent[0].parameters, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(content.buttonsContent[1].entry, "no");
  EXPECT_TRUE(content.buttonsContent[1].parameters.empty());
  EXPECT_TRUE(content.buttons.empty());
  EXPECT_TRUE(content.buttonParams.empty());
}

}  // namespace
}  // namespace Tarvello::UI
