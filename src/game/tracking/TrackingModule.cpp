#include "game/tracking/TrackingModule.h"

#include "base/reflection/TypeBuilder.h"
#include "game/modules/AsyncInitQueue.h"
#include "game/tracking/Adverts.h"
#include "game/tracking/DailyLogin.h"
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
  if (initQueue) initQueue->Deinitialize();
}

ILives& TrackingModule::Lives() { return *lives; }

void TrackingModule::TryToUnlockAdverts() {
  if (adverts) adverts->TryToUnlockAdverts();
}

void TrackingModule::Initialize(Callback callback) {
  if (initQueue) initQueue->Deinitialize();
  serverTime = std::make_shared<Tracking::ServerTime>();
  if (dateTimeSource) serverTime->UseDateTimeSource(dateTimeSource);
  dailyLogin = std::make_shared<Tracking::DailyLogin>(*serverTime);
  lives = std::make_shared<Tracking::Lives>(*serverTime);
  timedBundlePack = std::make_shared<Tracking::TimedBundlePack>(*serverTime);
  adverts = std::make_shared<Tracking::Adverts>(*serverTime);
  extraJobs = std::make_shared<Tracking::ExtraJobs>(*serverTime);

  initQueue = std::make_unique<Modules::AsyncInitQueue>();
  initQueue->Add(serverTime);
  initQueue->Add(dailyLogin);
  initQueue->Add(lives);
  initQueue->Add(timedBundlePack);
  initQueue->Add(adverts);
  initQueue->Add(extraJobs);
  initQueue->Execute([this, callback = std::move(callback)](bool success) {
    isInitialized = success;
    if (callback) callback(success);
  });
}

void TrackingModule::Deinitialize() {
  if (initQueue) initQueue->Deinitialize();
  isInitialized = false;
}

}  // namespace Simmerak::Tracking
