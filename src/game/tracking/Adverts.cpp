/*
 * Counts finished videos per key in the save and locks a key once its count reaches the configured
 * limit. Locks are kept in the save as begin times, while the queue holds only timed calls to
 * TryToUnlockAdverts, which judges each key from the save again. Initialize therefore lifts the
 * expired locks first and then queues a call for each lock still running, so locks carry over from
 * one session to the next.
 */
#include "game/tracking/Adverts.h"

#include <cmath>

#include "base/Console.h"
#include "game/addons/Adverts.h"
#include "game/addons/IAddonsModule.h"
#include "game/addons/Timers.h"
#include "game/config/Configuration.h"
#include "game/config/ShopConfig.h"
#include "game/modules/Modules.h"
#include "game/save/AdvertsSave.h"
#include "game/save/SaveData.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Tracking {
namespace {

Data::IShopConfig* Shop() {
  auto* configuration = Data::Configuration::Current();
  return configuration ? configuration->Shop() : nullptr;
}

std::shared_ptr<Addons::ITimedEventInvokeQueue> CreateQueue() {
  if (auto* addons = Modules::Modules::Addons())
    if (auto* timers = addons->Timers()) return timers->CreateTimedEventInvokeQueue();
  return Addons::Timers().CreateTimedEventInvokeQueue();
}

}  // namespace

Adverts::Adverts(Tracking::ServerTime& serverTime) : serverTime(serverTime) {}

Adverts::~Adverts() {
  // The queued callbacks hold a plain `this`, and the queue is shared, so it can outlive this
  // object unless it is stopped here.
  if (queue) queue->Stop();
}

void Adverts::Initialize(Callback callback) {
  queue = CreateQueue();
  queue->Start();
  TryToUnlockAdverts();
  Save::SaveData* save = Save::Current();
  if (Data::IShopConfig* shop = Shop(); shop && save) {
    for (const std::string& key : shop->AdvertsIds()) {
      const Base::TimeSpan remaining = save->Adverts().GetVideoAdLockRemainingTime(key);
      // Rounding up keeps the call from running before the lock is over: 12.3 seconds left are
      // queued as 13, while 12 would find the lock still running.
      if (remaining > Base::TimeSpan::Zero())
        queue->Append(std::ceil(static_cast<float>(remaining.TotalSeconds())),
                      [this] { TryToUnlockAdverts(); });
    }
  }
  if (auto* addons = Modules::Modules::Addons())
    if (auto* adverts = addons->Adverts())
      adverts->VideosPlaybackFinished.Connect(this, &Adverts::OnVideoPlaybackFinished, handlers);
  isInitialized = true;
  if (callback) callback(true);
}

void Adverts::Deinitialize() {
  // Detaching comes first, so no finished video can append to a queue that has stopped.
  handlers.Restart();
  if (queue) queue->Stop();
  isInitialized = false;
}

void Adverts::OnVideoPlaybackFinished(std::string videoKey) {
  Data::IShopConfig* shop = Shop();
  const Data::AdDataExternal* record = shop ? shop->GetAdvertDataExternal(videoKey) : nullptr;
  if (!record) {
    Base::Console::Error("Can't find " + videoKey + " in ads config");
    return;
  }
  Save::SaveData* save = Save::Current();
  if (!save) return;
  // A lock whose time is over counts from zero, also when its queued unlock has not run yet
  // (the queue counts frame time, which stops while the game stalls or sleeps).
  TryToUnlockAdverts();
  save->Adverts().IncrementVideoAdDisplayCount(videoKey);
  // With a limit of 3, the first two videos return here and the third sets the lock.
  if (save->Adverts().GetVideoAdDisplayCount(videoKey) < record->displayCount) return;
  save->Adverts().SetVideoAdLockBeginTime(videoKey, serverTime.ServerDate());
  if (queue)
    queue->Append(static_cast<float>(record->downTimeInSeconds), [this] { TryToUnlockAdverts(); });
}

void Adverts::TryToUnlockAdverts() {
  Data::IShopConfig* shop = Shop();
  Save::SaveData* save = Save::Current();
  if (!shop || !save) return;
  for (const std::string& key : shop->AdvertsIds()) {
    // MinValue stands for a key without a lock. Skipping it keeps a partial count, such as 2 of 3,
    // from being reset.
    if (save->Adverts().GetVideoAdLockBeginTime(key) != Base::DateTime::MinValue() &&
        save->Adverts().GetVideoAdLockRemainingTime(key) <= Base::TimeSpan::Zero())
      save->Adverts().ResetVideoAdDisplayCount(key);
  }
}

void Adverts::UnlockAdvert(const std::string& advertId) {
  if (Save::SaveData* save = Save::Current()) save->Adverts().ResetVideoAdData(advertId);
}

}  // namespace Simmerak::Tracking
