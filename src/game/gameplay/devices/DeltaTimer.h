#pragma once

#include <cstdint>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "game/addons/ITimer.h"

namespace Simmerak::Addons {
class FloatMultiplier;
}

namespace Simmerak::Gameplay::Restaurants {

class IDishProcessor;
class IFuelBasedProcessor;

/// A countdown of a kitchen device in the running level's frame time, stepped once a frame on the
/// engine host (the first step inside `Start`). It runs at the level's logic-time speed; a
/// cooker's timer also at the fast-cooking rate and a drink machine's at the fast-drinks rate,
/// chosen by the device set as its parent.
class DeltaTimer : public Addons::ITimer {
 public:
  DeltaTimer() = default;
  ~DeltaTimer() override;
  DeltaTimer(const DeltaTimer&) = delete;
  DeltaTimer& operator=(const DeltaTimer&) = delete;

  /// Stops the timer, then runs it from the full duration.
  void Start(float durationInSeconds, Callback callback, bool isCyclic = false) override;
  /// Remaining time 0, callback dropped, routine stopped; duration and parent stay.
  void Stop() override;
  bool IsActive() const override { return timeRemaining > 0; }
  Base::TimeSpan GetRemainingTime() const override;
  float GetRemainingSeconds() const override { return timeRemaining; }
  Base::TimeSpan GetTotalDuration() const override;
  float GetTotalDurationInSeconds() const override { return totalDuration; }

  void SetParentProcessor(const IDishProcessor* parent) { parentProcessor = parent; }
  const IDishProcessor* ParentProcessor() const { return parentProcessor; }
  /// The current speed of the countdown (1 without modifiers).
  virtual float GetCurrentTimeMultiplier() const;
  /// Whether the countdown moves this frame.
  virtual bool IsWorking() const { return true; }

 protected:
  float LogicTimeMultiplier() const;

 private:
  Base::Routine TimerRoutine(std::uint64_t run, Base::LifetimeToken alive);

  bool autoRepeat = false;
  Callback onCompleteCallback;
  float totalDuration = 0;
  float timeRemaining = 0;
  Addons::FloatMultiplier* timeMultiplier = nullptr;
  Base::RoutineHandle timerRoutine;
  const IDishProcessor* parentProcessor = nullptr;
  std::uint64_t currentRun = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// A cooker's countdown that moves only while the cooker has fuel, faster while the fuel is
/// boosted. The fast-cooking and fast-drinks rates do not reach it.
class FuelBasedDeltaTimer final : public DeltaTimer {
 public:
  explicit FuelBasedDeltaTimer(const IFuelBasedProcessor& processor) : processor(processor) {}

  float GetCurrentTimeMultiplier() const override;
  bool IsWorking() const override;
  const IFuelBasedProcessor& Processor() const { return processor; }

 private:
  const IFuelBasedProcessor& processor;
};

}  // namespace Simmerak::Gameplay::Restaurants
