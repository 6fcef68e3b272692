/*
 * Checks values and lists whose entries expire. Expiry is measured on the level clock, while the
 * modifiers' cached results are refreshed by frames of scene time. The fixture owns the level time
 * and binds both clocks, so a test can move them together or apart, and the tests that move one
 * alone show which clock decides what.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/TimeSpan.h"
#include "framework/support/EngineFixture.h"
#include "game/addons/LevelClock.h"
#include "game/addons/TemporaryList.h"
#include "game/addons/ValueModifiers.h"

namespace Simmerak::Addons {
namespace {

Base::TimeSpan Seconds(double seconds) { return Base::TimeSpan::FromSeconds(seconds); }

/// A level clock the test moves, and scene frames that let the modifiers refresh.
class LevelTimeTest : public Tarvello::Testing::EngineFixture {
 protected:
  LevelTimeTest() { LevelClock::Bind(&levelTime, &scenes.Time(), this); }
  // The clock holds a pointer to a member of this fixture, so the binding has to end with it.
  ~LevelTimeTest() override { LevelClock::Unbind(this); }
  void AdvanceLevel(float seconds) {
    levelTime += seconds;
    Step(seconds);
  }
  float levelTime = 0;
};

TEST_F(LevelTimeTest, MultipliersMultiplyDistinctValuesAndDoNotStackEqualOnes) {
  FloatMultiplier multiplier;
  // Equal values count once: 2 for 10 and 2 for 5 seconds give 2, not 4. At 7 the longer one still
  // holds; at 11 both are over and the neutral 1 is back.
  multiplier.AddMultiplier(2, Seconds(10));
  multiplier.AddMultiplier(2, Seconds(5));
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 2);
  AdvanceLevel(7);
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 2) << "the later expiry of equal values applies";
  AdvanceLevel(4);
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 1);

  IntMultiplier likes;
  likes.AddMultiplier(2);
  likes.AddMultiplier(3);
  EXPECT_EQ(likes.CurrentMultiplier(), 6);

  FloatMultiplier frozen;
  frozen.AddMultiplier(1.5f);
  // A zero hides the other factor but must not destroy it: once it expires, the product is 1.5
  // again. An entry without a duration stays.
  frozen.AddMultiplier(0, Seconds(3));
  EXPECT_FLOAT_EQ(frozen.CurrentMultiplier(), 0);
  AdvanceLevel(3.5f);
  EXPECT_FLOAT_EQ(frozen.CurrentMultiplier(), 1.5f);
}

TEST_F(LevelTimeTest, AdderSumsAndAnAddWithinAFrameShowsAtOnce) {
  FloatAdder adder;
  adder.AddAdder(5);
  EXPECT_FLOAT_EQ(adder.CurrentAdder(), 5);
  adder.AddAdder(3, Seconds(2));
  EXPECT_FLOAT_EQ(adder.CurrentAdder(), 8)
      << "an add in the same frame is visible to the next read";
  AdvanceLevel(2.5f);
  EXPECT_FLOAT_EQ(adder.CurrentAdder(), 5);
}

TEST_F(LevelTimeTest, TheCachedValueHoldsUntilTheNextFrame) {
  FloatMultiplier multiplier;
  multiplier.AddMultiplier(2, Seconds(1));
  Step(0.1);
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 2);  // recalculated: an add was pending
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 2);  // recalculated: first read this frame
  // The entry expired at 1 and the clock reads 5, yet the cached 2 stands until the next frame.
  levelTime += 5;  // the level clock moved, but no frame of scene time passed
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 2);
  Step(0.1);
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 1);
}

TEST_F(LevelTimeTest, ASceneLoadThatSetsSceneTimeBackStillRefreshes) {
  FloatMultiplier multiplier;
  multiplier.AddMultiplier(2, Seconds(1));
  for (int frame = 0; frame < 10; ++frame) Step(0.3);
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 2);
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 2);  // checked at scene time 3
  scenes.Time().sceneTime = 0;                         // as a single scene load does
  // Scene time ends at 1.1, still below the 3 of the last check. Waiting for it to pass 3 would
  // keep the expired 2, so a clock that jumped back must count as a new frame.
  AdvanceLevel(0.5f);
  AdvanceLevel(0.6f);
  EXPECT_FLOAT_EQ(multiplier.CurrentMultiplier(), 1);
}

TEST_F(LevelTimeTest, ContainsKeepsTheExactExpiryButEnumerationDropsIt) {
  TemporaryList<int> list;
  list.Add(7, Seconds(2));
  list.Add(9, Seconds(10));
  AdvanceLevel(2);
  // At exactly 2 seconds the item still counts as contained, but walking the list treats the same
  // moment as expired and removes it.
  EXPECT_TRUE(list.Contains(7));
  std::vector<int> seen;
  for (int value : list.Items()) seen.push_back(value);
  EXPECT_EQ(seen, std::vector<int>{9});
  EXPECT_FALSE(list.Contains(7)) << "enumeration removed it";
  EXPECT_FLOAT_EQ(list.RemainingTime(7), 0);
}

TEST_F(LevelTimeTest, RemainingTimeOfAnUnvisitedExpiredItemIsNegative) {
  TemporaryList<int> list;
  list.Add(1, Seconds(1));
  AdvanceLevel(3);
  // It ran out at 1 and the clock reads 3, so -2 remains until something removes the item. A
  // missing item gives 0.
  EXPECT_FLOAT_EQ(list.RemainingTime(1), -2);
  list.Remove(1);
  EXPECT_FLOAT_EQ(list.RemainingTime(1), 0);
}

TEST_F(LevelTimeTest, AnEnumeratorReportsMisuse) {
  TemporaryList<int> list;
  auto walk = list.Items().GetEnumerator();
  // There is no current item before the first `MoveNext`.
  EXPECT_THROW(walk.Current(), std::logic_error);
  EXPECT_FALSE(walk.MoveNext());
}

TEST_F(LevelTimeTest, AFlagIsNeverCutShort) {
  GameTimeEnableFlag flag;
  EXPECT_FALSE(flag.IsEnabled());
  AdvanceLevel(2);
  flag.EnableForTime(5);
  AdvanceLevel(1);
  // The flag already runs until 7; this call would end at 4 and changes nothing. It is still on at
  // 6.9 and off at 7.1.
  flag.EnableForTime(1);
  AdvanceLevel(3.9f);
  EXPECT_TRUE(flag.IsEnabled());
  AdvanceLevel(0.2f);
  EXPECT_FALSE(flag.IsEnabled());
}

TEST_F(LevelTimeTest, WithoutARunningLevelTheClockReadsZero) {
  LevelClock::Unbind(this);
  EXPECT_FLOAT_EQ(LevelClock::Now(), 0);
  float other = 4;
  LevelClock::Bind(&other, nullptr, &other);
  LevelClock::Unbind(this);
  EXPECT_FLOAT_EQ(LevelClock::Now(), 4) << "only the owner of a binding drops it";
  // `other` is a local variable, so its binding must go before the test returns.
  LevelClock::Unbind(&other);
}

}  // namespace
}  // namespace Simmerak::Addons
