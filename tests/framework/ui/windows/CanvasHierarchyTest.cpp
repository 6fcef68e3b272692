/*
 * Checks how a canvas hierarchy spreads windows over several canvases and joins them again. The
 * fixture builds the hierarchy with a callback that makes canvases in the test scene, Make
 * registers and binds windows to it, and Layout turns the sorted canvases into strings that a test
 * can compare. Layouts are read after Settle, because a show or hide needs frames to run its
 * transition.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/support/EngineFixture.h"
#include "framework/ui/windows/CanvasHierarchy.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::UI::Testing {
namespace {

/// A canvas hierarchy over canvases made in the test scene, with "main" and "popup".
class CanvasHierarchyTest : public Tarvello::Testing::EngineFixture {
 protected:
  CanvasHierarchyTest() {
    UIConfigNode node;
    // The second "popup" must be reported and add no canvases, so the count expected later covers
    // two names, "main" and "popup".
    node.alternativeCanvases = {CanvasConfiguration{.name = "popup"},
                                CanvasConfiguration{.name = "popup"}};
    hierarchy = std::make_unique<CanvasHierarchy>(node, [this](const CanvasConfiguration& made) {
      ::Engine::GameObject& object = scene.CreateUiObject("Canvas " + made.name);
      auto& canvas = object.AddComponent<::Engine::Canvas>();
      ::Engine::GameObject& safeArea = object.AddChild("SafeArea");
      ++canvasesMade;
      return CreatedCanvas{&canvas, &safeArea};
    });
  }
  ~CanvasHierarchyTest() override { hierarchy.reset(); }

  template <typename T>
  T& Make(const std::string& key, const std::string& canvas = "") {
    ::Engine::GameObject& object = scene.CreateUiObject(key);
    T& window = object.template AddComponent<T>();
    // The key and canvas name come before AddWindow and BindToHierarchy, because a hidden window
    // is already expected under the canvas it names when Make returns.
    window.key = key;
    window.alternativeCanvas = canvas;
    hierarchy->AddWindow(window);
    window.BindToHierarchy(*hierarchy, 5, true);
    window.TryInitialize();
    return window;
  }
  void Settle() {
    for (int i = 0; i < 40; ++i) Step(0.05);
  }
  /// Each sorted canvas as "key:order:window,window".
  std::vector<std::string> Layout() const {
    std::vector<std::string> layout;
    for (const SortedCanvas& sorted : hierarchy->Canvases()) {
      std::string entry = sorted.key + ":" + std::to_string(sorted.canvas->sortingOrder) + ":";
      for (const auto& window : sorted.windows) {
        entry += window->key + ",";
        // The grouping alone is not enough: the window's object must also hang under this canvas's
        // root and the window must point at this canvas.
        EXPECT_EQ(window->Object().Parent(), sorted.windowsRoot.Get()) << window->key;
        EXPECT_EQ(window->Canvas.Get(), sorted.canvas.Get()) << window->key;
      }
      layout.push_back(entry);
    }
    return layout;
  }

  int canvasesMade = 0;
  std::unique_ptr<CanvasHierarchy> hierarchy;
};

TEST_F(CanvasHierarchyTest, WindowsOfOtherCanvasesSplitAndRejoinTheStack) {
  EXPECT_TRUE(console.Has("There is a duplicate Canvas under 'popup' name in the Config Node."));
  EXPECT_EQ(canvasesMade, 2 * CanvasHierarchy::kPrefilledCanvases);
  auto& standard = Make<StandardWindow>("standard");
  auto& hud = Make<HudWindow>("hud", "popup");
  hud.hudLayer = HudLayer::OverStandard;
  auto& modal = Make<ModalWindow>("modal");
  EXPECT_EQ(standard.Object().Parent()->Parent()->Name(), "Canvas - main(inactive)");
  EXPECT_EQ(hud.Object().Parent()->Parent()->Name(), "Canvas - popup(inactive)");

  standard.Show();
  hud.Show();
  Settle();
  modal.Show();
  Settle();
  // The HUD lies between the two windows of "main", so that canvas appears twice around "popup",
  // with sorting orders 0, 10 and 20.
  EXPECT_EQ(Layout(),
            (std::vector<std::string>{"main:0:standard,", "popup:10:hud,", "main:20:modal,"}));

  // Without the window between them, the two canvases of "main" become one.
  hud.Hide();
  Settle();
  EXPECT_EQ(Layout(), (std::vector<std::string>{"main:0:standard,modal,"}));
  EXPECT_EQ(hud.Object().Parent()->Parent()->Name(), "Canvas - popup(inactive)");

  modal.Hide();
  standard.Hide();
  Settle();
  // With no window visible no canvas stays sorted, and the hidden modal rests under Root() again.
  EXPECT_TRUE(hierarchy->Canvases().empty());
  EXPECT_EQ(modal.Object().Parent(), hierarchy->Root());
}

TEST_F(CanvasHierarchyTest, AnUndefinedCanvasFallsBackToMain) {
  auto& window = Make<StandardWindow>("lost", "nowhere");
  // The fallback is reported while Make runs, before the window is shown.
  EXPECT_TRUE(console.Has("The canvas nowhere can't be found. Make sure it is defined in config."));
  window.Show();
  Settle();
  EXPECT_EQ(Layout(), (std::vector<std::string>{"main:0:lost,"}));
}

}  // namespace
}  // namespace Tarvello::UI::Testing
