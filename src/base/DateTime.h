#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/TimeSpan.h"

namespace Base {

class Culture;

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A point in time as 100-nanosecond ticks since 0001-01-01 00:00:00, with no zone of its own:
/// whether a value is UTC or local is the caller's knowledge. `MinValue` and `MaxValue` serve as
/// "never" and "no end". Values compare by ticks alone.
///
/// Arithmetic that would leave [MinValue, MaxValue] throws `std::out_of_range`; fractional amounts
/// are kept to the tick, truncating toward zero. Text follows the custom pattern letters of date
/// formats (yyyy, MM, dd, HH, hh, mm, ss, f..fffffff, F..FFFFFFF, tt, MMM, MMMM, ddd, dddd, quoted
/// literals) and the one-letter standard formats ("s", "o", "G", "d", "T", ...), in the current
/// culture unless one is given. Zone offsets ("z", "zzz") are refused: a value carries no zone.
class DateTime {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
  static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
  /// Ticks at 1970-01-01 00:00:00.
  static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

  constexpr DateTime() = default;
  constexpr explicit DateTime(std::int64_t ticks) : ticks(ticks) {}
  /// Throws `std::out_of_range` for a part outside its calendar range.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0);

  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks); }
  /// The current time, from the clock (which a test or a scripted run may replace).
  static DateTime UtcNow();
  static DateTime Now();

  static bool IsLeapYear(int year);
  /// Throws `std::out_of_range` for a month outside 1..12.
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return ticks; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  Base::DayOfWeek DayOfWeek() const;
  int Hour() const { return static_cast<int>(ticks / TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }
  /// Midnight at the start of the same day.
  DateTime Date() const { return DateTime(ticks - ticks % TicksPerDay); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks % TicksPerDay); }

  DateTime AddTicks(std::int64_t value) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  /// Keeps the day of the month where it exists, else takes the month's last day.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  /// Whole seconds since 1970-01-01, rounded down; negative before it.
  std::int64_t ToUnixSeconds() const;
  std::int64_t ToUnixMilliseconds() const;
  static DateTime FromUnixSeconds(std::int64_t seconds);
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

  /// This UTC time in a zone `offsetTicks` ahead of UTC (the clock's local offset), and back.
  /// The result is held at `MinValue` or `MaxValue` rather than leaving the range.
  DateTime ToLocal(std::int64_t offsetTicks) const;
  DateTime ToUniversal(std::int64_t offsetTicks) const;

  /// The general form "G" of the current culture ("MM/dd/yyyy HH:mm:ss" when invariant).
  std::string ToString() const;
  /// Throws `std::invalid_argument` for an unknown one-letter format or an open quote.
  std::string ToString(std::string_view format) const;
  std::string ToString(std::string_view format, const Culture& culture) const;

  /// Reads `text` that matches `format` exactly (same pattern letters as `ToString`), in the
  /// invariant culture unless one is given. False, leaving `result` unchanged, otherwise.
  static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result);
  static bool TryParseExact(std::string_view text, std::string_view format, const Culture& culture,
                            DateTime& result);

  /// Reads the invariant forms: ISO 8601 ("2020-01-01", "2020-01-01T10:00:00.5",
  /// "2020-01-01 10:00:00Z", "...+02:00"), "MM/dd/yyyy[ HH:mm[:ss[.fff]]][ AM|PM]" with one- or
  /// two-digit month, day and hour, and "ddd, dd MMM yyyy HH:mm:ss GMT". Surrounding white space is
  /// allowed. A text that names a zone (Z, GMT or an offset) is taken as that instant and
  /// expressed in the zone `localOffsetTicks` ahead of UTC; other texts are read as they stand.
  static bool TryParse(std::string_view text, DateTime& result, std::int64_t localOffsetTicks = 0);

  friend DateTime operator+(DateTime time, TimeSpan span) { return time.Add(span); }
  friend DateTime operator-(DateTime time, TimeSpan span);
  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

  friend constexpr auto operator<=>(DateTime, DateTime) = default;

 private:
  std::int64_t ticks = 0;
};

}  // namespace Base
