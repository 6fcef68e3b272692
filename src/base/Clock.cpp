/*
 * Answers time queries through one process-wide atomic pointer, `installed`, in which null means
 * the system clock. `ScopedClock` swaps that pointer and puts it back, while stopwatches and the
 * `DateTime` factories look it up again at each reading. Seconds and milliseconds are derived from
 * the tick reads that each clock overrides, so they follow a virtual clock as well.
 */
#include "base/Clock.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "base/DateTime.h"

namespace Base {
namespace {

// Ticks from 0001-01-01 to the Unix epoch.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

std::atomic<Clock*> installed{nullptr};

}  // namespace

Clock& Clock::Current() {
  // Acquire pairs with the release in `SetCurrent`, so a thread that sees the pointer also sees
  // the clock built behind it.
  Clock* clock = installed.load(std::memory_order_acquire);
  return clock ? *clock : SystemClock::Instance();
}

void Clock::SetCurrent(Clock* clock) { installed.store(clock, std::memory_order_release); }

double Clock::RealTimeSinceStart() const {
  return static_cast<double>(ElapsedTicks()) / static_cast<double>(TicksPerSecond);
}

std::int64_t Clock::ElapsedMilliseconds() const { return ElapsedTicks() / TicksPerMillisecond; }

std::uint32_t Clock::TickCount() const {
  // Only the low 32 bits are kept: 4,294,967,301 ms gives 5. Unsigned subtraction of two counts
  // stays right across one wrap.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ElapsedMilliseconds()));
}

SystemClock& SystemClock::Instance() {
  static SystemClock clock;
  return clock;
}

std::int64_t SystemClock::ElapsedTicks() const {
  auto elapsed = std::chrono::steady_clock::now() - processStart;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
}

std::int64_t SystemClock::UtcTicks() const {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return UnixEpochTicks +
         std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

std::int64_t SystemClock::LocalOffsetTicks() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  // `tm_gmtoff` is seconds east of UTC, daylight saving included: UTC+3 gives 10,800 s, or
  // 108,000,000,000 ticks.
  return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

VirtualClock::VirtualClock(std::int64_t utcTicks, std::int64_t localOffsetTicks)
    : utc(utcTicks), localOffset(localOffsetTicks) {}

void VirtualClock::Advance(double seconds) {
  constexpr double maxSeconds = 1e11;  // far beyond the calendar's end, well inside 64 bits
  // Written as a negation so that NaN, for which `>=` is false, is refused as well.
  if (!(seconds >= 0)) throw std::invalid_argument("a virtual clock cannot go back");
  if (seconds > maxSeconds) throw std::invalid_argument("a virtual clock step is too long");
  // Adding a half before the cast rounds to the nearest tick: 1/60 s is 166,666.67 ticks and
  // becomes 166,667.
  AdvanceTicks(static_cast<std::int64_t>(seconds * TicksPerSecond + 0.5));
}

void VirtualClock::AdvanceTicks(std::int64_t ticks) {
  if (ticks < 0) throw std::invalid_argument("a virtual clock cannot go back");
  elapsed += ticks;
  utc += ticks;
}

void VirtualClock::SetUtc(std::int64_t ticks) { utc = ticks; }

void VirtualClock::SetLocalOffset(std::int64_t ticks) { localOffset = ticks; }

std::int64_t VirtualClock::ElapsedTicks() const { return elapsed; }

std::int64_t VirtualClock::UtcTicks() const { return utc; }

std::int64_t VirtualClock::LocalOffsetTicks() const { return localOffset; }

// The saved pointer may be null, which later restores the system clock. Nested scopes must end in
// reverse order, or the wrong clock comes back.
ScopedClock::ScopedClock(Clock& clock) : previous(installed.exchange(&clock)) {}

ScopedClock::~ScopedClock() { installed.store(previous); }

Stopwatch Stopwatch::StartNew() {
  Stopwatch stopwatch;
  stopwatch.Start();
  return stopwatch;
}

void Stopwatch::Start() {
  if (running) return;
  startedAt = Clock::Current().ElapsedTicks();
  running = true;
}

void Stopwatch::Stop() {
  if (!running) return;
  // The same clock must be current from start to stop, since the ticks of two clocks have
  // unrelated origins.
  accumulated += Clock::Current().ElapsedTicks() - startedAt;
  running = false;
}

void Stopwatch::Reset() {
  accumulated = 0;
  running = false;
}

void Stopwatch::Restart() {
  // Clears `running` first; otherwise `Start` would return early and keep the old starting point.
  Reset();
  Start();
}

std::int64_t Stopwatch::ElapsedTicks() const {
  return accumulated + (running ? Clock::Current().ElapsedTicks() - startedAt : 0);
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
  return ElapsedTicks() / Clock::TicksPerMillisecond;
}

double Stopwatch::ElapsedSeconds() const {
  return static_cast<double>(ElapsedTicks()) / static_cast<double>(Clock::TicksPerSecond);
}

DateTime DateTime::UtcNow() { return DateTime(Clock::Current().UtcTicks()); }

DateTime DateTime::Now() {
  const Clock& clock = Clock::Current();
  return DateTime(clock.UtcTicks() + clock.LocalOffsetTicks());
}

}  // namespace Base
