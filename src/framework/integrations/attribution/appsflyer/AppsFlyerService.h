#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/attribution/IAttributionService.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Attribution::AppsFlyer {

enum class StoreVariant : std::int32_t {
  invalid = 0,
  ios = 1,
  google_play = 2,
  amazon = 3,
  samsung = 4,
  huawei = 5,
  xiaomi = 6,
  steam = 7,
  azerion = 8,
  epic_android = 9,
  one_store = 10,
  nintendo = 11,
  windows = 12,
  webgl = 13,
  bemobi = 14,
  now_gg = 15,
  epic = 16,
  crazy_games = 17,
};

/// The "appsFlyer" section.
class AppsFlyerConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<AppsFlyerConfigNode> type);
  static constexpr const char* ConfigKey = "appsFlyer";
  std::string Key() const override { return ConfigKey; }
  bool IsValid() const override;

  std::string devKey;
  bool startAutomatically = true;
  bool startRequiresCustomUserId = false;
  bool usePurchaseConnector = true;
  bool userInviteAttribution = false;
  std::string oneLinkId;
  bool debugMode = false;
  bool purchaseConnectorSandbox = false;
  StoreVariant storeVariant = StoreVariant::invalid;
};

class AppsFlyerListener;

/// Install attribution over the attribution SDK: the SDK is set up at once but started only
/// once the player was asked for both consent kinds; it stays started for the process, so a
/// service made again after a restart knows it is. Conversion data and deep links arrive on the
/// main thread.
class AppsFlyerService : public CoreService, public IAttributionService {
 public:
  static void Describe(Base::TypeBuilder<AppsFlyerService> type);
  AppsFlyerService();
  ~AppsFlyerService() override;

  ConversionStatus ConversionDataStatus() const override { return conversionStatus; }
  bool IsAttributionProviderStarted() const override { return providerStarted; }
  std::string UniqueDeviceId() const override;
  AttributionData ConversionData() const override;
  DeepLinkStatus DeepLinkDataStatus() const override { return deepLinkStatus; }
  AttributionData DeepLinkData() const override;
  void StartAttributionProvider() override;
  void SetCustomUserId(const std::string& customUserId) override;
  void SendEvent(const std::string& eventName) override { SendEvent(eventName, {}); }
  void SendEvent(const std::string& eventName, const EventParameters& parameters) override;
  void TrackPurchase(double revenue, const std::string& currency,
                     const std::string& contentId) override;
  void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation,
                    double revenue, const std::string& revenueCurrency,
                    const EventParameters& revenueParameters) override;
  void SetAdditionalData(const EventParameters& additionalData) override;

  /// Forgets that the SDK was started in this process; for tests.
  static void ResetProcessState();

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.Attribution.AppsFlyer.AppsFlyerService";
  }

 private:
  friend class AppsFlyerListener;
  bool HasRequiredConsents() const;
  void OnConsentChanged(Privacy::ConsentType type);
  void InitPurchaseConnector();
  void OnConversionDataSuccess(const std::string& text);
  void OnConversionDataFail(const std::string& error);
  void OnDeepLink(const std::string& response);

  std::shared_ptr<AppsFlyerConfigNode> configNode;
  bool hasCustomUserId = false;
  ConversionStatus conversionStatus = ConversionStatus::Unspecified;
  DeepLinkStatus deepLinkStatus = DeepLinkStatus::Unspecified;
  bool providerStarted = false;
  Base::Lifetime consentLifetime;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Attribution::AppsFlyer
