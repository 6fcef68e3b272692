/*
 * Carries a full-screen ad from its show call, through the impression and the clicks, to its end.
 * Show packs the creative's path and the platform name into a JSON text for the unit's web view;
 * the outcome comes back through OnAdExecuted, which tracks the impression. Clicks and impressions
 * go to CrossPromoService together with a copy of the displayed ad's information. Hiding ends the
 * ad and sets isDestroyed, after which CanBeUsed refuses another show. InstallFullscreenAds
 * registers the makers through which both ad classes are created.
 */
#include "framework/crosspromo/FullscreenAds.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/WebViewPlugin.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/json/Json.h"
#include "framework/platform/Platform.h"

namespace Tarvello::CrossPromo {
namespace {

constexpr const char* AssetPathKey = "$asset_path_0$";
constexpr const char* PlatformNameKey = "$platform_name$";
constexpr const char* DisposedAd =
    "This ad is disposed and should no longer be used. Request new ad through the service.";

CrossPromoService* Service() { return Core::GetService<CrossPromoService>(); }

// The name handed to the page under PlatformNameKey. Anything but Android and iOS, the desktop
// included, gets "not-supported".
std::string PlatformName() {
  switch (Platform::Current()) {
    case Platform::Android:
      return "googlePlay";
    case Platform::iOS:
      return "ios";
    default:
      return "not-supported";
  }
}

// Key and value are both escaped before quoting, so a quote or backslash in a file path cannot
// break the JSON object.
std::string Entry(const std::string& key, const std::string& value) {
  return Json::Enquote(Json::Escape(key)) + ":" + Json::Enquote(Json::Escape(value));
}

Engine::IEngineBehaviourHostService* Host() {
  return Core::GetService<Engine::IEngineBehaviourHostService>();
}

}  // namespace

FullscreenAd::FullscreenAd(AdObjectArguments arguments)
    : identifier(std::move(arguments.identifier)),
      localHostAssetUrl(std::move(arguments.localHostAssetUrl)),
      localContentAssetUrl(std::move(arguments.localContentAssetUrl)),
      currentlyDisplayedAdInfo(std::move(arguments.displayedAdInfo)) {}

std::shared_ptr<DisplayedAdInfo> FullscreenAd::Copy() const {
  // Within this class the plain name DisplayedAdInfo means the method, so the type has to be
  // written with "class". Each caller gets its own object, and a later change of alreadyClicked
  // here does not reach a copy already handed out.
  return std::make_shared<class DisplayedAdInfo>(currentlyDisplayedAdInfo);
}

std::shared_ptr<IAdInfo> FullscreenAd::DisplayedAdInfo() const { return Copy(); }

bool FullscreenAd::CanBeUsed() const {
  if (!isDestroyed) return true;
  // Throw may come back, depending on the exception policy, so the false below is what stops Show
  // in that case.
  Exceptions::Throw(InvalidOperationException(DisposedAd));
  return false;
}

std::string FullscreenAd::Contents() const {
  std::string json = "{";
  if (localContentAssetUrl) {
    const std::filesystem::path file =
        std::filesystem::absolute(*localContentAssetUrl).lexically_normal();
    json += Entry(AssetPathKey, "file://" + file.string()) + ",";
  }
  json += Entry(CrossPromoConfigNode::VideoPauseJsCallString, "\n") + ",";
  json += Entry(PlatformNameKey, PlatformName()) + "}";
  return json;
}

void FullscreenAd::Show() {
  if (!CanBeUsed()) return;
  const std::string contents = Contents();
  Log::InfoFormat(ShowLine(), identifier, localHostAssetUrl.value_or(""), contents);
  if (currentlyDisplayedAdInfo.isMoreGames)
    Log::Info("[CP] MORE GAMES AS INTERSTITIAL DETECTED name = " +
              currentlyDisplayedAdInfo.promotedAppName);
  ShowNative(contents);
}

// The impression is handed to the service before Shown is raised, so listeners run after it. A
// failed show tracks no impression.
void FullscreenAd::OnAdExecuted(bool success) {
  if (!success) {
    ShowFailed.Raise();
    return;
  }
  Impress();
  Shown.Raise();
}

// The click task goes on using this ad's members after its await, so it is bound to lifetime,
// which ends before those members are destroyed.
void FullscreenAd::Click() { Base::Spawn(ClickWhole(Copy()), lifetime); }

void FullscreenAd::Click(const std::string& appId, const std::vector<std::string>& endpoints) {
  Base::Spawn(ClickSide(Copy(), appId, endpoints), lifetime);
}

void FullscreenAd::Impress() {
  if (impressionTracked) return;
  // Set before the service is called, so a repeated "shown" event or a nested call cannot count
  // the same showing twice.
  impressionTracked = true;
  if (CrossPromoService* service = Service()) service->ExecuteImpression(Unit(), Copy(), true);
}

// The app id is not used, and impressionTracked is neither read nor set: each call sends its
// endpoints, independently of the whole ad's single impression.
void FullscreenAd::Impress(const std::string&, const std::vector<std::string>& endpoints) {
  if (CrossPromoService* service = Service()) service->ExecuteImpression(Copy(), endpoints, true);
}

void FullscreenAd::AddTrackingParam(const std::string& key, const std::string& value) {
  if (currentlyDisplayedAdInfo.trackingEvents)
    currentlyDisplayedAdInfo.trackingEvents->AddParameter(key, value);
}

// --- Interstitial ------------------------------------------------------------------------

void Interstitial::ShowNative(const std::string& contents) {
  auto* view = Native::NativeBridge<IWebViewInterstitial>::Get();
  if (!view) {
    // ShowFailed is raised here while Show is still running, so listeners must be connected before
    // Show is called.
    Log::Error("[CP] The cross-promotion web view is not installed.");
    ShowFailed.Raise();
    return;
  }
  view->ShowInterstitial(identifier, localHostAssetUrl.value_or(""), contents);
  view->SetAdEventListener(&InterstitialController::HandleAdEvent);
}

// The ad must be owned by a shared_ptr, or shared_from_this throws. It yields the base type, hence
// the cast.
void Interstitial::Hide() {
  // Without a host (a core being torn down) the ad still ends, at once.
  if (auto* host = Host())
    host->StartRoutine(HideAfterAFrame(std::static_pointer_cast<Interstitial>(shared_from_this())));
  else
    FinishHide();
}

void Interstitial::FinishHide() {
  Hidden.Raise();
  isDestroyed = true;
}

// Static, with the ad passed as a shared_ptr: the routine's frame then keeps the ad alive over the
// frame's wait, even if its controller lets go of it meanwhile.
Base::Routine Interstitial::HideAfterAFrame(std::shared_ptr<Interstitial> self) {
  co_await Base::NextFrame{};
  self->FinishHide();
}

// A missing service is thrown so that it ends in the same handler as a failed click: one log line,
// no Clicked, and alreadyClicked left as it was. Nothing escapes to the spawner as long as the
// error derives from std::exception.
Base::Task<> Interstitial::ClickWhole(std::shared_ptr<class DisplayedAdInfo> copy) {
  try {
    CrossPromoService* service = Service();
    if (!service) throw std::runtime_error("the cross-promotion service is not running");
    const bool carried = co_await service->ExecuteClickAsync(Unit(), copy);
    Clicked.Raise();
    currentlyDisplayedAdInfo.alreadyClicked = carried;
  } catch (const std::exception& error) {
    Log::ErrorFormat("[CP] Exception during click: {0}.", error.what());
  }
}

// The copy still describes the whole ad; appId and endpoints name the one game that was clicked.
// Both are taken by value because the task may outlive the caller's arguments.
Base::Task<> Interstitial::ClickSide(std::shared_ptr<class DisplayedAdInfo> copy, std::string appId,
                                     std::vector<std::string> endpoints) {
  try {
    CrossPromoService* service = Service();
    if (!service) throw std::runtime_error("the cross-promotion service is not running");
    const bool carried = co_await service->ExecuteClickAsync(Unit(), copy, appId, endpoints);
    Clicked.Raise();
    currentlyDisplayedAdInfo.alreadyClicked = carried;
    currentlyDisplayedAdInfo.alreadyClickedSplit->insert(appId);
  } catch (const std::exception& error) {
    Log::WarningFormat("[CP] Exception during click: {0}", error.what());
  }
}

// --- Rewarded ----------------------------------------------------------------------------

void Rewarded::ShowNative(const std::string& contents) {
  auto* view = Native::NativeBridge<IWebViewRewarded>::Get();
  if (!view) {
    Log::Error("[CP] The cross-promotion web view is not installed.");
    ShowFailed.Raise();
    return;
  }
  view->ShowRewarded(identifier, localHostAssetUrl.value_or(""), contents);
  view->SetAdEventListener(&RewardedController::HandleAdEvent);
}

void Rewarded::HideWithResult(bool grant) {
  if (auto* host = Host())
    host->StartRoutine(
        HideAfterAFrame(std::static_pointer_cast<Rewarded>(shared_from_this()), grant));
  else
    FinishHide(grant);
}

// The state is complete before either signal is raised: a listener that reads GrantReward on
// Hidden finds this result, and one that tries to show the ad again is refused.
void Rewarded::FinishHide(bool grant) {
  isDestroyed = true;
  grantReward = grant;
  HiddenWithResult.Raise(grant);
  Hidden.Raise();
}

Base::Routine Rewarded::HideAfterAFrame(std::shared_ptr<Rewarded> self, bool grant) {
  co_await Base::NextFrame{};
  self->FinishHide(grant);
}

Base::Task<> Rewarded::ClickWhole(std::shared_ptr<class DisplayedAdInfo> copy) {
  try {
    CrossPromoService* service = Service();
    if (!service) throw std::runtime_error("the cross-promotion service is not running");
    const bool carried = co_await service->ExecuteClickAsync(Unit(), copy);
    // Stored before Clicked is raised, so a listener that asks for DisplayedAdInfo already sees
    // the outcome of this click.
    currentlyDisplayedAdInfo.alreadyClicked = carried;
    Clicked.Raise();
  } catch (const std::exception& error) {
    Log::ErrorFormat("[CP] Exception during click: {0}", error.what());
  }
}

Base::Task<> Rewarded::ClickSide(std::shared_ptr<class DisplayedAdInfo> copy, std::string appId,
                                 std::vector<std::string> endpoints) {
  try {
    CrossPromoService* service = Service();
    if (!service) throw std::runtime_error("the cross-promotion service is not running");
    const bool carried = co_await service->ExecuteClickAsync(Unit(), copy, appId, endpoints);
    Clicked.Raise();
    currentlyDisplayedAdInfo.alreadyClicked = carried;
    currentlyDisplayedAdInfo.alreadyClickedSplit->insert(appId);
  } catch (const std::exception& error) {
    Log::ErrorFormat("[CP] Exception during click: {0}.", error.what());
  }
}

// The makers return shared pointers, which the hide methods rely on when they call
// shared_from_this.
void InstallFullscreenAds() {
  AdObjects::Install(AdUnit::Interstitial, [](AdObjectArguments arguments) {
    return std::make_shared<Interstitial>(std::move(arguments));
  });
  AdObjects::Install(AdUnit::Rewarded, [](AdObjectArguments arguments) {
    return std::make_shared<Rewarded>(std::move(arguments));
  });
  CrossPromoService::RegisterAdClass(typeid(Interstitial), AdUnit::Interstitial);
  CrossPromoService::RegisterAdClass(typeid(Rewarded), AdUnit::Rewarded);
}

}  // namespace Tarvello::CrossPromo
