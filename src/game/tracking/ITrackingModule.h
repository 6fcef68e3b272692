#pragma once

#include "game/modules/IAsyncInit.h"

namespace Simmerak::Addons {
class IReadOnlyTimer;
}

namespace Simmerak::Tracking {

class ServerTime;
class ExtraJobs;
class DailyLogin;
class TimedBundlePack;
class Adverts;
class EventTracker;
class IAchievementSubmodule;
class ICumulativeQuestsSubmodule;
class IDailyQuestsSubmodule;
class IServerDateTimeSource;

/// The lives tracker as other modules see it.
class ILives {
 public:
  virtual ~ILives() = default;
  /// The countdown to the next regenerated life.
  virtual const Addons::IReadOnlyTimer* GainLifeReadOnlyTimer() const = 0;
};

/// The game's progress tracking (`Modules::Tracking()`): the server-day clock, daily login,
/// lives, timed bundles, extra jobs, advert locks, achievements, daily and cumulative quests
/// and the analytics event log. The submodule getters answer null before the first start and
/// in modules that have no such submodule.
class ITrackingModule : public Modules::IAsyncInit {
 public:
  virtual Tracking::ServerTime& ServerTime() = 0;
  virtual ILives& Lives() = 0;
  virtual Tracking::ExtraJobs& ExtraJobs() = 0;
  /// Resets the display count of every shop video whose lock has run out.
  virtual void TryToUnlockAdverts() = 0;

  virtual IAchievementSubmodule* AchievementSubmodule() const { return nullptr; }
  virtual ICumulativeQuestsSubmodule* CumulativeQuestsSubmodule() const { return nullptr; }
  virtual IDailyQuestsSubmodule* DailyQuestsSubmodule() const { return nullptr; }
  virtual Tracking::EventTracker* EventTracker() const { return nullptr; }
  virtual Tracking::TimedBundlePack* TimedBundlePack() const { return nullptr; }
  virtual Tracking::DailyLogin* DailyLogin() const { return nullptr; }
  virtual Tracking::Adverts* AdvertsModule() const { return nullptr; }
};

}  // namespace Simmerak::Tracking
