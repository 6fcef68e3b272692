#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "framework/ui/windows/WindowFixture.h"
#include "game/ui/level/UIOutOfLives.h"

namespace Simmerak::UI {
namespace {

class LevelPopups : public Tarvello::UI::Testing::WindowFixture {};

TEST_F(LevelPopups, OutOfLivesRunsEachShowingsCallbackOnceAndNoOlderOne) {
  auto& popup = Make<UIOutOfLives>("OutOfLives");
  int restarts = 0;
  int cancels = 0;
  // Opened by a lost level's restart, and closed.
  popup.Show([&] { ++restarts; }, [&] { ++cancels; });
  Settle();
  popup.ExitButtonClicked();
  Settle();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(popup.HasCallbacks());

  // Opened again with a plain window show, as a counter's button does: a paid-out video must
  // not run the old restart.
  popup.Tarvello::UI::UIElement::Show();
  Settle();
  popup.HideAfterReceiveAdsReward();
  Settle();
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(popup.IsHidden());

  popup.Show([&] { ++restarts; }, [&] { ++cancels; });
  Settle();
  popup.HideAfterReceiveAdsReward();
  popup.ExitButtonClicked();
  Settle();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(cancels, 1);
}

TEST_F(LevelPopups, OutOfLivesCloseButtonRunsTheCancel) {
  ::Engine::GameObject& object = scene.CreateUiObject("OutOfLives");
  auto& popup = object.AddComponent<UIOutOfLives>();
  popup.key = "OutOfLives";
  popup.closeButton = &object.AddChild("Close").AddComponent<::Engine::Button>();
  hierarchy->AddWindow(popup);
  popup.BindToHierarchy(*hierarchy, 5, true);
  popup.TryInitialize();
  int cancels = 0;
  popup.Show({}, [&] { ++cancels; });
  Settle();
  popup.closeButton->Press();
  Settle();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(popup.IsHidden());
}

}  // namespace
}  // namespace Simmerak::UI
