#pragma once

#include "game/modules/IAsyncInit.h"

namespace Simmerak::Addons {
class IReadOnlyTimer;
}

namespace Simmerak::Tracking {

class ServerTime;
class ExtraJobs;
class IServerDateTimeSource;

/// The lives tracker as other modules see it.
class ILives {
 public:
  virtual ~ILives() = default;
  /// The countdown to the next regenerated life.
  virtual const Addons::IReadOnlyTimer* GainLifeReadOnlyTimer() const = 0;
};

/// The game's progress tracking (`Modules::Tracking()`): the server-day clock, lives, extra
/// jobs, achievements, advert locks and analytics.
class ITrackingModule : public Modules::IAsyncInit {
 public:
  virtual Tracking::ServerTime& ServerTime() = 0;
  virtual ILives& Lives() = 0;
  virtual Tracking::ExtraJobs& ExtraJobs() = 0;
  /// Resets the display count of every shop video whose lock has run out.
  virtual void TryToUnlockAdverts() = 0;
};

}  // namespace Simmerak::Tracking
