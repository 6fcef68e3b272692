/*
 * Connects the game's native bridges to desktop implementations and disconnects them again.
 * InstallStandIns creates each object, gives it its file, its scenes or the objects it shares with
 * others, and registers it under each interface it serves. The returned StandIns holds those the
 * caller may want to reach directly. RemoveStandIns clears the same bridges, so the two functions
 * must be changed together.
 */
#include "desktop/StandIns.h"

#include "desktop/BillingStandIn.h"
#include "desktop/ConsentPlatform.h"
#include "desktop/CrossPromoWebViews.h"
#include "desktop/DeviceStandIns.h"
#include "desktop/MediationStandIn.h"
#include "desktop/PlayGamesStandIn.h"
#include "desktop/SdkStandIns.h"
#include "desktop/StoreStandIn.h"
#include "framework/integrations/NativeBridge.h"

namespace Desktop {

namespace {

using Tarvello::Native::NativeBridge;
namespace Usercentrics = Tarvello::Privacy::Usercentrics::Android;
namespace AdvertisingId = Tarvello::AdvertisingId::Android;
namespace GameServices = Tarvello::GameServices;
namespace Permissions = Tarvello::Native::Permissions::Android;
namespace Mediation = Tarvello::Advertisements::LevelPlay;

// These names are joined to the data folder in InstallStandIns. Renaming one leaves whatever an
// earlier run stored under the old name unread.
constexpr const char* ConsentFile = "consent.json";
constexpr const char* AdvertisingIdFile = "advertising-id.json";
constexpr const char* AccountFile = "game-services-account.json";
constexpr const char* BillingLedgerFile = "billing-ledger.json";
constexpr const char* SdkCallsFile = "sdk-calls.jsonl";
constexpr const char* SdkIdentifiersFile = "sdk-identifiers.json";
constexpr const char* RemoteConfigValuesFile = "remote-config-values.json";
namespace Firebase = Tarvello::Firebase::Android;
using BillingBridge = Tarvello::InAppPurchases::Android::GooglePlayStore::IInAppPurchases;

}  // namespace

// The scene manager may be null: the consent, billing and mediation objects then receive that
// null, and the cross-promotion web views are not made.
StandIns InstallStandIns(const std::filesystem::path& dataFolder, ::Engine::SceneManager* scenes,
                         bool headless) {
  StandIns installed;
  // Created first because the advertising id object below takes it as a constructor argument.
  installed.consent = std::make_shared<ConsentPlatform>(dataFolder / ConsentFile, scenes);
  NativeBridge<Usercentrics::ICoreUsercentrics>::Install(installed.consent);
  NativeBridge<AdvertisingId::IGoogleAdvertisingId>::Install(
      std::make_shared<AdvertisingIdStandIn>(dataFolder / AdvertisingIdFile, installed.consent));

  // One object serves both interfaces, so the platform and the local player account share the same
  // state. Two objects would each keep their own.
  installed.gameServices = std::make_shared<PlayGamesStandIn>(dataFolder / AccountFile);
  NativeBridge<GameServices::Android::IPlayGamesPlatform>::Install(installed.gameServices);
  NativeBridge<GameServices::ILocalPlayerAccount>::Install(installed.gameServices);

  // Shared in the same way: the permission check and the permission request reach one object.
  auto permissions = std::make_shared<PermissionsStandIn>();
  NativeBridge<Permissions::IRuntimePermissions>::Install(permissions);
  NativeBridge<Permissions::IPermissionRequester>::Install(permissions);
  NativeBridge<Tarvello::RateMe::Android::IRateMe>::Install(std::make_shared<ReviewStandIn>());
  installed.notifications = std::make_shared<NotificationCenterStandIn>();
  NativeBridge<Tarvello::Native::Notifications::INotificationCenter>::Install(
      installed.notifications);
  NativeBridge<Tarvello::Native::IUrlOpener>::Install(std::make_shared<BrowserStandIn>(!headless));
  NativeBridge<Tarvello::Native::ICrossPromoStore>::Install(std::make_shared<StoreStandIn>());
  NativeBridge<Tarvello::Native::IPackageManager>::Install(
      std::make_shared<PackageManagerStandIn>());
  installed.billing = std::make_shared<BillingStandIn>(dataFolder / BillingLedgerFile, scenes);
  NativeBridge<BillingBridge>::Install(installed.billing);
  // A single object stands behind all three advertising bridges, and the caller gets that same
  // object in the result.
  installed.mediation = std::make_shared<MediationStandIn>(scenes);
  NativeBridge<Mediation::ILevelPlayAgent>::Install(installed.mediation);
  NativeBridge<Mediation::IAdSettings>::Install(installed.mediation);
  NativeBridge<Mediation::IAdQuality>::Install(installed.mediation);

  // One record for all the SDK objects below, so their calls end up in the same file, told apart
  // by bridge name.
  installed.sdkCalls = std::make_shared<CallRecord>(dataFolder / SdkCallsFile);
  // Has to be one shared object, because its mutex protects the file only among users of the same
  // instance. Analytics, attribution and push each keep an identifier in it under a key of their
  // own.
  auto identifiers = std::make_shared<SdkIdentifiers>(dataFolder / SdkIdentifiersFile);
  installed.analytics = std::make_shared<AnalyticsStandIn>(installed.sdkCalls, identifiers);
  NativeBridge<Firebase::IAnalytics>::Install(installed.analytics);
  installed.remoteConfig = std::make_shared<RemoteConfigStandIn>(
      dataFolder / RemoteConfigValuesFile, installed.sdkCalls);
  NativeBridge<Firebase::IFirebaseRemoteConfigWrapper>::Install(installed.remoteConfig);
  // Must be made as a shared_ptr, since its Init calls shared_from_this. This object, like the
  // attribution and push ones, is not part of the returned StandIns.
  NativeBridge<Tarvello::Facebook::IFacebookSdk>::Install(
      std::make_shared<SocialStandIn>(installed.sdkCalls));
  NativeBridge<Tarvello::Attribution::AppsFlyer::IAppsFlyer>::Install(
      std::make_shared<AttributionStandIn>(installed.sdkCalls, identifiers));
  NativeBridge<Firebase::IFirebaseMessagingJava>::Install(
      std::make_shared<PushStandIn>(installed.sdkCalls, identifiers));
  // Crash reports and in-app messages share an object but have separate collection flags, so one
  // can be on while the other is off.
  auto crashAndMessages = std::make_shared<CrashAndMessagesStandIn>(installed.sdkCalls);
  NativeBridge<Firebase::ICrashlyticsJava>::Install(crashAndMessages);
  NativeBridge<Firebase::IInAppMessagingJava>::Install(crashAndMessages);
  // The web views take the scene manager by reference, so they can exist only when there is one.
  if (scenes) {
    installed.crossPromoWebViews = std::make_shared<CrossPromoWebViews>(*scenes, nullptr);
    CrossPromoWebViews::Install(installed.crossPromoWebViews);
  }
  return installed;
}

// Hands null to each bridge that InstallStandIns fills; a bridge added there needs its line here,
// or it would keep its object. Objects still held through a StandIns live on until that is
// released.
void RemoveStandIns() {
  NativeBridge<Usercentrics::ICoreUsercentrics>::Install(nullptr);
  NativeBridge<AdvertisingId::IGoogleAdvertisingId>::Install(nullptr);
  NativeBridge<GameServices::Android::IPlayGamesPlatform>::Install(nullptr);
  NativeBridge<GameServices::ILocalPlayerAccount>::Install(nullptr);
  NativeBridge<Permissions::IRuntimePermissions>::Install(nullptr);
  NativeBridge<Permissions::IPermissionRequester>::Install(nullptr);
  NativeBridge<Tarvello::RateMe::Android::IRateMe>::Install(nullptr);
  NativeBridge<Tarvello::Native::Notifications::INotificationCenter>::Install(nullptr);
  NativeBridge<Tarvello::Native::IUrlOpener>::Install(nullptr);
  NativeBridge<Tarvello::Native::ICrossPromoStore>::Install(nullptr);
  NativeBridge<Tarvello::Native::IPackageManager>::Install(nullptr);
  NativeBridge<BillingBridge>::Install(nullptr);
  NativeBridge<Mediation::ILevelPlayAgent>::Install(nullptr);
  NativeBridge<Mediation::IAdSettings>::Install(nullptr);
  NativeBridge<Mediation::IAdQuality>::Install(nullptr);
  NativeBridge<Firebase::IAnalytics>::Install(nullptr);
  NativeBridge<Firebase::IFirebaseRemoteConfigWrapper>::Install(nullptr);
  NativeBridge<Tarvello::Facebook::IFacebookSdk>::Install(nullptr);
  NativeBridge<Tarvello::Attribution::AppsFlyer::IAppsFlyer>::Install(nullptr);
  NativeBridge<Firebase::IFirebaseMessagingJava>::Install(nullptr);
  NativeBridge<Firebase::ICrashlyticsJava>::Install(nullptr);
  NativeBridge<Firebase::IInAppMessagingJava>::Install(nullptr);
  // Called whether or not web views were installed, since this function does not know if there was
  // a scene manager.
  CrossPromoWebViews::Remove();
}

}  // namespace Desktop
