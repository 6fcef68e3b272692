/*
 * Runs one rewarded video request at a time against the advertising controller. `ShowVideoAds`
 * records the key and callback, and the controller's signals then lead to one of three outcomes,
 * each of which raises its public event and passes through `Finish` to the caller. The cancel and
 * failure events also clear the current key, by way of connections made in `Initialize`, which
 * therefore has to run before the first request. Requests, cancels and failures are tracked;
 * successes are not.
 */
#include "game/addons/Adverts.h"

#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "game/config/Configuration.h"
#include "game/config/ShopConfig.h"

namespace Simmerak::Addons {

namespace {

constexpr const char* RestaurantStateTypeName = "Simmerak.Flow.RestaurantState";

// Finds the state by its registered name and accepts derived types too. If the state or either
// type is missing the answer is false, which gives the `_menu` placement.
bool IsRestaurantStateCurrent() {
  auto* states = Tarvello::Core::States();
  Tarvello::States::IState* current = states ? states->CurrentState() : nullptr;
  if (!current) return false;
  const Base::Registry& registry = Base::Registry::Global();
  const Base::Type* restaurant = registry.Find(RestaurantStateTypeName);
  const Base::Type* type = registry.TypeOfObject(*current);
  return restaurant && type && type->IsAssignableTo(*restaurant);
}

// Names the placement for tracking only; the controller is given the raw key. `VideoForLifes`
// becomes `outOfLives_restaurant` in the restaurant and `outOfLives_menu` elsewhere, and an
// unknown key becomes an empty string.
std::string PlacementFor(const std::string& videoKey) {
  if (videoKey == "VideoForLifes")
    return std::string("outOfLives") + (IsRestaurantStateCurrent() ? "_restaurant" : "_menu");
  if (videoKey == "VideoForCurrency") return "shop";
  if (videoKey == "VideoForDoubleCoins") return "double_coins";
  if (videoKey == "VideoForProgAds") return "progressive_ad";
  return "";
}

}  // namespace

Adverts::Adverts() = default;
// A controller passed here is kept, even a null one: the flag, not the pointer, tells `Initialize`
// to skip the service lookup.
Adverts::Adverts(Tarvello::Advertisements::IRewardedController* controller)
    : rewardedController(controller), controllerGiven(true) {}
Adverts::~Adverts() = default;

void Adverts::Initialize(Callback callback) {
  if (!controllerGiven) {
    auto* ads = Tarvello::Core::GetService<Tarvello::Advertisements::IAdvertisementsService>();
    rewardedController = ads ? ads->GetRewardedController() : nullptr;
  }
  if (rewardedController) {
    rewardedController->Finished.Connect(this, &Adverts::OnVideosPlaybackFinished, lifetime);
    rewardedController->ShowFailed.Connect(this, &Adverts::OnVideosPlaybackFailed, lifetime);
  }
  VideosPlaybackCanceled.Connect(this, &Adverts::ResetCurrentDisplayId, lifetime);
  VideosPlaybackFailed.Connect(this, &Adverts::ResetCurrentDisplayId, lifetime);
  initialized = true;
  if (callback) callback(true);
}

void Adverts::Deinitialize() {
  lifetime.Restart();
  initialized = false;
}

bool Adverts::IsVideoAvailable(const std::string&) const {
  return rewardedController && rewardedController->IsReady();
}

void Adverts::ShowVideoAds(const std::string& videoKey, ResultCallback resultCallback) {
  InvokeAdsTrackForVideoKey(videoKey, "request");
  // A request that replaces a pending one ends that one: its caller hears that it failed.
  if (pending && currentDisplayId) {
    // The replaced caller hears this through its callback alone: no event is raised and no failure
    // is tracked.
    ResultCallback replaced = std::move(callback);
    callback = nullptr;
    if (replaced) replaced(*currentDisplayId, VideoPlaybackResult::Failed);
  }
  currentDisplayId = videoKey;
  callback = std::move(resultCallback);
  pending = true;
  if (!rewardedController) {
    // No ad can ever come: the request fails now rather than wait for ever.
    OnVideosPlaybackFailed();
    return;
  }
  rewardedController->Show(videoKey);
}

void Adverts::OnVideosPlaybackFinished(
    std::shared_ptr<Tarvello::Advertisements::IRewardedAdResult> result) {
  if (!result) return;
  const std::string placement = result->Placement();
  // A result whose placement is not the current key is dropped, so a late one for a different
  // video cannot complete this request.
  if (!currentDisplayId || placement != *currentDisplayId) return;
  if (!result->WasRewarded()) {
    OnVideosPlaybackCanceled(placement);
    return;
  }
  VideosPlaybackFinished.Raise(placement);
  Finish(placement, VideoPlaybackResult::Finished);
}

void Adverts::OnVideosPlaybackCanceled(std::string videoKey) {
  if (!currentDisplayId || videoKey != *currentDisplayId) return;
  InvokeAdsTrackForVideoKey(videoKey, "canceled");
  VideosPlaybackCanceled.Raise(videoKey);
  Finish(videoKey, VideoPlaybackResult::Canceled);
}

void Adverts::OnVideosPlaybackFailed() {
  // Copied because raising the event clears `currentDisplayId`; read afterwards, it would give
  // `Finish` an empty key instead of, say, `VideoForCurrency`.
  const std::optional<std::string> videoKey = currentDisplayId;
  InvokeAdsTrackForVideoKey(videoKey, "failed");
  VideosPlaybackFailed.Raise(videoKey.value_or(""));
  Finish(videoKey.value_or(""), VideoPlaybackResult::Failed);
}

void Adverts::Finish(const std::string& videoKey, VideoPlaybackResult result) {
  pending = false;
  // Taken out first: the callback may make the next request.
  ResultCallback finished = std::move(callback);
  // A moved-from `std::function` has no specified content, so it is emptied explicitly.
  callback = nullptr;
  if (finished) finished(videoKey, result);
}

// Compares keys so that an event for another video leaves the current one alone.
void Adverts::ResetCurrentDisplayId(std::string videoKey) {
  if (currentDisplayId && *currentDisplayId == videoKey) currentDisplayId.reset();
}

// With no listener the configuration lookup is skipped. A key without a shop entry is still
// tracked, with an empty reward id and a count of 0.
void Adverts::InvokeAdsTrackForVideoKey(const std::optional<std::string>& videoKey,
                                        const std::string& action) {
  if (AdsTrackEvents.Empty()) return;
  const std::string key = videoKey.value_or("");
  std::string rewardId;
  int rewardCount = 0;
  if (Data::Configuration* configuration = Data::Configuration::Current();
      configuration && configuration->Shop()) {
    if (const Data::AdDataExternal* entry = configuration->Shop()->GetAdvertDataExternal(key)) {
      rewardId = entry->RewardId();
      rewardCount = entry->RewardCount();
    }
  }
  AdsTrackEvents.Raise(action, PlacementFor(key), rewardId, rewardCount);
}

}  // namespace Simmerak::Addons
