// The facade's own deprecated members are defined and used here.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "framework/ads/zelkit/ZELKIT.h"

#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/EngineContext.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/advertisingid/IAdvertisingIdService.h"
#include "framework/integrations/facebook/IFacebookService.h"
#include "framework/integrations/firebase/IFirebaseCrashlyticsService.h"
#include "framework/integrations/gameservices/IGameServicesService.h"
#include "framework/integrations/metadata/ApplicationMetadata.h"
#include "framework/integrations/native/ActivityIntents.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/build/ModuleInfo.h"
#include "framework/kernel/privacy/Consent.h"
#include "framework/tester/ITesterGUIService.h"

namespace Halvorn::HyperCasual {

using namespace Tarvello;
namespace Ads = Tarvello::Advertisements;

namespace {

constexpr const char* kRewardedShowedMessage = "If you get this exception, please contact Tech";

}  // namespace

Base::Signal<const Attribution::AttributionData&> ZELKIT::ReceivedConversionData;

// Does nothing when there is no scene manager or the facade is already started, so repeated calls
// are harmless. A caller that needs to know whether it worked should use Instance(), which throws.
void ZELKIT::StartZELKIT() {
  ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  if (!scenes || IsStarted()) return;
  // Raised before the component exists, so listeners hear it ahead of anything
  // OnCoreInitialization raises.
  InitializationStartEvent.Raise();
  ::Engine::GameObject& object =
      Tarvello::Engine::EngineContext::CreatePersistentObject(*scenes, ObjectName);
  ZELKIT& component = object.AddComponent<ZELKIT>();
  // Set before the handlers below can run, since OnCoreInitialization may raise events whose
  // listeners come back to the facade.
  instance = &component;
  const ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
  // Only a stored 1 turns ads off; a missing key reads as 0, and without a store ads stay on.
  noAds = store && store->GetInt(NoAdsKey, 0) == 1;
  if (::Engine::Frame* frame = Tarvello::Engine::EngineContext::GetFrame())
    frame->Paused.Connect(&component, &ZELKIT::OnApplicationPause, component.Life());
  // When the kernel is already up, the work is done at once. The connection below is made either
  // way, so a later initialization, following a deinitialization, binds the controllers again.
  if (Core::IsInitialized()) component.OnCoreInitialization();
  Core::InitializationSucceeded().Connect(&component, &ZELKIT::OnCoreInitialization,
                                          component.Life());
  Core::WillDeinitialize().Connect(&component, &ZELKIT::OnCoreDeinitialization, component.Life());
}

// Starts the facade on first use. StartZELKIT returns silently without a scene manager, so the
// handle is read again afterwards and a null turns into an exception.
ZELKIT& ZELKIT::Instance() {
  if (!IsStarted()) StartZELKIT();
  ZELKIT* started = instance.Get();
  if (!started)
    throw InvalidOperationException("ZELKIT can start only while the engine runs a scene.");
  return *started;
}

// Ends the connections that point at this component. The cached controllers are static and stay;
// ClearCache drops them when the kernel shuts down.
void ZELKIT::OnDestroy() {
  // The object lives for the run; a scene manager that goes away takes the facade with it.
  controllerEvents.Restart();
  socialEvents.Restart();
}

// Connects ClearCache once per run, with no lifetime, because the static ad calls fill the cache
// even when no component was ever started to clear it.
void ZELKIT::WatchCore() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  Core::WillDeinitialize().Connect(&ZELKIT::ClearCache);
}

// Drops all four pointers together, since the controllers come from the service. The next call
// looks them up again and so gets those of a newly initialized kernel.
void ZELKIT::ClearCache() {
  rewardedController = nullptr;
  bannerController = nullptr;
  interstitialController = nullptr;
  adService = nullptr;
}

Ads::IAdvertisementsService* ZELKIT::AdService() {
  // A missing service is not remembered, so calls made before the kernel is up simply try again
  // later. Watching starts once there is a pointer that has to be cleared.
  if (!adService) {
    adService = Core::GetService<Ads::IAdvertisementsService>();
    if (adService) WatchCore();
  }
  return adService;
}

// Looked up on first use and kept until ClearCache. Null means no service or no controller; that
// too is asked again on the next call, so every caller has to check.
Ads::IInterstitialController* ZELKIT::InterstitialController() {
  if (!interstitialController)
    if (Ads::IAdvertisementsService* service = AdService())
      interstitialController = service->GetInterstitialController();
  return interstitialController;
}

Ads::IRewardedController* ZELKIT::RewardedController() {
  if (!rewardedController)
    if (Ads::IAdvertisementsService* service = AdService())
      rewardedController = service->GetRewardedController();
  return rewardedController;
}

Ads::IBannerController* ZELKIT::BannerController() {
  if (!bannerController)
    if (Ads::IAdvertisementsService* service = AdService())
      bannerController = service->GetBannerController();
  return bannerController;
}

Privacy::IConsentService* ZELKIT::consentService() const {
  return Core::GetService<Privacy::IConsentService>();
}

GameServices::IGameServicesService* ZELKIT::GameCenter() const {
  return Core::GetService<GameServices::IGameServicesService>();
}

bool ZELKIT::InitializationComplete() { return Core::IsInitialized(); }

// With ads disabled or no controller, the call returns quietly and raises no event, so a caller
// waiting for a video event will not get one from it.
void ZELKIT::ShowRewarded(const std::string& placement) {
  if (noAds) return;
  if (Ads::IRewardedController* controller = RewardedController()) controller->Show(placement);
}

void ZELKIT::ShowInterstitial(const std::string& placement) {
  if (noAds) return;
  if (Ads::IInterstitialController* controller = InterstitialController())
    controller->Show(placement);
}

// The second argument is ignored. When nothing is ready, this asks for an ad and checks once more,
// so it returns true on that path only if Prepare finished at once; otherwise a later call finds
// the ad.
bool ZELKIT::IsRewardedReady(const std::string& placement, bool) {
  Ads::IRewardedController* controller = RewardedController();
  if (!controller) return false;
  if (controller->IsReady()) return true;
  controller->Prepare(placement);
  return controller->IsReady();
}

bool ZELKIT::IsInterstitialReady(const std::string& placement) {
  Ads::IInterstitialController* controller = InterstitialController();
  if (!controller) return false;
  if (controller->IsReady()) return true;
  // As with rewarded ads, asking is what triggers loading, so polling this method also keeps an ad
  // on its way.
  controller->Prepare(placement);
  return controller->IsReady();
}

void ZELKIT::ShowBanner() { ShowBanner(DefaultBannerPlacement); }

void ZELKIT::ShowBanner(const std::string& placement) {
  if (noAds) return;
  if (Ads::IBannerController* controller = BannerController()) controller->Show(placement);
}

// Does not look at noAds, unlike the show calls, so a banner already on screen can still be
// removed after ads are disabled.
void ZELKIT::HideBanner() {
  if (Ads::IBannerController* controller = BannerController()) controller->Hide();
}

void ZELKIT::StartCachingInterstitial() {
  if (noAds) return;
  // The text is passed as the placement name of this request.
  if (Ads::IInterstitialController* controller = InterstitialController())
    controller->Prepare("StartCachingInterstitial");
}

// With false the choice lasts for this run. With true it is also written under NoAdsKey, which
// StartZELKIT reads on the next start. Banners already showing are not hidden here.
void ZELKIT::DisableAds(bool pernament) {
  if (pernament) {
    if (::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store()) {
      store->SetInt(NoAdsKey, 1);
      // A failed save is only logged; ads still go off for this run.
      if (::Engine::Status saved = store->Flush(); !saved)
        Log::WarningFormat("ZELKIT :: DisableAds :: the no-ads choice was not saved: {0}",
                           saved.Error());
    } else {
      Log::Warning("ZELKIT :: DisableAds :: no preference store, ads are off for this run only");
    }
  }
  // Set last and on every path, whatever became of the store.
  noAds = true;
}

// Finishes at once without a consent service. Nothing is caught here, in contrast to
// AskForAdvertisingIdConsent.
Base::Task<> ZELKIT::ShowConsent() {
  Privacy::IConsentService* consent = Core::GetService<Privacy::IConsentService>();
  if (!consent) co_return;
  co_await consent->AskForConsentAsync(Privacy::ConsentType::All);
}

// Started without being awaited, under the component's Life(); the coroutine therefore logs its
// own failures, as no caller receives them.
void ZELKIT::ShowIdfaPopupInReview() { Base::Spawn(AskForAdvertisingIdConsent(), Life()); }

Base::Task<> ZELKIT::AskForAdvertisingIdConsent() {
  auto* advertisingId = Core::GetService<AdvertisingId::IAdvertisingIdService>();
  // A player who has already refused is not asked again; any other cached status goes on to the
  // popup.
  if (!advertisingId || advertisingId->GetCachedConsentStatus() == Privacy::ConsentStatus::Denied)
    co_return;
  Privacy::IConsentService* consent = consentService();
  if (!consent) co_return;
  try {
    Privacy::ConsentViewResult result =
        co_await consent->AskForConsentAsync(Privacy::ConsentType::AdvertisingIdentifier);
    // Failure can arrive in two ways, as an error in the result or as an exception, and both end
    // in the same log message.
    if (result.Error()) Log::ErrorFormat("Error while showing popup: {0}", *result.Error());
  } catch (const std::exception& error) {
    Log::ErrorFormat("Error while showing popup: {0}", error.what());
  }
}

void ZELKIT::SetCustomUserId(const std::string& customUserId) {
  if (auto* attribution = Core::GetService<Attribution::IAttributionService>())
    attribution->SetCustomUserId(customUserId);
}

// True also when there is no attribution service, as no data will come from it. So true does not
// promise data: in that case ConversionData() returns nullopt.
bool ZELKIT::HasConversionData() {
  auto* attribution = Core::GetService<Attribution::IAttributionService>();
  return !attribution ||
         attribution->ConversionDataStatus() != Attribution::ConversionStatus::Unspecified;
}

std::optional<Attribution::AttributionData> ZELKIT::ConversionData() {
  auto* attribution = Core::GetService<Attribution::IAttributionService>();
  if (!attribution) return std::nullopt;
  return attribution->ConversionData();
}

// Throws where the platform offers no activity bridge, so callers should expect that outside a
// device build.
void ZELKIT::ShowWifiSettings() {
  Native::IActivityIntents* intents = Native::NativeBridge<Native::IActivityIntents>::Get();
  if (!intents)
    throw InvalidOperationException("There is no platform activity to open the Wi-Fi settings.");
  intents->startActivity(Native::IActivityIntents::WifiSettingsAction);
}

std::string ZELKIT::GetDeviceRegion() {
  return SystemLocaleProvider::Region().TwoLetterISORegionName;
}

// The two floats are accepted but unused; the counter's placing is left to the tester service.
void ZELKIT::ShowFPSCounter(float, float) {
  if (auto* tester = Core::GetService<TesterGUI::ITesterGUIService>()) tester->ShowFPSCounter();
}

void ZELKIT::HideFPSCounter() {
  if (auto* tester = Core::GetService<TesterGUI::ITesterGUIService>()) tester->HideFPSCounter();
}

void ZELKIT::SetReviewMode(bool) {}

void ZELKIT::GameCenterLogIn() {
  // Unlike Instance(), this does not start the facade; before the start the request is dropped.
  if (!IsStarted()) return;
  if (GameServices::IGameServicesService* games = instance->GameCenter()) games->LogIn();
}

void ZELKIT::GameCenterLogOut() {}

bool ZELKIT::GameCenterIsSignedIn() {
  if (!IsStarted()) return false;
  GameServices::IGameServicesService* games = instance->GameCenter();
  return games && games->IsLoggedIn();
}

// This and the members below that throw can still be called but have no implementation; each call
// ends in NotImplementedException.
void ZELKIT::TrackNoRewardedVideo(const std::string&) { throw NotImplementedException(); }
std::string ZELKIT::GetAppId() { throw NotImplementedException(); }
std::string ZELKIT::GetParameter(const std::string&) {
  throw NotImplementedException(ConfigExceptionMessage);
}
std::string ZELKIT::GetLocalParameter(const std::string&) {
  throw NotImplementedException(ConfigExceptionMessage);
}
bool ZELKIT::IsRewardedShowed() { throw NotImplementedException(kRewardedShowedMessage); }
void ZELKIT::ShowMoreGames() { throw NotImplementedException(Advertisements); }

// Runs at each kernel initialization, either from the signal or directly from StartZELKIT. The
// social part comes last because it may return early, and the controllers must be bound
// regardless.
void ZELKIT::OnCoreInitialization() {
  Log::Info("ZELKIT :: OnCoreInitialization");
  // Attaches each module's version to crash reports, one key per module.
  if (auto* crashes = Core::GetService<Firebase::IFirebaseCrashlyticsService>())
    for (const auto& [module, version] : ZKCoreModules::Modules())
      crashes->SetCustomKey(module, version);
  BindControllers();
  auto* social = Core::GetService<Facebook::IFacebookService>();
  if (!social) return;
  // An SDK that is already up is handled at once; otherwise the handler waits for its signal under
  // socialEvents.
  if (social->IsSdkInitialized())
    OnSocialSdkInitialized();
  else
    social->SdkInitialized.Connect(this, &ZELKIT::OnSocialSdkInitialized, socialEvents);
}

void ZELKIT::BindControllers() {
  // Ends the connections of an earlier binding first; otherwise a second initialization could
  // raise each facade event twice.
  controllerEvents.Restart();
  if (Ads::IInterstitialController* interstitial = InterstitialController()) {
    interstitial->Finished.Connect(this, &ZELKIT::OnInterstitialFinished, controllerEvents);
    interstitial->Showing.Connect([] { InterstitialDisplayEvent.Raise(); }, controllerEvents);
    interstitial->Clicked.Connect([] { InterstitialClickEvent.Raise(); }, controllerEvents);
    // Interstitial failures are announced from here, which is why OnInterstitialFinished raises
    // nothing for them.
    interstitial->ShowFailed.Connect([] { InterstitialFailEvent.Raise(); }, controllerEvents);
  }
  // No ShowFailed connection is made for rewarded ads: their failure is read from the result in
  // OnRewardedFinished.
  if (Ads::IRewardedController* rewarded = RewardedController()) {
    rewarded->Clicked.Connect([] { VideoClickEvent.Raise(); }, controllerEvents);
    rewarded->Finished.Connect(this, &ZELKIT::OnRewardedFinished, controllerEvents);
    rewarded->Showing.Connect([] { VideoDisplayEvent.Raise(); }, controllerEvents);
  }
  // A banner that failed to show was not displayed, so its failure raises nothing.
  if (Ads::IBannerController* banner = BannerController())
    banner->Showing.Connect([] { BannerDisplayEvent.Raise(); }, controllerEvents);
}

// Raises exactly one event per finish. Success with a reward gives VideoSuccessEvent; WasSuccess()
// true but WasRewarded() false, an ad closed early for example, gives VideoCancelEvent; a failed
// or null result gives VideoFailEvent. Grant rewards on the first alone.
void ZELKIT::OnRewardedFinished(std::shared_ptr<Ads::IRewardedAdResult> result) {
  if (result && result->WasSuccess() && result->WasRewarded())
    VideoSuccessEvent.Raise();
  else if (result && result->WasSuccess())
    VideoCancelEvent.Raise();
  else
    VideoFailEvent.Raise();
}

void ZELKIT::OnInterstitialFinished(std::shared_ptr<Ads::IInterstitialAdResult> result) {
  if (result && result->WasSuccess()) {
    InterstitialCloseEvent.Raise();
    return;
  }
  // A null result ends here as well as a failed one.
  Log::Info("Not invoking events on finish as the ad failed");
}

void ZELKIT::OnSocialSdkInitialized() {
  // Drops the SdkInitialized connection before raising, so a repeated signal does not announce
  // completion again. On the direct call there is nothing to drop.
  socialEvents.Restart();
  FbInitComplete.Raise();
}

// ClearCache may run twice in one shutdown, here and through WatchCore; the second pass just sets
// the pointers to null again.
void ZELKIT::OnCoreDeinitialization() {
  controllerEvents.Restart();
  socialEvents.Restart();
  ClearCache();
}

void ZELKIT::OnApplicationPause(bool paused) {
  // Raised before isPaused is updated, so a listener that reads it on return from the background
  // still sees the old value.
  if (!paused) BackFromBackgroundEvent.Raise();
  isPaused = paused;
}

const Base::OrderedMap<std::string, std::string>& ZKCoreModules::Modules() {
  return CoreModuleInfo::Versions();
}

}  // namespace Halvorn::HyperCasual
