/*
 * Runs rewarded, interstitial and banner ads through one mediation agent and turns its callbacks
 * into ad states and results. The shared core handles Prepare and Show, waits for the SDK to
 * start, and leaves the format's part to PrepareInternal, ShowInternal and BindEvents. From there
 * on the agent's events drive the state; handlers that update the current result do so before they
 * set a new state, so a state listener finds it filled in. Initialize has to come before the rest,
 * because configNode is read without a null check.
 */
#include "framework/ads/levelplay/LevelPlayProviders.h"

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/ads/levelplay/LevelPlayConfigNode.h"
#include "framework/ads/levelplay/LevelPlayUtils.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::Advertisements::LevelPlay {

namespace {

// Revenue is optional; a missing value is logged as "null", which keeps it apart from a real 0.
std::string RevenueText(const LevelPlayAdInfo& info) {
  return info.revenue ? fmt::format("{}", *info.revenue) : std::string("null");
}

}  // namespace

LevelPlayProviderCore::~LevelPlayProviderCore() = default;

// Looked up on each call rather than stored, so a replaced SDK is picked up. Callers check for
// null.
ILevelPlayAgent* LevelPlayProviderCore::Agent() {
  return Native::NativeBridge<ILevelPlayAgent>::Get();
}

void LevelPlayProviderCore::Initialize() {
  Config* config = Core::GetConfig();
  configNode =
      config ? config->GetConfigNode<LevelPlayConfigNode>(LevelPlayConfigNode::ConfigKey) : nullptr;
  // With no config or no such section the defaults apply, so configNode is non-null from here on.
  if (!configNode) configNode = std::make_shared<LevelPlayConfigNode>();
}

void LevelPlayProviderCore::Deinitialize() {
  // Ends the token handed to the SDK start, so a start that completes later no longer calls back
  // into this provider.
  lifetime.Restart();
  UnbindEvents();
  // With both flags down, the Prepare of a next run binds the events again.
  wereEventsAttached = false;
  eventBindingComplete = false;
}

void LevelPlayProviderCore::LogCallback(const std::string& message) const {
  Log::InfoFormat("[{0}:IS] {1}", LogName(), message);
}

const std::shared_ptr<IAdResult>& LevelPlayProviderCore::Result() {
  // Events can come before any Show, such as a banner's load, so a result is made on demand.
  if (!currentResult) currentResult = CreateResult(currentPlacement);
  return currentResult;
}

void LevelPlayProviderCore::Bind() {
  // Old connections go first; binding twice would otherwise deliver each event twice. Without an
  // agent the provider stays unbound.
  UnbindEvents();
  if (ILevelPlayAgent* agent = Agent()) BindEvents(*agent);
}

void LevelPlayProviderCore::Prepare(const std::string& placement) {
  Log::InfoFormat("[{0}]: prepare starting (state {1})", LogName(), StateName(State()));
  // Stored ahead of the early return below, so a provider that is already ready still takes the
  // new placement.
  currentPlacement = placement;
  if (!wereEventsAttached) {
    Bind();
    wereEventsAttached = true;
  }
  // A loaded ad needs no second load. PreInitialization is exempt, which lets the banner, whose
  // IsReady is constantly true, get through to its first load.
  if (IsReady() && State() != AdState::PreInitialization) {
    Log::InfoFormat("[{0}]: Prepare not starting (already in state {1})", LogName(),
                    StateName(State()));
    return;
  }
  // Set before PrepareInternal, which may move on to Ready at once; the reverse order would
  // overwrite that.
  SetState(AdState::Preparing);
  if (LevelPlayUtils::IsInitialized()) {
    PrepareInternal(placement);
    return;
  }
  Log::InfoFormat("[{0}]: prepare starting, Initializing IronSource (state {1})", LogName(),
                  StateName(State()));
  // The callback holds a raw `this`; the lifetime token voids it once the provider is
  // deinitialized or destroyed.
  LevelPlayUtils::EnsureIronSourceIsInitialized(
      [this, placement] {
        // One more binding after the first completed start covers an agent that was absent when
        // Prepare tried to bind. Bind drops the earlier connections, so nothing is doubled.
        if (!eventBindingComplete) {
          Bind();
          eventBindingComplete = true;
        }
        PrepareInternal(placement);
      },
      lifetime.GetToken());
}

void LevelPlayProviderCore::Show(const std::string& placement) {
  Log::InfoFormat("[{0}]: {1} starting (state {2})", LogName(), "Show", StateName(State()));
  if (State() == AdState::WillShow || State() == AdState::Showing) {
    // Another show would replace the result of the ad on screen, and with it its reward.
    Log::InfoFormat("[{0}]: Show refused, an ad is on screen (state {1})", LogName(),
                    StateName(State()));
    return;
  }
  // The state may still be short of Ready afterwards, since loading is asynchronous; ShowInternal
  // deals with that case.
  if (State() != AdState::Ready) Prepare(placement);
  // In state Ready an empty placement falls back to the one given to the last Prepare.
  const std::string shownAt = placement.empty() ? currentPlacement : placement;
  // Made before ShowInternal, so that events raised during the show land in this show's result and
  // not in the previous one's.
  currentResult = CreateResult(shownAt);
  ShowInternal(shownAt);
}

void LevelPlayProviderCore::RecordRevenue(const LevelPlayAdInfo& info) {
  // An ad that reports no revenue leaves the last known value in place.
  if (info.revenue) expectedRevenue = *info.revenue;
}

void LevelPlayProviderCore::SetDynamicSegment(const LevelPlayAdInfo& info, bool enabled) {
  if (!enabled || !info.revenue) return;
  // Revenue counts one impression and eCPM a thousand: 0.1 becomes 100.
  const double ecpm = *info.revenue * 1000;
  Log::InfoFormat("[{0}:IS] :: {1} :: eCPM => {2}", LogName(), "SetDynamicSegment", ecpm);
  const DynamicSegment* candidate = nullptr;
  // The build reports the Android platform, whose thresholds apply.
  for (const DynamicSegment& segment : configNode->dynamicSegments) {
    if (segment.androidThreshold < ecpm) break;
    candidate = &segment;
  }
  // An eCPM above the first threshold, such as 400, or an empty list selects nothing, and the
  // user's segment stays as it was.
  if (!candidate) return;
  if (ILevelPlayAgent* agent = Agent()) agent->setSegment(candidate->segmentName);
  Log::InfoFormat("[{0}:IS] :: {1} :: set new segment => {2}", LogName(), "SetDynamicSegment",
                  candidate->segmentName);
}

// Rewarded.

void LevelPlayRewardedProvider::Describe(Base::TypeBuilder<LevelPlayRewardedProvider> type) {
  type.Named("Tarvello.Advertisements.LevelPlay.LevelPlayRewardedProvider")
      .Implements<IAdUnitProvider<IRewardedAdResult>>()
      .Implements<IAdUnitProviderBase>()
      .Implements<IPlacementCap>();
}

bool LevelPlayRewardedProvider::IsReady() const {
  // A missing agent reads as not ready here, and as not capped in IsCapped.
  ILevelPlayAgent* agent = Agent();
  return agent && agent->isRewardedVideoAvailable();
}

bool LevelPlayRewardedProvider::IsCapped(const std::string& placement) {
  ILevelPlayAgent* agent = Agent();
  return agent && agent->isRewardedVideoPlacementCapped(placement);
}

std::shared_ptr<IAdResult> LevelPlayRewardedProvider::CreateResult(const std::string& placement) {
  return std::make_shared<LevelPlayRewardedAdResult>(placement);
}

void LevelPlayRewardedProvider::PrepareInternal(const std::string& placement) {
  currentPlacement = placement;
  if (IsReady()) {
    SetState(AdState::Ready);
    return;
  }
  // With automatic loading the SDK fetches ads itself and the state stays Preparing until OnReady
  // or OnAvailable. Manual mode, switched on during the SDK start, needs this request.
  if (!configNode->automaticRewardedLoading)
    if (ILevelPlayAgent* agent = Agent()) agent->loadRewardedVideo();
}

void LevelPlayRewardedProvider::ShowInternal(const std::string& placement) {
  // Not being ready is logged, but the show goes ahead; the SDK's events then decide the outcome.
  if (!IsReady())
    Log::Info("[" + LogName() +
              ":ShowInternal] IronSource rewarded is not ready while calling show!");
  // Set before the call, so a callback raised inside it is not overwritten by WillShow.
  SetState(AdState::WillShow);
  if (ILevelPlayAgent* agent = Agent()) agent->showRewardedVideo(placement);
}

void LevelPlayRewardedProvider::BindEvents(ILevelPlayAgent& agent) {
  // Each connection carries the Events lifetime, which is what UnbindEvents ends. A handler
  // connected without it would still be called after Deinitialize.
  auto& events = agent.rewarded;
  events.onAdReadyEvent.Connect(this, &LevelPlayRewardedProvider::OnReady, Events());
  events.onAdAvailableEvent.Connect(this, &LevelPlayRewardedProvider::OnAvailable, Events());
  events.onAdOpenedEvent.Connect(this, &LevelPlayRewardedProvider::OnOpened, Events());
  events.onAdRewardedEvent.Connect(this, &LevelPlayRewardedProvider::OnRewarded, Events());
  events.onAdClickedEvent.Connect(this, &LevelPlayRewardedProvider::OnClicked, Events());
  events.onAdShowFailedEvent.Connect(this, &LevelPlayRewardedProvider::OnShowFailed, Events());
  events.onAdClosedEvent.Connect(this, &LevelPlayRewardedProvider::OnClosed, Events());
}

void LevelPlayRewardedProvider::StoreAdInfo(const LevelPlayAdInfo& info) {
  // adInfo belongs to the concrete result class, hence the cast. Result() makes an object when
  // there is none, so the log line points to a result of another class.
  if (auto* result = dynamic_cast<LevelPlayRewardedAdResult*>(Result().get()))
    result->adInfo = info;
  else
    Log::Info("[" + LogName() + ":SetAdInto resultAsIronSource==null!");
}

void LevelPlayRewardedProvider::OnReady(LevelPlayAdInfo info) {
  LogCallback(fmt::format(" I got {}, adInfo: {}", "OnRewardedReadyEvent", info.text));
  RecordRevenue(info);
  SetDynamicSegment(info, configNode->rewardedDynamicSegmentation);
  // Another ad can become available while one is on screen. Moving to Ready from just these two
  // states keeps that news from disturbing a running show.
  if (State() == AdState::Preparing || State() == AdState::Finished) SetState(AdState::Ready);
}

void LevelPlayRewardedProvider::OnAvailable(LevelPlayAdInfo info) {
  LogCallback(
      fmt::format(" I got {}, adInfo: {}", "OnRewardedVideoAvailabilityChangedEvent", info.text));
  RecordRevenue(info);
  SetDynamicSegment(info, configNode->rewardedDynamicSegmentation);
  // When OnReady has come first, the state is already Ready and this changes nothing.
  if (State() == AdState::Preparing || State() == AdState::Finished) SetState(AdState::Ready);
}

void LevelPlayRewardedProvider::OnOpened(LevelPlayAdInfo info) {
  LogCallback(fmt::format(" I got {} adInfo: {}", "OnRewardedVideoAdOpenedEvent", info.text));
  Result()->SetWasSuccess(true);
  StoreAdInfo(info);
  SetState(AdState::Showing);
}

void LevelPlayRewardedProvider::OnRewarded(LevelPlayPlacement placement, LevelPlayAdInfo info) {
  LogCallback(
      " I got OnRewardedVideoAdRewardedEvent, amount = " + std::to_string(placement.rewardAmount) +
      " name = " + placement.rewardName + " adInfo = " + info.text);
  // The reward goes into the result and not into the state, so one that arrives after the close
  // still counts for the same show, until the next Show replaces the result.
  if (auto* rewarded = dynamic_cast<IRewardedAdResult*>(Result().get()))
    rewarded->SetWasRewarded(true);
  StoreAdInfo(info);
}

void LevelPlayRewardedProvider::OnClicked(LevelPlayPlacement placement, LevelPlayAdInfo info) {
  LogCallback("I got OnRewardedVideoAdClickedEvent, name = " + placement.rewardName +
              " adInfo = " + info.text);
  Result()->SetWasClicked(true);
  SetState(AdState::Clicked);
}

void LevelPlayRewardedProvider::OnShowFailed(LevelPlayError error, LevelPlayAdInfo info) {
  // Code 7 with description "x" and ad info "y" gives "7 description : x adInfo = y". The
  // interstitial stores the bare description instead.
  const std::string description =
      fmt::format("{} description : {} adInfo = {}", error.code, error.description, info.text);
  LogCallback(" I got OnRewardedVideoAdShowFailedEvent, code :  " + description);
  Result()->SetWasSuccess(false);
  StoreAdInfo(info);
  Result()->SetErrorDescription(description);
  SetState(AdState::ShowFailed);
}

void LevelPlayRewardedProvider::OnClosed(LevelPlayAdInfo info) {
  LogCallback(fmt::format(" I got {} adInfo revenue: {}", "OnRewardedVideoAdClosedEvent",
                          RevenueText(info)));
  StoreAdInfo(info);
  // From Finished a later OnReady or OnAvailable can move to Ready for the next ad.
  SetState(AdState::Finished);
}

// Interstitial.

void LevelPlayInterstitialProvider::Describe(
    Base::TypeBuilder<LevelPlayInterstitialProvider> type) {
  type.Named("Tarvello.Advertisements.LevelPlay.LevelPlayInterstitialProvider")
      .Implements<IAdUnitProvider<IInterstitialAdResult>>()
      .Implements<IAdUnitProviderBase>()
      .Implements<IPlacementCap>();
}

bool LevelPlayInterstitialProvider::IsReady() const {
  ILevelPlayAgent* agent = Agent();
  return agent && agent->isInterstitialReady();
}

bool LevelPlayInterstitialProvider::IsCapped(const std::string& placement) {
  ILevelPlayAgent* agent = Agent();
  return agent && agent->isInterstitialPlacementCapped(placement);
}

std::shared_ptr<IAdResult> LevelPlayInterstitialProvider::CreateResult(
    const std::string& placement) {
  return std::make_shared<LevelPlayInterstitialAdResult>(placement);
}

void LevelPlayInterstitialProvider::PrepareInternal(const std::string&) {
  // A load is requested on each call, even with an ad at hand. If none is ready yet, OnReady or
  // OnLoadFailed ends the Preparing state.
  if (ILevelPlayAgent* agent = Agent()) agent->loadInterstitial();
  if (IsReady()) SetState(AdState::Ready);
}

void LevelPlayInterstitialProvider::ShowInternal(const std::string& placement) {
  if (!IsReady())
    Log::Info("[" + LogName() +
              ":ShowInternal] IronSource interstitial is not ready while calling show!");
  SetState(AdState::WillShow);
  if (ILevelPlayAgent* agent = Agent()) agent->showInterstitial(placement);
}

void LevelPlayInterstitialProvider::BindEvents(ILevelPlayAgent& agent) {
  auto& events = agent.interstitial;
  events.onAdReadyEvent.Connect(this, &LevelPlayInterstitialProvider::OnReady, Events());
  events.onAdLoadFailedEvent.Connect(this, &LevelPlayInterstitialProvider::OnLoadFailed, Events());
  events.onAdShowSucceededEvent.Connect(this, &LevelPlayInterstitialProvider::OnShowSucceeded,
                                        Events());
  events.onAdShowFailedEvent.Connect(this, &LevelPlayInterstitialProvider::OnShowFailed, Events());
  events.onAdClickedEvent.Connect(this, &LevelPlayInterstitialProvider::OnClicked, Events());
  events.onAdOpenedEvent.Connect(this, &LevelPlayInterstitialProvider::OnOpened, Events());
  events.onAdClosedEvent.Connect(this, &LevelPlayInterstitialProvider::OnClosed, Events());
}

void LevelPlayInterstitialProvider::StoreAdInfo(const LevelPlayAdInfo& info) {
  if (auto* result = dynamic_cast<LevelPlayInterstitialAdResult*>(Result().get()))
    result->adInfo = info;
  else
    Log::Info("[" + LogName() + ":SetAdInto resultAsIronSource==null!");
}

void LevelPlayInterstitialProvider::OnReady(LevelPlayAdInfo info) {
  LogCallback(
      fmt::format(" I got {}, state is {}", "OnInterstitialAdReadyEvent", StateName(State())));
  RecordRevenue(info);
  SetDynamicSegment(info, configNode->interstitialDynamicSegmentation);
  SetState(AdState::Ready);
}

void LevelPlayInterstitialProvider::OnLoadFailed(LevelPlayError error) {
  LogCallback(fmt::format(" I got {}, code: {}", "OnInterstitialAdLoadFailedEvent", error.code) +
              fmt::format(", description : {} state is {}", error.description, StateName(State())));
  // While no ad is ready, a Show from this state passes through Prepare and so asks for a load
  // again.
  SetState(AdState::PrepareFailed);
}

void LevelPlayInterstitialProvider::OnOpened(LevelPlayAdInfo info) {
  LogCallback(fmt::format(" I got {}, not triggering the response  adInfo: {}",
                          "OnInterstitialAdOpenedEvent", info.text));
  StoreAdInfo(info);
  Result()->SetWasSuccess(true);
  SetState(AdState::Showing);
}

void LevelPlayInterstitialProvider::OnShowSucceeded(LevelPlayAdInfo info) {
  LogCallback(fmt::format(" I got {}  adInfo: {} revenue {}", "OnInterstitialAdShowSucceededEvent",
                          info.text, RevenueText(info)));
  Result()->SetWasSuccess(true);
  StoreAdInfo(info);
  // OnOpened may have set Showing already; the check avoids setting it a second time.
  if (State() != AdState::Showing) SetState(AdState::Showing);
}

void LevelPlayInterstitialProvider::OnShowFailed(LevelPlayError error, LevelPlayAdInfo info) {
  LogCallback(
      fmt::format(" I got {}, adIndo {} code :  ", "OnInterstitialAdShowFailedEvent", info.text) +
      fmt::format("{}, description : {}", error.code, error.description));
  Result()->SetWasSuccess(false);
  Result()->SetErrorDescription(error.description);
  StoreAdInfo(info);
  SetState(AdState::ShowFailed);
}

void LevelPlayInterstitialProvider::OnClicked(LevelPlayAdInfo info) {
  LogCallback(fmt::format(" I got {}  adInfo: {}", "OnInterstitialAdClickedEvent", info.text));
  Result()->SetWasClicked(true);
  SetState(AdState::Clicked);
}

void LevelPlayInterstitialProvider::OnClosed(LevelPlayAdInfo info) {
  LogCallback(fmt::format(" I got {} adInfo: {}", "OnInterstitialAdClosedEvent", info.text));
  StoreAdInfo(info);
  SetState(AdState::Finished);
  // Finished comes first so that listeners see the show end, then Ready follows if the SDK already
  // holds another ad.
  if (IsReady()) SetState(AdState::Ready);
}

// Banner.

void LevelPlayBannerProvider::Describe(Base::TypeBuilder<LevelPlayBannerProvider> type) {
  type.Named("Tarvello.Advertisements.LevelPlay.LevelPlayBannerProvider")
      .Implements<IAdUnitProvider<IBannerAdResult>>()
      .Implements<IAdUnitProviderBase>()
      .Implements<IHideableAdProvider>()
      .Implements<IDestroyableAdProvider>();
}

std::shared_ptr<IAdResult> LevelPlayBannerProvider::CreateResult(const std::string& placement) {
  return std::make_shared<BannerAdResult>(placement);
}

void LevelPlayBannerProvider::PrepareInternal(const std::string& placement) {
  ILevelPlayAgent* agent = Agent();
  if (!agent) return;
  // The banner is hidden straight after the load request, so a prepared one stays off screen until
  // ShowInternal calls displayBanner. The state is left to OnLoaded and OnLoadFailed.
  agent->loadBanner(placement);
  agent->hideBanner();
}

void LevelPlayBannerProvider::ShowInternal(const std::string& placement) {
  // A new show cancels a hide that was still waiting for the load.
  hideRequested = false;
  if (!bannerLoaded) {
    // One queued show is enough; a second pass would request another load.
    if (showAfterLoad) {
      Log::Info(
          "[LevelPlay] Banner showing queued already, aborting show (waiting for banner to load)");
      return;
    }
    Log::Info("[LevelPlay] Banner showing queued (preparing first)");
    // Raised before the load request, so a load that completes at once still finds the queued
    // show.
    showAfterLoad = true;
    PrepareInternal(placement);
    return;
  }
  Log::Info("[LevelPlay] Showing banner with bannerLoaded=true");
  Result()->SetWasSuccess(true);
  SetState(AdState::Showing);
  // The placement went to the SDK with loadBanner; displaying takes none.
  if (ILevelPlayAgent* agent = Agent()) agent->displayBanner();
  showAfterLoad = false;
}

void LevelPlayBannerProvider::Hide() {
  Log::Info("[LevelPlay] Hiding banner");
  if (ILevelPlayAgent* agent = Agent()) agent->hideBanner();
  SetState(AdState::Hidden);
  // Remembered for a banner that is still loading: OnLoaded then hides it instead of showing it.
  hideRequested = true;
}

void LevelPlayBannerProvider::Destroy() {
  if (bannerLoaded)
    if (ILevelPlayAgent* agent = Agent()) agent->destroyBanner();
  // With the flag down, the next show loads a new banner rather than displaying the destroyed one.
  bannerLoaded = false;
  Log::Info("[LevelPlay] Destroying banner");
  SetState(AdState::Hidden);
}

void LevelPlayBannerProvider::BindEvents(ILevelPlayAgent& agent) {
  auto& events = agent.banner;
  events.onAdLoadedEvent.Connect(this, &LevelPlayBannerProvider::OnLoaded, Events());
  events.onAdLoadFailedEvent.Connect(this, &LevelPlayBannerProvider::OnLoadFailed, Events());
  events.onAdClickedEvent.Connect(this, &LevelPlayBannerProvider::OnClicked, Events());
  events.onAdScreenPresentedEvent.Connect(this, &LevelPlayBannerProvider::OnLogged, Events());
  events.onAdScreenDismissedEvent.Connect(this, &LevelPlayBannerProvider::OnLogged, Events());
  events.onAdLeftApplicationEvent.Connect(this, &LevelPlayBannerProvider::OnLogged, Events());
}

void LevelPlayBannerProvider::OnLoaded(LevelPlayAdInfo info) {
  LogCallback(fmt::format(" I got BannerAdLoadedEvent {}", info.text));
  // Set first, since ShowInternal below would otherwise queue the show again.
  bannerLoaded = true;
  RecordRevenue(info);
  Result()->SetWasSuccess(true);
  SetState(AdState::Ready);
  // A hide outranks a queued show. Hide raises the request once more, so it is cleared afterwards;
  // otherwise a later reload would be hidden too.
  if (hideRequested) {
    Hide();
    hideRequested = false;
  } else if (showAfterLoad) {
    showAfterLoad = false;
    ShowInternal(currentPlacement);
  }
}

void LevelPlayBannerProvider::OnLoadFailed(LevelPlayError error) {
  LogCallback(" I got BannerAdLoadFailedEvent, code: " + std::to_string(error.code) +
              ", description : " + error.description);
  // A queued show ends with the failed load; the next show asks for a load again.
  showAfterLoad = false;
  // From here Show calls Prepare, which returns early because a banner reads as ready;
  // ShowInternal then requests the load.
  SetState(AdState::ShowFailed);
}

void LevelPlayBannerProvider::OnClicked(LevelPlayAdInfo info) {
  LogCallback(fmt::format(" I got BannerAdClickedEvent  {}", info.text));
  SetState(AdState::Clicked);
}

void LevelPlayBannerProvider::OnLogged(LevelPlayAdInfo info) {
  // Screen events leave both the state and the result untouched.
  LogCallback(fmt::format(" I got a banner screen event  {}", info.text));
}

}  // namespace Tarvello::Advertisements::LevelPlay
