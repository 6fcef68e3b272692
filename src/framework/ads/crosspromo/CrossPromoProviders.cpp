/*
 * Turns requests to prepare and show an ad into calls on the cross-promotion service, and turns
 * the ad's events back into provider states and a result. Prepare takes an ad at once or starts
 * one polling task; Show takes an ad again, so it does not depend on an earlier Prepare. The
 * handlers, the wait and the readiness check share the current placement, ad and result. The
 * subclasses choose the ad unit and result type; the rewarded and banner ones also add steps
 * around the shared handlers, and their order against the base call matters.
 */
#include "framework/ads/crosspromo/CrossPromoProviders.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Advertisements {
namespace {

// Interval for polling until the core is initialized; polling for an ad uses the longer
// RetryDelayMs.
constexpr int kCoreWaitMs = 20;

}  // namespace

// The token exists only once some Prepare has had to wait. Cancelling here comes before the
// members are destroyed, so the wait is told to stop while the fields it reads still exist.
CrossPromoProviderCore::~CrossPromoProviderCore() {
  if (token) token->Cancel();
}

CrossPromo::CrossPromoService* CrossPromoProviderCore::Service() {
  return Core::GetService<CrossPromo::CrossPromoService>();
}

// Asks the service afresh on each call and does not look at the ad already held. An empty
// placement uses the overload that takes the unit alone.
bool CrossPromoProviderCore::IsReady() const {
  CrossPromo::CrossPromoService* service = Service();
  if (!service) {
    Log::Error("[Advertisements:CrossPromoProvider] No Cross-Promotion service found.");
    return false;
  }
  return currentPlacement.empty() ? service->IsAdAvailable(Unit())
                                  : service->IsAdAvailable(Unit(), currentPlacement);
}

// A repeated key overwrites its earlier value. The parameters stay until a Show that has an ad; a
// Show that finds none returns before clearing them, so they go to the next one.
void CrossPromoProviderCore::AddTrackingParameter(const std::string& key,
                                                  const std::string& value) {
  trackingParams[key] = value;
}

bool CrossPromoProviderCore::IsOfflineFill() const {
  if (!currentAd) return false;
  CrossPromo::AdUnit unit;
  try {
    // The lookup uses the ad's runtime type. A type the service does not know throws, is treated
    // as MoreGames and so falls into the branch below that answers false.
    unit = CrossPromo::CrossPromoService::ConvertTypeToAdUnit(typeid(*currentAd));
  } catch (const std::invalid_argument&) {
    unit = CrossPromo::AdUnit::MoreGames;
  }
  if (unit != CrossPromo::AdUnit::Interstitial && unit != CrossPromo::AdUnit::Rewarded &&
      unit != CrossPromo::AdUnit::Banner) {
    Log::InfoFormat(
        "[{0}:{1}] CrossPromo trying to check offlineFill for invalid ad type {2} "
        "currentPlacement= {3}",
        LogPrefix(), "IsOfflineFill", DottedTypeName(typeid(*currentAd)), currentPlacement);
    return false;
  }
  const std::shared_ptr<CrossPromo::IAdInfo> info = currentAd->DisplayedAdInfo();
  return info && info->PlacementIdentifier() == OfflineFillIdentifier;
}

// The result is cached with the placement current at its creation. It survives until Show or a
// failed show resets it, so the handlers of one show all write to the same object.
std::shared_ptr<IAdResult> CrossPromoProviderCore::Result() {
  if (!currentResult) {
    Log::InfoFormat("[{0}] Creating result", LogPrefix());
    currentResult = CreateResult(currentPlacement);
  }
  return currentResult;
}

void CrossPromoProviderCore::Prepare(const std::string& placement) {
  CrossPromo::CrossPromoService* service = Service();
  if (!service) {
    Log::Error("[" + LogPrefix() + ":Prepare] No cross promo service sound, aborting");
    return;
  }
  // Set only after the service was found, so a Prepare that came too early does not use up the
  // single PrepareQueues call.
  if (!downloadStarted) {
    downloadStarted = true;
    service->PrepareQueues();
  }
  // Only the first step out of PreInitialization is taken here. From a later state, such as
  // Finished, it is WaitForAd that sets Preparing, while an ad that is already available leads
  // straight to Ready.
  if (State() == AdState::PreInitialization) SetState(AdState::Preparing);
  Log::Info("[" + LogPrefix() + ":Prepare] placement : " + placement);
  if (!currentPlacement.empty() && currentPlacement != placement)
    Log::InfoFormat("[{0}:{1}] CrossPromo Placement changed", LogPrefix(), "Prepare");
  currentPlacement = placement;
  if (IsReady()) {
    SetState(TakeAndSubscribeNextAd() ? AdState::Ready : AdState::PrepareFailed);
    return;
  }
  if (!token) {
    // The wait ends with the core or the application, and with this provider.
    token = std::make_unique<Base::CancellationSource>();
    Core::Deinitialized().Connect([this] { token->Cancel(); }, lifetime);
    if (auto* host = Core::EngineBehaviourHost())
      host->ApplicationQuit().Connect([this] { token->Cancel(); }, lifetime);
  }
  // One wait serves repeated calls. The loop reads currentPlacement on each pass, so if it began
  // for "a" and Prepare("b") arrives, its next check asks for "b".
  if (IsWaiting()) {
    Log::Info("[" + LogPrefix() + ":" + LogPrefix() +
              ":Prepare] Wait for Ad task was not null (still waiting).");
    return;
  }
  Log::Info("[" + LogPrefix() + ":" + LogPrefix() + ":StartWaitTask] Starting task.");
  Base::Task<> wait = WaitForAd(token->Token());
  // Keeping the task lets IsWaiting see whether it is still running; spawning it under the
  // lifetime ties it to this provider.
  waitTask = wait;
  Base::Spawn(wait, lifetime);
}

Base::Task<> CrossPromoProviderCore::WaitForAd(Base::CancellationToken cancel) {
  try {
    while (!Core::IsInitialized()) {
      if (cancel.IsCancellationRequested()) co_return;
      co_await Base::Delay(kCoreWaitMs, cancel);
    }
    Log::InfoFormat("[{0}:{1}] Starting wait for ad, state is {2}, isReady={3}", LogPrefix(),
                    "WaitForAdReady", StateName(State()), IsReady() ? "True" : "False");
    SetState(AdState::Preparing);
    for (int pass = 1; !IsReady(); ++pass) {
      if (cancel.IsCancellationRequested()) co_return;
      // Logs twice at most instead of on each pass: pass 2 follows one delay, about 500 ms in, and
      // pass 4 follows three, about 1500 ms in.
      if (pass == 2 || pass == 4) Log::Info("[" + LogPrefix() + ":WaitForAdReady] Waiting for ad.");
      co_await Base::Delay(RetryDelayMs, cancel);
    }
    // The loop ends without running its own check when an ad turns up, so a cancellation during
    // the last delay is caught here, before an ad is taken.
    if (cancel.IsCancellationRequested()) co_return;
    if (TakeAndSubscribeNextAd()) {
      Log::InfoFormat("[{0}:{1}] WaitForAdReady completed, ad is ready. isReady= {2}", LogPrefix(),
                      "WaitForAdReady", IsReady() ? "True" : "False");
      SetState(AdState::Ready);
    } else {
      SetState(AdState::PrepareFailed);
    }
  } catch (const Base::OperationCanceled&) {
    // A cancelled wait leaves the state as it is.
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:{1}] exception: {2}", LogPrefix(), "StartWaitTask", error.what());
  }
}

bool CrossPromoProviderCore::TakeAndSubscribeNextAd() {
  // Drops the previous ad's connections first; otherwise its late events would change the state
  // and result of the new ad.
  UnsubscribeAd();
  CrossPromo::CrossPromoService* service = Service();
  currentAd = service ? service->GetAd(Unit(), currentPlacement) : nullptr;
  Log::InfoFormat("[{0}] Getting and subscribing ad. New ad exists ? {1}", LogPrefix(),
                  currentAd ? "True" : "False");
  if (!currentAd) return false;
  currentAd->Shown.Connect(this, &CrossPromoProviderCore::OnAdShownHandler, adEvents);
  currentAd->ShowFailed.Connect(this, &CrossPromoProviderCore::OnFailedToShowHandler, adEvents);
  currentAd->Clicked.Connect(this, &CrossPromoProviderCore::OnClickedHandler, adEvents);
  currentAd->Hidden.Connect(this, &CrossPromoProviderCore::OnHiddenHandler, adEvents);
  return true;
}

void CrossPromoProviderCore::UnsubscribeAd() { adEvents.Restart(); }

void CrossPromoProviderCore::Show(const std::string& placement) {
  if (!currentPlacement.empty() && currentPlacement != placement)
    Log::InfoFormat("[{0}:{1}] CrossPromo Placement changed : was {2} new {3}", LogPrefix(), "Show",
                    currentPlacement, placement);
  currentPlacement = placement;
  Log::InfoFormat("[{0}:{1}] CrossPromo showing ad", LogPrefix(), "Show");
  // A new show starts with a new result, so the success, click or error of the last one does not
  // carry over. It must come before Result() is called below.
  currentResult.reset();
  TakeAndSubscribeNextAd();
  if (!placement.empty()) Result()->SetPlacement(placement);
  if (!currentAd) {
    Log::Error("[" + LogPrefix() + ":" + LogPrefix() + ":Show] No ad to show");
    SetState(AdState::ShowFailed);
    return;
  }
  // The state and parameters are set before the ad's Show, because the ad may fail during that
  // call and the handler's ShowFailed must then be the last state.
  SetState(AdState::WillShow);
  for (const auto& [key, value] : trackingParams) currentAd->AddTrackingParam(key, value);
  trackingParams.clear();
  currentAd->Show();
}

void CrossPromoProviderCore::OnAdShownHandler() {
  Log::Info("[" + LogPrefix() + ":" + LogPrefix() + ":OnAdShownHandler] ");
  Result()->SetWasSuccess(true);
  SetState(AdState::Showing);
}

void CrossPromoProviderCore::OnFailedToShowHandler() {
  Log::Info("[" + LogPrefix() + ":" + LogPrefix() + ":OnFailedToShowHandler] ");
  std::shared_ptr<IAdResult> result = Result();
  result->SetWasSuccess(false);
  result->SetErrorDescription("[" + LogPrefix() + "] Failed to show Ad");
  UnsubscribeAd();
  // The result is still cached while the state changes, so whoever reacts to ShowFailed can read
  // the error. It is reset afterwards, and the next Result() call makes a new one.
  SetState(AdState::ShowFailed);
  currentResult.reset();
}

void CrossPromoProviderCore::OnClickedHandler() {
  Result()->SetWasClicked(true);
  SetState(AdState::Clicked);
}

// Being hidden counts as success even if no Shown event came. The ad is released before Finished
// is set, but the result stays readable until the next Show.
void CrossPromoProviderCore::OnHiddenHandler() {
  Result()->SetWasSuccess(true);
  UnsubscribeAd();
  currentAd.reset();
  SetState(AdState::Finished);
}

void CrossPromoRewardedProvider::Describe(Base::TypeBuilder<CrossPromoRewardedProvider> type) {
  type.Named("Tarvello.Advertisements.CrossPromo.CrossPromoRewardedProvider")
      .Implements<IAdUnitProvider<IRewardedAdResult>>()
      .Implements<IAdUnitProviderBase>()
      .Implements<ICrossPromoProvider>();
}

// The reward has to be read before the base handler runs, since that releases the ad and sets
// Finished. When the ad or the result is not of the rewarded kind, the reward flag is left alone.
void CrossPromoRewardedProvider::OnHiddenHandler() {
  if (auto* rewarded = dynamic_cast<const CrossPromo::IRewardedAd*>(CurrentAd().get()))
    if (auto result = std::dynamic_pointer_cast<IRewardedAdResult>(Result()))
      result->SetWasRewarded(rewarded->GrantReward());
  CrossPromoProviderCore::OnHiddenHandler();
}

void CrossPromoInterstitialProvider::Describe(
    Base::TypeBuilder<CrossPromoInterstitialProvider> type) {
  type.Named("Tarvello.Advertisements.CrossPromo.CrossPromoInterstitialProvider")
      .Implements<IAdUnitProvider<IInterstitialAdResult>>()
      .Implements<IAdUnitProviderBase>()
      .Implements<ICrossPromoProvider>();
}

void CrossPromoMoreGamesProvider::Describe(Base::TypeBuilder<CrossPromoMoreGamesProvider> type) {
  type.Named("Tarvello.Advertisements.CrossPromo.CrossPromoMoreGamesProvider")
      .Implements<IAdUnitProvider<IMoreGamesAdResult>>()
      .Implements<IAdUnitProviderBase>()
      .Implements<ICrossPromoProvider>();
}

void CrossPromoBannerProvider::Describe(Base::TypeBuilder<CrossPromoBannerProvider> type) {
  type.Named("Tarvello.Advertisements.CrossPromo.CrossPromoBannerProvider")
      .Implements<IAdUnitProvider<IBannerAdResult>>()
      .Implements<IAdUnitProviderBase>()
      .Implements<ICrossPromoProvider>()
      .Implements<IHideableAdProvider>()
      .Implements<IDestroyableAdProvider>();
}

void CrossPromoBannerProvider::Show(const std::string& placement) {
  CrossPromoProviderCore::Show(placement);
  hideRequested = false;
  // A banner with no ad, or one that failed at once, was not shown: its failure stands.
  if (State() == AdState::ShowFailed) return;
  // A banner counts as showing as soon as the call returns, without waiting for its Shown event;
  // if that comes later, it sets the same values again.
  Result()->SetWasSuccess(true);
  SetState(AdState::Showing);
}

void CrossPromoBannerProvider::Hide() {
  Log::InfoFormat("[{0}] Hiding banner (current ad exists? {1})", LogPrefix(),
                  CurrentAd() ? "True" : "False");
  if (CurrentAd()) CurrentAd()->Hide();
  // Remembered even when there is no ad, so that a Shown event arriving after the request still
  // leads to a hide. The next Show clears it.
  hideRequested = true;
}

void CrossPromoBannerProvider::Destroy() {
  Log::InfoFormat("[{0}] Destroying banner (current ad exists? {1})", LogPrefix(),
                  CurrentAd() ? "True" : "False");
  if (CurrentAd()) CurrentAd()->Destroy();
}

// For Show, then Hide, then a late Shown, the base handler first sets Showing, and the remembered
// request then hides the banner again.
void CrossPromoBannerProvider::OnAdShownHandler() {
  CrossPromoProviderCore::OnAdShownHandler();
  if (hideRequested) Hide();
}

}  // namespace Tarvello::Advertisements
