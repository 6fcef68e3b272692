#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/OrderedMap.h"
#include "base/Signal.h"
#include "base/Task.h"
#include "engine/scene/Component.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/integrations/attribution/IAttributionService.h"

namespace Tarvello::Advertisements {
class IAdvertisementsService;
}
namespace Tarvello::Privacy {
class IConsentService;
}
namespace Tarvello::GameServices {
class IGameServicesService;
}

namespace Halvorn::HyperCasual {

/// What the operations the facade no longer offers throw.
class NotImplementedException : public std::logic_error {
 public:
  NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
  using std::logic_error::logic_error;
};

/// The programming interface of the older hyper-casual SDK, kept for code written against it:
/// static operations and events over the framework's ads service, consent, attribution, game
/// services, tester menu and crash reports. Its one addition is a no-ads switch that can be kept
/// in the preference store.
///
/// The ad operations work without the facade being started. Starting it (`StartZELKIT`, or the
/// first `Instance`) makes one persistent scene object carrying this component, which forwards
/// the ad units' events to the facade's events while the framework core is initialized and
/// reports the game's return from the background. Main thread only, like every event here.
class ZELKIT : public ::Engine::Component {
 public:
  static constexpr const char* NoAdsKey = "ZELKIT_NO_ADS";
  static constexpr const char* ConfigExceptionMessage =
      "Configuration from ZELKIT is no longer supported. Use Core.Config instead.";
  static constexpr const char* Advertisements = "Please use Advertisements";
  static constexpr const char* ObjectName = "ZELKIT";
  static constexpr const char* DefaultBannerPlacement = "default_banner";

  static inline Base::Signal<> VideoSuccessEvent;
  static inline Base::Signal<> VideoFailEvent;
  static inline Base::Signal<> VideoCancelEvent;
  static inline Base::Signal<> VideoDisplayEvent;
  static inline Base::Signal<> VideoClickEvent;
  static inline Base::Signal<> InterstitialCloseEvent;
  static inline Base::Signal<> InterstitialDisplayEvent;
  static inline Base::Signal<> InterstitialClickEvent;
  static inline Base::Signal<> InterstitialFailEvent;
  static inline Base::Signal<> InitializationStartEvent;
  static inline Base::Signal<> BannerDisplayEvent;
  /// Never raised.
  [[deprecated(
      "Event is obsolete, use event from IAttributionService instead of this "
      "event.")]] static Base::Signal<const Tarvello::Attribution::AttributionData&>
      ReceivedConversionData;
  static inline Base::Signal<> BackFromBackgroundEvent;
  static inline Base::Signal<> FbInitComplete;

  /// Makes the facade's scene object, once, while the engine runs (a scene manager is bound);
  /// otherwise does nothing.
  static void StartZELKIT();
  /// The facade's component, starting the facade first when there is none. Throws when the
  /// engine does not run, so there is nowhere to put it.
  static ZELKIT& Instance();
  /// Whether the facade is started.
  static bool IsStarted() { return instance.Get() != nullptr; }

  /// Looked up once and kept until the framework core deinitializes; null when absent.
  static Tarvello::Advertisements::IAdvertisementsService* AdService();
  static Tarvello::Advertisements::IInterstitialController* InterstitialController();
  static Tarvello::Advertisements::IRewardedController* RewardedController();
  static Tarvello::Advertisements::IBannerController* BannerController();

  Tarvello::Privacy::IConsentService* consentService() const;
  Tarvello::GameServices::IGameServicesService* GameCenter() const;
  [[deprecated("Please use Core.IsInitialized instead.")]] static bool InitializationComplete();

  static void ShowRewarded(const std::string& placement);
  static void ShowInterstitial(const std::string& placement);
  /// Ready now, or else a prepare is started and the readiness right after it is answered.
  /// `withCP` is not used.
  static bool IsRewardedReady(const std::string& placement, bool withCP);
  static bool IsInterstitialReady(const std::string& placement);
  static void ShowBanner();
  static void ShowBanner(const std::string& placement);
  /// Hides the banner also once ads are disabled, so a banner shown before stays no longer.
  static void HideBanner();
  [[deprecated("Please use Advertisements")]] static void StartCachingInterstitial();
  /// Disables every show for this run; `pernament` also keeps it for later runs. Nothing turns
  /// ads back on.
  static void DisableAds(bool pernament);
  static bool AdsDisabled() { return noAds; }

  /// Asks for every consent and completes once the consent view has answered.
  [[deprecated("Method is obsolete, please use Core Contents service")]] static Base::Task<>
  ShowConsent();
  /// Asks for the advertising-identifier consent unless it was refused; runs on its own, and a
  /// failing popup is logged.
  [[deprecated("Please use Advertising id")]] void ShowIdfaPopupInReview();
  [[deprecated(
      "Method is obsolete, use method from IAttributionService instead of this "
      "method.")]] static void
  SetCustomUserId(const std::string& customUserId);
  [[deprecated(
      "Property is obsolete, use property from IAttributionService instead of this "
      "property.")]] static bool
  HasConversionData();
  /// None without an attribution service.
  [[deprecated(
      "Property is obsolete, use property from IAttributionService instead of this "
      "property.")]] static std::optional<Tarvello::Attribution::AttributionData>
  ConversionData();
  /// Opens the system's Wi-Fi settings; the platform's failure is passed on.
  static void ShowWifiSettings();
  [[deprecated(
      "Please use other means such as "
      "RegionInfo.CurrentRegion.TwoLetterISORegionName")]] static std::string
  GetDeviceRegion();
  [[deprecated("Please use TesterGUI module instead")]] static void ShowFPSCounter(float x,
                                                                                   float y);
  [[deprecated("Please use TesterGUI module instead")]] static void HideFPSCounter();
  static void SetReviewMode(bool reviewMode);
  [[deprecated(
      "ZELKIT.GameCenterLogIn is deprecated. Use Tarvello.GameServices.LogIn "
      "instead.")]] static void
  GameCenterLogIn();
  [[deprecated("ZELKIT.GameCenterLogOut is deprecated. Removed from first-party API.")]] static void
  GameCenterLogOut();
  [[deprecated(
      "ZELKIT.GameCenterIsSignedIn is deprecated. Use "
      "Tarvello.GameServices.IGameServicesService.IsLoggedIn instead.")]] static bool
  GameCenterIsSignedIn();

  // Operations the facade no longer offers: each always throws `NotImplementedException`.
  [[deprecated("Method is obsolete")]] static void TrackNoRewardedVideo(
      const std::string& placement);
  [[deprecated(
      "Please use other means of obtainig Id such as Appliction Medatada")]] static std::string
  GetAppId();
  [[deprecated(
      "Configuration from ZELKIT is no longer supported. Use Core.Config instead.")]] static std::
      string
      GetParameter(const std::string& key);
  [[deprecated(
      "Configuration from ZELKIT is no longer supported. Use Core.Config instead.")]] static std::
      string
      GetLocalParameter(const std::string& key);
  [[deprecated("Please use Advertisements")]] static bool IsRewardedShowed();
  [[deprecated("Please use Advertisements")]] static void ShowMoreGames();

  /// The last pause state the engine reported.
  bool IsPaused() const { return isPaused; }

 protected:
  void OnDestroy() override;

 private:
  void OnCoreInitialization();
  void OnCoreDeinitialization();
  void OnSocialSdkInitialized();
  void OnApplicationPause(bool paused);
  void BindControllers();
  void OnRewardedFinished(std::shared_ptr<Tarvello::Advertisements::IRewardedAdResult> result);
  void OnInterstitialFinished(
      std::shared_ptr<Tarvello::Advertisements::IInterstitialAdResult> result);
  Base::Task<> AskForAdvertisingIdConsent();
  /// Forgets the kept service and controllers.
  static void ClearCache();
  /// Clears the cache when the core deinitializes, also while the facade is not started.
  static void WatchCore();

  static inline Base::Handle<ZELKIT> instance;
  static inline bool noAds = false;
  static inline Tarvello::Advertisements::IAdvertisementsService* adService = nullptr;
  static inline Tarvello::Advertisements::IInterstitialController* interstitialController = nullptr;
  static inline Tarvello::Advertisements::IRewardedController* rewardedController = nullptr;
  static inline Tarvello::Advertisements::IBannerController* bannerController = nullptr;

  bool isPaused = false;
  Base::Lifetime controllerEvents;
  Base::Lifetime socialEvents;
};

/// The framework's module version table: module id to version text.
class ZKCoreModules {
 public:
  static const Base::OrderedMap<std::string, std::string>& Modules();
};

/// The older SDK's way to its parameters. Nothing implements it.
class [[deprecated("This interface is deprecated")]] IConfigurationProvider {
 public:
  virtual ~IConfigurationProvider() = default;
  virtual std::string GetParameter(const std::string& key) = 0;
  virtual std::string GetLocalParameter(const std::string& key) = 0;
  virtual std::string GetRemoteParameter(const std::string& key) = 0;
};

}  // namespace Halvorn::HyperCasual
