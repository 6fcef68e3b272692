#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Base {

/// A length of time in 100-nanosecond ticks; may be negative. Components (`Hours()`, ...) are the
/// parts of the span truncated toward zero and carry its sign; totals (`TotalHours()`, ...) are the
/// whole span in that unit. Arithmetic that leaves the 64-bit range throws `std::overflow_error`.
/// The text form is the constant one, "[-][d.]hh:mm:ss[.fffffff]", independent of culture.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}
  /// Throws `std::out_of_range` when the parts leave the span range.
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

  /// Fractional amounts are kept to the tick, truncating toward zero. A value outside the range,
  /// or not a number, throws `std::overflow_error`.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr std::int64_t Ticks() const { return ticks; }
  constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const {
    return static_cast<int>(ticks / TicksPerMillisecond % 1000);
  }

  double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

  /// The absolute length; throws `std::overflow_error` for `MinValue()`.
  TimeSpan Duration() const;
  TimeSpan operator-() const;
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

  /// "c" (also "t", "T" and empty): [-][d.]hh:mm:ss[.fffffff]. "g": [-][d:]h:mm:ss[.FFFFFFF].
  /// "G": [-]d:hh:mm:ss.fffffff. Any other format throws `std::invalid_argument`.
  std::string ToString(std::string_view format = "c") const;

  /// Reads "[-]d", "[-][d.]hh:mm[:ss[.fffffff]]" or "[-]d:hh:mm[:ss[.fffffff]]" with optional
  /// surrounding white space: "30" is thirty days, "12:00" twelve hours, "30.00:00:00" thirty
  /// days. Hours must be below 24, minutes and seconds below 60. False, leaving `result`
  /// unchanged, on anything else or on overflow.
  static bool TryParse(std::string_view text, TimeSpan& result);

 private:
  std::int64_t ticks = 0;
};

}  // namespace Base
