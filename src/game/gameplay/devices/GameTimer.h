#pragma once

#include <functional>

#include "base/Lifetime.h"
#include "base/Routine.h"

namespace Simmerak::Gameplay::Restaurants {

class IFuelBasedProcessor;
class RestaurantMultipliers;

/// A one-shot or cyclic countdown of a device, stepped once a frame on the engine host in
/// scaled game time, at the speed of the level's modifiers. A cooking timer also runs at the
/// fast-cooking rate and a drink machine's at the fast-drinks rate; a fuel timer counts only
/// while its cooker has fuel, faster while the fuel is boosted.
class GameTimer {
 public:
  enum class Rate { Plain, Cooking, Drinks, Fuel };
  using Callback = std::function<void()>;

  explicit GameTimer(Rate rate = Rate::Plain, const IFuelBasedProcessor* fuel = nullptr);
  ~GameTimer();
  GameTimer(const GameTimer&) = delete;
  GameTimer& operator=(const GameTimer&) = delete;

  /// Stops the timer, then runs it from the full duration.
  void Start(float durationInSeconds, Callback callback, bool isCyclic = false);
  /// Remaining time 0, callback dropped, routine stopped.
  void Stop();

  bool IsActive() const { return remaining > 0; }
  float GetRemainingSeconds() const { return remaining; }
  float GetTotalDurationInSeconds() const { return duration; }
  /// The current speed of the countdown (1 without modifiers).
  float GetTimeMultiplier() const;
  /// A fuel timer counts only while the fuel lasts.
  bool IsWorking() const;
  Rate TimerRate() const { return rate; }

 private:
  Base::Routine Run(Base::LifetimeToken alive);

  Rate rate;
  const IFuelBasedProcessor* fuel;
  float remaining = 0;
  float duration = 0;
  bool cyclic = false;
  Callback callback;
  Base::RoutineHandle routine;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::Gameplay::Restaurants
