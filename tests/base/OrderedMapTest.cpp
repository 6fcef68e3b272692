/*
 * Checks a map that keeps its entries in insertion order, by comparing the whole key sequence
 * after inserts, removals, positional inserts, copies and moves. Keys turns iteration into a
 * vector, so one comparison covers both content and order. The tests share that helper but no
 * state.
 */
#include "base/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Base {
namespace {

using Map = OrderedMap<std::string, int>;

std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMap, EnumeratesInInsertionOrderAndRemovalKeepsTheOthersOrder) {
  Map map;
  for (const char* key : {"pear", "apple", "fig", "kiwi"}) map.Insert(key, 1);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"pear", "apple", "fig", "kiwi"}));
  EXPECT_TRUE(map.Remove("apple"));
  EXPECT_FALSE(map.Remove("apple"));
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"pear", "fig", "kiwi"}));
  map.Insert("apple", 2);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"pear", "fig", "kiwi", "apple"}));
  // Erase returns the iterator after the removed entry: pear goes from pear, fig, kiwi, apple, so
  // the result points at fig.
  EXPECT_EQ(map.Erase(map.Find("pear"))->first, "fig");
  EXPECT_EQ(map.Size(), 3u);
}

TEST(OrderedMap, InsertingAPresentKeyKeepsItsValueAndPlaceWhileSetReplacesTheValue) {
  Map map{{"a", 1}, {"b", 2}};
  auto [entry, added] = map.Insert("a", 9);
  EXPECT_FALSE(added);
  EXPECT_EQ(entry->second, 1);
  map.Set("a", 7);
  map.Set("c", 3);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(map.At("a"), 7);
  // The absent key is added with the value 0 before the addition, hence 4.
  map["d"] += 4;
  EXPECT_EQ(map.At("d"), 4);
  EXPECT_THROW(map.At("zz"), std::out_of_range);
  EXPECT_EQ(map.TryGet("zz"), nullptr);
}

TEST(OrderedMap, AnEntryCanBePutBackInTheSamePlace) {
  Map map{{"a", 1}, {"b", 2}, {"c", 3}};
  const std::size_t place = map.IndexOf("b");
  EXPECT_EQ(place, 1u);
  map.Remove("b");
  map.InsertAt(place, "b", 20);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "c"}));
  map.InsertBefore(map.Find("a"), "first", 0);
  map.InsertAt(map.Size(), "last", 9);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"first", "a", "b", "c", "last"}));
  // An absent key yields Size(), which InsertAt accepts as an append, so callers must compare
  // before using the index as a place.
  EXPECT_EQ(map.IndexOf("missing"), map.Size());
  // The failed insert must leave no trace, neither in the order nor in the lookup.
  EXPECT_THROW(map.InsertAt(99, "x", 1), std::out_of_range);
  EXPECT_FALSE(map.Contains("x"));
}

TEST(OrderedMap, CopiesAndMovesKeepOrderAndLookups) {
  Map map{{"x", 1}, {"y", 2}};
  Map copy = map;
  copy.Set("x", 5);
  EXPECT_EQ(map.At("x"), 1);
  Map moved = std::move(copy);
  EXPECT_EQ(moved.At("x"), 5);
  EXPECT_EQ(Keys(moved), (std::vector<std::string>{"x", "y"}));
  moved.Remove("x");
  EXPECT_EQ(Keys(moved), (std::vector<std::string>{"y"}));
  EXPECT_NE(map, moved);
  // copy was moved from above; assignment has to make it a complete map again.
  copy = map;
  EXPECT_EQ(copy, map);
  OrderedMap<int, std::string> numbers{{3, "three"}, {1, "one"}};
  EXPECT_EQ(numbers.begin()->first, 3);
  EXPECT_EQ(*numbers.TryGet(1), "one");
}

}  // namespace
}  // namespace Base
