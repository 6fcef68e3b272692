/*
 * Runs a device's countdown as a per-frame routine on the host and calls back when the time is
 * used up. Start clears the previous countdown, then launches a routine that carries its own run
 * number. Both Start and Stop raise the shared counter, so an older routine sees the mismatch and
 * ends. In each frame the virtual IsWorking decides whether time moves, and the virtual
 * GetCurrentTimeMultiplier decides how fast.
 */
#include "game/gameplay/devices/DeltaTimer.h"

#include "engine/scene/Time.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/DishProcessor.h"

namespace Simmerak::Gameplay::Restaurants {

namespace {
Restaurant* RunningRestaurant() {
  LevelServices* services = TryServices();
  Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  return restaurant && restaurant->HasGame() ? restaurant : nullptr;
}
}  // namespace

DeltaTimer::~DeltaTimer() { Stop(); }

void DeltaTimer::Start(float durationInSeconds, Callback callback, bool isCyclic) {
  Stop();
  autoRepeat = isCyclic;
  onCompleteCallback = std::move(callback);
  totalDuration = durationInSeconds;
  timeRemaining = durationInSeconds;
  Restaurant* restaurant = RunningRestaurant();
  // Looked up once per start and kept until Stop; with no running restaurant it stays null and
  // LogicTimeMultiplier gives 1.
  timeMultiplier = restaurant ? &restaurant->Game().Multipliers.LogicTimeMultiplier : nullptr;
  timerRoutine = Services().host->StartRoutine(TimerRoutine(++currentRun, lifetime.GetToken()));
}

void DeltaTimer::Stop() {
  timeRemaining = 0;
  onCompleteCallback = nullptr;
  timeMultiplier = nullptr;
  ++currentRun;
  if (timerRoutine) {
    if (LevelServices* services = TryServices(); services && services->host)
      services->host->StopRoutine(timerRoutine);
    timerRoutine = {};
  }
}

Base::TimeSpan DeltaTimer::GetRemainingTime() const {
  return Base::TimeSpan::FromSeconds(timeRemaining);
}

Base::TimeSpan DeltaTimer::GetTotalDuration() const {
  return Base::TimeSpan::FromSeconds(totalDuration);
}

float DeltaTimer::LogicTimeMultiplier() const {
  return timeMultiplier ? timeMultiplier->CurrentMultiplier() : 1.0f;
}

float DeltaTimer::GetCurrentTimeMultiplier() const {
  float multiplier = LogicTimeMultiplier();
  Restaurant* restaurant = RunningRestaurant();
  if (!restaurant || !parentProcessor) return multiplier;
  RestaurantMultipliers& modifiers = restaurant->Game().Multipliers;
  switch (parentProcessor->Role()) {
    case DeviceRole::Cooker:
      multiplier *= modifiers.FastCookingTimeMultiplier;
      break;
    case DeviceRole::DrinkMachine:
      multiplier *= modifiers.FastDrinksTimeMultiplier;
      break;
    case DeviceRole::Other:
      break;
  }
  return multiplier;
}

Base::Routine DeltaTimer::TimerRoutine(std::uint64_t run, Base::LifetimeToken alive) {
  while (alive.Alive() && run == currentRun) {
    // A duration of 0 or less ends here on the first step, with no callback. A finished one-shot
    // timer arrives here one frame after its callback.
    if (timeRemaining <= 0) {
      // Emptying the handle first keeps Stop from asking the host to stop the routine that is now
      // running.
      timerRoutine = {};
      Stop();
      co_return;
    }
    if (IsWorking()) {
      timeRemaining -= GetCurrentTimeMultiplier() * Services().time->deltaTime;
      if (timeRemaining <= 0) {
        // The callback may restart or stop this timer, or end its device's level.
        Callback done = autoRepeat ? onCompleteCallback : std::move(onCompleteCallback);
        if (done) done();
        // The token is tested first: if the callback destroyed the timer, currentRun must not be
        // read.
        if (!alive.Alive() || run != currentRun) co_return;
        // Overshoot is dropped: a 1 s cycle that ends at -0.05 starts again from 1, not 0.95.
        if (autoRepeat) timeRemaining = totalDuration;
      }
    }
    co_await Base::NextFrame{};
  }
}

float FuelBasedDeltaTimer::GetCurrentTimeMultiplier() const {
  float multiplier = LogicTimeMultiplier();
  // A boost of 0.5 makes the countdown run at 1.5 times the logic-time speed.
  if (processor.IsFuelBoosted()) multiplier *= 1 + processor.GetBoostPerecentage();
  return multiplier;
}

bool FuelBasedDeltaTimer::IsWorking() const { return processor.IsFuelFilled(); }

}  // namespace Simmerak::Gameplay::Restaurants
