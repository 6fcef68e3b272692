#include "framework/integrations/RemoteTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/attribution/appsflyer/AppsFlyerService.h"
#include "framework/integrations/businesslogic/BusinessLogicConfigNode.h"
#include "framework/integrations/businesslogic/BusinessLogicService.h"
#include "framework/integrations/facebook/FacebookService.h"
#include "framework/integrations/facebook/IFacebookService.h"
#include "framework/integrations/firebase/FirebaseService.h"
#include "framework/integrations/firebase/android/AndroidFirebase.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigConfigNode.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigHandler.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigService.h"
#include "framework/integrations/firebase/remoteconfig/android/AndroidFirebaseRemoteConfig.h"
#include "framework/integrations/webconfigurator/WebConfiguratorConfigNode.h"
#include "framework/integrations/webconfigurator/WebConfiguratorRemoteConfigHandler.h"
#include "framework/integrations/webconfigurator/WebConfiguratorService.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Integrations {

namespace {

void RegisterFirebase(Base::Registry& registry) {
  using namespace Firebase;
  registry.Add<IFirebase>([](Base::TypeBuilder<IFirebase> type) {
    type.Named("Tarvello.Firebase.IFirebase").Interface();
  });
  registry.Add<IFirebaseService>([](Base::TypeBuilder<IFirebaseService> type) {
    type.Named("Tarvello.Firebase.IFirebaseService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<Android::AndroidFirebase>();
  registry.Add<FirebaseService>();

  using namespace Configuration;
  registry.Add<RemoteConfigEditorMode>([](Base::TypeBuilder<RemoteConfigEditorMode> type) {
    type.Named("Tarvello.Firebase.Configuration.RemoteConfigEditorMode")
        .Value("Disabled", RemoteConfigEditorMode::Disabled)
        .Value("UseAndroidConfiguration", RemoteConfigEditorMode::UseAndroidConfiguration)
        .Value("UseWebglConfiguration", RemoteConfigEditorMode::UseWebglConfiguration)
        .Value("UseIosConfiguration", RemoteConfigEditorMode::UseIosConfiguration);
  });
  registry.Add<OverrideKeyValuePair>();
  registry.Add<FirebaseRemoteConfigConfigNode>();
  registry.Add<IFirebaseRemoteConfig>([](Base::TypeBuilder<IFirebaseRemoteConfig> type) {
    type.Named("Tarvello.Firebase.IFirebaseRemoteConfig").Interface();
  });
  registry.Add<IFirebaseRemoteConfigService>(
      [](Base::TypeBuilder<IFirebaseRemoteConfigService> type) {
        type.Named("Tarvello.Firebase.IFirebaseRemoteConfigService")
            .Interface()
            .Implements<ICoreService>()
            .Marker(ServiceIdentifyingType{});
      });
  registry.Add<Android::AndroidFirebaseRemoteConfig>();
  registry.Add<FirebaseRemoteConfigService>();
  registry.Add<FirebaseRemoteConfigHandler>();
}

void RegisterWebConfigurator(Base::Registry& registry) {
  using namespace WebConfigurator;
  using namespace WebConfigurator::Configuration;
  registry.Add<PlatformVersionConfig>();
  registry.Add<WebRequestConfiguration>();
  registry.Add<WebConfiguratorConfigNode>();
  registry.Add<RemoteDiffConfigNode>();
  registry.Add<WebConfiguratorRemoteConfigHandler>();
  registry.Add<WebConfiguratorService>();
}

void RegisterBusinessLogic(Base::Registry& registry) {
  using namespace BusinessLogic;
  registry.Add<ThresholdCalculatorConfiguration>();
  registry.Add<BusinessLogicConfigNode>();
  registry.Add<IBusinessLogicService>([](Base::TypeBuilder<IBusinessLogicService> type) {
    type.Named("Tarvello.BusinessLogic.IBusinessLogicService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<Facebook::IFacebookService>([](Base::TypeBuilder<Facebook::IFacebookService> type) {
    type.Named("Tarvello.Facebook.IFacebookService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<Facebook::Configuration::FacebookConfigNode>();
  registry.Add<Facebook::FacebookService>();
  registry.Add<BusinessLogicService>();
  registry.Add<AttributionLogicService>();
}

void RegisterAttribution(Base::Registry& registry) {
  using namespace Attribution;
  registry.Add<IAttributionService>([](Base::TypeBuilder<IAttributionService> type) {
    type.Named("Tarvello.Attribution.IAttributionService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceIdentifyingType{});
  });
  using AppsFlyer::StoreVariant;
  registry.Add<StoreVariant>([](Base::TypeBuilder<StoreVariant> type) {
    type.Named("Tarvello.Attribution.AppsFlyer.StoreVariant")
        .Value("invalid", StoreVariant::invalid)
        .Value("ios", StoreVariant::ios)
        .Value("google_play", StoreVariant::google_play)
        .Value("amazon", StoreVariant::amazon)
        .Value("samsung", StoreVariant::samsung)
        .Value("huawei", StoreVariant::huawei)
        .Value("xiaomi", StoreVariant::xiaomi)
        .Value("steam", StoreVariant::steam)
        .Value("azerion", StoreVariant::azerion)
        .Value("epic_android", StoreVariant::epic_android)
        .Value("one_store", StoreVariant::one_store)
        .Value("nintendo", StoreVariant::nintendo)
        .Value("windows", StoreVariant::windows)
        .Value("webgl", StoreVariant::webgl)
        .Value("bemobi", StoreVariant::bemobi)
        .Value("now_gg", StoreVariant::now_gg)
        .Value("epic", StoreVariant::epic)
        .Value("crazy_games", StoreVariant::crazy_games);
  });
  registry.Add<AppsFlyer::AppsFlyerConfigNode>();
  registry.Add<AppsFlyer::AppsFlyerService>();
}

}  // namespace

void RegisterRemoteTypes(Base::Registry& registry) {
  RegisterFirebase(registry);
  RegisterWebConfigurator(registry);
  RegisterAttribution(registry);
  RegisterBusinessLogic(registry);
}

}  // namespace Tarvello::Integrations
