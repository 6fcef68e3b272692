#include "framework/integrations/IntegrationsTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/IntegrationTesterPages.h"
#include "framework/integrations/RemoteTypes.h"
#include "framework/integrations/advertisingid/AdvertisingIdService.h"
#include "framework/integrations/advertisingid/android/AndroidAdvertisingIdService.h"
#include "framework/integrations/gameservices/GameServicesConfigNode.h"
#include "framework/integrations/gameservices/android/AndroidGameServicesService.h"
#include "framework/integrations/metadata/ApplicationMetadata.h"
#include "framework/integrations/permissions/android/AndroidNativePermissionsService.h"
#include "framework/integrations/privacy/AdvertisingIdentifierConsentView.h"
#include "framework/integrations/privacy/ConsentConfigNode.h"
#include "framework/integrations/privacy/ConsentService.h"
#include "framework/integrations/privacy/usercentrics/UsercentricsConsentView.h"
#include "framework/integrations/privacy/usercentrics/android/AndroidUsercentricsNativeProxyWrapper.h"
#include "framework/integrations/rateme/android/AndroidRateMeService.h"
#include "framework/integrations/testplugins/TestPluginsService.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Integrations {

namespace {

void RegisterPrivacy(Base::Registry& registry) {
  using namespace Privacy;
  registry.Add<ConsentType>([](Base::TypeBuilder<ConsentType> type) {
    type.Named("Tarvello.Privacy.ConsentType")
        .Value("None", ConsentType::None)
        .Value("Legal", ConsentType::Legal)
        .Value("AdvertisingIdentifier", ConsentType::AdvertisingIdentifier)
        .Value("All", ConsentType::All);
  });
  registry.Add<ConsentStatus>([](Base::TypeBuilder<ConsentStatus> type) {
    type.Named("Tarvello.Privacy.ConsentStatus")
        .Value("Unknown", ConsentStatus::Unknown)
        .Value("Granted", ConsentStatus::Granted)
        .Value("Denied", ConsentStatus::Denied)
        .Value("Unavailable", ConsentStatus::Unavailable);
  });
  registry.Add<IConsentService>([](Base::TypeBuilder<IConsentService> type) {
    type.Named("Tarvello.Privacy.IConsentService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<IConsentView>([](Base::TypeBuilder<IConsentView> type) {
    type.Named("Tarvello.Privacy.IConsentView").Interface();
  });
  registry.Add<ConsentTypeViewConfiguration>();
  registry.Add<ConsentConfigNode>();
  registry.Add<ConsentService>();
  registry.Add<AdvertisingIdentifierConsentView>();

  using namespace Usercentrics;
  registry.Add<UsercentricsPopupLayout>([](Base::TypeBuilder<UsercentricsPopupLayout> type) {
    type.Named("Tarvello.Privacy.Usercentrics.UsercentricsPopupLayout")
        .Value("Default", UsercentricsPopupLayout::Default)
        .Value("Sheet", UsercentricsPopupLayout::Sheet)
        .Value("BottomPopup", UsercentricsPopupLayout::BottomPopup)
        .Value("CenterPopup", UsercentricsPopupLayout::CenterPopup)
        .Value("Fullscreen", UsercentricsPopupLayout::Fullscreen);
  });
  registry.Add<UsercentricsLoggerLevel>([](Base::TypeBuilder<UsercentricsLoggerLevel> type) {
    type.Named("Tarvello.Privacy.Usercentrics.UsercentricsLoggerLevel")
        .Value("None", UsercentricsLoggerLevel::None)
        .Value("Error", UsercentricsLoggerLevel::Error)
        .Value("Warning", UsercentricsLoggerLevel::Warning)
        .Value("Debug", UsercentricsLoggerLevel::Debug);
  });
  registry.Add<UsercentricsConsent>();
  registry.Add<UsercentricsConsentResult>();
  registry.Add<Configuration::UsercentricsConfigNode>();
  registry.Add<UsercentricsConsentView>();
  registry.Add<UsercentricsNativeProxyWrapper>(
      [](Base::TypeBuilder<UsercentricsNativeProxyWrapper> type) {
        type.Named("Tarvello.Privacy.Usercentrics.UsercentricsNativeProxyWrapper").Abstract();
      });
  registry.Add<Android::AndroidUsercentricsNativeProxyWrapper>();
}

void RegisterAdvertisingId(Base::Registry& registry) {
  using namespace AdvertisingId;
  registry.Add<IAdvertisingIdService>([](Base::TypeBuilder<IAdvertisingIdService> type) {
    type.Named("Tarvello.AdvertisingId.IAdvertisingIdService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<AdvertisingIdConfigNode>();
  registry.Add<AdvertisingIdService>();
  registry.Add<Android::AndroidAdvertisingIdService>();
}

void RegisterPlatformServices(Base::Registry& registry) {
  using namespace GameServices;
  registry.Add<TimeScope>([](Base::TypeBuilder<TimeScope> type) {
    type.Named("Tarvello.GameServices.TimeScope")
        .Value("Today", TimeScope::Today)
        .Value("Week", TimeScope::Week)
        .Value("AllTime", TimeScope::AllTime);
  });
  registry.Add<Android::SignInStatus>([](Base::TypeBuilder<Android::SignInStatus> type) {
    type.Named("Tarvello.GameServices.Android.SignInStatus")
        .Value("Success", Android::SignInStatus::Success)
        .Value("InternalError", Android::SignInStatus::InternalError)
        .Value("Canceled", Android::SignInStatus::Canceled);
  });
  registry.Add<GameServicesDataContainer>();
  registry.Add<GameServicesConfigNode>();
  registry.Add<IGameServicesService>([](Base::TypeBuilder<IGameServicesService> type) {
    type.Named("Tarvello.GameServices.IGameServicesService").Interface().Implements<ICoreService>();
  });
  registry.Add<Android::AndroidGameServicesService>();

  using Native::Permissions::INativePermissionsService;
  using Native::Permissions::PermissionStatus;
  registry.Add<PermissionStatus>([](Base::TypeBuilder<PermissionStatus> type) {
    type.Named("Tarvello.Native.Permissions.PermissionStatus")
        .Value("Granted", PermissionStatus::Granted)
        .Value("Denied", PermissionStatus::Denied);
  });
  registry.Add<INativePermissionsService>([](Base::TypeBuilder<INativePermissionsService> type) {
    type.Named("Tarvello.Native.Permissions.INativePermissionsService")
        .Interface()
        .Implements<ICoreService>();
  });
  registry.Add<Native::Permissions::Android::AndroidNativePermissionsService>();

  registry.Add<RateMe::IRateMeService>([](Base::TypeBuilder<RateMe::IRateMeService> type) {
    type.Named("Tarvello.RateMe.IRateMeService").Interface().Implements<ICoreService>();
  });
  registry.Add<RateMe::Android::AndroidRateMeService>();

  using namespace ApplicationMetadata;
  registry.Add<ApplicationMetadataConfigNode>();
  registry.Add<IApplicationMetadataService>(
      [](Base::TypeBuilder<IApplicationMetadataService> type) {
        type.Named("Tarvello.ApplicationMetadata.IApplicationMetadataService")
            .Interface()
            .Implements<ICoreService>()
            .Marker(ServiceIdentifyingType{});
      });
  registry.Add<ApplicationMetadataService>();
}

void RegisterPluginRecords(Base::Registry& registry) {
  using namespace Plugins;
  registry.Add<GameState>([](Base::TypeBuilder<GameState> type) {
    type.Named("Tarvello.Plugins.GameState")
        .Value("Gameplay", GameState::Gameplay)
        .Value("MainMenu", GameState::MainMenu)
        .Value("Store", GameState::Store);
  });
  registry.Add<GameAnalyticsProgressionStatus>(
      [](Base::TypeBuilder<GameAnalyticsProgressionStatus> type) {
        type.Named("Tarvello.Plugins.GameAnalyticsProgressionStatus")
            .Value("Start", GameAnalyticsProgressionStatus::Start)
            .Value("Complete", GameAnalyticsProgressionStatus::Complete)
            .Value("Fail", GameAnalyticsProgressionStatus::Fail);
      });
  registry.Add<GameAnalyticsResourceFlowType>(
      [](Base::TypeBuilder<GameAnalyticsResourceFlowType> type) {
        type.Named("Tarvello.Plugins.GameAnalyticsResourceFlowType")
            .Value("Source", GameAnalyticsResourceFlowType::Source)
            .Value("Sink", GameAnalyticsResourceFlowType::Sink);
      });
  registry.Add<VibrationLevel>([](Base::TypeBuilder<VibrationLevel> type) {
    type.Named("Tarvello.Plugins.VibrationLevel")
        .Value("Lowest", VibrationLevel::Lowest)
        .Value("Low", VibrationLevel::Low)
        .Value("Medium", VibrationLevel::Medium)
        .Value("High", VibrationLevel::High)
        .Value("Highest", VibrationLevel::Highest);
  });
  registry.Add<Adverts::BannerPlacement>([](Base::TypeBuilder<Adverts::BannerPlacement> type) {
    type.Named("Tarvello.Plugins.Adverts.BannerPlacement")
        .Value("BottomLeft", Adverts::BannerPlacement::BottomLeft)
        .Value("BottomCenter", Adverts::BannerPlacement::BottomCenter)
        .Value("BottomRight", Adverts::BannerPlacement::BottomRight)
        .Value("TopLeft", Adverts::BannerPlacement::TopLeft)
        .Value("TopCenter", Adverts::BannerPlacement::TopCenter)
        .Value("TopRight", Adverts::BannerPlacement::TopRight);
  });
  registry.Add<Leaderboards::TimeScope>([](Base::TypeBuilder<Leaderboards::TimeScope> type) {
    type.Named("Tarvello.Plugins.Leaderboards.TimeScope")
        .Value("All", Leaderboards::TimeScope::All)
        .Value("Today", Leaderboards::TimeScope::Today)
        .Value("Week", Leaderboards::TimeScope::Week);
  });
  registry.Add<Social::HttpMethod>([](Base::TypeBuilder<Social::HttpMethod> type) {
    type.Named("Tarvello.Plugins.Social.HttpMethod")
        .Value("Get", Social::HttpMethod::Get)
        .Value("Post", Social::HttpMethod::Post)
        .Value("Delete", Social::HttpMethod::Delete);
  });
  registry.Add<Social::FacebookAccessToken>();
  registry.Add<Social::FacebookLoginResult>();
  registry.Add<PushNotifications::Push>();
}

void RegisterTestPlugins(Base::Registry& registry) {
  using namespace TestPlugins::TestConfig;
  registry.Add<ActionResult>([](Base::TypeBuilder<ActionResult> type) {
    type.Named("Tarvello.TestPlugins.TestConfig.ActionResult")
        .Value("Success", ActionResult::Success)
        .Value("Fail", ActionResult::Fail);
  });
  registry.Add<ActionResultExtended>([](Base::TypeBuilder<ActionResultExtended> type) {
    type.Named("Tarvello.TestPlugins.TestConfig.ActionResultExtended")
        .Value("Success", ActionResultExtended::Success)
        .Value("Fail", ActionResultExtended::Fail)
        .Value("Cancel", ActionResultExtended::Cancel);
  });
  using namespace TestPlugins::Configuration;
  registry.Add<BannerConfig>();
  registry.Add<InterstitialConfig>();
  registry.Add<InteractiveIconsConfig>();
  registry.Add<VideoConfig>();
  registry.Add<AdsConfig>();
  registry.Add<ConfigurationConfig>();
  registry.Add<SystemConfig>();
  registry.Add<InappConfig>();
  registry.Add<StoreNativeConfig>();
  registry.Add<FacebookConfig>();
  registry.Add<TwitterConfig>();
  registry.Add<WhatsappConfig>();
  registry.Add<SmsConfig>();
  registry.Add<MailConfig>();
  registry.Add<RatingConfig>();
  registry.Add<SocialConfig>();
  registry.Add<PushNotificationsConfig>();
  registry.Add<AchievementState>();
  registry.Add<GameCenterUserVerificationParameters>();
  registry.Add<GameServicesConfig>();
  registry.Add<TestPluginsConfigNode>();
  registry.Add<TestPlugins::TestPluginsService>();
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  RegisterPrivacy(registry);
  RegisterAdvertisingId(registry);
  RegisterPlatformServices(registry);
  RegisterPluginRecords(registry);
  RegisterTestPlugins(registry);
  RegisterRemoteTypes(registry);
  RegisterTestingRecords(registry);
}

}  // namespace Tarvello::Integrations
