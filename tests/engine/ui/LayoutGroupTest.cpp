/*
 * Checks where horizontal, vertical and grid layout groups put the children of a 400 by 300 panel,
 * and how a size fitter resizes the panel itself. A test adds a group to the shared panel, makes
 * children with given preferred sizes, runs Layout::Rebuild and compares the resulting rectangles.
 * The expected values are written from the panel's top-left corner with y down, while the
 * transforms keep y up, so a helper converts between the two. Settings have to be changed before
 * the rebuild, and rectangles read after it.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

using glm::vec2;

/// A child's rectangle in its parent's space, measured from the parent's top-left corner with
/// y down, as layouts think of it.
Rect FromTopLeft(const RectTransform& child) {
  // The parent is dereferenced unchecked, so the child must sit under an object that has a
  // RectTransform.
  const RectTransform& parent = *child.ParentRectTransform();
  const Rect local = child.LocalRect();
  const Rect frame = parent.LocalRect();
  const vec2 position(child.LocalPosition());
  // LocalRect is measured from an element's own pivot and the position joins the two pivots. With
  // centred pivots, a 100 by 40 child at (0, 130) in a 400 by 300 parent gives x = 0 - 50 + 200 =
  // 150 and y = -150 + 300 - (130 - 20 + 40) = 0.
  return {position.x + local.x - frame.x,
          frame.y + frame.height - (position.y + local.y + local.height), local.width,
          local.height};
}

struct Layouts : ::testing::Test {
  // Members are initialised in this order, and the scene, the panel and its transform are
  // references obtained from the ones above them, so the order must stay.
  SceneManager manager;
  Scene& scene = manager.CreateScene("Ui");
  GameObject& panel = scene.CreateUiObject("Panel");
  RectTransform& panelRect = static_cast<RectTransform&>(panel.Transform());

  Layouts() { panelRect.SetSizeDelta({400, 300}); }

  // One flexible value serves both axes. At the default of -1 a child claims no spare room by
  // itself: the packed cases below leave it at its preferred width.
  RectTransform& Child(float preferredWidth, float preferredHeight, float flexible = -1) {
    GameObject& child = panel.AddChild("Item");
    auto& element = child.AddComponent<LayoutElement>();
    element.preferredWidth = preferredWidth;
    element.preferredHeight = preferredHeight;
    element.flexibleWidth = element.flexibleHeight = flexible;
    return static_cast<RectTransform&>(child.Transform());
  }
  void ExpectPlaced(const RectTransform& child, Rect expected, const std::string& label) {
    const Rect actual = FromTopLeft(child);
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << label;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << label;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << label;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << label;
  }
};

// With expansion the surplus of 200 is halved, so the widths become 200 and 160 and b starts at 10
// + 200 + 20 = 230. Packed to the right, b starts at 400 - 10 - 60 = 330 and a at 330 - 20 - 100 =
// 210. Heights fill 300 - 5 - 5 = 290 throughout.
TEST_F(Layouts, HorizontalGroupSharesSpaceByPreferenceAndExpansion) {
  auto& group = panel.AddComponent<HorizontalLayoutGroup>();
  group.padding = {10, 10, 5, 5};
  group.spacing = 20;
  RectTransform& a = Child(100, 50);
  RectTransform& b = Child(60, 80);
  // Large enough to upset the expected numbers if an inactive child still took width, height or a
  // gap.
  RectTransform& hidden = Child(500, 500);
  hidden.Object().SetActive(false);

  struct Case {
    bool expand;
    TextAnchor alignment;
    Rect a, b;
  };
  // Inner width 380, preferred 100 + 20 + 60 = 180, surplus 200.
  for (auto [expand, alignment, ra, rb] : {
           Case{true, TextAnchor::UpperLeft, {10, 5, 200, 290}, {230, 5, 160, 290}},
           Case{false, TextAnchor::UpperLeft, {10, 5, 100, 290}, {130, 5, 60, 290}},
           Case{false, TextAnchor::MiddleRight, {210, 5, 100, 290}, {330, 5, 60, 290}},
       }) {
    // The same group and children serve all the cases, so a rebuild must also undo the placement
    // left by the case before.
    group.childForceExpandWidth = expand;
    group.childAlignment = alignment;
    Layout::Rebuild(panelRect);
    const std::string label = expand ? "expand" : "packed";
    ExpectPlaced(a, ra, label + " a");
    ExpectPlaced(b, rb, label + " b");
  }
  EXPECT_NEAR(group.PreferredSize(0), 10 + 100 + 20 + 60 + 10, 1e-4f);
  // Across the row the tallest child counts, not the sum: 80 plus the two paddings of 5.
  EXPECT_NEAR(group.PreferredSize(1), 80 + 10, 1e-4f);
}

TEST_F(Layouts, VerticalGroupWithoutChildControlKeepsSizesAndAligns) {
  auto& group = panel.AddComponent<VerticalLayoutGroup>();
  // Without child control the preferred sizes of zero are not applied, and the size deltas set
  // below decide the sizes.
  group.childControlWidth = group.childControlHeight = false;
  group.childForceExpandWidth = group.childForceExpandHeight = false;
  group.childAlignment = TextAnchor::UpperCenter;
  group.spacing = 10;
  RectTransform& a = Child(0, 0);
  a.SetSizeDelta({100, 40});
  RectTransform& b = Child(0, 0);
  b.SetSizeDelta({200, 60});
  Layout::Rebuild(panelRect);
  // Centring gives (400 - 100) / 2 = 150 and (400 - 200) / 2 = 100, and b starts below a and one
  // gap, at 40 + 10 = 50.
  ExpectPlaced(a, {150, 0, 100, 40}, "a");
  ExpectPlaced(b, {100, 50, 200, 60}, "b");
}

TEST_F(Layouts, ContentSizeFitterGrowsAListToItsRows) {
  auto& group = panel.AddComponent<VerticalLayoutGroup>();
  group.childForceExpandHeight = false;
  group.padding = {0, 0, 10, 10};
  auto& fitter = panel.AddComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 5; ++i) Child(50, 100);
  Layout::Rebuild(panelRect);
  // Five rows of 100 and two paddings of 10.
  EXPECT_NEAR(panelRect.Size().y, 520, 1e-3f);
  EXPECT_NEAR(panelRect.Size().x, 400, 1e-3f);  // unconstrained along x
  // The last row starts at 10 + 4 * 100 = 410, measured from the top of the panel as it is after
  // growing.
  ExpectPlaced(static_cast<RectTransform&>(panel.Child(4).Transform()), {0, 410, 400, 100}, "last");
}

TEST_F(Layouts, GridFillsRowsFromTheChosenCorner) {
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 5};
  // The grid sizes its children by cell, so their own preferences can be zero.
  for (int i = 0; i < 5; ++i) Child(0, 0);
  struct Case {
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    Rect first, last;
  };
  using C = GridLayoutGroup::Constraint;
  using K = GridLayoutGroup::Corner;
  // Flexible: (400 + 10) / 110 = 3 columns, so 2 rows.
  for (auto [constraint, count, corner, first, last] : {
           // The last child has index 4. In three columns it falls in row 1, column 1, at (110,
           // 55); in two columns it starts row 2, at y = 2 * 55 = 110. From the lower right the
           // first child takes column 2 of the bottom row, at (220, 55), and the last takes column
           // 1 of the top row.
           Case{C::Flexible, 0, K::UpperLeft, {0, 0, 100, 50}, {110, 55, 100, 50}},
           Case{C::FixedColumnCount, 2, K::UpperLeft, {0, 0, 100, 50}, {0, 110, 100, 50}},
           Case{C::Flexible, 0, K::LowerRight, {220, 55, 100, 50}, {110, 0, 100, 50}},
       }) {
    grid.constraint = constraint;
    grid.constraintCount = count;
    grid.startCorner = corner;
    Layout::Rebuild(panelRect);
    ExpectPlaced(static_cast<RectTransform&>(panel.Child(0).Transform()), first, "first");
    ExpectPlaced(static_cast<RectTransform&>(panel.Child(4).Transform()), last, "last");
  }
}

TEST_F(Layouts, IgnoredAndDestroyedChildrenTakeNoPlace) {
  auto& group = panel.AddComponent<HorizontalLayoutGroup>();
  group.childForceExpandWidth = false;
  RectTransform& ignored = Child(100, 10);
  ignored.Object().GetComponent<LayoutElement>()->ignoreLayout = true;
  ignored.SetAnchoredPosition({7, 7});
  RectTransform& doomed = Child(100, 10);
  // The object is destroyed before the rebuild and no end of frame is run, so the group has to
  // leave it out while it is still waiting to be freed.
  doomed.Object().Destroy();
  RectTransform& kept = Child(100, 10);
  Layout::Rebuild(panelRect);
  // Either of the other two children, if counted, would push this one to x = 100.
  ExpectPlaced(kept, {0, 0, 100, 300}, "kept");
  EXPECT_EQ(ignored.AnchoredPosition(), vec2(7, 7));
}

}  // namespace
}  // namespace Engine
