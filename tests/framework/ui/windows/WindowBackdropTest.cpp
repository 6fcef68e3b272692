#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/windows/WindowBackdrop.h"
#include "framework/ui/windows/WindowFixture.h"

namespace Tarvello::UI::Testing {
namespace {

constexpr float Dim = 0.7f;

class WindowBackdrops : public WindowFixture {
 protected:
  /// A window of kind `T` with a backdrop of the kit's opacity behind where its frame would be.
  template <typename T>
  T& MakeDimming(const std::string& key) {
    T& window = Make<T>(key);
    ::Engine::GameObject& backdrop = window.Object().AddChild("Backdrop");
    backdrop.AddComponent<::Engine::Image>().color = ::Engine::Color{0.23f, 0.14f, 0.2f, Dim};
    backdrop.AddComponent<WindowBackdrop>();
    return window;
  }

  static ::Engine::Image& BackdropOf(Window& window) {
    return *window.Object().FindChild("Backdrop")->GetComponent<::Engine::Image>();
  }

  /// How much of the screen behind them the windows' backdrops darken between them, as drawn.
  static float Darkness(const std::vector<Window*>& stack) {
    float through = 1;
    for (Window* window : stack)
      if (window->Object().ActiveInHierarchy())
        through *= 1 - BackdropOf(*window).color.a *
                           ::Engine::CanvasGroup::AlphaAt(*window->Object().FindChild("Backdrop"));
    return 1 - through;
  }
};

TEST_F(WindowBackdrops, AStackOfWindowsDimsTheScreenAsOneWindowDoes) {
  auto& upgrades = MakeDimming<StandardWindow>("upgrades");
  auto& upgrade = MakeDimming<ModalWindow>("upgrade");
  auto& noCoins = MakeDimming<ModalWindow>("noCoins");
  const std::vector<Window*> stack{&upgrades, &upgrade, &noCoins};
  upgrades.Show();
  Settle(10);
  EXPECT_NEAR(Darkness(stack), Dim, 0.01f);
  upgrade.Show();
  Settle(10);
  noCoins.Show();
  Settle(10);
  EXPECT_NEAR(Darkness(stack), Dim, 0.01f);
  EXPECT_NEAR(BackdropOf(noCoins).color.a, Dim, 0.01f);
  // The windows below keep their backdrops, which still take the presses beside their frames.
  for (Window* below : {static_cast<Window*>(&upgrades), static_cast<Window*>(&upgrade)})
    EXPECT_TRUE(BackdropOf(*below).ActiveAndEnabled() && BackdropOf(*below).raycastTarget);

  noCoins.Hide();
  Settle(10);
  EXPECT_NEAR(Darkness(stack), Dim, 0.01f);
  EXPECT_NEAR(BackdropOf(upgrade).color.a, Dim, 0.01f);
  upgrade.Hide();
  Settle(10);
  EXPECT_NEAR(BackdropOf(upgrades).color.a, Dim, 0.01f);
}

TEST_F(WindowBackdrops, ALowerBackdropGivesWayAsTheWindowAboveFadesIn) {
  auto& lower = MakeDimming<ModalWindow>("lower");
  auto& upper = MakeDimming<ModalWindow>("upper");
  lower.Show();
  upper.Show();
  Settle(10);
  for (float fade : {0.0f, 0.5f, 1.0f}) {
    upper.CanvasGroup()->alpha = fade;
    Step(0.05);
    EXPECT_NEAR(BackdropOf(lower).color.a, Dim * (1 - fade), 0.01f) << fade;
    // Never darker than one window, and never much lighter while the two cross.
    const float darkness = Darkness({&lower, &upper});
    EXPECT_LE(darkness, Dim + 0.01f) << fade;
    EXPECT_GE(darkness, Dim - 0.15f) << fade;
  }
}

TEST_F(WindowBackdrops, AWindowShownAgainAloneDimsAsItWasMade) {
  auto& lower = MakeDimming<ModalWindow>("lower");
  auto& upper = MakeDimming<ModalWindow>("upper");
  lower.Show();
  upper.Show();
  Settle(10);
  ASSERT_NEAR(BackdropOf(lower).color.a, 0, 0.01f);
  lower.HideWithoutTransition();
  upper.HideWithoutTransition();
  Settle(3);
  lower.ShowWithoutTransition();
  EXPECT_NEAR(BackdropOf(lower).color.a, Dim, 0.01f);
}

TEST_F(WindowBackdrops, AWindowsBackdropGivesWayUnderADimOverEveryWindow) {
  auto& offer = MakeDimming<StandardWindow>("offer");
  offer.Show();
  Settle(10);
  ASSERT_NEAR(BackdropOf(offer).color.a, Dim, 0.01f);

  // A sheet of the platform's own, on a canvas above every window, with its dim.
  ::Engine::GameObject& sheet = scene.CreateUiObject("Sheet");
  ::Engine::GameObject& dim = sheet.AddChild("Backdrop");
  dim.AddComponent<::Engine::Image>().color = ::Engine::Color{0.23f, 0.14f, 0.2f, Dim};
  dim.AddComponent<WindowBackdrop>().overWindows = true;
  Step(0.05);
  EXPECT_NEAR(BackdropOf(offer).color.a, 0, 0.01f);
  EXPECT_TRUE(BackdropOf(offer).ActiveAndEnabled() && BackdropOf(offer).raycastTarget);
  // The sheet's own dim stands whole.
  EXPECT_NEAR(dim.GetComponent<::Engine::Image>()->color.a, Dim, 0.01f);

  sheet.Destroy();
  Settle(3);
  EXPECT_NEAR(BackdropOf(offer).color.a, Dim, 0.01f);
}

}  // namespace
}  // namespace Tarvello::UI::Testing
