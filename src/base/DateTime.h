#pragma once

#include <compare>
#include <cstdint>

namespace Base {

/// A point in time as 100-nanosecond ticks since 0001-01-01 00:00:00, with no zone of its own:
/// whether a value is UTC or local is the caller's knowledge. `MinValue` and `MaxValue` serve as
/// "never" and "no end". Values compare by ticks alone.
class DateTime {
 public:
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
  static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

  constexpr DateTime() = default;
  constexpr explicit DateTime(std::int64_t ticks) : ticks(ticks) {}

  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  /// The current time, from the clock (which a test or a scripted run may replace).
  static DateTime UtcNow();
  static DateTime Now();

  constexpr std::int64_t Ticks() const { return ticks; }

  friend constexpr auto operator<=>(DateTime, DateTime) = default;

 private:
  std::int64_t ticks = 0;
};

}  // namespace Base
