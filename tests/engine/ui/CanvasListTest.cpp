/*
 * Checks that the scene manager's list of live canvases matches, in content and order, a fresh
 * search of the scenes filtered to active and enabled canvases. One test changes the object tree
 * step by step and compares both lists as strings of names after each change. The other draws
 * through UiSystem, to show that canvases made or destroyed in the middle of a frame count at
 * once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Each name is followed by a space, the last one too, so expected strings end in a space.
std::string Names(const std::vector<Canvas*>& canvases) {
  std::string names;
  for (const Canvas* canvas : canvases) names += canvas->Object().Name() + " ";
  return names;
}

/// The canvases as a search of every loaded scene finds them, the way they were once listed.
std::string Searched(const SceneManager& manager) {
  std::vector<Canvas*> live;
  for (Canvas* canvas : manager.FindComponents<Canvas>())
    if (canvas->ActiveAndEnabled()) live.push_back(canvas);
  return Names(live);
}

std::string Kept(const SceneManager& manager) {
  std::vector<Canvas*> canvases;
  manager.LiveCanvases(canvases);
  return Names(canvases);
}

struct CanvasList : ::testing::Test {
  SceneManager manager;
  Scene& first = manager.CreateScene("First");
  Scene& second = manager.CreateScene("Second");

  CanvasList() {
    manager.Screen().width = 400;
    manager.Screen().height = 300;
  }
  static GameObject& WithCanvas(GameObject& object) {
    object.AddComponent<Canvas>();
    return object;
  }
};

TEST_F(CanvasList, KeepsTheOrderOfASearchOfTheScenesAsTheyChange) {
  // Made first but in the second scene, so a list in order of creation would fail: "Late" is
  // expected after everything in the first scene except "Kept", which KeepAcrossLoads puts last.
  GameObject& late = WithCanvas(second.CreateUiObject("Late"));
  GameObject& window = WithCanvas(first.CreateUiObject("Window"));
  GameObject& inner = WithCanvas(window.AddChild("Inner"));
  GameObject& panel = window.AddChild("Panel");
  GameObject& nested = WithCanvas(panel.AddChild("Nested"));
  GameObject& kept = WithCanvas(first.CreateUiObject("Kept"));
  manager.KeepAcrossLoads(kept);
  GameObject& hud = WithCanvas(first.CreateUiObject("Hud"));

  struct Step {
    const char* what;
    std::function<void()> change;
    const char* expected;
  };
  const std::vector<Step> steps{
      {"as made", [] {}, "Window Inner Nested Hud Late Kept "},
      {"a sibling moved first", [&] { panel.SetAsFirstSibling(); },
       "Window Nested Inner Hud Late Kept "},
      {"a root moved first", [&] { hud.SetAsFirstSibling(); },
       "Hud Window Nested Inner Late Kept "},
      {"a canvas turned off", [&] { inner.GetComponent<Canvas>()->SetEnabled(false); },
       "Hud Window Nested Late Kept "},
      {"a parent made inactive", [&] { panel.SetActive(false); }, "Hud Window Late Kept "},
      {"both back",
       [&] {
         panel.SetActive(true);
         inner.GetComponent<Canvas>()->SetEnabled(true);
       },
       "Hud Window Nested Inner Late Kept "},
      {"moved to another scene's object", [&] { nested.SetParent(&late); },
       "Hud Window Inner Late Nested Kept "},
      {"destroyed, before the frame ends", [&] { window.Destroy(); }, "Hud Late Nested Kept "},
      {"freed", [&] { manager.EndOfFrame(); }, "Hud Late Nested Kept "},
  };
  // Steps build on each other, so their order matters: "Nested" outlives the destroyed window only
  // because an earlier step moved it under "Late".
  for (const Step& step : steps) {
    step.change();
    // The literal catches a mistake that the kept list and the search might share.
    EXPECT_EQ(Kept(manager), step.expected) << step.what;
    EXPECT_EQ(Kept(manager), Searched(manager)) << step.what;
  }
}

TEST_F(CanvasList, ACanvasMadeDuringAFrameIsDrawnThatFrame) {
  UiSystem ui{manager};
  DrawList list;
  // Runs before the canvas exists, so Draw has to pick the new one up without another update.
  ui.UpdateCanvases();
  GameObject& made = WithCanvas(first.CreateUiObject("Made"));
  GameObject& box = made.AddChild("Box");
  static_cast<RectTransform&>(box.Transform()).SetSizeDelta({10, 10});
  box.AddComponent<Image>();
  list.Clear();
  ui.Draw(list);
  list.Finish();
  // One quad for the box's image; the canvas object itself has no image to add more.
  EXPECT_EQ(list.Vertices().size(), 4u);
  EXPECT_EQ(Names(ui.SortedCanvases()), "Made ");

  // EndOfFrame is not called before the second draw, so the canvas must drop out on Destroy alone.
  made.Destroy();
  list.Clear();
  ui.Draw(list);
  list.Finish();
  EXPECT_TRUE(list.Vertices().empty()) << "a destroyed canvas draws no more, even this frame";
}

}  // namespace
}  // namespace Engine
