/*
 * Builds small element trees with the helper functions and reads back the style values they leave.
 * Style values are optional, so the tests can tell a side that was never set from one set to a
 * number. The helpers that add to a parent return a reference to the new child, and the setters
 * return the element they were given, which is what makes nesting the calls possible.
 */
#include <gtest/gtest.h>

#include "framework/kernel/UIElementExtensions.h"

namespace Tarvello {
namespace {

using Engine::Toolkit::Element;
using Engine::Toolkit::Style;
using namespace UIElementExtensions;

TEST(UIElementExtensions, LabelsAreAppendedWithTheirStyle) {
  Element content;
  auto& plain = AddLabel(content, "plain");
  auto& small = AddLabelSmall(content, "small");
  auto& header = AddLabelHeader(content, "header");
  ASSERT_EQ(content.ChildCount(), 3);
  EXPECT_EQ(content.ChildAt(0), &plain);
  EXPECT_EQ(content.ChildAt(2), &header);
  EXPECT_EQ(header.Parent(), &content);
  EXPECT_EQ(plain.text, "plain");
  // A plain label leaves the font size unset instead of writing a default number.
  EXPECT_FALSE(plain.style.fontSize);

  EXPECT_EQ(small.style.fontSize, 10);
  EXPECT_EQ(small.style.opacity, 0.65f);
  EXPECT_EQ(small.style.padding[Style::Left], 4);
  EXPECT_EQ(small.style.padding[Style::Right], 4);
  // The small style pads left and right, and the top stays unset.
  EXPECT_FALSE(small.style.padding[Style::Top]);
  EXPECT_EQ(header.style.fontSize, 16);

  // Without a parent argument the label comes back through an owning pointer, already styled but
  // in no tree.
  auto loose = AddLabelSmall("loose");
  EXPECT_EQ(loose->Parent(), nullptr);
  EXPECT_EQ(loose->style.fontSize, 10);
}

TEST(UIElementExtensions, BubbleEndsWithNarrowerSidePadding) {
  Element content;
  MakeElementBubble(content);
  const Style& style = content.style;
  EXPECT_EQ(style.backgroundColor, (Engine::Color{0.35f, 0.35f, 0.35f, 0.35f}));
  EXPECT_EQ(style.overflowHidden, true);
  for (int side = 0; side < 4; ++side) {
    EXPECT_EQ(style.borderRadius[side], 5) << side;
    EXPECT_EQ(style.margin[side], 5) << side;
  }
  EXPECT_EQ(style.padding[Style::Top], 5);
  EXPECT_EQ(style.padding[Style::Bottom], 5);
  // The sides get 4 where top and bottom get 5, so one uniform padding would fail here.
  EXPECT_EQ(style.padding[Style::Left], 4);
  EXPECT_EQ(style.padding[Style::Right], 4);
}

TEST(UIElementExtensions, SettersCoverAllSidesAndChain) {
  Element content;
  Element& space = AddSpace(content, 12);
  EXPECT_EQ(space.style.height, 12);
  // Runs from the inside out: padding 3, margin 2, border width 1.5, then colour. Comparing
  // addresses shows that the last call still returns the same element, not a copy.
  EXPECT_EQ(&SetBorderColor(SetBorderWidth(SetMargin(SetPadding(space, 3), 2), 1.5f),
                            Engine::Color::Black()),
            &space);
  for (int side = 0; side < 4; ++side) {
    EXPECT_EQ(space.style.padding[side], 3) << side;
    EXPECT_EQ(space.style.margin[side], 2) << side;
    EXPECT_EQ(space.style.borderWidth[side], 1.5f) << side;
    EXPECT_EQ(space.style.borderColor[side], Engine::Color::Black()) << side;
  }
  // Overwrites the width of 1.5 set above, so a later call wins.
  SetBorder(space, 2);
  EXPECT_EQ(space.style.borderWidth[Style::Bottom], 2);
}

}  // namespace
}  // namespace Tarvello
