/*
 * Checks that colour and size tags are parsed into plain text with spans, and that applying those
 * spans changes glyphs already laid out. The quads are built by hand, so no font or renderer is
 * needed.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

TEST(RichText, TakesOutKnownTagsAndLeavesEverythingElseAsWritten) {
  struct Case {
    const char* marked;
    const char* plain;
    std::size_t spans;
  };
  // A known tag left open runs to the end of the text, while a closing tag without an opening one,
  // or a colour that can't be read, stays as written.
  for (Case c : {Case{"<color=#888888>2 lines removed</color>", "2 lines removed", 1},
                 Case{"a <size=20>b</size> c", "a b c", 1}, Case{"<b>bold</b>", "<b>bold</b>", 0},
                 Case{"<color=yellow>x</color>", "x", 1},
                 Case{"<color=reddish>x</color>", "<color=reddish>x</color>", 0},
                 Case{"<color=#12345>x", "<color=#12345>x", 0},
                 Case{"1 < 2 and </size>", "1 < 2 and </size>", 0},
                 Case{"<color=#FF000080>open to the end", "open to the end", 1}}) {
    const RichText rich = RichText::Parse(c.marked, 10);
    EXPECT_EQ(rich.plain, c.plain) << c.marked;
    EXPECT_EQ(rich.spans.size(), c.spans) << c.marked;
  }
}

TEST(RichText, ColoursAndScalesOnlyTheGlyphsOfItsRuns) {
  // The 10 is the base size, so size 20 scales "c" by 2: its top goes from 5 to 15 - 2 * 10 = -5,
  // and "d" moves from 30 to 38.
  const RichText rich = RichText::Parse("ab<color=#FF0000><size=20>c</size></color>d", 10);
  ASSERT_EQ(rich.plain, "abcd");
  TextLayout layout;
  for (std::uint32_t i = 0; i < 4; ++i)
    layout.quads.push_back(GlyphQuad{{}, Rect{10.0f * i, 5, 8, 10}, {}, Color::White(), i, false});
  layout.lines.push_back(TextLine{15, 0, 40, 0, 4, false});
  rich.Apply(layout);
  EXPECT_EQ(layout.quads[1].color, Color::White());
  EXPECT_EQ(layout.quads[2].color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(layout.quads[2].destination.width, 16);  // twice the size
  EXPECT_FLOAT_EQ(layout.quads[2].destination.y, -5);      // grown up from the baseline at 15
  EXPECT_FLOAT_EQ(layout.quads[3].destination.x, 38);      // "d" moved along by what "c" gained
  EXPECT_FLOAT_EQ(layout.quads[0].destination.x, 0);
}

}  // namespace
}  // namespace Engine
