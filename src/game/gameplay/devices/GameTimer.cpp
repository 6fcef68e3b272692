/*
 * Counts time down in a coroutine that begins with Start and calls back when the time runs out.
 * The shared state is the remaining time: above zero means active, and Stop sets it to zero. Each
 * step subtracts the frame's time, scaled by the restaurant's modifiers and the fuel boost.
 */
#include "game/gameplay/devices/GameTimer.h"

#include "engine/scene/Time.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/DishProcessor.h"

namespace Simmerak::Gameplay::Restaurants {

GameTimer::GameTimer(Rate rate, const IFuelBasedProcessor* fuel) : rate(rate), fuel(fuel) {}

GameTimer::~GameTimer() { Stop(); }

void GameTimer::Start(float durationInSeconds, Callback onDone, bool isCyclic) {
  Stop();
  duration = durationInSeconds;
  remaining = durationInSeconds;
  cyclic = isCyclic;
  callback = std::move(onDone);
  routine = Services().host->StartRoutine(Run(lifetime.GetToken()));
}

void GameTimer::Stop() {
  remaining = 0;
  callback = nullptr;
  if (routine) {
    // The services may already be gone when the destructor gets here, hence the lookup that can
    // return null.
    if (LevelServices* services = TryServices(); services && services->host)
      services->host->StopRoutine(routine);
    routine = {};
  }
}

bool GameTimer::IsWorking() const { return rate != Rate::Fuel || !fuel || fuel->IsFuelFilled(); }

float GameTimer::GetTimeMultiplier() const {
  Restaurant* restaurant = Services().currentRestaurant;
  float multiplier = 1;
  if (restaurant && restaurant->HasGame()) {
    const RestaurantMultipliers& modifiers = restaurant->Game().Multipliers;
    multiplier = modifiers.LogicTimeMultiplier;
    if (rate == Rate::Cooking) multiplier *= modifiers.FastCookingTimeMultiplier;
    if (rate == Rate::Drinks) multiplier *= modifiers.FastDrinksTimeMultiplier;
  }
  // The boost is a fraction: 0.5 on a multiplier of 2 gives 3.
  if (rate == Rate::Fuel && fuel && fuel->IsFuelBoosted())
    multiplier *= 1 + fuel->GetBoostPerecentage();
  return multiplier;
}

Base::Routine GameTimer::Run(Base::LifetimeToken alive) {
  while (true) {
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
    if (remaining <= 0) {
      // Clearing the handle first keeps Stop from asking the host to stop the routine that is
      // running this line.
      routine = {};
      Stop();
      co_return;
    }
    if (!IsWorking()) continue;
    remaining -= GetTimeMultiplier() * Services().time->deltaTime;
    if (remaining > 0) continue;
    if (cyclic) {
      remaining = duration;
      // A copy is called because the callback may itself use Start or Stop, which overwrite the
      // member.
      Callback copy = callback;
      if (copy) copy();
      continue;
    }
    Callback done = std::move(callback);
    callback = nullptr;
    if (done) done();
  }
}

}  // namespace Simmerak::Gameplay::Restaurants
