#pragma once

#include <atomic>
#include <cstdint>

namespace Base {

/// The one source of time. Everything that measures or reads time asks `Clock::Current()`, so a
/// test or a scripted run can install a `VirtualClock` and repeat exactly. Monotonic time counts
/// 100-nanosecond ticks since the clock started; wall time counts the same ticks since
/// 0001-01-01 00:00:00 UTC, with the local zone as an offset beside it.
///
/// Readable from any thread. Installing a clock is for start-up and tests, before other threads
/// read it.
class Clock {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;

  virtual ~Clock() = default;

  /// The installed clock; the system clock unless something else was installed.
  static Clock& Current();
  /// Installs `clock` (not owned; it must outlive its use). Null restores the system clock.
  static void SetCurrent(Clock* clock);

  /// Monotonic ticks since the clock started; never goes back.
  virtual std::int64_t ElapsedTicks() const = 0;
  /// Wall-clock UTC as ticks since 0001-01-01.
  virtual std::int64_t UtcTicks() const = 0;
  /// Local time minus UTC, in ticks, as it stands now.
  virtual std::int64_t LocalOffsetTicks() const = 0;

  double RealTimeSinceStart() const;
  std::int64_t ElapsedMilliseconds() const;
  /// Milliseconds since start in 32 bits: wraps after about 49.7 days.
  std::uint32_t TickCount() const;
};

/// The operating system's clocks: a steady clock from process start, and the system wall clock
/// and time zone.
class SystemClock final : public Clock {
 public:
  static SystemClock& Instance();

  std::int64_t ElapsedTicks() const override;
  std::int64_t UtcTicks() const override;
  std::int64_t LocalOffsetTicks() const override;
};

/// A clock whose time moves only when told. `Advance` moves monotonic and wall time together;
/// `SetUtc` moves wall time alone, as a change of the device's date would.
class VirtualClock final : public Clock {
 public:
  /// 2024-01-01 00:00:00 UTC: a fixed start for runs that name none.
  static constexpr std::int64_t DefaultUtcTicks = 638'396'640'000'000'000;

  explicit VirtualClock(std::int64_t utcTicks = DefaultUtcTicks, std::int64_t localOffsetTicks = 0);

  /// Moves time forward by `seconds` (rounded to whole ticks); negative throws.
  void Advance(double seconds);
  void AdvanceTicks(std::int64_t ticks);
  void SetUtc(std::int64_t ticks);
  void SetLocalOffset(std::int64_t ticks);

  std::int64_t ElapsedTicks() const override;
  std::int64_t UtcTicks() const override;
  std::int64_t LocalOffsetTicks() const override;

 private:
  std::atomic<std::int64_t> elapsed{0};
  std::atomic<std::int64_t> utc;
  std::atomic<std::int64_t> localOffset;
};

/// Installs a clock for the scope and restores the previous one after it.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous;
};

/// Measures elapsed time on the current clock. Starts stopped; `StartNew` gives a running one.
class Stopwatch {
 public:
  static Stopwatch StartNew();

  void Start();
  void Stop();
  void Reset();
  /// Reset and start.
  void Restart();
  bool IsRunning() const { return running; }

  std::int64_t ElapsedTicks() const;
  std::int64_t ElapsedMilliseconds() const;
  double ElapsedSeconds() const;

 private:
  std::int64_t accumulated = 0;
  std::int64_t startedAt = 0;
  bool running = false;
};

}  // namespace Base
