/*
 * Reads the current clock as UTC ticks plus the local offset, once at construction and again for
 * each query, and reports the difference.
 */
#include "framework/kernel/TimeTracker.h"

#include "base/Clock.h"

namespace Tarvello {
namespace {

Base::DateTime LocalNow() {
  const Base::Clock& clock = Base::Clock::Current();
  return Base::DateTime(clock.UtcTicks() + clock.LocalOffsetTicks());
}

}  // namespace

TimeTracker::TimeTracker() : startTime(LocalNow()) {}

std::int32_t TimeTracker::Millis() const {
  // The division comes before the narrowing cast, so 32 bits have to hold milliseconds, enough for
  // about 24 days, and not raw ticks.
  return static_cast<std::int32_t>((LocalNow().Ticks() - startTime.Ticks()) /
                                   Base::DateTime::TicksPerMillisecond);
}

std::string TimeTracker::ElapsedMs() const { return std::to_string(Millis()) + "ms"; }

}  // namespace Tarvello
