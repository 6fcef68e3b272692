/*
 * Checks seeded number generators for repeatable sequences, exact range ends and, for two of them,
 * exact output values. Since the seeds are fixed, even the checks on random-looking results give
 * the same outcome on each run. Several tests run two generators from one seed side by side, which
 * works only while both consume draws in the same way.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>

namespace Base {
namespace {

TEST(Random, ASeedRepeatsItsSequence) {
  Random a(1234), b(1234), c(1235);
  std::vector<std::uint32_t> first, second, third;
  for (int i = 0; i < 8; ++i) {
    first.push_back(a.NextUInt());
    second.push_back(b.NextUInt());
    third.push_back(c.NextUInt());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
  a.Seed(1234);
  EXPECT_EQ(a.NextUInt(), first[0]);
}

TEST(Random, IntegerRangesExcludeTheUpperEnd) {
  struct Case {
    int min, max, low, high;
  };
  Random random(7);
  // With min below max the upper end is left out, and equal ends give that one value. Reversed
  // ends still include the first argument and leave out the second: 3..0 yields 1 to 3.
  for (auto [min, max, low, high] :
       {Case{0, 3, 0, 2}, Case{-2, 2, -2, 1}, Case{5, 5, 5, 5}, Case{5, 6, 5, 5}, Case{3, 0, 1, 3},
        Case{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int value = random.Range(min, max);
      ASSERT_GE(value, low) << min << ".." << max;
      ASSERT_LE(value, high) << min << ".." << max;
      seen.insert(value);
    }
    // The subtraction is widened because the span of the last case does not fit an int; the test
    // also keeps that case away from the int subtraction below. The other cases hold at most four
    // values, so 2000 draws are expected to hit each one.
    if (high - static_cast<long long>(low) < 10) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1)) << min << ".." << max;
    }
  }
}

TEST(Random, FloatRangesIncludeBothEndsAndValueStaysBelowOne) {
  Random random(11);
  for (int i = 0; i < 5000; ++i) {
    float value = random.Range(0.1f, 0.3f);
    ASSERT_GE(value, 0.1f);
    ASSERT_LE(value, 0.3f);
    float reversed = random.Range(2.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 2.0f);
    float unit = random.Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LT(unit, 1.0f);
  }
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, ShuffleKeepsTheItemsAndPickChecksForEmpty) {
  Random random(3);
  std::vector<int> items(50);
  std::iota(items.begin(), items.end(), 0);
  std::vector<int> shuffled = items;
  random.Shuffle(shuffled);
  // Fifty items in an unchanged order would be a possible but very unlikely shuffle, and the fixed
  // seed keeps the answer from varying. Sorting afterwards shows that nothing was lost or
  // duplicated.
  EXPECT_NE(shuffled, items);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, items);

  std::vector<int> one{42};
  random.Shuffle(one);
  EXPECT_EQ(random.Pick(one), 42);
  std::vector<int> none;
  EXPECT_THROW(random.Pick(none), std::out_of_range);
}

TEST(Random, ShuffleSwapsFromTheEnd) {
  // With two items the one draw decides: index 0 swaps them, index 1 leaves them.
  for (int seed = 0; seed < 20; ++seed) {
    Random shuffler(seed), mirror(seed);
    std::vector<int> items{1, 2};
    shuffler.Shuffle(items);
    // The mirror has the same seed, so its Index(2) repeats the draw Shuffle made, provided
    // Shuffle draws nothing before it.
    std::size_t draw = mirror.Index(2);
    EXPECT_EQ(items, draw == 0 ? (std::vector<int>{2, 1}) : (std::vector<int>{1, 2})) << seed;
  }
}

// Expected numbers worked out by following the generator's seeding and sampling steps by hand
// (with 32-bit wrap-around), independently of this implementation.
TEST(SubtractiveRandom, ReproducesKnownSequences) {
  struct Case {
    std::int32_t seed;
    std::vector<std::int32_t> raw;
    // Results of Next(100), which scales a raw draw down: 1559595546 / 2147483647 is about 0.726,
    // giving 72. Seeds 0 and INT_MAX agree in this whole list and differ only in the third raw
    // value.
    std::vector<std::int32_t> belowHundred;
  };
  for (const Case& c : {
           Case{0, {1559595546, 1755192844, 1649316166}, {72, 81, 76, 55, 20, 55, 90, 44}},
           Case{42, {1434747710, 302596119, 269548474}, {66, 14, 12, 52, 16, 26, 72, 51}},
           Case{-7, {822959691, 1871007331, 1419354884}, {38, 87, 66, 5, 36, 67, 4, 95}},
           Case{123456789, {1091672793, 381850644, 1335622286}, {50, 17, 62, 40, 91, 68, 8, 90}},
           // The largest seeds overflow 32 bits while seeding; the lowest counts as the highest.
           Case{INT_MAX, {1559595546, 1755192844, 1649316172}, {72, 81, 76, 55, 20, 55, 90, 44}},
           Case{INT_MIN, {1559595546, 1755192844, 1649316172}, {72, 81, 76, 55, 20, 55, 90, 44}},
       }) {
    // Two generators are needed because each draw advances the state; with one, the scaled series
    // would start after the raw draws.
    SubtractiveRandom raw(c.seed), draws(c.seed);
    std::vector<std::int32_t> rawValues, drawValues;
    for (std::size_t i = 0; i < c.raw.size(); ++i) rawValues.push_back(raw.NextRaw());
    for (std::size_t i = 0; i < c.belowHundred.size(); ++i) drawValues.push_back(draws.Next(100));
    EXPECT_EQ(rawValues, c.raw) << c.seed;
    EXPECT_EQ(drawValues, c.belowHundred) << c.seed;
  }
  SubtractiveRandom random(1);
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_THROW(random.Next(-1), std::invalid_argument);
}

TEST(MultiplicativeRandom, StepsExactlyInSixtyFourBits) {
  MultiplicativeRandom random(1);
  std::vector<std::uint64_t> values;
  for (int i = 0; i < 4; ++i) values.push_back(random.Next());
  EXPECT_EQ(values, (std::vector<std::uint64_t>{279470273, 1196210100, 1795977874, 3523022591}));
  // The expected values fit multiplication by 279470273 modulo 4294967291. This input is one below
  // the modulus and so acts as -1: 4294967291 - 279470273 = 4015497018. The product needs more
  // than 32 bits.
  EXPECT_EQ(MultiplicativeRandom::Step(4294967290), 4015497018u);
  EXPECT_EQ(MultiplicativeRandom::Step(0), 0u);
}

}  // namespace
}  // namespace Base
