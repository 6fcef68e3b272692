/*
 * Compares InsertionSort with std::stable_sort on short hand-picked and seeded random lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/InsertionSort.h"
#include "base/Random.h"

namespace Base {
namespace {

TEST(InsertionSort, OrdersAsAStableSortDoes) {
  using Entry = std::pair<int, int>;  // key, place before sorting
  // Comparing keys alone leaves the original place as a witness: if two equal keys swap, the pairs
  // differ from the expected list.
  auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
  std::vector<std::vector<int>> keys{
      {}, {1}, {2, 1}, {1, 1, 1}, {3, 1, 2, 1, 3, 0}, {5, 4, 3, 2, 1}};
  Random random(7);
  for (int i = 0; i < 20; ++i) {
    std::vector<int> drawn;
    // Twelve draws from at most five values guarantee repeated keys, without which stability would
    // go untested.
    for (int j = 0; j < 12; ++j) drawn.push_back(random.Range(0, 4));
    keys.push_back(drawn);
  }
  for (const std::vector<int>& list : keys) {
    std::vector<Entry> entries;
    for (int key : list) entries.emplace_back(key, static_cast<int>(entries.size()));
    std::vector<Entry> expected = entries;
    std::stable_sort(expected.begin(), expected.end(), byKey);
    InsertionSort(entries.begin(), entries.end(), byKey);
    EXPECT_EQ(entries, expected) << ::testing::PrintToString(list);
  }
}

}  // namespace
}  // namespace Base
