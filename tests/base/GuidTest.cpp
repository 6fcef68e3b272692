/*
 * Checks that new GUIDs are random version 4 values in lower case and that parsing accepts the
 * usual text forms. A rejected text must leave the output as it was.
 */
#include "base/Guid.h"

#include <gtest/gtest.h>

#include <set>

namespace Base {
namespace {

TEST(Guid, NewGuidsAreVersionFourLowerCaseAndDistinct) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    const Guid guid = Guid::NewGuid();
    const std::string text = guid.ToString();
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[14], '4') << text;
    // Position 14 holds the version digit and position 19 the variant, whose top two bits are 10
    // and so allow 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    for (std::size_t at : {8, 13, 18, 23}) EXPECT_EQ(text[at], '-') << text;
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos) << text;
    EXPECT_TRUE(seen.insert(text).second) << text;
  }
  std::array<std::uint8_t, 16> bytes;
  bytes.fill(0xFF);
  // With all bits set, the forced ones stand out: f becomes 4 for the version and b for the
  // variant.
  EXPECT_EQ(Guid::FromRandomBytes(bytes).ToString(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
}

TEST(Guid, ParsesItsTextFormsAndRejectsOthers) {
  const std::string text = "0123abcd-4567-89ef-0123-456789abcdef";
  for (const std::string& form :
       {text, std::string("0123ABCD-4567-89EF-0123-456789ABCDEF"), "{" + text + "}",
        "(" + text + ")", std::string(" 0123abcd456789ef0123456789abcdef\n")}) {
    Guid guid;
    EXPECT_TRUE(Guid::TryParse(form, guid)) << form;
    EXPECT_EQ(guid.ToString(), text) << form;
  }
  // Bytes are kept in the order in which the text shows them.
  EXPECT_EQ(Guid(std::array<std::uint8_t, 16>{0x01, 0x23}).Bytes()[1], 0x23);
  for (const char* bad :
       {"", "0123abcd-4567-89ef-0123-456789abcde", "0123abcd-4567-89ef-0123-456789abcdeg",
        "0123abcd-4567-89ef-0123+456789abcdef", "0123abcd4-567-89ef-0123-456789abcdef",
        "{0123abcd-4567-89ef-0123-456789abcdef", "0123abcd-4567-89ef-0123-456789abcdef0",
        "zz23abcd456789ef0123456789abcdef"}) {
    // The version and variant bits make this differ from a default Guid, so a reset on failure
    // would be noticed.
    Guid guid = Guid::FromRandomBytes({});
    const Guid before = guid;
    EXPECT_FALSE(Guid::TryParse(bad, guid)) << bad;
    EXPECT_EQ(guid, before);
  }
}

}  // namespace
}  // namespace Base
