#pragma once

#include <memory>

#include "base/reflection/Reflection.h"
#include "game/tracking/ITrackingModule.h"

namespace Simmerak::Modules {
class AsyncInitQueue;
}

namespace Simmerak::Tracking {

class AchievementSubmodule;
class Adverts;
class CumulativeQuestsSubmodule;
class DailyLogin;
class DailyQuestsSubmodule;
class EventTracker;
class Lives;
class TimedBundlePack;

/// The game's tracking module: creates the clock and the day-based submodules and starts them
/// one at a time, the clock first, so every later submodule may read the server date while it
/// starts.
class TrackingModule : public ITrackingModule {
 public:
  static void Describe(Base::TypeBuilder<TrackingModule> type);
  TrackingModule();
  ~TrackingModule() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  /// Deinitializes the started submodules, the last first; the objects stay until the next
  /// `Initialize` replaces them.
  void Deinitialize() override;

  Tracking::ServerTime& ServerTime() override;
  ILives& Lives() override;
  Tracking::ExtraJobs& ExtraJobs() override { return *extraJobs; }
  void TryToUnlockAdverts() override;

  IAchievementSubmodule* AchievementSubmodule() const override;
  ICumulativeQuestsSubmodule* CumulativeQuestsSubmodule() const override;
  IDailyQuestsSubmodule* DailyQuestsSubmodule() const override;
  Tracking::EventTracker* EventTracker() const override { return eventTracker.get(); }
  Tracking::TimedBundlePack* TimedBundlePack() const override { return timedBundlePack.get(); }
  Tracking::DailyLogin* DailyLogin() const override { return dailyLogin.get(); }
  Tracking::Adverts* AdvertsModule() const override { return adverts.get(); }
  Tracking::Lives* LivesSubmodule() const { return lives.get(); }

  /// The clock the next `Initialize` gives its `ServerTime` (tools and tests); by default it is
  /// the framework's server date-time service.
  void UseDateTimeSource(std::shared_ptr<IServerDateTimeSource> source) {
    dateTimeSource = std::move(source);
  }

 private:
  std::unique_ptr<Modules::AsyncInitQueue> initQueue;
  bool isInitialized = false;
  std::shared_ptr<Tracking::AchievementSubmodule> achievements;
  std::shared_ptr<Tracking::CumulativeQuestsSubmodule> cumulativeQuests;
  std::shared_ptr<Tracking::DailyQuestsSubmodule> dailyQuests;
  std::shared_ptr<Tracking::EventTracker> eventTracker;
  std::shared_ptr<Tracking::Lives> lives;
  std::shared_ptr<Tracking::TimedBundlePack> timedBundlePack;
  std::shared_ptr<Tracking::DailyLogin> dailyLogin;
  std::shared_ptr<Tracking::ServerTime> serverTime;
  std::shared_ptr<Tracking::Adverts> adverts;
  std::shared_ptr<Tracking::ExtraJobs> extraJobs;
  std::shared_ptr<IServerDateTimeSource> dateTimeSource;
};

}  // namespace Simmerak::Tracking
