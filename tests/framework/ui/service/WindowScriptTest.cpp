#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/states/StateFixture.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/predefined/TestWindowTemplates.h"
#include "framework/ui/service/UIService.h"
#include "framework/ui/service/WindowTemplates.h"
#include "framework/ui/windows/Hierarchy.h"

namespace Tarvello::UI {
namespace {

/// Builds a full-screen window of kind `T` with a full-screen button inside that counts its clicks.
template <typename T>
WindowTemplates::Builder FullScreen(const std::string& key, int* clicks) {
  return [key, clicks](::Engine::GameObject& object) {
    auto& rect = static_cast<::Engine::RectTransform&>(object.Transform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    object.AddComponent<T>().key = key;
    ::Engine::GameObject& child = object.AddChild("Button");
    auto& childRect = static_cast<::Engine::RectTransform&>(child.Transform());
    childRect.SetAnchors({0, 0}, {1, 1});
    childRect.SetOffsetMin({0, 0});
    childRect.SetOffsetMax({0, 0});
    child.AddComponent<::Engine::Image>();
    auto& button = child.AddComponent<::Engine::Button>();
    // Bound actions are copied with the button, as a loaded template's would be.
    if (clicks) button.boundActions.emplace_back([clicks] { ++*clicks; });
  };
}

/// The window service over the state machine: switches run behind the real loading window, and
/// windows are driven by real key and pointer events.
class WindowScript : public States::Testing::StateFixture {
 protected:
  WindowScript() {
    Testing::RegisterPredefinedWindowTemplates();
    WindowTemplates::Register("Test/Standard",
                              FullScreen<StandardWindow>("standard", &standardTaps));
    WindowTemplates::Register("Test/Modal", FullScreen<ModalWindow>("modal", nullptr));
    WindowTemplates::Register("Test/Hud", FullScreen<HudWindow>("hud", nullptr));
    ui.configNode.mainCanvas.renderMode = 0;  // overlay: screen pixels are canvas units
    ui.Initialize();
    ui.ListenForBackKey(events);
  }
  ~WindowScript() override {
    ui.Deinitialize();
    for (const char* path : {"Test/Standard", "Test/Modal", "Test/Hud"})
      WindowTemplates::Unregister(path);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Step(0.05);
  }
  void Tap() {
    events.PointerDown(0, {960, 540});
    events.PointerUp(0, {960, 540});
  }

  int standardTaps = 0;
  UIService ui;
  ::Engine::EventSystem events{scenes};
};

TEST_F(WindowScript, TheLoadingBarFillsAsTheSwitchItCoversGoesOn) {
  ILoadingWindow* loading = ui.GetWindow<ILoadingWindow>();
  auto* window = dynamic_cast<Window*>(loading);
  ASSERT_NE(window, nullptr);
  StartWith(DefaultNode());
  ASSERT_FLOAT_EQ(loading->LoadingProgress(), 1);

  service.SwitchState("Game");
  std::vector<float> shown;  // the bar on each frame the window covers the switch
  for (int i = 0; i < 200 && service.IsSwitchingState(); ++i) {
    if (window->IsVisible()) shown.push_back(loading->LoadingProgress());
    Step(0.05);
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.front(), 0.5f);  // a new switch starts low, not where the last one ended
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](float p) { return p > 0 && p < 1; }));
  EXPECT_FLOAT_EQ(loading->LoadingProgress(), 1);
}

TEST_F(WindowScript, SwitchesStatesBehindTheLoadingWindowThenStacksWindowsAndGoesBack) {
  auto* loading = dynamic_cast<Window*>(ui.GetWindow<ILoadingWindow>());
  ASSERT_NE(loading, nullptr);
  int loadingShown = 0;
  ui.WindowShown().Connect(
      [&](Window* window) {
        if (window == loading) ++loadingShown;
      },
      owner);
  StartWith(DefaultNode());
  ASSERT_EQ(service.Active()->Identifier(), "Menu");

  service.SwitchState("Game");
  bool coveredWhileSwitching = false;
  for (int i = 0; i < 200 && service.IsSwitchingState(); ++i) {
    Step(0.05);
    coveredWhileSwitching |= loading->IsVisible() && service.IsSwitchingState();
  }
  Frames(20);
  EXPECT_EQ(service.Active()->Identifier(), "Game");
  EXPECT_TRUE(coveredWhileSwitching);
  EXPECT_EQ(loadingShown, 2);  // the start and the switch
  EXPECT_TRUE(loading->IsHidden());
  EXPECT_FALSE(ui.GetHierarchy()->IsLockedByModal());

  Window* standard = ui.LoadAndRegisterWindow("Test/Standard");
  Window* modal = ui.LoadAndRegisterWindow("Test/Modal");
  Window* hud = ui.LoadAndRegisterWindow("Test/Hud");
  ASSERT_TRUE(standard && modal && hud);
  ui.ShowWindow("standard");
  ui.ShowWindow("hud");
  Frames(20);
  Tap();
  EXPECT_EQ(standardTaps, 1);

  ui.ShowWindow("modal");
  Frames(20);
  EXPECT_TRUE(modal->IsVisible());
  EXPECT_FALSE(standard->IsEnabled());
  EXPECT_FALSE(hud->IsEnabled());
  EXPECT_EQ(ui.GetCurrentFocusedWindow(), modal);
  Tap();  // the modal covers the screen and takes the tap
  EXPECT_EQ(standardTaps, 1);

  events.KeyDown(27);  // back: the modal goes
  Frames(20);
  EXPECT_TRUE(modal->IsHidden());
  EXPECT_TRUE(standard->IsEnabled());
  EXPECT_TRUE(hud->IsEnabled());
  Tap();
  EXPECT_EQ(standardTaps, 2);

  events.KeyDown(27);  // back again: the standard window goes, the HUD stays
  Frames(20);
  EXPECT_TRUE(standard->IsHidden());
  EXPECT_TRUE(hud->IsVisible());
  EXPECT_TRUE(ui.GetWindowsHistory().empty());
}

TEST_F(WindowScript, TheActivityWindowTakesTheBackKeyAndShowsAtOnce) {
  StartWith(DefaultNode());
  auto* activity = ui.PredefinedWindows()->ActivityWindow();
  ASSERT_NE(activity, nullptr);
  ui.LoadAndRegisterWindow("Test/Modal");
  ui.ShowWindow("modal");
  Frames(20);
  ui.HideWindow("modal");
  activity->Show();  // outside the queue, though the modal's hide holds it
  EXPECT_TRUE(activity->IsShowing());
  ui.ShowWindow("modal");
  Frames(20);
  ui.GetWindow("modal")->HideWithoutTransition();
  Frames(2);
  ASSERT_EQ(ui.GetCurrentFocusedWindow(), activity);
  events.KeyDown(27);
  Frames(20);
  EXPECT_TRUE(activity->IsVisible());
  EXPECT_TRUE(console.Has("ActivityWindow is blocking back requests during an activity."));
}

TEST_F(WindowScript, LoadingByPathReportsMissingAndTakenKeys) {
  EXPECT_EQ(ui.LoadAndRegisterWindow("Test/Nothing"), nullptr);
  EXPECT_TRUE(console.Has("[ui] Prototype loaded from path \"Test/Nothing\" is null."));
  ASSERT_NE(ui.LoadAndRegisterWindow("Test/Modal"), nullptr);
  bool refused = false;
  try {
    refused = ui.LoadAndRegisterWindow("Test/Modal") == nullptr;
  } catch (const std::exception& error) {
    refused = std::string(error.what()).find("already registered") != std::string::npos;
  }
  EXPECT_TRUE(refused);
  // Another key makes a second copy of the same template.
  Window* second = ui.LoadAndRegisterWindow("Test/Modal", "modal2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->key, "modal2");
  ui.UnloadAndUnregisterWindow("modal2");
  EXPECT_EQ(ui.GetWindow("modal2"), nullptr);
  EXPECT_EQ(ui.ShowWindow("missing"), nullptr);
}

}  // namespace
}  // namespace Tarvello::UI
