#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "game/modules/IAsyncInit.h"

namespace Tarvello::States {
class IState;
}
namespace Simmerak::Addons {
class ITimer;
}
namespace Simmerak::Modules {
class AsyncInitQueue;
}

namespace Simmerak::Tracking {

class ServerTime;

/// A feature that resets once a day at a fixed UTC hour of the server clock and opens after
/// enough completed levels of the first city. The derived feature says when it last reset and
/// what a reset does.
class BaseDayEventTrackingModule : public Modules::IAsyncInit {
 public:
  explicit BaseDayEventTrackingModule(Tracking::ServerTime& serverTime);
  ~BaseDayEventTrackingModule() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  virtual int UtcResetHour() const = 0;
  virtual Base::DateTime DateTimeOfLastReset() const = 0;
  virtual int CompletedLevelsToUnlockEvent() const = 0;
  virtual void ResetEvent(Base::DateTime resetDateTime) = 0;
  virtual bool IsEventAvailable() const = 0;

  bool EventAvailability() const { return eventAvailability; }
  void RefreshEventAvailability() { eventAvailability = IsEventAvailable(); }
  bool IsRequiredLevelFinished() const;
  /// This server day's reset time.
  Base::DateTime TodaysResetTime() const;
  double SecondsToNextReset() const;
  Addons::ITimer* ResettingTimer() const { return resettingTimer.get(); }

 private:
  void TryReset();
  void OnTimer();

  Tracking::ServerTime& serverTime;
  std::shared_ptr<Addons::ITimer> resettingTimer;
  bool eventAvailability = false;
  bool isInitialized = false;
  Base::Lifetime handlers;
};

/// Sends the start and end of one restaurant level to the plug-in layer's analytics.
class RestaurantTracking : public Modules::IAsyncInit {
 public:
  bool IsInitialized() const override { return isInitialized; }
  /// Sends the level start and follows the running game's end.
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  void SendLevelStart();
  void Attach();
  void SetInitialized(bool value) { isInitialized = value; }

  std::map<std::string, std::string> LevelStartedParameters;
  std::map<std::string, std::string> LevelFinishedParameters;

 private:
  void OnGameFinished(bool win);

  bool isInitialized = false;
  Base::Lifetime handlers;
};

/// Sends every finished rewarded video to the plug-in layer's analytics.
class AdvertsTracking : public Modules::IAsyncInit {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

 private:
  void OnVideoFinished(std::string advertId);

  bool isInitialized = false;
  Base::Lifetime handlers;
};

/// Follows the active state: a restaurant state gets a level tracker for its level, the city
/// state drops it; rewarded videos are tracked throughout.
class DataTracking : public Modules::IAsyncInit {
 public:
  DataTracking();
  ~DataTracking() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  RestaurantTracking* Restaurant() const { return restaurant.get(); }
  AdvertsTracking* Adverts() const { return adverts.get(); }
  /// The player's balances under the configured analytics names; nothing sends them.
  std::map<std::string, std::string> BalanceParameters() const;
  void OnActiveStateChanged(Tarvello::States::IState* previous, Tarvello::States::IState* current);

 private:
  std::unique_ptr<Modules::AsyncInitQueue> initQueue;
  std::shared_ptr<RestaurantTracking> restaurant;
  std::shared_ptr<AdvertsTracking> adverts;
  bool isInitialized = false;
  Base::Lifetime handlers;
};

}  // namespace Simmerak::Tracking
