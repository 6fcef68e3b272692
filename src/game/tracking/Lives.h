#pragma once

#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "game/flow/FlowTypes.h"
#include "game/tracking/ITrackingModule.h"

namespace Simmerak::Addons {
class ITimer;
}

namespace Simmerak::Tracking {

class ServerTime;

/// Refills the player's lives, one per regeneration period of server time below the maximum,
/// including the periods that passed while the game was closed, and takes a life for a level
/// the game ended in.
class Lives : public ILives, public Modules::IAsyncInit {
 public:
  explicit Lives(Tracking::ServerTime& serverTime);
  ~Lives() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  /// Detaches every handler and stops the regeneration timer.
  void Deinitialize() override;

  const Addons::IReadOnlyTimer* GainLifeReadOnlyTimer() const override;
  Addons::ITimer* GainLifeTimer() const { return gainLifeTimer.get(); }
  bool HasPlayerMaximumLives() const;

 private:
  struct Periods {
    int n = 0;               // whole periods passed, at most the maximum lives; negative when
                             // the period begins after now
    float secondsLeft = 0;   // left in the current period
    Base::DateTime newBase;  // start of the current period
  };
  Periods Count(Base::DateTime base, Base::DateTime now) const;
  void CatchUp();
  void OnLivesChanged(int lives);
  void OnTimerFired();
  void OnRestaurantInitialized(std::string restaurantId);
  void OnRestaurantWillDeinitialize(std::string restaurantId);
  void OnLevelEnd(Flow::LevelEndType type);
  void StartTimer(float seconds);
  bool CanRegenerate() const;

  Tracking::ServerTime& serverTime;
  bool isInitialized = false;
  std::shared_ptr<Addons::ITimer> gainLifeTimer;
  Base::Lifetime handlers;
};

}  // namespace Simmerak::Tracking
