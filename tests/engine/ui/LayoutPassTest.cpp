#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

RectTransform& RectOf(GameObject& object) {
  return static_cast<RectTransform&>(object.Transform());
}

/// A canvas with a few plain levels of objects below it, and a row of two items 100 wide that a
/// horizontal group, wherever it is put, lays out side by side.
struct LayoutPass : ::testing::Test {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Ui");
  GameObject& canvas = scene.CreateUiObject("Canvas");
  GameObject& deep = canvas.AddChild("A").AddChild("B").AddChild("C");
  GameObject& elsewhere = scene.CreateUiObject("Elsewhere");

  LayoutPass() {
    manager.Screen().width = 800;
    manager.Screen().height = 600;
    canvas.AddComponent<Canvas>();
  }
  /// A row under `parent`, its items left where no layout would put them.
  GameObject& Row(GameObject& parent) {
    GameObject& row = parent.AddChild("Row");
    RectOf(row).SetSizeDelta({400, 50});
    for (const char* name : {"Left", "Right"}) {
      GameObject& item = row.AddChild(name);
      item.AddComponent<LayoutElement>().preferredWidth = 100;
      RectOf(item).SetAnchoredPosition({-999, 0});
    }
    return row;
  }
  static void Group(GameObject& row) {
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
  }
  /// The items' left edges from the row's left edge, after a layout of the canvas.
  std::string Laid(GameObject& row) {
    RectOf(row.Child(0)).SetAnchoredPosition({-999, 0});
    RectOf(row.Child(1)).SetAnchoredPosition({-999, 0});
    Layout::Rebuild(RectOf(canvas));
    std::string edges;
    for (int i = 0; i < row.ChildCount(); ++i) {
      const RectTransform& item = RectOf(row.Child(i));
      const float left = item.LocalPosition().x + item.LocalRect().x - RectOf(row).LocalRect().x;
      edges += std::to_string(static_cast<int>(left)) + " ";
    }
    return edges;
  }
};

TEST_F(LayoutPass, AGroupIsLaidOutHoweverItCameUnderTheCanvas) {
  GameObject& added = Row(deep);
  Group(added);
  EXPECT_EQ(Laid(added), "0 100 ");

  GameObject& moved = Row(elsewhere);
  Group(moved);
  moved.SetParent(&deep, false);
  EXPECT_EQ(Laid(moved), "0 100 ");

  GameObject& copy = manager.Clone(moved, &canvas.Child(0));
  EXPECT_EQ(Laid(copy), "0 100 ");

  // A row whose group comes later, once the row is in place.
  GameObject& late = Row(deep);
  EXPECT_NE(Laid(late), "0 100 ");
  Group(late);
  EXPECT_EQ(Laid(late), "0 100 ");
}

TEST_F(LayoutPass, ATreeLeftWithoutControllersIsPassedOver) {
  EXPECT_FALSE(canvas.HoldsLayoutControllers());
  GameObject& row = Row(deep);
  EXPECT_FALSE(canvas.HoldsLayoutControllers()) << "layout elements only report sizes";
  Group(row);
  EXPECT_TRUE(canvas.HoldsLayoutControllers());
  EXPECT_FALSE(elsewhere.HoldsLayoutControllers());

  row.SetParent(&elsewhere);
  EXPECT_FALSE(canvas.HoldsLayoutControllers());
  EXPECT_TRUE(elsewhere.HoldsLayoutControllers());

  row.SetParent(&deep);
  row.DestroyComponent(*row.GetComponent<HorizontalLayoutGroup>());
  EXPECT_TRUE(canvas.HoldsLayoutControllers()) << "freed only at the end of the frame";
  manager.EndOfFrame();
  EXPECT_FALSE(canvas.HoldsLayoutControllers());

  Group(row);
  row.AddComponent<ContentSizeFitter>();
  deep.Destroy();
  manager.EndOfFrame();
  EXPECT_FALSE(canvas.HoldsLayoutControllers());
}

}  // namespace
}  // namespace Engine
