#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/text/GlyphCache.h"

namespace Engine {
namespace {

class TextLayoutTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    window = new Window(WindowSettings{.size = {320, 240}, .headless = true});
    renderer = new Renderer(*window);
    fonts = new FontLibrary(*renderer);
  }
  static void TearDownTestSuite() {
    delete fonts;
    delete renderer;
    delete window;
  }

  TextSettings Body(float size = 20) const {
    return TextSettings{.font = fonts->Find("Quicksand"), .size = size};
  }
  static std::string_view Slice(std::string_view text, const TextLine& line) {
    return text.substr(line.byteBegin, line.byteEnd - line.byteBegin);
  }

  static Window* window;
  static Renderer* renderer;
  static FontLibrary* fonts;
};
Window* TextLayoutTest::window = nullptr;
Renderer* TextLayoutTest::renderer = nullptr;
FontLibrary* TextLayoutTest::fonts = nullptr;

TEST_F(TextLayoutTest, FindsTheGameFontsByFamilyName) {
  for (const char* family : {"Lemonada", "Quicksand", "DejaVu Sans", "dejavusans",
                             "Quicksand Medium", "Lemonada SemiBold"})
    EXPECT_NE(fonts->Find(family), nullptr) << family;
  EXPECT_EQ(fonts->Find("No Such Family"), nullptr);
  EXPECT_NE(fonts->Find("Quicksand Medium"), fonts->Find("Quicksand"));
  EXPECT_TRUE(fonts->Find("Lemonada")->HasGlyph(U'A', FontStyle::Bold));
  EXPECT_EQ(&fonts->DefaultFont(), fonts->Find("Quicksand"));
  EXPECT_THROW(fonts->Load("Broken", FontStyle::Regular, "CMakeLists.txt"), std::runtime_error);
}

TEST_F(TextLayoutTest, ReportsGlyphsPerFamilyAndFallsBackForMissingOnes) {
  Font& quicksand = *fonts->Find("Quicksand");
  Font& lemonada = *fonts->Find("Lemonada");
  struct Case {
    Font* font;
    char32_t codepoint;
    bool has;
  };
  for (const Case& test : {Case{&quicksand, U'A', true}, Case{&quicksand, U'\u0628', false},
                           Case{&lemonada, U'\u0628', true}, Case{&quicksand, U'\u2192', false},
                           Case{fonts->Find("DejaVu Sans"), U'\u2192', true}})
    EXPECT_EQ(test.font->HasGlyph(test.codepoint), test.has)
        << test.font->Name() << " " << static_cast<int>(test.codepoint);
  // A letter Quicksand lacks is measured, and drawn, in the first fallback that has it.
  EXPECT_EQ(quicksand.Advance(U'\u0628', 40), lemonada.Advance(U'\u0628', 40));
  const TextLayout layout = LayoutText(*fonts, "a\u2192b", Body(40), {300, 100});
  ASSERT_EQ(layout.quads.size(), 3u);
  EXPECT_GT(layout.quads[1].destination.width, 10.0f) << "the arrow is drawn, not a blank";
  // Lines make room for the tallest face they draw from.
  const TextLayout mixed = LayoutText(*fonts, "one\n\u0628", Body(40), {300, 300});
  ASSERT_EQ(mixed.lines.size(), 2u);
  EXPECT_EQ(mixed.lines[1].baseline - mixed.lines[0].baseline, lemonada.LineHeight(40));
  // The family reports those lines for the letter it lacks, and its own for its own letters.
  EXPECT_GT(lemonada.LineHeight(40), quicksand.LineHeight(40));
  EXPECT_EQ(quicksand.LineHeightFor(U'\u0628', 40), lemonada.LineHeight(40));
  EXPECT_EQ(quicksand.LineHeightFor(U'b', 40), quicksand.LineHeight(40));
  EXPECT_EQ(quicksand.HeightFor(U'\u0628', 40), lemonada.Ascent(40) + lemonada.Descent(40));
  // Whole pixels: advances and line heights grow with the size.
  EXPECT_LT(quicksand.Advance(U'M', 20), quicksand.Advance(U'M', 40));
  EXPECT_GE(lemonada.LineHeight(40), lemonada.Ascent(40) + lemonada.Descent(40));
}

// A text is as wide as its shaped glyphs: joined Arabic letters take other widths than the same
// letters alone, so adding up single advances misjudges a word that the layout then draws wider.
TEST_F(TextLayoutTest, MeasuresATextAsItIsDrawn) {
  Font& lemonada = *fonts->Find("Lemonada");
  Font& quicksand = *fonts->Find("Quicksand");
  const char* limitedPack = "\u062D\u0632\u0645\u0629 \u0645\u062D\u062F\u0648\u062F\u0629";
  const char* gems = "\u062C\u0648\u0627\u0647\u0631";
  struct Case {
    Font* font;
    const char* text;
    FontStyle style;
  };
  // Quicksand lacks Arabic: the fallback face that draws it measures it.
  for (const Case& test :
       {Case{&lemonada, limitedPack, FontStyle::Bold}, Case{&lemonada, gems, FontStyle::Regular},
        Case{&quicksand, "Limited pack", FontStyle::Bold},
        Case{&quicksand, limitedPack, FontStyle::Bold}}) {
    TextSettings settings{.font = test.font, .size = 30, .style = test.style, .wrap = false};
    const float drawn = LayoutText(*fonts, test.text, settings, {2000, 200}).size.x;
    EXPECT_EQ(test.font->TextAdvance(test.text, 30, test.style), static_cast<int>(std::ceil(drawn)))
        << test.text;
  }
  // The letters of the joined words alone add up to less than they draw.
  int alone = 0;
  for (char32_t letter :
       std::u32string_view(U"\u062D\u0632\u0645\u0629 \u0645\u062D\u062F\u0648\u062F\u0629"))
    alone += lemonada.Advance(letter, 30, FontStyle::Bold);
  EXPECT_LT(alone, lemonada.TextAdvance(limitedPack, 30, FontStyle::Bold));
  EXPECT_EQ(lemonada.TextAdvance("", 30), 0);
}

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheWidth) {
  const std::string text = "Serve the pancakes while they are warm and keep the coffee coming";
  for (float width : {120.0f, 200.0f, 320.0f}) {
    const TextLayout layout = LayoutText(*fonts, text, Body(), {width, 400});
    ASSERT_GT(layout.lines.size(), 1u) << width;
    std::string joined;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLine& line = layout.lines[i];
      EXPECT_LE(line.width, width) << width;
      const std::string_view words = Slice(text, line);
      EXPECT_NE(words.front(), ' ');
      EXPECT_NE(words.back(), ' ');
      if (i > 0) joined += ' ';
      joined.append(words);
      // Greedy: the next line's first word would not have fitted.
      if (i + 1 < layout.lines.size()) {
        const std::string_view next = Slice(text, layout.lines[i + 1]);
        std::string longer(words);
        longer += ' ';
        longer.append(next.substr(0, next.find(' ')));
        EXPECT_GT(MeasureText(*fonts, longer, Body()).x, width) << longer;
      }
    }
    EXPECT_EQ(joined, text);
  }
}

TEST_F(TextLayoutTest, BreaksAtNewlinesAndInsideWordsTooLongForALine) {
  const TextLayout lines = LayoutText(*fonts, "one\n\ntwo", Body(), {300, 300});
  ASSERT_EQ(lines.lines.size(), 3u);
  EXPECT_EQ(lines.lines[1].width, 0);
  EXPECT_GT(lines.lines[2].baseline, lines.lines[1].baseline);
  const TextLayout word = LayoutText(*fonts, "Supercalifragilistic", Body(), {60, 300});
  EXPECT_GT(word.lines.size(), 2u);
  for (const TextLine& line : word.lines) EXPECT_LE(line.width, 60.0f);
  const TextLayout single = LayoutText(*fonts, "no wrapping here at all",
                                       [&] {
                                         TextSettings settings = Body();
                                         settings.wrap = false;
                                         return settings;
                                       }(),
                                       {40, 300});
  EXPECT_EQ(single.lines.size(), 1u);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
  struct Case {
    std::string text;
    glm::vec2 box;
  };
  for (const Case& test :
       {Case{"Level 12", {200, 60}}, Case{"Stage complete! Well done, chef.", {180, 90}},
        Case{"x", {400, 400}}}) {
    TextSettings settings = Body();
    settings.autoSize = true;
    settings.minSize = 8;
    settings.maxSize = 60;
    const TextLayout layout = LayoutText(*fonts, test.text, settings, test.box);
    const auto fits = [&](float size) {
      const glm::vec2 needed = MeasureText(*fonts, test.text, Body(size), test.box.x);
      return needed.x <= test.box.x + 0.5f && needed.y <= test.box.y + 0.5f;
    };
    EXPECT_TRUE(fits(layout.fittedSize)) << test.text;
    if (layout.fittedSize < settings.maxSize) {
      EXPECT_FALSE(fits(layout.fittedSize + 1)) << test.text;
    }
    EXPECT_LE(layout.size.y, test.box.y);
  }
  TextSettings tiny = Body();
  tiny.autoSize = true;
  tiny.minSize = 12;
  tiny.maxSize = 40;
  EXPECT_EQ(LayoutText(*fonts, "far too much text for this", tiny, {10, 5}).fittedSize, 12.0f);
}

TEST_F(TextLayoutTest, SetsRightToLeftTextFromTheRight) {
  TextSettings settings{.font = fonts->Find("Lemonada"), .size = 30};
  const std::string text = "\u0645\u0631\u062d\u0628\u0627";  // marhaba
  const TextLayout layout = LayoutText(*fonts, text, settings, {400, 100});
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_TRUE(layout.lines[0].rightToLeft);
  std::vector<GlyphQuad> quads = layout.quads;
  std::sort(quads.begin(), quads.end(), [](const GlyphQuad& a, const GlyphQuad& b) {
    return a.destination.x < b.destination.x;
  });
  ASSERT_GE(quads.size(), 4u);
  EXPECT_EQ(quads.front().cluster, text.size() - 2) << "the last letter is leftmost";
  EXPECT_EQ(quads.back().cluster, 0u) << "the first letter is rightmost";

  // A number inside Arabic keeps its own order; the Latin word starts a left-to-right line.
  const std::string mixed = "abc \u0645\u0631\u062d\u0628\u0627";
  const TextLayout both = LayoutText(*fonts, mixed, settings, {400, 100});
  EXPECT_FALSE(both.lines[0].rightToLeft);
  float aX = 0, arabicX = 0;
  for (const GlyphQuad& quad : both.quads) {
    if (quad.cluster == 0) aX = quad.destination.x;
    if (quad.cluster == 4) arabicX = quad.destination.x;
  }
  EXPECT_LT(aX, arabicX);
  const std::string digits = "\u0627\u0644\u0645\u0633\u062a\u0648\u0649 12";
  const TextLayout numbered = LayoutText(*fonts, digits, settings, {400, 100});
  float one = 0, two = 0, alef = 0;
  for (const GlyphQuad& quad : numbered.quads) {
    if (quad.cluster == digits.size() - 2) one = quad.destination.x;
    if (quad.cluster == digits.size() - 1) two = quad.destination.x;
    if (quad.cluster == 0) alef = quad.destination.x;
  }
  EXPECT_LT(one, two);
  EXPECT_LT(two, alef);

  // Numbers joined by a hyphen after Arabic letters read right to left (1-7) unless a
  // left-to-right mark leads them: then 7-1.
  const std::string stage = "\u0627\u0644\u0645\u0633\u062a\u0648\u0649 \u200e7-1";
  const TextLayout staged = LayoutText(*fonts, stage, settings, {400, 100});
  float seven = 0, first = 0;
  for (const GlyphQuad& quad : staged.quads) {
    if (quad.cluster == stage.size() - 3) seven = quad.destination.x;
    if (quad.cluster == stage.size() - 1) first = quad.destination.x;
  }
  EXPECT_LT(seven, first);
}

// A number with its sign, multiplier or percent, and a path, read in their own order inside
// Arabic, and the Arabic word before them stays on their right.
TEST_F(TextLayoutTest, SignedNumbersAndPathsKeepTheirOrderInRightToLeftText) {
  const TextSettings settings = Body(30);
  const std::string word = "\u0645\u0643\u0627\u0641\u0623\u0629 ";  // "bonus" and a space
  for (const std::string token : {"+5.0", "-10%", "x2", "\u00D73", "1:05", "+15%", "-3",
                                  "/home/chef/save.db", "C:\\save\\game.db", "\u200f/copy/"}) {
    const std::string text = word + token;
    const TextLayout layout = LayoutText(*fonts, text, settings, {600, 100});
    ASSERT_EQ(layout.lines.size(), 1u) << token;
    EXPECT_TRUE(layout.lines[0].rightToLeft) << token;
    std::vector<std::pair<std::uint32_t, float>> placed;  // cluster, x
    float arabicLeft = 1e9f;
    for (const GlyphQuad& quad : layout.quads) {
      if (quad.cluster >= word.size())
        placed.emplace_back(quad.cluster, quad.destination.x);
      else
        arabicLeft = std::min(arabicLeft, quad.destination.x);
    }
    std::sort(placed.begin(), placed.end());
    ASSERT_GE(placed.size(), 2u) << token;
    for (std::size_t i = 1; i < placed.size(); ++i)
      EXPECT_LT(placed[i - 1].second, placed[i].second) << token << " glyph " << i;
    EXPECT_LT(placed.back().second, arabicLeft) << token;
  }
  // The full stop that ends the sentence after a path stays at the sentence's end, leftmost.
  const std::string sentence = word + "/home/chef.";
  const TextLayout layout = LayoutText(*fonts, sentence, settings, {600, 100});
  float stop = 0, slash = 0;
  for (const GlyphQuad& quad : layout.quads) {
    if (quad.cluster == sentence.size() - 1) stop = quad.destination.x;
    if (quad.cluster == word.size()) slash = quad.destination.x;
  }
  EXPECT_LT(stop, slash);
}

// Quicksand has no Arabic, so Arabic in a Quicksand label is drawn from Lemonada; a digit or
// mark among those letters comes from Lemonada with them, not from Quicksand at another size.
TEST_F(TextLayoutTest, DigitsAmongFallbackLettersTakeTheLettersFace) {
  TextSettings lemonada{.font = fonts->Find("Lemonada"), .size = 48, .style = FontStyle::Bold};
  TextSettings body = Body(48);
  body.style = FontStyle::Bold;
  const auto glyphOf = [&](const std::string& text, const TextSettings& settings,
                           std::size_t byte) {
    const TextLayout layout = LayoutText(*fonts, text, settings, {2000, 200});
    for (const GlyphQuad& quad : layout.quads)
      if (quad.cluster == byte) return quad.destination;
    ADD_FAILURE() << "no glyph at byte " << byte << " of " << text;
    return Rect{};
  };
  const Rect three = glyphOf("3", lemonada, 0);
  const Rect plainThree = glyphOf("3", body, 0);
  ASSERT_NE(three.height, plainThree.height) << "the two fonts draw the digit alike";
  const std::string guests = "\u0632\u0628\u0627\u0626\u0646";  // "guests"
  struct Case {
    std::string text;
    std::size_t digit;  // byte of a "3"
  };
  for (const Case& test : {Case{guests + " 3 " + guests, guests.size() + 1}, Case{"3 " + guests, 0},
                           Case{guests + " 3!", guests.size() + 1},
                           Case{guests + " +3", guests.size() + 2}, Case{"(3) " + guests, 1}}) {
    const Rect drawn = glyphOf(test.text, body, test.digit);
    EXPECT_EQ(drawn.width, three.width) << test.text;
    EXPECT_EQ(drawn.height, three.height) << test.text;
  }
  // Latin letters keep the text's own font for their digits.
  const Rect latin = glyphOf("Call 3 more", body, 5);
  EXPECT_EQ(latin.height, plainThree.height);
  EXPECT_EQ(glyphOf("3", body, 0).height, plainThree.height);
}

TEST_F(TextLayoutTest, TruncatesOrEllipsisesWhatDoesNotFit) {
  const std::string text = "Serve the pancakes while they are warm and keep the coffee coming";
  for (TextOverflow overflow : {TextOverflow::Truncate, TextOverflow::Ellipsis}) {
    TextSettings settings = Body();
    settings.overflow = overflow;
    const TextLayout layout = LayoutText(*fonts, text, settings, {150, 50});
    EXPECT_TRUE(layout.truncated);
    EXPECT_LE(layout.size.y, 50.0f);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 150.0f);
    // The ellipsis stands for the text it replaces, from the end of the last line shown.
    const bool endsInEllipsis = layout.quads.back().cluster == layout.lines.back().byteEnd;
    EXPECT_EQ(endsInEllipsis, overflow == TextOverflow::Ellipsis);
  }
  TextSettings loose = Body();
  const TextLayout overflowing = LayoutText(*fonts, text, loose, {150, 50});
  EXPECT_FALSE(overflowing.truncated);
  EXPECT_GT(overflowing.size.y, 50.0f);
  TextSettings oneLine = Body();
  oneLine.wrap = false;
  oneLine.overflow = TextOverflow::Ellipsis;
  const TextLayout cut = LayoutText(*fonts, text, oneLine, {100, 50});
  EXPECT_LE(cut.lines[0].width, 100.0f);
  EXPECT_TRUE(cut.truncated);
  // Cutting a very long line costs time in proportion to it, and never splits a character
  // from its accent or a surrogate pair.
  const std::string runOn(100000, 'w');
  EXPECT_EQ(LayoutText(*fonts, runOn, oneLine, {100, 50}).lines.size(), 1u);
  std::string manyWords;
  for (int i = 0; i < 20000; ++i)
    manyWords += i % 2 ? "pancake " : "\u0641\u0637\u064a\u0631\u0629 ";
  const TextLayout wrapped = LayoutText(*fonts, manyWords, Body(), {300, 1e7f});
  EXPECT_GT(wrapped.lines.size(), 1000u);
  std::size_t drawn = 0;
  for (const GlyphQuad& quad : wrapped.quads) drawn += !quad.outline;
  EXPECT_GE(drawn, 20000u * 5) << "every word is drawn once";
  for (const std::string& accented : {std::string("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"),
                                      std::string("\U0001D49C\U0001D49C\U0001D49C\U0001D49C")}) {
    for (float width = 5; width < 80; width += 3) {
      const TextLayout part = LayoutText(*fonts, accented, oneLine, {width, 50});
      const std::uint32_t end = part.lines[0].byteEnd;
      EXPECT_TRUE(end == accented.size() || (accented[end] & 0xC0) != 0x80) << width;
      if (accented[1] == '\xcc') {
        EXPECT_EQ(end % 3, 0u) << "an accent stays with its letter";
      }
    }
  }
}

TEST_F(TextLayoutTest, AlignsLinesAndBlocksInTheBox) {
  struct Case {
    TextAlign align;
    TextVerticalAlign vertical;
    float left;  // of the line, as a share of the free width
    float top;   // of the block, as a share of the free height
  };
  for (const Case& test : {Case{TextAlign::Left, TextVerticalAlign::Top, 0, 0},
                           Case{TextAlign::Center, TextVerticalAlign::Middle, 0.5f, 0.5f},
                           Case{TextAlign::Right, TextVerticalAlign::Bottom, 1, 1}}) {
    TextSettings settings = Body();
    settings.align = test.align;
    settings.verticalAlign = test.vertical;
    const TextLayout layout = LayoutText(*fonts, "Coins", settings, {300, 200});
    const Font& font = *settings.font;
    const float freeWidth = 300 - layout.lines[0].width;
    const float freeHeight = 200 - layout.size.y;
    EXPECT_NEAR(layout.lines[0].left, freeWidth * test.left, 1.0f);
    EXPECT_NEAR(layout.lines[0].baseline - font.Ascent(20), freeHeight * test.top, 1.0f);
  }
}

TEST_F(TextLayoutTest, DrawsOutlinesBeneathFillsAndHandlesBadInput) {
  TextSettings settings = Body(32);
  settings.outlineWidth = 3;
  settings.color = {1, 0, 0, 1};
  const TextLayout layout = LayoutText(*fonts, "Hot", settings, {300, 100});
  ASSERT_EQ(layout.quads.size(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(layout.quads[i].outline);
    EXPECT_FALSE(layout.quads[i + 3].outline);
    EXPECT_GT(layout.quads[i].destination.width, layout.quads[i + 3].destination.width);
  }
  DrawList list;
  layout.Draw(list, {10.4f, 9.6f}, {1, 1, 1, 0.5f});
  list.Finish();
  EXPECT_EQ(list.Vertices().size(), 24u);
  const glm::vec2 placed = layout.quads[0].destination.Min() + glm::vec2{10, 10};
  EXPECT_EQ(list.Vertices()[0].position, placed) << "on whole pixels";
  EXPECT_EQ(list.Vertices().back().color.a, 128);
  DrawList shadow;
  layout.DrawSilhouette(shadow, {0, 3}, {0.2f, 0, 0, 1});
  for (const DrawVertex& vertex : shadow.Vertices())
    EXPECT_EQ(vertex.color, (Color32{51, 0, 0, 255}));

  // Malformed UTF-8 draws replacement characters; sizes out of range are clamped.
  const TextLayout broken = LayoutText(*fonts, "a\xff\xc3(b\xe2\x82", Body(), {300, 100});
  EXPECT_EQ(broken.lines.size(), 1u);
  EXPECT_FALSE(broken.quads.empty());
  EXPECT_NO_THROW(LayoutText(*fonts, "big", Body(1e9f), {100, 100}));
  EXPECT_NO_THROW(
      LayoutText(*fonts, "nan", Body(std::numeric_limits<float>::quiet_NaN()), {100, 100}));
  EXPECT_EQ(LayoutText(*fonts, "", Body(), {100, 100}).quads.size(), 0u);
}

TEST_F(TextLayoutTest, RasterisesEachGlyphOnceAndAddsPagesWhenFull) {
  FontLibrary small(*renderer);
  TextSettings settings{.font = small.Find("DejaVu Sans"), .size = 30};
  LayoutText(small, "abc", settings, {300, 100});
  const std::size_t glyphs = small.Glyphs().GlyphCount();
  LayoutText(small, "cab", settings, {300, 100});
  EXPECT_EQ(small.Glyphs().GlyphCount(), glyphs);
  const TextLayout first = LayoutText(small, "A", settings, {300, 100});
  EXPECT_EQ(small.Glyphs().PageCount(), 1);
  settings.size = 300;
  LayoutText(small, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", settings, {1e5f, 1e5f});
  EXPECT_GT(small.Glyphs().PageCount(), 1);
  // Earlier quads keep their place in the atlas.
  settings.size = 30;
  const TextLayout again = LayoutText(small, "A", settings, {300, 100});
  EXPECT_EQ(again.quads[0].uv, first.quads[0].uv);
  EXPECT_EQ(again.quads[0].texture, first.quads[0].texture);
}

TEST_F(TextLayoutTest, PacksGlyphsOfManySizesCloselyAndApart) {
  // Labels fit to their boxes rasterise the same letters at many sizes, with and without an
  // outline. Packed in rows as tall as their tallest glyph, such a mix left a third of a page
  // empty when the next page started, and a busy screen started one it did not need.
  FontLibrary own(*renderer);
  Font* font = own.Find("Quicksand");
  std::vector<Rect> placed;  // in page pixels, on the first page
  Texture first;
  double area = 0;
  for (int size = 11; size <= 160 && own.Glyphs().PageCount() < 2; ++size)
    for (float outline : {0.0f, 2.5f}) {
      const TextSettings settings{
          .font = font, .size = static_cast<float>(size), .outlineWidth = outline};
      const TextLayout layout =
          LayoutText(own, "Tap today's card: 1,250 coins!", settings, {1e5f, 1e5f});
      for (const GlyphQuad& quad : layout.quads) {
        if (!first) first = quad.texture;
        if (quad.texture != first) continue;
        const Rect pixels{quad.uv.x * GlyphCache::DefaultPageSize,
                          quad.uv.y * GlyphCache::DefaultPageSize,
                          quad.uv.width * GlyphCache::DefaultPageSize,
                          quad.uv.height * GlyphCache::DefaultPageSize};
        if (std::find(placed.begin(), placed.end(), pixels) != placed.end()) continue;
        placed.push_back(pixels);
        area += pixels.width * pixels.height;
      }
    }
  ASSERT_FALSE(placed.empty());
  // Every glyph lies on the page with a clear pixel between it and every other.
  for (std::size_t a = 0; a < placed.size(); ++a) {
    EXPECT_GE(placed[a].x, 1);
    EXPECT_GE(placed[a].y, 1);
    EXPECT_LE(placed[a].x + placed[a].width, GlyphCache::DefaultPageSize);
    EXPECT_LE(placed[a].y + placed[a].height, GlyphCache::DefaultPageSize);
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      const Rect& p = placed[a];
      const Rect& q = placed[b];
      const bool apart = p.x + p.width + 1 <= q.x || q.x + q.width + 1 <= p.x ||
                         p.y + p.height + 1 <= q.y || q.y + q.height + 1 <= p.y;
      ASSERT_TRUE(apart) << "glyphs at " << p.x << "," << p.y << " and " << q.x << "," << q.y;
    }
  }
  // A second page starts only once the first is well filled.
  EXPECT_EQ(own.Glyphs().PageCount(), 2);
  EXPECT_GT(area, 0.8 * GlyphCache::DefaultPageSize * GlyphCache::DefaultPageSize);
}

}  // namespace
}  // namespace Engine
