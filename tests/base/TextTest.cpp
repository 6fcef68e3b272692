/*
 * Checks the text helpers, which take UTF-8 strings but count and index them in UTF-16 units, and
 * which change case and compare by culture. Most tests are tables of inputs and results, with
 * non-ASCII text written as byte escapes. The cases sit at the borders: halves of surrogate pairs,
 * the end of the text, invalid bytes, empty input and separators that meet.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Base {
namespace {

const char* const Pizza = "\xF0\x9F\x8D\x95";                  // U+1F355, two UTF-16 units
const char* const Salam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";  // four Arabic letters
const char* const Family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // man, ZWJ, woman

TEST(Text, CountsUtf16Units) {
  struct Case {
    std::string text;
    std::size_t units;
  };
  // A code point above U+FFFF counts as two units, so Family is 2 + 1 + 2 = 5, with the joiner as
  // the one in the middle.
  for (const auto& [text, units] : {
           Case{"", 0}, Case{"abc", 3}, Case{"\xC3\xA7", 1}, Case{Salam, 4}, Case{Pizza, 2},
           Case{Family, 5}, Case{std::string("a") + Pizza + "b", 4},
           Case{"\xFF\xFE", 2},  // invalid bytes read as replacement characters
       })
    EXPECT_EQ(Utf16Length(text), units) << text;
}

TEST(Text, IndexesAndSubstringsByUtf16Units) {
  // The letter is byte 0, Pizza bytes 1 to 4 and Salam bytes 5 to 12. In units that is 1 + 2 + 4 =
  // 7, so 7 is the end, still a valid position, and 8 is past it.
  const std::string text = std::string("a") + Pizza + Salam;
  EXPECT_EQ(Utf16IndexToByteOffset(text, 0), 0u);
  EXPECT_EQ(Utf16IndexToByteOffset(text, 1), 1u);
  EXPECT_EQ(Utf16IndexToByteOffset(text, 2), 1u);  // inside the pair
  EXPECT_EQ(Utf16IndexToByteOffset(text, 3), 5u);
  EXPECT_EQ(Utf16IndexToByteOffset(text, 7), text.size());
  EXPECT_THROW(Utf16IndexToByteOffset(text, 8), std::out_of_range);
  EXPECT_EQ(ByteOffsetToUtf16Index(text, 5), 3u);
  EXPECT_EQ(Utf16Substring(text, 1, 2), Pizza);
  EXPECT_EQ(Utf16Substring(text, 3), Salam);
  // The cut falls between the two units of the pair; the lone half becomes U+FFFD, so the result
  // is still valid UTF-8.
  EXPECT_EQ(Utf16Substring(text, 0, 2), "a\xEF\xBF\xBD");  // half a pair
  EXPECT_EQ(Utf16Substring(text, 7), "");
  EXPECT_THROW(Utf16Substring(text, 8), std::out_of_range);
  EXPECT_EQ(ToUtf8(ToUtf16(text)), text);

  const std::u16string units = ToUtf16(text);
  EXPECT_EQ(CodePointAtUtf16(units, 1), U'\U0001F355');
  // Unit 2 is the second half of the pair, where no code point starts. Unlike a substring, this
  // lookup also refuses the end position 7, since there is nothing to read.
  EXPECT_THROW(CodePointAtUtf16(units, 2), std::invalid_argument);
  EXPECT_EQ(CodePointAtUtf16(units, 3), U'\u0633');
  EXPECT_THROW(CodePointAtUtf16(units, 7), std::out_of_range);
}

TEST(Text, CasesByCulture) {
  const Culture* turkish = Culture::Find("tr-TR");
  ASSERT_NE(turkish, nullptr);
  const Culture& invariant = Culture::Invariant();
  EXPECT_EQ(ToUpper("istanbul", invariant), "ISTANBUL");
  EXPECT_EQ(ToUpper("istanbul", *turkish), "\xC4\xB0STANBUL");
  EXPECT_EQ(ToLower("ISPARTA", *turkish), "\xC4\xB1sparta");
  // One letter becomes two, so the result may be longer in characters than the input. The literal
  // is split because the hex escape would otherwise take the following e as another digit.
  EXPECT_EQ(ToUpper("stra\xC3\x9F"
                    "e",
                    invariant),
            "STRASSE");
  EXPECT_EQ(ToTitleCase("hELLO wORLD", invariant), "Hello World");
  // A hyphen starts a new word, an apostrophe does not.
  EXPECT_EQ(ToTitleCase("the chef's soup-of-the-day", invariant), "The Chef's Soup-Of-The-Day");
  EXPECT_EQ(ToUpper(Salam, invariant), Salam);
  EXPECT_TRUE(
      EqualsIgnoreCase("\xC3\x87"
                       "ORBA",
                       "\xC3\xA7orba"));
  EXPECT_TRUE(EqualsIgnoreCase("PM", "pm"));
  EXPECT_FALSE(EqualsIgnoreCase("PM", "AM"));
  // By plain byte values the capital B would come before the small a; the comparison puts letters
  // before case.
  EXPECT_LT(CompareText("apple", "Banana", invariant), 0);
  EXPECT_LT(CompareText("\xC3\xA7"
                        "orba",
                        "dolma", *turkish),
            0);  // ç sorts after c, before d
  EXPECT_GT(CompareText("\xC3\xA7"
                        "orba",
                        "cuma", *turkish),
            0);
}

TEST(Text, TrimsUnicodeWhiteSpaceAndSplitsKeepingEmptyPieces) {
  // Besides ASCII blanks this trims the no-break space and the ideographic space, which take two
  // and three bytes.
  EXPECT_EQ(Trim(" \t\xC2\xA0 text \xE3\x80\x80\n"), "text");
  EXPECT_EQ(TrimStart("  a b  "), "a b  ");
  EXPECT_EQ(TrimEnd("  a b  "), "  a b");
  EXPECT_EQ(Trim(" \n "), "");
  EXPECT_EQ(Trim(std::string(Pizza) + " "), Pizza);

  using Pieces = std::vector<std::string>;
  // There is one piece more than there are separators, so an empty text gives one empty piece. An
  // empty separator splits nothing.
  EXPECT_EQ(Split("a,,b,", ','), (Pieces{"a", "", "b", ""}));
  EXPECT_EQ(Split("", ','), (Pieces{""}));
  EXPECT_EQ(Split("one", ','), (Pieces{"one"}));
  EXPECT_EQ(Split("a::b::", "::"), (Pieces{"a", "b", ""}));
  EXPECT_EQ(Split("abc", ""), (Pieces{"abc"}));
}

TEST(Text, TrimsOnlyTheGivenBytes) {
  struct Case {
    std::string_view text, characters, trimmed, start, end;
  };
  // Trimming stops at the first byte outside the set: with only a blank given, the outer line
  // breaks shield the inner blanks. An empty set trims nothing.
  for (auto [text, characters, trimmed, start, end] : {
           Case{" \ta b\t ", " \t", "a b", "a b\t ", " \ta b"},
           Case{"\r\n x \n", " ", "\r\n x \n", "\r\n x \n", "\r\n x \n"},
           Case{"\xC2\xA0x ", " ", "\xC2\xA0x", "\xC2\xA0x ", "\xC2\xA0x"},
           Case{" \t ", " \t", "", "", ""},
           Case{"", " ", "", "", ""},
           Case{" x ", "", " x ", " x ", " x "},
       }) {
    EXPECT_EQ(Trim(text, characters), trimmed) << text;
    EXPECT_EQ(TrimStart(text, characters), start) << text;
    EXPECT_EQ(TrimEnd(text, characters), end) << text;
  }
  using namespace std::string_view_literals;
  // The literals need the sv suffix to keep their zero bytes; as plain C strings they would end at
  // the first one.
  EXPECT_EQ(TrimEnd("7 \0\0"sv, " \0"sv), "7");
}

TEST(Text, StableHashIsFnv1a) {
  EXPECT_EQ(StableHash(""), 2166136261u);
  EXPECT_EQ(StableHash("a"), 0xE40C292Cu);
  EXPECT_EQ(StableHash("foobar"), 0xBF9CF968u);
  // The order of the bytes must count; a plain sum would give both the same value.
  EXPECT_NE(StableHash("ab"), StableHash("ba"));
}

TEST(Text, TrimsPricesToTheirNumericPart) {
  struct Case {
    const char* price;
    std::optional<std::string> trimmed;
  };
  // The result runs from the first to the last digit of the number, so separators inside stay and
  // the final dot goes. A lone digit is not enough: 5 gives nothing, and "7 and 42" gives 42.
  for (const auto& [price, trimmed] : {
           Case{"$4.99", "4.99"}, Case{"1 234,50 \xE2\x82\xAC", "1 234,50"},
           Case{"12\xC2\xA0"
                "345 \xE2\x82\xBD",
                "12\xC2\xA0"
                "345"},
           Case{"US$ 1,999.00.", "1,999.00"}, Case{"5 \xE2\x82\xAC", std::nullopt},
           Case{"7 and 42", "42"}, Case{"", std::nullopt}, Case{"free", std::nullopt},
           Case{"\xD9\xA1\xD9\xA2 \xD8\xB1.\xD8\xB3", "\xD9\xA1\xD9\xA2"},  // Arabic-Indic digits
       })
    EXPECT_EQ(TrimPrice(price), trimmed) << price;
}

}  // namespace
}  // namespace Base
