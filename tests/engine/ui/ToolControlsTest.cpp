/*
 * Drives foldouts, dropdowns, virtual lists, scroll views, schedulers and pixel images as a
 * running program would, with pointer events and whole frames. The base fixture builds a 1920 by
 * 1080 canvas, and its helpers place elements by rectangle, click at a point and advance time by
 * one frame. Controls are wired by hand: a test creates the parts, assigns them to the control's
 * fields and only then runs a frame. Some effects are immediate and others, such as the removal of
 * destroyed objects, are checked after a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PixelImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scheduler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualList.h"

namespace Engine {
namespace {

struct ToolControls : ::testing::Test {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  EventSystem events{manager};
  GameObject& root = scene.CreateUiObject("Canvas");

  ToolControls() {
    manager.Screen().width = 1920;
    manager.Screen().height = 1080;
    // The screen size is set before placing. The canvas has no scaler, so one unit is one pixel
    // and the click positions in the tests can be added up from the boxes' rectangles.
    root.AddComponent<Canvas>().Place();
  }
  /// An element at `rect` (canvas units from the lower left) under `parent`.
  RectTransform& Box(GameObject& parent, const std::string& name, Rect rect, bool image = true) {
    auto& transform = static_cast<RectTransform&>(parent.AddChild(name).Transform());
    // With anchors and pivot all at the lower left, the anchored position is the box's corner and
    // the size delta its size.
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition(rect.Min());
    transform.SetSizeDelta(rect.Size());
    if (image) transform.Object().AddComponent<Image>();
    return transform;
  }
  // Time is written first because the updates that follow read it. EndOfFrame comes last, so
  // objects destroyed during the updates are gone when this returns.
  void Frame(float dt = 1 / 60.0f) {
    manager.Time().unscaledDeltaTime = dt;
    manager.Time().deltaTime = dt;
    manager.Time().unscaledTime += dt;
    manager.Update();
    manager.LateUpdate();
    manager.EndOfFrame();
  }
  // Press and release share one pointer and one point, with no frame in between, so tests see the
  // result of a click at once.
  void Click(glm::vec2 at) {
    events.PointerDown(0, at);
    events.PointerUp(0, at);
  }
};

// The header covers y 350 to 400 and the extra button its last 100 units, so (350, 375) lies
// inside both and (100, 375) inside the header alone.
TEST_F(ToolControls, AFoldoutOpensFromItsHeaderAndItsExtraButtonsLeaveItAlone) {
  RectTransform& section = Box(root, "Section", {0, 0, 400, 400}, false);
  auto& foldout = section.Object().AddComponent<Foldout>();
  RectTransform& header = Box(section.Object(), "Header", {0, 350, 400, 50});
  foldout.header = &header.Object().AddComponent<Toggle>();
  foldout.arrow =
      &Box(header.Object(), "Arrow", {0, 0, 40, 50}, false).Object().AddComponent<Label>();
  RectTransform& extras = Box(header.Object(), "Extras", {300, 0, 100, 50}, false);
  foldout.headerExtras = &extras;
  int cleared = 0;
  Box(extras.Object(), "Clear", {0, 0, 100, 50})
      .Object()
      .AddComponent<Button>()
      .Clicked.Connect([&] { ++cleared; }, Base::LifetimeToken::Forever());
  foldout.body = &Box(section.Object(), "Body", {0, 0, 400, 350}, false);
  std::vector<bool> changes;
  foldout.ExpandedChanged.Connect([&](bool open) { changes.push_back(open); },
                                  Base::LifetimeToken::Forever());
  // Run before the first check, so that the foldout has taken up its parts and shown its shut
  // state on the body and the arrow.
  Frame();
  EXPECT_FALSE(foldout.body->Object().ActiveSelf());
  EXPECT_EQ(foldout.arrow->Text(), Foldout::ShutArrow);

  Click({350, 375});  // the extra button
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(foldout.IsExpanded());
  Click({100, 375});  // the header
  EXPECT_TRUE(foldout.IsExpanded());
  EXPECT_TRUE(foldout.body->Object().ActiveSelf());
  EXPECT_EQ(foldout.arrow->Text(), Foldout::OpenArrow);
  foldout.SetExpanded(false);  // from code, the header follows
  EXPECT_FALSE(foldout.header->IsOn());
  // One entry for the click and one for the call from code: the header's toggle following along
  // must not report a further change.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToolControls, ADropdownListsItsOptionsAndTakesTheOneClicked) {
  RectTransform& box = Box(root, "Choice", {0, 500, 300, 50});
  auto& dropdown = box.Object().AddComponent<Dropdown>();
  dropdown.captionText =
      &Box(box.Object(), "Caption", {0, 0, 300, 50}, false).Object().AddComponent<Label>();
  // The list hangs below the box, from y 350 to 500.
  RectTransform& list = Box(box.Object(), "List", {0, -150, 300, 150});
  dropdown.list = &list;
  RectTransform& item = Box(list.Object(), "Item", {0, 0, 300, 50});
  item.Object().AddComponent<Button>();
  Box(item.Object(), "Text", {0, 0, 300, 50}, false).Object().AddComponent<Label>();
  dropdown.itemTemplate = item.Object().GetComponent<Button>();
  // The item is only a pattern for the rows and the list starts shut, so both are switched off
  // before the first frame.
  item.Object().SetActive(false);
  list.Object().SetActive(false);
  std::vector<int> chosen;
  dropdown.ValueChanged.Connect([&](int index) { chosen.push_back(index); },
                                Base::LifetimeToken::Forever());
  dropdown.SetOptions({"Low", "High"});
  Frame();
  EXPECT_EQ(dropdown.captionText->Text(), "Low");

  Click({150, 525});
  ASSERT_TRUE(dropdown.IsExpanded());
  GameObject* second = list.Object().FindChild("Option 1");
  // Stops the test here, since the pointer is dereferenced next.
  ASSERT_NE(second, nullptr);
  // No layout group arranges this list, so the row is put in place by hand: 100 above the list's
  // bottom at 350, it covers y 450 to 500, and the click lands in its middle at 475.
  static_cast<RectTransform&>(second->Transform()).SetAnchoredPosition({0, 100});
  Click({150, 500 - 150 + 125});
  // A single entry also shows that filling in the options, which selected the first, reported
  // nothing.
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(dropdown.Text(), "High");
  EXPECT_EQ(dropdown.captionText->Text(), "High");
  EXPECT_FALSE(dropdown.IsExpanded());
  Frame();
  EXPECT_EQ(list.Object().FindChild("Option 1"), nullptr);  // the rows went with the list
}

// A 300 high view over up to 3000 rows whose heights repeat as 60, 20, 20. The estimate of 20 is
// deliberately unlike the true average of 33.3, so positions in rows not yet measured start out
// wrong and have to be corrected as they come into view.
struct ListFixture : ToolControls {
  RectTransform& view = Box(root, "View", {0, 0, 400, 300});
  RectTransform& content =
      static_cast<RectTransform&>(view.Object().AddChild("Content").Transform());
  VirtualList* list = nullptr;
  std::vector<float> rowHeights;
  int binds = 0;

  ListFixture() {
    // Content hangs from the view's top edge with its pivot there, so a scroll down by some
    // distance is an anchored y of that distance.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    RectTransform& row = Box(view.Object(), "Template", {0, 0, 400, 20}, false);
    row.Object().AddComponent<Label>();
    row.Object().SetActive(false);
    list = &view.Object().AddComponent<VirtualList>();
    list->scroll = &scroll;
    list->itemTemplate = &row;
    list->estimatedItemHeight = 20;
    list->bindItem = [this](GameObject& object, int index) {
      ++binds;
      object.GetComponent<Label>()->SetText(std::to_string(index));
    };
    // Heights are looked up by index with no range check, so a count set in a test must not exceed
    // the 3000 entries made below.
    list->measureItem = [this](GameObject&, int index) {
      return rowHeights[static_cast<std::size_t>(index)];
    };
    for (int i = 0; i < 3000; ++i) rowHeights.push_back(i % 3 == 0 ? 60.0f : 20.0f);
  }
  std::vector<int> Shown() const {
    std::vector<int> indices;
    for (auto [index, row] : list->VisibleRows()) indices.push_back(index);
    return indices;
  }
};

TEST_F(ListFixture, AListOfThousandsMakesOnlyTheRowsInViewAtTheirOwnHeights) {
  list->SetCount(3000);
  Frame();
  // Rows 0..11 fill 300 units: 60+20+20 per three rows.
  EXPECT_EQ(Shown().front(), 0);
  // Three rows take 100 units, so nine fill the view; the limit leaves some room for rows just
  // outside it.
  EXPECT_LE(Shown().size(), 16u);
  // Kept by value, so the same row objects can be looked at again after the list has scrolled.
  const std::vector<std::pair<int, GameObject*>> rows = list->VisibleRows();
  auto& first = static_cast<RectTransform&>(rows[0].second->Transform());
  auto& second = static_cast<RectTransform&>(rows[1].second->Transform());
  EXPECT_FLOAT_EQ(first.Size().y, 60);
  EXPECT_FLOAT_EQ(second.AnchoredPosition().y, -60);

  list->ScrollToEnd();
  Frame();
  EXPECT_EQ(Shown().back(), 2999);
  // The row object that first showed index 0 is still under the content, although index 0 is now
  // far out of view.
  EXPECT_EQ(rows[0].second->Parent(), &content.Object());
  EXPECT_LE(content.Object().ChildCount(), 20);  // rows are reused, not made per line
  const int bindsBefore = binds;
  Frame();
  EXPECT_EQ(binds, bindsBefore);  // nothing changed: nothing is filled again
  list->RefreshItems();
  // Refreshing binds the visible rows again at once, without waiting for a frame.
  EXPECT_GT(binds, bindsBefore);
}

TEST_F(ListFixture, ScrollingToARowBringsItJustIntoView) {
  list->SetCount(100);
  Frame();
  // Row 30 really starts at 1000, while 30 rows at the estimate would put it near 600.
  list->ScrollToIndex(30);  // rows 0..29 measure 10 x 100 = 1000 once seen
  Frame();
  std::vector<int> shown = Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 30), shown.end());
  list->ScrollToStart();
  Frame();
  EXPECT_EQ(Shown().front(), 0);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
}

TEST_F(ToolControls, AScrollViewBringsAChildIntoViewWithinItsEdges) {
  RectTransform& view = Box(root, "View", {0, 0, 400, 300});
  RectTransform& content =
      static_cast<RectTransform&>(view.Object().AddChild("Content").Transform());
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 1000});
  auto& scroll = view.Object().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  // Distances are given downwards from the content's top, hence the minus sign.
  auto child = [&](float top, float height) -> RectTransform& {
    auto& rect = static_cast<RectTransform&>(content.Object().AddChild("Child").Transform());
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -top});
    rect.SetSizeDelta({0, height});
    return rect;
  };
  struct Case {
    float top, height, scrolled;
  };
  // The scroll position carries over from case to case. From 0, the first child needs 600 + 100 -
  // 300 = 400; from 400, the second lies above and takes its own top, 100. The content can scroll
  // no further than 1000 - 300 = 700, which the fourth reaches, and the last is measured from
  // there.
  for (Case c : {Case{600, 100, 400},    // below: its bottom comes to the view's bottom
                 Case{100, 50, 100},     // above: its top comes to the view's top
                 Case{500, 500, 500},    // larger than the view: its top first
                 Case{950, 50, 700},     // near the end: no further than the content's edge
                 Case{120, 50, 120}}) {  // already in view: nothing moves
    RectTransform& target = child(c.top, c.height);
    scroll.ScrollToChild(target);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, c.scrolled) << c.top;
  }
}

// The first run comes at the next frame whatever the interval. After that, four frames of 0.1 s
// are too few and the fifth completes the 0.5 s.
TEST_F(ToolControls, ASchedulerRunsAtTheNextPassThenEveryIntervalUntilItsObjectGoes) {
  GameObject& element = root.AddChild("Element");
  int runs = 0;
  Scheduler::Of(element).Every(0.5f, [&] { ++runs; });
  EXPECT_EQ(&Scheduler::Of(element), element.GetComponent<Scheduler>());
  EXPECT_EQ(runs, 0);
  Frame(0.1f);
  EXPECT_EQ(runs, 1);
  for (int i = 0; i < 4; ++i) Frame(0.1f);
  EXPECT_EQ(runs, 1);
  Frame(0.1f);  // 0.5 s after the first
  EXPECT_EQ(runs, 2);
  element.SetActive(false);  // an inactive element runs nothing
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_EQ(runs, 2);
  element.SetActive(true);
  Frame(0.1f);
  // A full second passed while inactive, yet there is one run and no catching up for the intervals
  // missed.
  EXPECT_EQ(runs, 3);
  element.Destroy();
  Frame(1);
  Frame(1);
  EXPECT_EQ(runs, 3);
}

TEST_F(ToolControls, APixelImageKeepsItsPixelsFromTheBottomRowUp) {
  auto& image = root.AddChild("Graph").AddComponent<PixelImage>();
  image.Resize(4, 2);
  image.SetPixel(1, 0, Color{1, 0, 0, 1});
  image.SetPixel(9, 9, Color::White());  // outside: ignored
  EXPECT_EQ(image.GetPixel(1, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(image.GetPixel(1, 1), Color::Clear());
  // Pixels take four bytes, so the red of (1, 0) is byte 4 when the bottom row is stored first;
  // with the top row first it would be byte 20.
  EXPECT_EQ(image.Pixels()[4], 255);  // row 0 comes first
  image.Resize(2, 2);
  // Two by two pixels of four bytes. Resizing also clears, so the red pixel is not carried over.
  EXPECT_EQ(image.Pixels().size(), 16u);
  EXPECT_EQ(image.GetPixel(1, 0), Color::Clear());
}

}  // namespace
}  // namespace Engine
