/*
 * Builds the tracking submodules around one shared clock and starts them through a queue whose
 * result sets `isInitialized` and reaches the caller's callback. `Initialize` creates a fresh set
 * each time, while `Deinitialize` stops them but keeps the objects, so the accessors go on
 * returning them.
 */
#include "game/tracking/TrackingModule.h"

#include "base/reflection/TypeBuilder.h"
#include "game/modules/AsyncInitQueue.h"
#include "game/tracking/Achievement.h"
#include "game/tracking/Adverts.h"
#include "game/tracking/CumulativeQuests.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/DailyQuests.h"
#include "game/tracking/EventTracker.h"
#include "game/tracking/ExtraJobs.h"
#include "game/tracking/Lives.h"
#include "game/tracking/ServerTime.h"
#include "game/tracking/TimedBundlePack.h"

namespace Simmerak::Tracking {

void TrackingModule::Describe(Base::TypeBuilder<TrackingModule> type) {
  type.Named("Simmerak.Tracking.TrackingModule")
      .Implements<ITrackingModule>()
      .Implements<Modules::IAsyncInit>();
}

TrackingModule::TrackingModule() = default;

TrackingModule::~TrackingModule() {
  // Done in the body, while all members still exist, because submodules refer to the clock by
  // plain reference.
  if (initQueue) initQueue->Deinitialize();
}

// Valid only after `Initialize` has been called once; until then there is no object to refer to.
ILives& TrackingModule::Lives() { return *lives; }

// `Initialize` replaces a clock made here, so a reference taken earlier must not be kept past it.
Tracking::ServerTime& TrackingModule::ServerTime() {
  // Other modules ask for the time while this one still waits for its start (a save made during
  // a restart of the modules): they get a server clock that has not been started yet.
  if (!serverTime) {
    serverTime = std::make_shared<Tracking::ServerTime>();
    if (dateTimeSource) serverTime->UseDateTimeSource(dateTimeSource);
  }
  return *serverTime;
}

void TrackingModule::TryToUnlockAdverts() {
  if (adverts) adverts->TryToUnlockAdverts();
}

void TrackingModule::Initialize(Callback callback) {
  // The previous set must stop before the assignments below drop its objects.
  if (initQueue) initQueue->Deinitialize();
  serverTime = std::make_shared<Tracking::ServerTime>();
  if (dateTimeSource) serverTime->UseDateTimeSource(dateTimeSource);
  dailyLogin = std::make_shared<Tracking::DailyLogin>(*serverTime);
  extraJobs = std::make_shared<Tracking::ExtraJobs>(*serverTime);
  // Every submodule exists before any starts, so the objectives can reach the ones they count.
  TrackingContext context{serverTime.get(), dailyLogin.get(), extraJobs.get(), nullptr, nullptr};
  // These two need pointers to each other, so both are first built with those fields null and get
  // the full context once both exist.
  achievements = std::make_shared<Tracking::AchievementSubmodule>(context);
  cumulativeQuests = std::make_shared<Tracking::CumulativeQuestsSubmodule>(context);
  context.achievements = achievements.get();
  context.cumulativeQuests = cumulativeQuests.get();
  achievements->SetContext(context);
  cumulativeQuests->SetContext(context);
  eventTracker = std::make_shared<Tracking::EventTracker>();
  lives = std::make_shared<Tracking::Lives>(*serverTime);
  timedBundlePack = std::make_shared<Tracking::TimedBundlePack>(*serverTime);
  // Built after the context was completed, so it needs no later `SetContext`.
  dailyQuests = std::make_shared<Tracking::DailyQuestsSubmodule>(context);
  adverts = std::make_shared<Tracking::Adverts>(*serverTime);

  initQueue = std::make_unique<Modules::AsyncInitQueue>();
  // The order of these calls is the starting order, not the order of construction: `extraJobs` is
  // created early for the context but added last.
  initQueue->Add(serverTime);
  initQueue->Add(dailyLogin);
  initQueue->Add(achievements);
  initQueue->Add(cumulativeQuests);
  initQueue->Add(eventTracker);
  initQueue->Add(lives);
  initQueue->Add(timedBundlePack);
  initQueue->Add(dailyQuests);
  initQueue->Add(adverts);
  initQueue->Add(extraJobs);
  initQueue->Execute([this, callback = std::move(callback)](bool success) {
    isInitialized = success;
    if (callback) callback(success);
  });
}

IAchievementSubmodule* TrackingModule::AchievementSubmodule() const { return achievements.get(); }

ICumulativeQuestsSubmodule* TrackingModule::CumulativeQuestsSubmodule() const {
  return cumulativeQuests.get();
}

IDailyQuestsSubmodule* TrackingModule::DailyQuestsSubmodule() const { return dailyQuests.get(); }

void TrackingModule::Deinitialize() {
  if (initQueue) initQueue->Deinitialize();
  isInitialized = false;
}

}  // namespace Simmerak::Tracking
