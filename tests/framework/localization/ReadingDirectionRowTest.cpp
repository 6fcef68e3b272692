/*
 * Checks that children laid out left to right are mirrored about their parent's centre in Arabic
 * and return to their written place in English or German. The fixture builds a row 600 wide
 * carrying a ReadingDirectionRow; Child adds items, In switches the language and rebuilds the
 * layout, and Edges reads the result back as distances from the left edge. The tests rebuild after
 * moving a child or changing the language, before they read positions. Later tests cover parts
 * with a direction of their own: layout groups, sliders, filled images and glyphs.
 */
#include "framework/localization/ReadingDirectionRow.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/localization/LocalizationFixture.h"

namespace Tarvello::Localization::Testing {
namespace {

using ::Engine::RectTransform;
using ::Engine::TextAlign;

/// A row 600 wide with its children, laid out in the language the service has.
class ReadingDirectionRows : public LocalizationFixture {
 protected:
  ReadingDirectionRows() {
    Start();
    rowRect.SetSizeDelta({600, 100});
    row.AddComponent<ReadingDirectionRow>();
  }

  RectTransform& Child(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, float x,
                       float width) {
    // The static_cast is not checked at run time, so this holds only while a child added to a UI
    // object gets a RectTransform.
    auto& rect = static_cast<RectTransform&>(row.AddChild("Item").Transform());
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta({width, 40});
    // The vertical offset is kept off zero so that a test can tell that mirroring leaves y alone.
    rect.SetAnchoredPosition({x, 5});
    return rect;
  }
  /// The child's left and right edges from the row's left edge.
  static std::pair<float, float> Edges(const RectTransform& child) {
    const ::Engine::Rect local = child.LocalRect();
    // The position counts from the parent's pivot, here its centre, and local.x from the child's
    // own pivot. Adding 300, half of 600, moves the origin to the parent's left edge, so the
    // helper holds only for parents 600 wide with a centred pivot. The centred icon gives -220 -
    // 30 + 300 = 50.
    const float left = child.LocalPosition().x + local.x + 300;
    return {left, left + local.width};
  }
  // Rebuilds the row alone. A test that lays out another root sets the language on the service and
  // rebuilds that root itself.
  void In(const char* language) {
    service.SetActiveLanguage(std::string(language));
    ::Engine::Layout::Rebuild(rowRect);
  }

  ::Engine::SceneManager manager;
  ::Engine::Scene& scene = manager.CreateScene("Ui");
  ::Engine::GameObject& row = scene.CreateUiObject("Row");
  // The scene comes from the manager, the row from the scene and this reference from the row, so
  // the declaration order of these members must stay.
  RectTransform& rowRect = static_cast<RectTransform&>(row.Transform());
};

TEST_F(ReadingDirectionRows, ARightToLeftLanguageMirrorsEveryChildAndAnotherPutsItBack) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot;
    float x, width;
  };
  // The stretched child takes the most arithmetic. Its anchors span 60 to 240, and the width of
  // -30 is added to that 180, giving 150. The reference point lies 0.2 along the span, at 96, and
  // x moves it to 111. The pivot puts the left edge 30 before that, so the child runs from 81 to
  // 231, and from 369 to 519 in Arabic.
  const Case cases[] = {
      {"centred icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, -220, 60},
      {"left-pinned text", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, 40, 300},
      {"stretched share", {0.1f, 0}, {0.4f, 1}, {0.2f, 0.5f}, 15, -30},
  };
  std::vector<RectTransform*> children;
  std::vector<std::pair<float, float>> written;
  In("English");
  for (const Case& c : cases) {
    children.push_back(&Child(c.anchorMin, c.anchorMax, c.pivot, c.x, c.width));
    ::Engine::Layout::Rebuild(rowRect);
    // The English edges are the reference for both later loops, so they are taken before the first
    // switch to Arabic.
    written.push_back(Edges(*children.back()));
  }
  auto& label = children[1]->Object().AddComponent<::Engine::Label>();
  label.settings.align = TextAlign::Left;
  In("Arabic");
  for (std::size_t i = 0; i < children.size(); ++i) {
    const auto [left, right] = Edges(*children[i]);
    // A mirrored span swaps its ends, so the new left edge comes from the old right one. The
    // left-pinned text goes from 40..340 to 260..560.
    EXPECT_NEAR(left, 600 - written[i].second, 0.01f) << cases[i].name;
    EXPECT_NEAR(right, 600 - written[i].first, 0.01f) << cases[i].name;
    EXPECT_FLOAT_EQ(children[i]->AnchoredPosition().y, 5) << cases[i].name;
  }
  EXPECT_EQ(label.settings.align, TextAlign::Right);
  ::Engine::Layout::Rebuild(rowRect);  // a second pass changes nothing
  // Mirroring the already mirrored icon again would bring its left edge back to 50 instead of
  // keeping it at 490.
  EXPECT_NEAR(Edges(*children[0]).first, 600 - written[0].second, 0.01f);
  // German differs from the language the row started in, so the way back has to depend on the
  // reading direction and not on a return to the first language.
  In("German");
  for (std::size_t i = 0; i < children.size(); ++i) {
    EXPECT_NEAR(Edges(*children[i]).first, written[i].first, 0.01f) << cases[i].name;
    EXPECT_NEAR(Edges(*children[i]).second, written[i].second, 0.01f) << cases[i].name;
  }
  EXPECT_EQ(label.settings.align, TextAlign::Left);
}

// Code states positions in left-to-right terms even while Arabic is active. The next pass has to
// take such a change as the new written place and mirror it, not keep it as already mirrored.
TEST_F(ReadingDirectionRows, AChildMovedByCodeIsTakenAtItsNewPlace) {
  // A marker along a bar, placed by code at a share of its width, as written left to right.
  RectTransform& marker = Child({0.25f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, 0, 20);
  In("Arabic");
  EXPECT_NEAR(Edges(marker).first, 440, 0.01f);  // centred at 450, a quarter from the right
  marker.SetAnchors({0.1f, 0.5f}, {0.1f, 0.5f});
  marker.SetAnchoredPosition({0, 5});
  ::Engine::Layout::Rebuild(rowRect);
  // The anchor at 0.1 puts the centre at 60 as written and at 540 mirrored; half the width of 20
  // comes off for the left edge.
  EXPECT_NEAR(Edges(marker).first, 530, 0.01f);
  In("English");
  // The way back leads to the new written place, 60 - 10, and not to the 140 of the first one.
  EXPECT_NEAR(Edges(marker).first, 50, 0.01f);
}

// Guards against a written place remembered from the first English pass. A stale one would put the
// marker at 440 in Arabic and at 140 once English is back.
TEST_F(ReadingDirectionRows, AChildMovedBeforeAnyMirroringIsMirroredFromItsNewPlace) {
  // Left to right the row leaves its children as written; what code moves meanwhile counts.
  RectTransform& marker = Child({0.25f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, 0, 20);
  In("English");
  EXPECT_NEAR(Edges(marker).first, 140, 0.01f);
  marker.SetAnchors({0.1f, 0.5f}, {0.1f, 0.5f});
  ::Engine::Layout::Rebuild(rowRect);
  EXPECT_NEAR(Edges(marker).first, 50, 0.01f);
  In("Arabic");
  EXPECT_NEAR(Edges(marker).first, 530, 0.01f);
  In("English");
  EXPECT_NEAR(Edges(marker).first, 50, 0.01f);
}

// The children are already mirrored when they are cloned, so the copy has to know the written
// place too. Were the copied places taken as written, the item's right edge would be at 140 in
// Arabic and its left edge at 460 in English.
TEST_F(ReadingDirectionRows, ACopyMadeInArabicKeepsItsChildrenWhereTheyWereWritten) {
  // A row template laid out in Arabic, then copied for a list.
  Child({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, 40, 100);
  In("Arabic");
  auto& copy = static_cast<RectTransform&>(manager.Clone(row, nullptr).Transform());
  // Edges assumes a parent 600 wide, so the copy needs that size as well.
  copy.SetSizeDelta({600, 100});
  RectTransform& item = static_cast<RectTransform&>(copy.Object().Children().front()->Transform());
  ::Engine::Layout::Rebuild(copy);
  EXPECT_NEAR(Edges(item).second, 560, 0.01f);
  service.SetActiveLanguage(std::string("English"));
  ::Engine::Layout::Rebuild(copy);
  EXPECT_NEAR(Edges(item).first, 40, 0.01f);
}

// ReadingDirectionPlace mirrors single objects under a parent that has no ReadingDirectionRow. The
// list goes from 25..275 to 325..575 and the detail from 360..560 to 40..240, while the close
// button, without the component, stays at 560..600.
TEST_F(ReadingDirectionRows, APieceOfAWindowTakesTheOtherSideWhileItsNeighboursStay) {
  // A window's body, no row: its two columns trade sides, its close button keeps its corner.
  ::Engine::GameObject& body = scene.CreateUiObject("Body");
  auto& bodyRect = static_cast<RectTransform&>(body.Transform());
  bodyRect.SetSizeDelta({600, 100});
  auto piece = [&body](glm::vec2 anchor, float x, float width) -> RectTransform& {
    auto& rect = static_cast<RectTransform&>(body.AddChild("Piece").Transform());
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta({width, 40});
    rect.SetAnchoredPosition({x, 0});
    return rect;
  };
  RectTransform& list = piece({0.5f, 0.5f}, -150, 250);
  RectTransform& detail = piece({0.5f, 0.5f}, 160, 200);
  RectTransform& close = piece({1, 1}, -20, 40);
  list.Object().AddComponent<ReadingDirectionPlace>();
  detail.Object().AddComponent<ReadingDirectionPlace>();
  service.SetActiveLanguage(std::string("Arabic"));
  ::Engine::Layout::Rebuild(bodyRect);
  EXPECT_NEAR(Edges(list).first, 325, 0.01f);
  EXPECT_NEAR(Edges(detail).second, 240, 0.01f);
  EXPECT_NEAR(Edges(close).second, 600, 0.01f);
  service.SetActiveLanguage(std::string("English"));
  ::Engine::Layout::Rebuild(bodyRect);
  EXPECT_NEAR(Edges(list).first, 25, 0.01f);
  EXPECT_NEAR(Edges(detail).first, 360, 0.01f);
}

TEST_F(ReadingDirectionRows, AHorizontalGroupRunsTheOtherWayFromTheOtherSide) {
  auto& group = row.AddComponent<::Engine::HorizontalLayoutGroup>();
  group.childAlignment = ::Engine::TextAnchor::LowerLeft;
  // With widths neither expanded nor controlled by the group, the children keep 100 and 50, and
  // the expected edges follow from those widths alone.
  group.childForceExpandWidth = group.childControlWidth = false;
  RectTransform& first = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0, 100);
  RectTransform& second = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0, 50);
  In("Arabic");
  EXPECT_EQ(group.childAlignment, ::Engine::TextAnchor::LowerRight);
  EXPECT_NEAR(Edges(first).second, 600, 0.01f);
  // The second child follows to the left of the first, which takes 500 to 600. Changing the
  // alignment without the running order would put the second child at the right end instead.
  EXPECT_NEAR(Edges(second).second, 500, 0.01f);
  In("English");
  EXPECT_EQ(group.childAlignment, ::Engine::TextAnchor::LowerLeft);
  EXPECT_FALSE(group.reverseArrangement);
  EXPECT_NEAR(Edges(first).first, 0, 0.01f);
  EXPECT_NEAR(Edges(second).first, 100, 0.01f);
}

// The icon runs from 14 to 58 and is mirrored to 542..586. The word spans the whole face, so its
// mirror image is itself, and centred text has no side to change.
TEST_F(ReadingDirectionRows, AnIconBeforeItsWordLeadsFromTheRightInsideAButton) {
  // A price button: the coin pinned 36 from the face's left end, the number across the face.
  RectTransform& icon = Child({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, 36, 44);
  RectTransform& word = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, 0, 0);
  auto& label = word.Object().AddComponent<::Engine::Label>();
  label.settings.align = TextAlign::Center;
  In("Arabic");
  EXPECT_NEAR(Edges(icon).second, 600 - 14, 0.01f);
  EXPECT_NEAR(Edges(word).first, 0, 0.01f);
  EXPECT_NEAR(Edges(word).second, 600, 0.01f);
  EXPECT_EQ(label.settings.align, TextAlign::Center);
  In("English");
  EXPECT_NEAR(Edges(icon).first, 14, 0.01f);
}

TEST_F(ReadingDirectionRows, BarsFillFromTheReadersSide) {
  // A slider on the row itself, 40% along.
  auto& slider = row.AddComponent<::Engine::Slider>();
  RectTransform& fill = Child({0, 0}, {0, 1}, {0.5f, 0.5f}, 0, 0);
  slider.fillRect = &fill;
  slider.SetValue(0.4f);
  // A thin timer beside it, a picture filled from its left end.
  RectTransform& timer = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0, 200);
  auto& picture = timer.Object().AddComponent<::Engine::Image>();
  picture.type = ::Engine::Image::Type::Filled;
  picture.fillMethod = ::Engine::Image::FillMethod::Horizontal;
  picture.fillOrigin = 0;
  In("Arabic");
  EXPECT_EQ(slider.direction, ::Engine::Slider::Direction::RightToLeft);
  EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.6f);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1);
  EXPECT_EQ(picture.fillOrigin, 1);
  slider.SetValue(0.7f);  // a later value still fills from the right
  ::Engine::Layout::Rebuild(rowRect);
  EXPECT_NEAR(fill.AnchorMin().x, 0.3f, 1e-6f);
  In("English");
  EXPECT_EQ(slider.direction, ::Engine::Slider::Direction::LeftToRight);
  EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0);
  // The value set during Arabic survives the switch; only the side it is drawn from changes.
  EXPECT_NEAR(fill.AnchorMax().x, 0.7f, 1e-6f);
  EXPECT_EQ(picture.fillOrigin, 0);
}

// Three cells of 100 make a block of 300, centred at 150..450 in either direction. The alignment
// therefore shows nothing here, and only the order of the cells tells which corner the grid starts
// from.
TEST_F(ReadingDirectionRows, AGridFillsItsRowsFromTheOtherCorner) {
  auto& grid = row.AddComponent<::Engine::GridLayoutGroup>();
  grid.cellSize = {100, 40};
  grid.constraint = ::Engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.childAlignment = ::Engine::TextAnchor::UpperCenter;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 4; ++i)
    cells.push_back(&Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0, 100));
  In("Arabic");
  // Three cells a row, centred: the first at the right, the fourth below it.
  EXPECT_NEAR(Edges(*cells[0]).second, 450, 0.01f);
  EXPECT_NEAR(Edges(*cells[2]).first, 150, 0.01f);
  EXPECT_NEAR(Edges(*cells[3]).second, 450, 0.01f);
  // Local y grows upwards, so the lower row has the smaller value.
  EXPECT_LT(cells[3]->LocalPosition().y, cells[0]->LocalPosition().y);
  In("English");
  EXPECT_EQ(grid.startCorner, ::Engine::GridLayoutGroup::Corner::UpperLeft);
  EXPECT_NEAR(Edges(*cells[0]).first, 150, 0.01f);
  EXPECT_NEAR(Edges(*cells[3]).first, 150, 0.01f);
}

// A glyph is turned by negating its x scale. Without a glyph set, the component turns its own
// object, as on the arrow; with one set, it turns that object and leaves its own scale alone, as
// on the button.
TEST_F(ReadingDirectionRows, ANextArrowPointsTheReadersWay) {
  RectTransform& arrow = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0, 60);
  arrow.Object().AddComponent<ReadingDirectionGlyph>();
  arrow.SetLocalScale({1.2f, 1.2f, 1});
  // A round button whose face keeps its light: only the arrow on it turns.
  RectTransform& button = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 200, 100);
  auto& onButton = static_cast<RectTransform&>(button.Object().AddChild("Icon").Transform());
  button.Object().AddComponent<ReadingDirectionGlyph>().glyph = &onButton;
  In("Arabic");
  EXPECT_FLOAT_EQ(arrow.LocalScale().x, -1.2f);
  EXPECT_FLOAT_EQ(arrow.LocalScale().y, 1.2f);
  EXPECT_FLOAT_EQ(onButton.LocalScale().x, -1);
  EXPECT_FLOAT_EQ(button.LocalScale().x, 1);
  ::Engine::Layout::Rebuild(rowRect);
  // Negating the current scale on each pass would give +1.2 here, so a pass has to know whether
  // the glyph is already turned.
  EXPECT_FLOAT_EQ(arrow.LocalScale().x, -1.2f);
  arrow.SetLocalScale({0.5f, 0.5f, 1});  // a pulse set by code, as written
  ::Engine::Layout::Rebuild(rowRect);
  EXPECT_FLOAT_EQ(arrow.LocalScale().x, -0.5f);
  In("English");
  EXPECT_FLOAT_EQ(arrow.LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(onButton.LocalScale().x, 1);
}

}  // namespace
}  // namespace Tarvello::Localization::Testing
