#pragma once

#include <compare>
#include <cstdint>

namespace Base {

/// A length of time in 100-nanosecond ticks; may be negative.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}

  constexpr std::int64_t Ticks() const { return ticks; }

  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  std::int64_t ticks = 0;
};

}  // namespace Base
