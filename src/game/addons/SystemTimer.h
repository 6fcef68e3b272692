#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "base/DateTime.h"
#include "game/addons/ITimer.h"

namespace Simmerak::Addons {

/// A countdown on a worker thread, for work that must not depend on the frame loop: the
/// callback runs on that thread, never on the main one, so it may touch only what is safe to
/// touch from there. An exception from it is logged. A cyclic timer starts its next period when
/// the callback has returned.
class SystemTimer : public ITimer {
 public:
  static constexpr float SECONDS_TO_MILLISECONDS_MULTIPLIER = 1000;

  SystemTimer() = default;
  ~SystemTimer() override;
  SystemTimer(const SystemTimer&) = delete;
  SystemTimer& operator=(const SystemTimer&) = delete;

  void Start(float durationInSeconds, Callback callback, bool isCyclic) override;
  /// No callback starts after this returns; one already running finishes on its thread.
  void Stop() override;
  bool IsActive() const override;
  Base::TimeSpan GetRemainingTime() const override;
  float GetRemainingSeconds() const override;
  Base::TimeSpan GetTotalDuration() const override;
  float GetTotalDurationInSeconds() const override;

  static double SecondsToMilliseconds(float seconds) {
    return double(seconds) * SECONDS_TO_MILLISECONDS_MULTIPLIER;
  }

 private:
  void Run(std::uint64_t run, double intervalMilliseconds, bool cyclic);
  void InvokeCallback(std::uint64_t run);
  void CalculateFinishingTime();
  void UnsubscribeFromEvents();

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::thread timer;
  Callback callbackToInvoke;
  Base::DateTime finishingTime = Base::DateTime::MinValue();
  double intervalMilliseconds = 0;
  std::uint64_t currentRun = 0;
  bool active = false;
};

}  // namespace Simmerak::Addons
