/*
 * Checks how tagged strings are cut into numbered chunks for storage and joined again. PushData
 * turns a map of tag to text into the keyed chunks that GetAllData returns, and SetAllData with
 * PullData goes the other way. A formatter remembers its chunks between pushes, so KeysToRemove
 * can name what a later push left behind.
 */
#include <gtest/gtest.h>

#include "framework/data/storage/Formatters.h"

namespace Tarvello::Data {
namespace {

using Formatter = StringContainerToDictionaryProviderFormatter;

TEST(StringFormatter, CutsGroupsIntoChunksOfAtMostTheLimit) {
  struct Case {
    std::size_t length;
    std::vector<std::size_t> chunks;
  };
  // Empty text writes no chunk at all, and one unit over the limit gives a full chunk and a chunk
  // of 1.
  for (const auto& [length, chunks] :
       {Case{0, {}}, Case{Formatter::MaxStringLength, {Formatter::MaxStringLength}},
        Case{Formatter::MaxStringLength + 1, {Formatter::MaxStringLength, 1}}}) {
    Formatter formatter;
    formatter.PushData({{"", std::string(length, 'x')}}, "0");
    std::vector<std::size_t> sizes;
    for (std::size_t index = 0; const auto& [key, value] : formatter.GetAllData()) {
      EXPECT_EQ(key, "chunk_0_" + std::to_string(index++));
      sizes.push_back(value.size());
    }
    EXPECT_EQ(sizes, chunks) << length;
  }
}

TEST(StringFormatter, CountsUtf16UnitsAndNeverSplitsACharacter) {
  // "é" is one unit in two bytes; "😀" two units in four bytes.
  auto pieces = Formatter::ChunksUpto("é😀é", 2);
  // With a limit of 2, "é" uses 1 unit and the emoji needs 2, so the emoji moves whole to the next
  // piece.
  EXPECT_EQ(pieces, (std::vector<std::string>{"é", "😀", "é"}));
  EXPECT_EQ(Formatter::ChunksUpto("abc", 2), (std::vector<std::string>{"ab", "c"}));
}

TEST(StringFormatter, ReadsTagsAfterTheLastSeparatorAndJoinsChunksInIndexOrder) {
  EXPECT_EQ(Formatter::ExtractTagFromKey("chunk_0_3__a__b"), "b");
  EXPECT_EQ(Formatter::ExtractTagFromKey("chunk_0_3"), "");
  Formatter formatter;
  StringMap stored;
  // Index 10 shows that the order is numeric: sorted as text, 10 would come before 2 and give
  // "abkc".
  stored.Set("chunk_0_10", "k");
  stored.Set("chunk_0_2", "c");
  stored.Set("chunk_0_0", "a");
  stored.Set("chunk_0_1", "b");
  stored.Set("chunk_0_0__shop", "S");
  formatter.SetAllData(stored);
  auto joined = formatter.PullData();
  EXPECT_EQ(joined[""], "abck");
  EXPECT_EQ(joined["shop"], "S");
}

TEST(StringFormatter, QueuesKeysThatASmallerSaveNoLongerWrites) {
  Formatter formatter;
  formatter.PushData({{"", std::string(Formatter::MaxStringLength * 2 + 1, 'x')}, {"shop", "s"}},
                     "0");
  formatter.PushData({{"", "small"}}, "0");
  // The first save wrote chunks 0 to 2 and the shop chunk; the second rewrote just chunk 0.
  EXPECT_EQ(formatter.KeysToRemove(),
            (std::vector<std::string>{"chunk_0_1", "chunk_0_2", "chunk_0_0__shop"}));
  EXPECT_EQ(formatter.GetAllData().Size(), 1u);
}

}  // namespace
}  // namespace Tarvello::Data
