/*
 * Checks a time span kept as a signed 64-bit count of ticks: its parts, conversions from
 * fractions, formatting and parsing. The tables work at both ends of the range, where one tick
 * more must be refused instead of wrapping round. Formatting and parsing are tied together by a
 * round trip through the default format.
 */
#include "base/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace Base {
namespace {

constexpr std::int64_t Day = TimeSpan::TicksPerDay;
constexpr std::int64_t Hour = TimeSpan::TicksPerHour;
constexpr std::int64_t Minute = TimeSpan::TicksPerMinute;
constexpr std::int64_t Second = TimeSpan::TicksPerSecond;

TEST(TimeSpan, ComponentsTruncateTowardZeroAndKeepTheSign) {
  const TimeSpan span(1, 2, 3, 4, 567);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 567);
  // Each part carries the sign, so 1:30:15 negated reads -1, -30 and -15; in minutes it is -(90 +
  // 15/60) = -90.25.
  const TimeSpan negative = -TimeSpan(0, 1, 30, 15);
  EXPECT_EQ(negative.Hours(), -1);
  EXPECT_EQ(negative.Minutes(), -30);
  EXPECT_EQ(negative.Seconds(), -15);
  EXPECT_DOUBLE_EQ(negative.TotalMinutes(), -90.25);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
}

TEST(TimeSpan, FractionalAmountsKeepTicksAndOverflowThrows) {
  EXPECT_EQ(TimeSpan::FromDays(0.5).Ticks(), 12 * Hour);
  EXPECT_EQ(TimeSpan::FromMinutes(1.5).Ticks(), 90 * Second);
  // A millisecond has 10,000 ticks, so this is 1.5 ticks, and the fraction is cut off, not
  // rounded.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00015).Ticks(), 1);
  EXPECT_EQ(TimeSpan::FromSeconds(-1.25).Ticks(), -12'500'000);
  EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
  EXPECT_THROW(TimeSpan::FromHours(std::nan("")), std::overflow_error);
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
  // The lowest value has no positive counterpart in 64 bits, so even a negation can overflow.
  EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
  EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0, 0), std::out_of_range);
}

TEST(TimeSpan, ConstantFormat) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // Days appear only when there are some, and the fraction only when it is not zero, then with all
  // seven digits.
  for (const auto& [span, text] : {
           Case{TimeSpan(), "00:00:00"},
           Case{TimeSpan(30 * Day), "30.00:00:00"},
           Case{TimeSpan(12 * Hour + 5 * Minute + 7 * Second), "12:05:07"},
           Case{TimeSpan(-(Day + Hour + 1)), "-1.01:00:00.0000001"},
           Case{TimeSpan(1500 * TimeSpan::TicksPerMillisecond), "00:00:01.5000000"},
           Case{TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
           Case{TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
       })
    EXPECT_EQ(span.ToString(), text) << span.Ticks();
  // The short form drops the trailing zeros of the fraction, while "G" writes days and fraction
  // even when they are zero.
  EXPECT_EQ(TimeSpan(Day + 2 * Hour + Second / 2).ToString("g"), "1:2:00:00.5");
  EXPECT_EQ(TimeSpan(2 * Hour).ToString("G"), "0:02:00:00.0000000");
  EXPECT_THROW(TimeSpan().ToString("hh"), std::invalid_argument);
}

TEST(TimeSpan, ParsesDaysClockTimesAndRejectsTheRest) {
  struct Case {
    const char* text;
    std::int64_t ticks;
  };
  // A bare number means days and two parts mean hours and minutes. With four parts the first is
  // days, whether a dot or a colon follows it.
  for (const auto& [text, ticks] : {
           Case{"30", 30 * Day},
           Case{"12:00", 12 * Hour},
           Case{"30.00:00:00", 30 * Day},
           Case{" -1:30 ", -(Hour + 30 * Minute)},
           Case{"1:02:03", Hour + 2 * Minute + 3 * Second},
           Case{"2:01:02:03", 2 * Day + Hour + 2 * Minute + 3 * Second},
           Case{"1.02:03:04.5", Day + 2 * Hour + 3 * Minute + 4 * Second + Second / 2},
           Case{"00:00:00.0000001", 1},
           Case{"10675199.02:48:05.4775807", INT64_MAX},
       }) {
    TimeSpan span;
    EXPECT_TRUE(TimeSpan::TryParse(text, span)) << text;
    EXPECT_EQ(span.Ticks(), ticks) << text;
    TimeSpan again;
    EXPECT_TRUE(TimeSpan::TryParse(span.ToString(), again)) << span.ToString();
    EXPECT_EQ(again, span);
  }
  // Among these are parts just past their range, such as hour 24 and minute 60, a fraction of
  // eight digits, and a value one tick above the maximum.
  for (const char* bad : {"", " ", "abc", "1.5", "24:00", "1:60", "1:00:60", "1:", ":30", "1..2",
                          "00:00:00.12345678", "10675200", "10675199.02:48:05.4775808", "1:2:3:4:5",
                          "3 days", "--1", "99999999999999999999"}) {
    // The starting value shows that a failed parse leaves its output untouched.
    TimeSpan span(42);
    EXPECT_FALSE(TimeSpan::TryParse(bad, span)) << bad;
    EXPECT_EQ(span.Ticks(), 42) << bad;
  }
}

}  // namespace
}  // namespace Base
