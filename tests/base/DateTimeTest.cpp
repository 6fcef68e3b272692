/*
 * Covers DateTime from its calendar arithmetic to its text forms. Values are built from parts or
 * ticks and compared with known dates, and impossible parts or results outside years 1 to 9999
 * must throw. The Try parsers instead return false and leave their output untouched. Formatting
 * takes an explicit culture, so these results do not depend on the current one.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Culture.h"

namespace Base {
namespace {

// Zone offsets are passed as tick counts, so 3 * Hour stands for three hours ahead of UTC.
constexpr std::int64_t Hour = TimeSpan::TicksPerHour;

TEST(DateTime, ComponentsRoundTripThroughTicksAcrossLeapYears) {
  struct Case {
    int year, month, day;
    DayOfWeek weekday;
    int dayOfYear;
  };
  // The years exercise the leap rules: 2000 divides by 400 and has 366 days, while 2100 divides by
  // 100 but not 400, so its 1 March is day 60 against day 61 in 2024.
  for (const auto& [year, month, day, weekday, dayOfYear] : {
           Case{1, 1, 1, DayOfWeek::Monday, 1},
           Case{1970, 1, 1, DayOfWeek::Thursday, 1},
           Case{2000, 2, 29, DayOfWeek::Tuesday, 60},
           Case{2000, 12, 31, DayOfWeek::Sunday, 366},
           Case{2024, 3, 1, DayOfWeek::Friday, 61},
           Case{2100, 3, 1, DayOfWeek::Monday, 60},
           Case{9999, 12, 31, DayOfWeek::Friday, 365},
       }) {
    // A time just before midnight exposes a calculation that rounds up, because it would spill
    // into the next day.
    const DateTime date(year, month, day, 23, 59, 58, 999);
    EXPECT_EQ(date.Year(), year);
    EXPECT_EQ(date.Month(), month);
    EXPECT_EQ(date.Day(), day);
    EXPECT_EQ(date.DayOfWeek(), weekday) << year << "-" << month << "-" << day;
    EXPECT_EQ(date.DayOfYear(), dayOfYear);
    EXPECT_EQ(date.Hour(), 23);
    EXPECT_EQ(date.Minute(), 59);
    EXPECT_EQ(date.Second(), 58);
    EXPECT_EQ(date.Millisecond(), 999);
    EXPECT_EQ(date.Date(), DateTime(year, month, day));
  }
  // A millisecond has 10,000 ticks, so 9,999 more after .999 reach the last tick of year 9999
  // without passing it.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
  EXPECT_EQ(DateTime().Ticks(), DateTime::MinValue().Ticks());
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

TEST(DateTime, RejectsImpossibleParts) {
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2020, 13, 1), std::out_of_range);
  // Hour 24 is refused and not rolled over to the next day; the same goes for millisecond 1000.
  EXPECT_THROW(DateTime(2020, 1, 1, 24, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime(2020, 1, 1, 0, 0, 0, 1000), std::out_of_range);
  EXPECT_THROW(DateTime::DaysInMonth(2020, 0), std::out_of_range);
}

TEST(DateTime, ArithmeticKeepsTicksAndStopsAtTheSentinels) {
  const DateTime start(2024, 2, 28, 12, 0, 0);
  // Noon on 28 February plus 36 hours crosses the leap day and ends at midnight on 1 March.
  EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 3, 1));
  EXPECT_EQ(start.AddHours(-36), DateTime(2024, 2, 27));
  EXPECT_EQ(start.AddMinutes(0.5), DateTime(2024, 2, 28, 12, 0, 30));
  // A tick is 100 nanoseconds, so 1e-7 seconds must survive the conversion from floating point as
  // exactly one tick.
  EXPECT_EQ(start.AddSeconds(1e-7).Ticks(), start.Ticks() + 1);
  EXPECT_EQ(start.AddMilliseconds(1.5).Ticks(), start.Ticks() + 15'000);
  // When the target month is shorter, the day is cut to its last day: 29 February becomes 28 in
  // 2025, and 31 January becomes 29 February in 2024.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  // Thirteen months back crosses two year ends, from January 2024 to December 2022, which has a
  // 31st to keep.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(-13), DateTime(2022, 12, 31));
  EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29 * TimeSpan::TicksPerDay));
  EXPECT_EQ(DateTime(2024, 3, 1) - TimeSpan(Hour), DateTime(2024, 2, 29, 23, 0, 0));
  EXPECT_EQ((DateTime::MinValue() - DateTime::MaxValue()).Ticks(), -DateTime::MaxTicks);

  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
  // A span too large to express in ticks raises overflow_error, whereas a valid span that leads
  // outside the calendar raises out_of_range.
  EXPECT_THROW(DateTime::MaxValue().AddDays(1e300), std::overflow_error);
  EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue() - TimeSpan::MinValue(), std::out_of_range);
}

TEST(DateTime, UnixSecondsAndZoneOffsets) {
  EXPECT_EQ(DateTime(1970, 1, 1).ToUnixSeconds(), 0);
  EXPECT_EQ(DateTime(2020, 1, 1).ToUnixSeconds(), 1'577'836'800);
  // Half a second before the epoch is -0.5; truncating toward zero would give 0 and merge it with
  // the first second after the epoch.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);  // rounds down
  EXPECT_EQ(DateTime::FromUnixSeconds(1'577'836'800), DateTime(2020, 1, 1));
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixMilliseconds(), -1);
  EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);

  const DateTime utc(2020, 1, 1, 22, 0, 0);
  EXPECT_EQ(utc.ToLocal(3 * Hour), DateTime(2020, 1, 2, 1, 0, 0));
  EXPECT_EQ(utc.ToLocal(3 * Hour).ToUniversal(3 * Hour), utc);
  // The two ends of the range stay put under a zone shift, where AddTicks would throw for going
  // past them.
  EXPECT_EQ(DateTime::MaxValue().ToLocal(Hour), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().ToLocal(-Hour), DateTime::MinValue());
}

TEST(DateTime, FormatsTheGamePatterns) {
  // The 250 ms and 1,234 extra ticks together give the seven-digit fraction 2501234.
  const DateTime time = DateTime(2024, 5, 1, 14, 3, 7, 250).AddTicks(1234);
  const Culture& invariant = Culture::Invariant();
  struct Case {
    const char* format;
    const char* text;
  };
  // A single letter selects a standard pattern, and an empty format gives the same text as G. HH
  // keeps 24 hours even beside tt, F drops trailing zeros where f keeps them, and quoted or
  // backslashed characters are copied as they are.
  for (const auto& [format, text] : {
           Case{"yyyy-MM-dd HH:mm:ss.fffffff", "2024-05-01 14:03:07.2501234"},
           Case{"s", "2024-05-01T14:03:07"},
           Case{"o", "2024-05-01T14:03:07.2501234"},
           Case{"HH:mm:ss tt", "14:03:07 PM"},
           Case{"yyyy-MM-dd, HH:mm:ss tt", "2024-05-01, 14:03:07 PM"},
           Case{"'Starting console at 'yyyy'-'MM'-'dd', 'HH':'mm':'ss tt",
                "Starting console at 2024-05-01, 14:03:07 PM"},
           Case{"MM/dd/yyyy HH:mm:ss", "05/01/2024 14:03:07"},
           Case{"G", "05/01/2024 14:03:07"},
           Case{"", "05/01/2024 14:03:07"},
           Case{"yy-MM-dd HH-mm-ss", "24-05-01 14-03-07"},
           Case{"dddd, dd MMMM yyyy HH:mm:ss", "Wednesday, 01 May 2024 14:03:07"},
           Case{"yyyy-MM-dd  : HH:mm:ss", "2024-05-01  : 14:03:07"},
           Case{"h:m:s t d/M ddd MMM", "2:3:7 P 1/5 Wed May"},
           Case{"HH:mm:ss.FFF", "14:03:07.25"},
           Case{"ss.FFF", "07.25"},
           Case{"HH\\h mm\\m \"lit\"", "14h 03m lit"},
           Case{"R", "Wed, 01 May 2024 14:03:07 GMT"},
           Case{"u", "2024-05-01 14:03:07Z"},
           Case{"T", "14:03:07"},
           Case{"d", "05/01/2024"},
       })
    EXPECT_EQ(time.ToString(format, invariant), text) << format;
  // Midnight is hour 0, which the 12-hour clock writes as 12 AM.
  EXPECT_EQ(DateTime(2024, 5, 1, 0, 5, 0).ToString("hh:mm tt", invariant), "12:05 AM");
  // With no fraction left to print, FFF also removes the point before it.
  EXPECT_EQ(DateTime(2024, 5, 1).ToString("HH:mm:ss.FFF", invariant), "00:00:00");
  EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss.fffffff", invariant),
            "9999-12-31 23:59:59.9999999");
  // An unknown single letter, an unclosed quote and a zone specifier each throw. Inside quotes, as
  // in the last check, the z is plain text.
  EXPECT_THROW(time.ToString("Q", invariant), std::invalid_argument);
  EXPECT_THROW(time.ToString("'open", invariant), std::invalid_argument);
  EXPECT_THROW(time.ToString("HH:mm zzz", invariant), std::invalid_argument);
  EXPECT_EQ(time.ToString("HH 'zone'", invariant), "14 zone");
}

TEST(DateTime, FormatsInANamedCulture) {
  const Culture* turkish = Culture::Find("tr-TR");
  ASSERT_NE(turkish, nullptr);
  const DateTime time(2024, 5, 1, 14, 3, 7);
  EXPECT_EQ(time.ToString("dddd, dd MMMM yyyy", *turkish), "Çarşamba, 01 Mayıs 2024");
  // The Turkish general form writes the day without a leading zero but the month with one.
  EXPECT_EQ(time.ToString("G", *turkish), "1.05.2024 14:03:07");
  EXPECT_EQ(time.ToString("s", *turkish), "2024-05-01T14:03:07");  // always invariant
}

TEST(DateTime, ParsesExactPatterns) {
  struct Case {
    const char* text;
    const char* format;
    DateTime expected;
  };
  // Fields absent from the pattern default to 1 January of year 1 and to midnight, so "12:30 PM"
  // gives 12:30 on that day. In the 12-hour forms, 12 AM becomes hour 0 and 02 PM becomes 14.
  for (const auto& [text, format, expected] : {
           Case{"2024-05-01 14:03:07.2501234", "yyyy-MM-dd HH:mm:ss.fffffff",
                DateTime(2024, 5, 1, 14, 3, 7, 250).AddTicks(1234)},
           Case{"2020-02-29 00:00:00.0000000", "yyyy-MM-dd HH:mm:ss.fffffff",
                DateTime(2020, 2, 29)},
           Case{"05/01/2024 02:03:07 PM", "MM/dd/yyyy hh:mm:ss tt", DateTime(2024, 5, 1, 14, 3, 7)},
           Case{"12:00 am", "hh:mm tt", DateTime(1, 1, 1, 0, 0, 0)},
           Case{"14:03:07 PM", "HH:mm:ss tt", DateTime(1, 1, 1, 14, 3, 7)},
           Case{"12:30 PM", "hh:mm tt", DateTime(1, 1, 1, 12, 30, 0)},
           Case{"Wed, 01 May 2024", "ddd, dd MMM yyyy", DateTime(2024, 5, 1)},
           Case{"1/5/24", "d/M/yy", DateTime(2024, 5, 1)},
           Case{"2024-05-01T14:03:07", "s", DateTime(2024, 5, 1, 14, 3, 7)},
           Case{"07.5", "ss.FFF", DateTime(1, 1, 1, 0, 0, 7, 500)},
       }) {
    DateTime parsed;
    EXPECT_TRUE(DateTime::TryParseExact(text, format, parsed)) << text;
    EXPECT_EQ(parsed, expected) << text;
  }
  // The text must match the whole pattern: seven f need seven digits, MM needs two, and a trailing
  // space is an error. Parts must also agree with one another, so 13:00 AM fails, and so does
  // Thursday for 1 May 2024, a Wednesday. A malformed pattern returns false here, although
  // ToString throws for it.
  for (const auto& [text, format] : {
           std::pair{"2024-05-01 14:03:07.250123", "yyyy-MM-dd HH:mm:ss.fffffff"},
           std::pair{"2024-05-01 14:03:07.2501234 ", "yyyy-MM-dd HH:mm:ss.fffffff"},
           std::pair{"2023-02-29 00:00:00.0000000", "yyyy-MM-dd HH:mm:ss.fffffff"},
           std::pair{"2024-5-01", "yyyy-MM-dd"},
           std::pair{"2024-05-01", "yyyy-MM-dd HH"},
           std::pair{"24:00", "HH:mm"},
           std::pair{"13:00 PM", "hh:mm tt"},
           std::pair{"13:00 AM", "HH:mm tt"},
           std::pair{"Thu, 01 May 2024", "ddd, dd MMM yyyy"},
           std::pair{"2024-05-01", "'open"},
           std::pair{"14 +01:00", "HH zzz"},
       }) {
    // Seven ticks is a marker that shows whether a failed parse wrote to its output.
    DateTime parsed(7);
    EXPECT_FALSE(DateTime::TryParseExact(text, format, parsed)) << text << " / " << format;
    EXPECT_EQ(parsed.Ticks(), 7);
  }
}

TEST(DateTime, ParsesTheInvariantForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  // This is the local offset. Text that names a zone is converted to it: 10:00 at -0130 is 11:30
  // UTC and so 13:30 local. Text without a zone is taken as it stands, with nothing added.
  const std::int64_t offset = 2 * Hour;
  for (const auto& [text, expected] : {
           Case{"2020-01-01", DateTime(2020, 1, 1)},
           Case{" 2020-01-01T10:20:30 ", DateTime(2020, 1, 1, 10, 20, 30)},
           Case{"2020-01-01 10:20", DateTime(2020, 1, 1, 10, 20, 0)},
           Case{"2020-01-01T10:20:30.5", DateTime(2020, 1, 1, 10, 20, 30, 500)},
           Case{"2020/1/2", DateTime(2020, 1, 2)},
           Case{"2020-01-01T10:00:00Z", DateTime(2020, 1, 1, 12, 0, 0)},
           Case{"2020-01-01T10:00:00+01:00", DateTime(2020, 1, 1, 11, 0, 0)},
           Case{"2020-01-01T10:00:00-0130", DateTime(2020, 1, 1, 13, 30, 0)},
           Case{"05/01/2024 14:03:07", DateTime(2024, 5, 1, 14, 3, 7)},
           Case{"5/1/2024 2:03:07 PM", DateTime(2024, 5, 1, 14, 3, 7)},
           Case{"5/1/2024", DateTime(2024, 5, 1)},
           Case{"Wed, 01 May 2024 14:03:07 GMT", DateTime(2024, 5, 1, 16, 3, 7)},
           Case{"9999-12-31T23:59:59.9999999", DateTime::MaxValue()},
       }) {
    DateTime parsed;
    EXPECT_TRUE(DateTime::TryParse(text, parsed, offset)) << text;
    EXPECT_EQ(parsed, expected) << text;
  }
  const DateTime sample(2024, 5, 1, 14, 3, 7);
  // These three formats must read back without loss, and the sample has whole seconds because s
  // and G carry no fraction.
  for (const char* format : {"s", "G", "o"}) {
    DateTime parsed;
    EXPECT_TRUE(DateTime::TryParse(sample.ToString(format, Culture::Invariant()), parsed))
        << format;
    EXPECT_EQ(parsed, sample) << format;
  }
  // The last two texts are well formed, but their UTC values leave the calendar: 23:00 at -01:00
  // is midnight of year 10000, and 00:00 at +01:00 falls before year 1. A two-digit year and an
  // offset of 15 hours are refused as well.
  for (const char* bad : {"", "tomorrow", "2020-13-01", "2020-02-30", "2020-01-01T25:00:00",
                          "01/01/20", "2020-01-01T10:00:00+15:00", "2020-01-01 x",
                          "9999-12-31T23:00:00-01:00", "0001-01-01T00:00:00+01:00"}) {
    DateTime parsed(7);
    EXPECT_FALSE(DateTime::TryParse(bad, parsed)) << bad;
    EXPECT_EQ(parsed.Ticks(), 7) << bad;
  }
}

}  // namespace
}  // namespace Base
