/*
 * Checks text conversion to the different letter cases, detection of right-to-left characters,
 * white space removal and truncation. Inputs are UTF-8 or UTF-16, and several cases place
 * characters beyond the 16-bit range or lone surrogates where counting single units would go
 * wrong.
 */
#include "framework/utility/TextUtility.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello {
namespace {

struct Case {
  std::string_view input;
  std::string_view expected;
};

TEST(TextUtility, SentenceCaseStartsEachPieceWithACapital) {
  // Text is split at the separator and the separators are kept. In " x.  . y" the leading blank
  // goes, the blank middle piece leaves just its stop, and the last piece keeps one space before
  // its capital: "X.. Y".
  for (auto [input, expected] :
       {Case{"hello WORLD. foo bar.", "Hello world. Foo bar."}, Case{"a..b", "A..B"},
        Case{"   ", ""}, Case{"", ""}, Case{" x.  . y", "X.. Y"}, Case{"élan. ÉTÉ", "Élan. Été"}})
    EXPECT_EQ(TextUtility::ToSentenceCase(input), expected) << input;
  EXPECT_EQ(TextUtility::ToSentenceCase("one! TWO", '!'), "One! Two");
}

TEST(TextUtility, ConvertsToEachCase) {
  const auto& invariant = Base::Culture::Invariant();
  EXPECT_EQ(TextUtility::ToCase("hELLO wORLD", TextCaseFormat::TitleCase, invariant),
            "Hello World");
  EXPECT_EQ(TextUtility::ToCase("mIxEd", TextCaseFormat::Raw), "mIxEd");
  EXPECT_EQ(TextUtility::ToCase("mIxEd", TextCaseFormat::UpperCase, invariant), "MIXED");
  EXPECT_EQ(TextUtility::ToCase("mIxEd", TextCaseFormat::LowerCase, invariant), "mixed");
  EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString("ab. cd", true,
                                                                TextCaseFormat::SentenceCase),
            "Ab. Cd");
  EXPECT_THROW(TextUtility::ToCase("x", static_cast<TextCaseFormat>(7)), std::out_of_range);
}

TEST(TextUtility, FindsRightToLeftLetters) {
  EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft(std::string_view("abc")));
  EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft(std::string_view("")));
  EXPECT_TRUE(TextUtility::IsAnyCharacterRightToLeft(std::string_view("ab\u05D0")));
  // Both characters take two UTF-16 units each, so the scan must pass over the first as a whole
  // pair and join the second before judging it.
  EXPECT_TRUE(TextUtility::IsAnyCharacterRightToLeft(std::string_view("\U0001F600\U00010800")));
  EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft(std::string_view("\U00010B80")));
  EXPECT_TRUE(TextUtility::IsCharacterRAndAlCat(std::string_view("a\u0627"), 1));
  EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(std::string_view("a\u0627"), 0));
  // A low surrogate with no partner is no character, so the single-character check throws. The
  // whole-string check in the next test reports the same problem and returns false.
  EXPECT_THROW(TextUtility::IsCharacterRAndAlCat(std::u16string_view(u"\xDC00"), 0),
               std::invalid_argument);
}

TEST(TextUtility, ALoneSurrogateIsReportedWithAHexDump) {
  Testing::ConsoleCapture console;
  // Report, do not raise, whatever an earlier test left the policy at.
  PropertyTree diagnostics;
  diagnostics.AddProperty("throwExceptions", "false");
  // The test counts on the setting outlasting the Deinitialize call that follows.
  Exceptions::Initialize(&diagnostics);
  Exceptions::Deinitialize();
  EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft(std::u16string_view(u"a\xDC00")));
  ASSERT_TRUE(console.Has("Exception in Right-To-Left text validation."));
  // The dump lists UTF-16 units in hex without padding: "a" is 61, followed by the surrogate.
  EXPECT_TRUE(console.Has("Hex string dump:\n61 DC00\nInner exception:"));
}

TEST(TextUtility, RemovesWhiteSpaceAndTruncatesInUtf16Units) {
  // The no-break space U+00A0 counts as white space too.
  EXPECT_EQ(TextUtility::RemoveWhitespaces(" a\tb\nc\u00A0d "), "abcd");
  // The limit of 3 counts UTF-16 units. In the last case "a" takes one and the emoji two, so the
  // emoji stays whole and "b" is cut.
  for (auto [input, expected] :
       {Case{"abcdef", "abc"}, Case{"ab", "ab"}, Case{"a\U0001F600b", "a\U0001F600"}})
    EXPECT_EQ(TextUtility::Truncate(input, 3), expected) << input;
}

}  // namespace
}  // namespace Tarvello
