/*
 * Pins the string rules for dotted ids that may end in a plus and a level: reading, stripping and
 * appending the level, cutting an id into its parts, and turning it into a slash path and back.
 * The table tests run one loop over many inputs and stream the id into the failure text, so a
 * failing row can be told from the others. The last test checks that LeveledItemData follows the
 * same suffix rules.
 */
#include <gtest/gtest.h>

#include "game/config/IdUtility.h"

namespace Simmerak::Data {
namespace {

TEST(IdUtility, ReadsTheLevelAfterTheLastPlus) {
  struct Case {
    const char* id;
    bool found;
    std::int32_t level;
    const char* stripped;
  };
  // The last plus marks the level, so a+b+3 gives 3, and the plus left in a+b comes back as a dot.
  // A bare number is its own level and stays as it is, while 99999999999 does not fit 32 bits and
  // counts as no level.
  for (const Case& c :
       {Case{"sf.r1_pancakes_cafe.cooker+2", true, 2, "sf.r1_pancakes_cafe.cooker"},
        Case{"sf.r1_pancakes_cafe.cooker", false, 0, "sf.r1_pancakes_cafe.cooker"},
        Case{"a+b+3", true, 3, "a.b"}, Case{"12", true, 12, "12"}, Case{"x+", false, 0, "x+"},
        Case{"", false, 0, ""}, Case{"x+ 7", true, 7, "x"},
        Case{"x+99999999999", false, 0, "x+99999999999"}}) {
    // Starting at -1 shows that a failed read still writes 0 to the output.
    std::int32_t level = -1;
    std::string stripped;
    EXPECT_EQ(IdUtility::TryGetItemLevel(c.id, level, stripped), c.found) << c.id;
    EXPECT_EQ(level, c.level) << c.id;
    EXPECT_EQ(stripped, c.stripped) << c.id;
  }
}

TEST(IdUtility, StripsAndAppendsLevelsByTheirOwnRules) {
  struct Case {
    const char* id;
    const char* stripped;
    const char* appendedThree;
  };
  // Stripping a+b drops b although it is no number, but appending to a+b keeps it and adds +3. A
  // dot after the plus, as in a+b.c, makes the plus part of the name for both calls.
  for (const Case& c : {Case{"x", "x", "x+3"}, Case{"x+2", "x", "x+3"}, Case{"a+b", "a", "a+b+3"},
                        Case{"a+b+3", "a.b", "a+b+3"}, Case{"a+b.c", "a+b.c", "a+b.c+3"}}) {
    EXPECT_EQ(IdUtility::StripItemLevel(c.id), c.stripped) << c.id;
    EXPECT_EQ(IdUtility::AppendItemLevel(c.id, 3), c.appendedThree) << c.id;
  }
  EXPECT_EQ(IdUtility::AppendItemLevel("a+b+3", 5), "a+b+5");
}

TEST(IdUtility, SplitsIdsIntoCityRestaurantAndItem) {
  EXPECT_EQ(IdUtility::GetCityId("sf.r1_pancakes_cafe.cooker"), "sf");
  EXPECT_EQ(IdUtility::GetCityId(""), "");
  EXPECT_EQ(IdUtility::GetRestaurantId("sf.r1_pancakes_cafe.cooker+2"), "sf.r1_pancakes_cafe");
  EXPECT_EQ(IdUtility::GetRestaurantId("sf"), "");
  EXPECT_EQ(IdUtility::StripPrefixData("sf.r1_pancakes_cafe.cooker+2"), "cooker+2");
  EXPECT_EQ(IdUtility::Tokenize("a..b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(IdUtility::IdToPath("sf.r1.cooker"), "sf/r1/cooker");
  EXPECT_EQ(IdUtility::PathToId("sf/r1"), "sf.r1");
  // Both strings are used again for the second split, so the empty prefix for abc proves that the
  // old a.b is overwritten.
  std::string prefix, suffix;
  IdUtility::SplitPath("a/b/c", prefix, suffix);
  EXPECT_EQ(prefix, "a.b");
  EXPECT_EQ(suffix, "c");
  IdUtility::SplitPath("abc", prefix, suffix);
  EXPECT_EQ(prefix, "");
  EXPECT_EQ(suffix, "abc");
}

TEST(LeveledItemData, AppendsOnlyPositiveLevels) {
  EXPECT_EQ(LeveledItemData("x", 0).FullId(), "x");
  EXPECT_EQ(LeveledItemData("x", 2).FullId(), "x+2");
  // A level already in the id is replaced, not followed by a second suffix.
  EXPECT_EQ(LeveledItemData("x+1", 2).FullId(), "x+2");
}

}  // namespace
}  // namespace Simmerak::Data
