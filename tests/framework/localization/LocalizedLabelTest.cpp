/*
 * Drives LocalizedLabelController against a fake label and reads back the text, scale and font it
 * was given. A text set on the controller is looked up or taken as it is, formatted, cut into
 * words, wrapped if allowed and scaled to the label's box, all before the setter returns. Tests of
 * keys and languages call Start first; the others run without a service. With the fake font each
 * character is 10 wide and a line counts 10 high, so the expected scales can be worked out by
 * hand.
 */
#include "framework/localization/LocalizedLabelController.h"

#include <gtest/gtest.h>

#include "framework/localization/LocalizationFixture.h"

namespace Tarvello::Localization::Testing {
namespace {

/// A label surface that records what the controller shows.
class FakeLabel : public ILocalizedLabel {
 public:
  float MaximumWidth() const override { return width; }
  float MaximumHeight() const override { return height; }
  float LineSpacing() const override { return 1; }
  int FontSize() const override { return 10; }
  bool Resize() const override { return true; }
  bool IsActive() const override { return true; }
  bool SupportRichText() const override { return richText; }
  bool AlwaysApplyBiDi() const override { return false; }
  void SetAlwaysApplyBiDi(bool) override {}
  const IFont* Font() const override { return font; }
  // Stores the font before raising the signal, so a listener that reads Font() gets the new one.
  // The signal is raised even if the font is the same.
  void SetFont(const IFont* value) override {
    font = value;
    FontChanged.Raise();
  }
  int FontStyle() const override { return 0; }
  float FontPixelScale() const override { return 1; }
  void ApplyScale(float value) override { scale = value; }
  void SetText(const std::string& value) override { text = value; }
  void Updated() override {}

  // Large enough for short texts to stay at scale 1; tests of wrapping and shrinking set a smaller
  // box before they set the text.
  float width = 1000, height = 1000;
  bool richText = false;
  const IFont* font = nullptr;
  float scale = 0;
  std::string text;
};

class LocalizedLabelTest : public LocalizationFixture {
 protected:
  // The label has its font before the controller is attached; this is the font it returns to after
  // a replacement.
  LocalizedLabelTest() {
    label.font = &font;
    controller.Initialize(&label);
  }

  // A line break is a word of its own marked by a flag, so it is shown as a visible "\\n" to
  // compare with the expected lists.
  std::vector<std::string> Raw(const Paragraph& paragraph) {
    std::vector<std::string> raw;
    for (const Word* word : paragraph.words)
      raw.push_back(word->isNewLine ? "\\n" : word->rawLogicalString);
    return raw;
  }

  FakeFont font{"Body", 10};
  FakeLabel label;
  LocalizedLabelController controller;
};

TEST_F(LocalizedLabelTest, ShowsTheKeysTextInTheActiveLanguageAndFollowsChanges) {
  Start();
  controller.SetText("play");
  EXPECT_EQ(label.text, "Spielen");
  // As an observer the controller redoes its text when the language changes, with no new SetText
  // call.
  service.RegisterILanguageChangeObserver(&controller);
  service.SetActiveLanguage(std::string("Arabic"));
  EXPECT_EQ(label.text, "\u200Fالعب");
  service.SetActiveLanguage(std::string("English"));
  controller.SetText("coins", {"7"});
  EXPECT_EQ(label.text, "7 coins");
  controller.SetText("coins", std::vector<std::string>{});  // keeps the value at index 0
  EXPECT_EQ(label.text, "7 coins");
}

TEST_F(LocalizedLabelTest, WithoutAServiceTheKeyShowsAndFormatErrorsShowTheRawText) {
  controller.SetText("play");
  EXPECT_EQ(label.text, "play");
  // Index 1 has no value, so formatting fails. The controller logs the count and shows the text
  // with its placeholders instead of throwing.
  controller.SetNonLocalizedText("{0} and {1}", {"a"});
  EXPECT_EQ(label.text, "{0} and {1}");
  EXPECT_TRUE(console.Has("Incorrect parameters count (1)"));
  controller.SetParameterValue(-1, "x");
  EXPECT_TRUE(console.Has("Index has to be greater than 0"));
}

TEST_F(LocalizedLabelTest, CutsWordsAtSeparatorsAndKeepsCjkPunctuation) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  // Two spaces in a row leave an empty word between them, so the second space is not lost.
  // Full-width punctuation stays with the word before it, and "\r\n" counts as one break.
  for (const auto& [text, expected] :
       {Case{"ab cd", {"ab", "cd"}}, Case{"ab  cd", {"ab", "", "cd"}},
        Case{"你好，世界。再见", {"你好，", "世界。", "再见"}},
        Case{"one\r\ntwo\nthree", {"one", "\\n", "two", "\\n", "three"}}})
    EXPECT_EQ(Raw(controller.GetLogicalTextStructure(text, 10)), expected) << text;
}

TEST_F(LocalizedLabelTest, JoinsWordsWithTheSpaceOfTheWordBefore) {
  struct Case {
    const char* text;
    const char* built;
  };
  // "你好，" was cut without a space and is joined again without one, while "hello" brings its space
  // along. In "a  b" the empty middle word brings back the second space.
  for (auto [text, built] : {Case{"你好，hello world", "你好，hello world"},
                             Case{"hello 你好，世界", "hello 你好，世界"}, Case{"a  b", "a  b"}}) {
    const Paragraph paragraph = controller.GetLogicalTextStructure(text, 10);
    EXPECT_EQ(controller.BuildText(paragraph), built) << text;
  }
}

TEST_F(LocalizedLabelTest, WrapsOnlyAsFarAsNeededToStayLarge) {
  controller.wrapMode = WrapMode::Allowed;
  label.width = 120;
  label.height = 100;
  // On one line, 24 characters at 10 need a scale of 120 / 240 = 0.5. Broken into "aaaa bbbb",
  // "cccc dddd" and "eeee" it is 90 wide and 30 high, which fits at full size, so a scale above
  // 0.5 proves that wrapping helped.
  controller.SetNonLocalizedText("aaaa bbbb cccc dddd eeee");  // 240 wide at full size
  EXPECT_EQ(label.text.find('\n') != std::string::npos, true);
  EXPECT_GT(label.scale, 0.5f);
  EXPECT_LE(controller.PreferredWidth() * label.scale, 120.0f + 1e-3f);

  controller.SetNonLocalizedText("aa bb");  // fits: never wrapped
  EXPECT_EQ(label.text, "aa bb");
  EXPECT_FLOAT_EQ(label.scale, 1.0f);

  controller.wrapMode = WrapMode::NotAllowed;
  controller.SetNonLocalizedText("aaaa bbbb cccc dddd eeee");
  EXPECT_EQ(label.text.find('\n'), std::string::npos);
  // Without wrapping only the scale can make the text fit: 120 / 240.
  EXPECT_NEAR(label.scale, 0.5f, 1e-5f);
}

TEST_F(LocalizedLabelTest, ARightToLeftWrappedTextStartsEachLineWithAMark) {
  Start(Node(), "Arabic");
  controller.wrapMode = WrapMode::Allowed;
  label.width = 60;
  label.height = 100;
  controller.SetNonLocalizedText("سلام عليكم يا أصدقاء");
  // Searching backwards from position 0 matches only at the very start. A line break ends a
  // paragraph for the bidirectional algorithm, so each line needs its own mark to keep its
  // direction.
  EXPECT_EQ(label.text.rfind("\u200F", 0), 0u);
  EXPECT_NE(label.text.find("\n\u200F"), std::string::npos);
}

TEST_F(LocalizedLabelTest, FallsBackToTheDefaultFontForCharactersTheFontLacks) {
  FakeFont fallback("Fallback");
  Fonts::SetDefault(&fallback);
  font.missing = U"ß";
  controller.SetNonLocalizedText("Straße");
  EXPECT_EQ(label.font, &fallback);
  EXPECT_TRUE(controller.UsingReplacementFont());
  // The replacement lasts only as long as the text needs it: the label's own font has all of
  // "Strasse" and comes back.
  controller.SetNonLocalizedText("Strasse");
  EXPECT_EQ(label.font, &font);
  EXPECT_FALSE(controller.UsingReplacementFont());
  // The default is shared by the whole process and points at a local font, so it is reset before
  // that font goes away.
  Fonts::SetDefault(nullptr);
}

// Letters the label's font lacks are drawn from a fallback face; where that face sets taller
// lines, the text is measured (and shrunk) by them, as the layout will draw it.
TEST_F(LocalizedLabelTest, TheTallerFaceATextDrawsFromSetsItsLines) {
  font.missing = U"س";
  font.fallbackLineHeight = 19;  // lines of 20 with the offset, against the font's own 10
  label.height = 20;
  struct Case {
    const char* text;
    float scale;
  };
  // The box is 20 high. "aa\naa" takes 2 x 10 and one line of "سس" takes 20, so both stay at 1.
  // Two tall lines take 40 and shrink to 0.5. In "aa\nسa" a single missing letter makes both lines
  // tall, which again gives 40 and 0.5.
  for (const Case& c :
       {Case{"aa\naa", 1.0f}, Case{"سس", 1.0f}, Case{"سس\nسس", 0.5f}, Case{"aa\nسa", 0.5f}}) {
    controller.SetNonLocalizedText(c.text);
    EXPECT_NEAR(label.scale, c.scale, 1e-5f) << c.text;
    EXPECT_LE(controller.PreferredHeight() * label.scale, 20.0f + 1e-3f) << c.text;
  }
}

TEST_F(LocalizedLabelTest, RichTextTagsTakeNoWidth) {
  // Tags are recognized only if the label supports rich text. The four letters then measure 40,
  // where all eleven characters would measure 110.
  label.richText = true;
  const Paragraph tagged = controller.GetLogicalTextStructure("<b>bold</b>", 10);
  ASSERT_EQ(tagged.words.size(), 1u);
  EXPECT_EQ(tagged.words[0]->advance, 40);
}

}  // namespace
}  // namespace Tarvello::Localization::Testing
