/*
 * Plays the part of an ad-mediation SDK with timers, flags and two on-screen widgets. Each format
 * moves from loading to loaded to shown, and the loads, events and retries run as delayed steps
 * started by Later and bound to the object's lifetime. Rewarded and interstitial adverts share
 * ShowAdvert and OnAdvertEnded, with one showing field that keeps both unavailable while either is
 * up. Nothing loads until init has completed. Impressions leave by a separate path, through a
 * locked sink and the thread pool.
 */
#include "desktop/MediationStandIn.h"

#include "base/MainThread.h"
#include "desktop/AdvertOverlay.h"
#include "engine/net/HttpClient.h"
#include "framework/kernel/Log.h"
#include "framework/web/WebRequest.h"

namespace Desktop {

namespace {

using namespace Tarvello::Advertisements::LevelPlay;

constexpr const char* NetworkName = "DesktopStandIn";
constexpr double RevenuePerImpression = 0.001;

// Info("banner") carries a revenue of 0.001 and the text "{adUnit:banner,
// adNetwork:DesktopStandIn}".
LevelPlayAdInfo Info(const std::string& format) {
  return {RevenuePerImpression, "{adUnit:" + format + ", adNetwork:" + NetworkName + "}"};
}

}  // namespace

MediationStandIn::MediationStandIn(::Engine::SceneManager* scenes) : scenes(scenes) {}

// Asked afresh at each load and availability check, so an advert loaded earlier stops counting
// while fill is withheld and counts again afterwards. With no web client, the noFill flag alone
// decides.
bool MediationStandIn::HasNoFill() const {
  const Engine::HttpClient* client = Tarvello::Web::WebClients::Client();
  return noFill || (client && client->Offline());
}

// Defined here because the header only forward-declares AdvertOverlay and BannerStrip, and their
// unique_ptr members need the complete types to be destroyed.
MediationStandIn::~MediationStandIn() = default;

void MediationStandIn::Record(std::string call) {
  // The log line comes before the move, which would leave the text unusable.
  Tarvello::Log::Info("Desktop :: Mediation " + call);
  calls.push_back(std::move(call));
}

// The step is taken by value so that it lives in the coroutine frame across the wait; a reference
// could dangle by then. A wait of zero yields instead of calling the step directly.
Base::Task<> MediationStandIn::After(int milliseconds, std::function<void()> step) {
  if (milliseconds > 0)
    co_await Base::Delay(milliseconds);
  else
    co_await Base::Yield();
  step();
}

// Binding the task to lifetime is what lets the steps capture a bare this. Since lifetime is the
// last member, it ends before the fields those steps use.
void MediationStandIn::Later(int milliseconds, std::function<void()> step) {
  Base::Spawn(After(milliseconds, std::move(step)), lifetime);
}

void MediationStandIn::validateIntegration() { Record("validateIntegration()"); }

// The desktop has no test-suite screen: the call is only recorded.
void MediationStandIn::launchTestSuite() { Record("launchTestSuite()"); }
void MediationStandIn::setManualLoadRewardedVideo(bool manual) {
  Record(std::string("setManualLoadRewardedVideo(") + (manual ? "true" : "false") + ")");
  // Read when init completes, when a rewarded load finds no fill and when a rewarded advert ends.
  // Changing it does not stop a load already under way.
  manualRewardedLoading = manual;
}
void MediationStandIn::setAdaptersDebug(bool enabled) {
  Record(std::string("setAdaptersDebug(") + (enabled ? "true" : "false") + ")");
}
void MediationStandIn::setMetaData(const std::string& key, const std::string& value) {
  Record("setMetaData(" + key + "," + value + ")");
}
void MediationStandIn::setSegment(const std::string& segmentName) {
  Record("setSegment(" + segmentName + ")");
}
void MediationStandIn::shouldTrackNetworkState(bool track) {
  Record(std::string("shouldTrackNetworkState(") + (track ? "true" : "false") + ")");
}
void MediationStandIn::setUserId(const std::string& userId) { Record("setUserId(" + userId + ")"); }
void MediationStandIn::setConsent(bool granted) {
  Record(std::string("setConsent(") + (granted ? "true" : "false") + ")");
}

// started turns true only in the queued step, so loads requested before that do not take effect.
// It is set before the event, so a handler can already load; the flag for manual loading is read
// after the event, so a handler can still turn the automatic load off.
void MediationStandIn::init(const std::string& appKey) {
  Record("init(" + appKey + ")");
  if (started) return;
  Later(0, [this] {
    started = true;
    onSdkInitializationCompletedEvent.Raise();
    if (!manualRewardedLoading) StartRewardedLoad();
  });
}

bool MediationStandIn::isRewardedVideoAvailable() {
  return started && rewardedLoaded && showing == Format::None && !HasNoFill();
}

void MediationStandIn::loadRewardedVideo() {
  Record("loadRewardedVideo()");
  StartRewardedLoad();
}

// Returns without effect before the start, when an advert is already held, or while a load is
// running. Two requests within the 1500 ms load therefore lead to one available event.
void MediationStandIn::StartRewardedLoad() {
  if (!started || rewardedLoaded || rewardedLoading) return;
  rewardedLoading = true;
  Later(LoadMilliseconds, [this] {
    // Cleared before the fill check, or the retry would stop at the guard above.
    rewardedLoading = false;
    if (HasNoFill()) {
      Tarvello::Log::Info("Desktop :: Mediation has no rewarded advert to offer");
      // Without fill, the first load ends at about 1500 ms, the retry starts at 6500 ms and its
      // result comes at 8000 ms. With manual loading there is no retry and no event, and the game
      // must ask again.
      if (!manualRewardedLoading) Later(RetryMilliseconds, [this] { StartRewardedLoad(); });
      return;
    }
    rewardedLoaded = true;
    rewarded.onAdAvailableEvent.Raise(Info("rewarded_video"));
  });
}

void MediationStandIn::showRewardedVideo(const std::string& placement) {
  Record("showRewardedVideo(" + placement + ")");
  // The failure is raised in a later step, so the caller is not re-entered from its own show call.
  if (!isRewardedVideoAvailable() || !scenes) {
    Later(0, [this] {
      rewarded.onAdShowFailedEvent.Raise(LevelPlayError{NoFillCode, "No ads to show"},
                                         LevelPlayAdInfo{});
    });
    return;
  }
  // The held advert is used up here; if the flag stayed set, the automatic reload after closing
  // would return at once.
  rewardedLoaded = false;
  ShowAdvert(Format::Rewarded, placement);
}

bool MediationStandIn::isRewardedVideoPlacementCapped(const std::string&) { return false; }

bool MediationStandIn::isInterstitialReady() {
  return started && interstitialLoaded && showing == Format::None && !HasNoFill();
}

void MediationStandIn::loadInterstitial() {
  Record("loadInterstitial()");
  StartInterstitialLoad();
}

// Same guards and delay as the rewarded load, but a lack of fill is raised as an event and no
// retry is planned.
void MediationStandIn::StartInterstitialLoad() {
  if (!started || interstitialLoaded || interstitialLoading) return;
  interstitialLoading = true;
  Later(LoadMilliseconds, [this] {
    interstitialLoading = false;
    if (HasNoFill()) {
      Tarvello::Log::Info("Desktop :: Mediation has no interstitial to offer");
      interstitial.onAdLoadFailedEvent.Raise(LevelPlayError{NoFillCode, "No fill"});
      return;
    }
    interstitialLoaded = true;
    interstitial.onAdReadyEvent.Raise(Info("interstitial"));
  });
}

void MediationStandIn::showInterstitial(const std::string& placement) {
  Record("showInterstitial(" + placement + ")");
  if (!isInterstitialReady() || !scenes) {
    Later(0, [this] {
      interstitial.onAdShowFailedEvent.Raise(LevelPlayError{NoFillCode, "No ads to show"},
                                             LevelPlayAdInfo{});
    });
    return;
  }
  // Unlike a rewarded advert, no replacement is loaded on closing; the next one needs another
  // loadInterstitial call.
  interstitialLoaded = false;
  ShowAdvert(Format::Interstitial, placement);
}

bool MediationStandIn::isInterstitialPlacementCapped(const std::string&) { return false; }

// Callers must have checked that scenes is not null, since it is dereferenced here. showing is set
// at once, so both formats report unavailable even before the opened event. An interstitial raises
// opened and then show succeeded; a rewarded advert raises only opened. The impression follows in
// the same step.
void MediationStandIn::ShowAdvert(Format format, const std::string& placement) {
  showing = format;
  showingPlacement = placement;
  overlay = std::make_unique<AdvertOverlay>(*scenes, AdvertSeconds);
  overlay->Ended.Connect(this, &MediationStandIn::OnAdvertEnded, lifetime);
  Later(0, [this, format, placement] {
    const char* unit = format == Format::Rewarded ? "rewarded_video" : "interstitial";
    if (format == Format::Rewarded) {
      rewarded.onAdOpenedEvent.Raise(Info(unit));
    } else {
      interstitial.onAdOpenedEvent.Raise(Info(unit));
      interstitial.onAdShowSucceededEvent.Raise(Info(unit));
    }
    ReportImpression(placement, unit);
  });
}

// showing is copied and cleared before any event, so handlers no longer see this advert as
// running. A rewarded advert watched to the end raises rewarded and then closed; a skipped one
// raises only closed.
void MediationStandIn::OnAdvertEnded(bool watched) {
  const Format ended = showing;
  showing = Format::None;
  // The card removed itself; its object goes with the frame that raised this.
  Later(0, [this] {
    // IsShown spares an advert that was put up before this step ran.
    if (overlay && !overlay->IsShown()) overlay.reset();
  });
  if (ended == Format::Rewarded) {
    if (watched)
      rewarded.onAdRewardedEvent.Raise(LevelPlayPlacement{"Reward", 1}, Info("rewarded_video"));
    rewarded.onAdClosedEvent.Raise(Info("rewarded_video"));
    if (!manualRewardedLoading) StartRewardedLoad();
  } else if (ended == Format::Interstitial) {
    interstitial.onAdClosedEvent.Raise(Info("interstitial"));
  }
}

// The task holds the shared sink and a copy of the data, not this, so it stays valid if the object
// is destroyed first. The listener is copied under the lock and called outside it, so it may
// itself call SetImpressionDataListener without a deadlock.
void MediationStandIn::ReportImpression(const std::string& placement, const std::string& format) {
  LevelPlayImpressionData data{placement, RevenuePerImpression, NetworkName, format, "desktop"};
  // The SDK reports impressions from its own thread.
  Base::ThreadPool::Submit([sink = impressions, data] {
    std::function<void(LevelPlayImpressionData)> listener;
    {
      std::lock_guard<std::mutex> lock(sink->mutex);
      listener = sink->listener;
    }
    if (listener) listener(data);
  });
}

void MediationStandIn::SetImpressionDataListener(
    std::function<void(LevelPlayImpressionData)> listener) {
  // The lock pairs with the one in ReportImpression, where a pool thread reads the listener.
  std::lock_guard<std::mutex> lock(impressions->mutex);
  impressions->listener = std::move(listener);
}

// Both failures carry the same code and differ in text: "Not started" before init completes, "No
// fill" after.
void MediationStandIn::loadBanner(const std::string& placement) {
  Record("loadBanner(" + placement + ")");
  if (!started) {
    Later(0, [this] {
      banner.onAdLoadFailedEvent.Raise(LevelPlayError{NoFillCode, "Not started"});
    });
    return;
  }
  if (HasNoFill()) {
    Later(0, [this] { banner.onAdLoadFailedEvent.Raise(LevelPlayError{NoFillCode, "No fill"}); });
    return;
  }
  // One strip serves repeated loads until destroyBanner; with no scenes the load still reports
  // success but there is no strip.
  if (!bannerStrip && scenes) bannerStrip = std::make_unique<BannerStrip>(*scenes);
  Later(0, [this] {
    bannerLoaded = true;
    this->banner.onAdLoadedEvent.Raise(Info("banner"));
  });
}

void MediationStandIn::displayBanner() {
  Record("displayBanner()");
  // A display request made before the strip exists is recorded but not remembered, so it has to be
  // repeated after the load.
  if (bannerStrip) bannerStrip->SetVisible(true);
}

void MediationStandIn::hideBanner() {
  Record("hideBanner()");
  if (bannerStrip) bannerStrip->SetVisible(false);
}

void MediationStandIn::destroyBanner() {
  Record("destroyBanner()");
  bannerStrip.reset();
  bannerLoaded = false;
}

void MediationStandIn::setDataProcessingOptions(const std::vector<std::string>& options,
                                                int country, int state) {
  // Only the number of options is recorded, not their text: two options with 0 and 0 give
  // "setDataProcessingOptions(2,0,0)".
  Record("setDataProcessingOptions(" + std::to_string(options.size()) + "," +
         std::to_string(country) + "," + std::to_string(state) + ")");
}

void MediationStandIn::initialize(const std::string& appKey, const std::string& userId) {
  Record("adQuality.initialize(" + appKey + "," + userId + ")");
}

void MediationStandIn::changeUserId(const std::string& userId) {
  Record("adQuality.changeUserId(" + userId + ")");
}

// The object keeps ownership, so callers should not store the pointer. Null is also returned in
// the short time between the card's removal and the release of its object.
AdvertOverlay* MediationStandIn::Overlay() const {
  return overlay && overlay->IsShown() ? overlay.get() : nullptr;
}

bool MediationStandIn::IsBannerVisible() const { return bannerStrip && bannerStrip->IsVisible(); }

}  // namespace Desktop
