/*
 * Checks the clocks behind Base's time functions. ScopedClock makes a clock the current one, which
 * DateTime and Stopwatch then read, so a test sets time by advancing a VirtualClock.
 */
#include "base/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/DateTime.h"

namespace Base {
namespace {

TEST(VirtualClock, MovesOnlyWhenToldAndDrivesDateTime) {
  VirtualClock clock(VirtualClock::DefaultUtcTicks, 2 * 3600 * Clock::TicksPerSecond);
  ScopedClock installed(clock);
  EXPECT_EQ(&Clock::Current(), &clock);
  EXPECT_EQ(clock.ElapsedTicks(), 0);
  clock.Advance(1.5);
  EXPECT_DOUBLE_EQ(clock.RealTimeSinceStart(), 1.5);
  EXPECT_EQ(clock.ElapsedMilliseconds(), 1500);
  // A tick is 100 ns: 1.5 s is 15,000,000 ticks.
  EXPECT_EQ(DateTime::UtcNow().Ticks(), VirtualClock::DefaultUtcTicks + 15'000'000);
  EXPECT_EQ(DateTime::Now().Ticks() - DateTime::UtcNow().Ticks(), 2 * 3600 * Clock::TicksPerSecond);
  // Setting the date moves wall time alone.
  clock.SetUtc(DateTime::TicksPerDay);
  // Elapsed time stays at 1500 ms, so measured durations survive a change of date.
  EXPECT_EQ(DateTime::UtcNow().Ticks(), DateTime::TicksPerDay);
  EXPECT_EQ(clock.ElapsedMilliseconds(), 1500);
  // Negative, not a number, and too large for a 64-bit tick count: all refused.
  for (double bad : {-0.001, std::nan(""), 1e300})
    EXPECT_THROW(clock.Advance(bad), std::invalid_argument) << bad;
}

TEST(VirtualClock, ScopedClockRestoresThePreviousOne) {
  Clock* before = &Clock::Current();
  {
    VirtualClock outer;
    ScopedClock installOuter(outer);
    {
      VirtualClock inner;
      ScopedClock installInner(inner);
      EXPECT_EQ(&Clock::Current(), &inner);
    }
    EXPECT_EQ(&Clock::Current(), &outer);
  }
  EXPECT_EQ(&Clock::Current(), before);
  // Also shows that no earlier test left its own clock installed.
  EXPECT_EQ(before, &SystemClock::Instance());
}

TEST(Clock, TickCountWrapsAtThirtyTwoBits) {
  VirtualClock clock;
  // 2^32 + 7 milliseconds; the count starts again at 2^32, leaving 7.
  clock.AdvanceTicks((std::int64_t{1} << 32) * Clock::TicksPerMillisecond +
                     7 * Clock::TicksPerMillisecond);
  EXPECT_EQ(clock.TickCount(), 7u);
}

TEST(SystemClock, WallTimeIsAfterTheStartOfThisCodeAndMonotonicTimeDoesNotGoBack) {
  const SystemClock& clock = SystemClock::Instance();
  EXPECT_GT(clock.UtcTicks(), VirtualClock::DefaultUtcTicks);
  std::int64_t first = clock.ElapsedTicks();
  // Equal readings are allowed, as both may fall within one tick.
  EXPECT_GE(clock.ElapsedTicks(), first);
  EXPECT_EQ(clock.LocalOffsetTicks() % Clock::TicksPerSecond, 0);
}

TEST(Stopwatch, AccumulatesOnlyWhileRunning) {
  VirtualClock clock;
  ScopedClock installed(clock);
  Stopwatch watch = Stopwatch::StartNew();
  clock.Advance(0.25);
  watch.Stop();
  clock.Advance(10);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 250);
  watch.Start();
  clock.Advance(0.5);
  // 250 + 500 ms; the 10 seconds while stopped do not count.
  EXPECT_EQ(watch.ElapsedMilliseconds(), 750);
  EXPECT_TRUE(watch.IsRunning());
  // Restart clears the time and keeps running; Reset clears it and stops, so the last second is
  // not counted.
  watch.Restart();
  EXPECT_EQ(watch.ElapsedTicks(), 0);
  watch.Reset();
  clock.Advance(1);
  EXPECT_EQ(watch.ElapsedTicks(), 0);
  EXPECT_FALSE(watch.IsRunning());
}

}  // namespace
}  // namespace Base
