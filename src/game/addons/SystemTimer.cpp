/*
 * Counts down on a worker thread that sleeps on a condition variable, then runs the callback. Each
 * start or stop raises `currentRun`, and a worker compares it with the number it was started with,
 * so an outdated one leaves without touching the newer run. The mutex guards the shared state and
 * is released around the callback and the join.
 */
#include "game/addons/SystemTimer.h"

#include <chrono>
#include <exception>

#include "framework/kernel/Log.h"

namespace Simmerak::Addons {

using Tarvello::Log;

SystemTimer::~SystemTimer() { Stop(); }

void SystemTimer::Start(float durationInSeconds, Callback callback, bool isCyclic) {
  // The old thread has to be moved out first: assigning to a joinable `std::thread` ends the
  // program.
  UnsubscribeFromEvents();
  std::lock_guard lock(mutex);
  callbackToInvoke = std::move(callback);
  intervalMilliseconds = SecondsToMilliseconds(durationInSeconds);
  active = true;
  CalculateFinishingTime();
  timer = std::thread(&SystemTimer::Run, this, ++currentRun, intervalMilliseconds, isCyclic);
}

void SystemTimer::Stop() { UnsubscribeFromEvents(); }

void SystemTimer::UnsubscribeFromEvents() {
  std::thread finished;
  {
    std::lock_guard lock(mutex);
    active = false;
    ++currentRun;
    // Taken out under the lock but joined after it, because the worker needs the mutex to see that
    // its run is over.
    finished = std::move(timer);
  }
  wake.notify_all();
  if (!finished.joinable()) return;
  // A stop from inside the callback runs on the timer's own thread: it cannot wait for itself.
  if (finished.get_id() == std::this_thread::get_id())
    finished.detach();
  else
    finished.join();
}

void SystemTimer::Run(std::uint64_t run, double interval, bool cyclic) {
  const auto period = std::chrono::duration<double, std::milli>(interval > 0 ? interval : 0);
  while (true) {
    {
      std::unique_lock lock(mutex);
      if (wake.wait_for(lock, period, [&] { return run != currentRun; })) return;
    }
    InvokeCallback(run);
    std::lock_guard lock(mutex);
    // The callback may have stopped or restarted the timer; clearing `active` then would switch
    // off the newer run.
    if (run != currentRun) return;
    if (!cyclic) {
      active = false;
      return;
    }
    CalculateFinishingTime();
  }
}

void SystemTimer::InvokeCallback(std::uint64_t run) {
  Callback callback;
  {
    std::lock_guard lock(mutex);
    if (run != currentRun) return;
    // Copied, since a cyclic run needs it again, and called without the lock so that it may call
    // `Start` or `Stop`.
    callback = callbackToInvoke;
  }
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& error) {
    Log::Error(std::string("A system timer's callback failed: ") + error.what());
  } catch (...) {
    Log::Error("A system timer's callback failed.");
  }
}

void SystemTimer::CalculateFinishingTime() {
  finishingTime = Base::DateTime::UtcNow() + Base::TimeSpan::FromMilliseconds(intervalMilliseconds);
}

bool SystemTimer::IsActive() const {
  std::lock_guard lock(mutex);
  return active;
}

Base::TimeSpan SystemTimer::GetRemainingTime() const {
  std::lock_guard lock(mutex);
  if (!active) return Base::TimeSpan::Zero();
  const Base::TimeSpan left = finishingTime - Base::DateTime::UtcNow();
  // The finishing time can pass while a callback is still running and `active` is true; the result
  // is then zero, not negative.
  return left < Base::TimeSpan::Zero() ? Base::TimeSpan::Zero() : left;
}

float SystemTimer::GetRemainingSeconds() const { return float(GetRemainingTime().TotalSeconds()); }

Base::TimeSpan SystemTimer::GetTotalDuration() const {
  std::lock_guard lock(mutex);
  return Base::TimeSpan::FromMilliseconds(intervalMilliseconds);
}

float SystemTimer::GetTotalDurationInSeconds() const {
  std::lock_guard lock(mutex);
  return float(intervalMilliseconds / SECONDS_TO_MILLISECONDS_MULTIPLIER);
}

}  // namespace Simmerak::Addons
