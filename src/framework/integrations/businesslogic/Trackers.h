#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/integrations/businesslogic/IBusinessLogicService.h"
#include "framework/integrations/businesslogic/RevenueTracking.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"

namespace Tarvello::Firebase {
class IFirebaseService;
}
namespace Tarvello::Facebook {
class IFacebookService;
}
namespace Tarvello::InAppPurchases {
class IPurchase;
}

namespace Tarvello::BusinessLogic {

using RemoteValues = Firebase::RemoteValues;

/// Every ad impression: the lifetime ad revenue, an impression event, the ad revenue for
/// attribution, each receiver's thresholds and the one-time dynamic revenue event. The whole
/// impression is handled on the main thread, where the threshold events also write the history.
class AdImpressionTracking {
 public:
  explicit AdImpressionTracking(const BusinessLogicConfigNode& node);

  void TrackAdImpression(std::shared_ptr<const Advertisements::IAdImpressionInfo> impression);
  void SetConfiguration(const BusinessLogicConfigNode& node, const RemoteValues* remoteValues);
  EventHistory& History() { return eventHistory; }
  double LifetimeAdRevenue() const { return lifetimeRevenue->Revenue(); }

 private:
  void HandleOnMainThread(const Advertisements::IAdImpressionInfo& impression);
  bool Passes(const std::set<std::string>& whitelist, const std::set<std::string>& blacklist,
              const char* method) const;
  void CheckDynamicRevenue();

  EventHistory eventHistory{"AdImpressionTracking"};
  std::shared_ptr<LifetimeRevenue> lifetimeRevenue;
  ThresholdCalculator firebaseThresholdCalculator;
  ThresholdCalculator mmpThresholdCalculator;
  ThresholdCalculator facebookThresholdCalculator;
  std::set<std::string> mmpWhitelist, mmpBlacklist, facebookWhitelist, facebookBlacklist;
  bool dynamicAdRevenueFacebook = false;
  bool dynamicAdRevenueMmp = false;
  double dynamicAdRevenueThreshold = 0.05;
  bool dynamicAdRevenueReached = false;
  Firebase::IFirebaseService* firebaseService;
  Attribution::IAttributionService* attributionService;
  Facebook::IFacebookService* facebookService;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Purchases: the lifetime purchase revenue, its threshold events and the purchase status.
class IapRevenueTracking : public IPurchaseDataSource {
 public:
  static constexpr const char* WasPurchaseMadeKey = "TVLWasPurchaseMade";
  static constexpr const char* LastPurchaseTimeKey = "TVLLastPurchaseTime";

  explicit IapRevenueTracking(const BusinessLogicConfigNode& node);

  void SetConfiguration(const BusinessLogicConfigNode& node, const RemoteValues* remoteValues);
  void TrackPurchase(const InAppPurchases::IPurchase& purchase);
  void TrackCustomPurchase(double revenue, const std::string& currency,
                           const std::string& contentId);
  void ClearPurchaseStatus();
  bool WasPurchaseMade() const override { return wasPurchaseMade; }
  Base::DateTime LastPurchaseTime() const override { return lastPurchaseTime; }
  EventHistory& History() { return eventHistory; }
  double LifetimeIapRevenue() const { return lifetimeRevenue->Revenue(); }

  /// "iap_revenue_over_" threshold texts: 5 gives 5, 0.5 gives 0_500.
  static std::string PurchaseThresholdText(float threshold);

 private:
  void RecordPurchaseStatus();
  static void ReplaceThresholds(ThresholdCalculator& calculator, const RemoteValues& values,
                                const char* key);

  bool wasPurchaseMade = false;
  Base::DateTime lastPurchaseTime;
  EventHistory eventHistory{"IapRevenueTracking"};
  std::shared_ptr<LifetimeRevenue> lifetimeRevenue;
  ThresholdCalculator mmpThresholdCalculator;
  ThresholdCalculator facebookThresholdCalculator;
  Facebook::IFacebookService* facebookService;
  Attribution::IAttributionService* attributionService;
};

/// Ad fill, display, failure and click events, the attribution source as user properties, and
/// a one-time device-class event.
class BasicAnalyticsTracking {
 public:
  static constexpr const char* AdSourceKey = "ZELKIT_ad_source";

  explicit BasicAnalyticsTracking(const BusinessLogicConfigNode& node);

  void SetConfiguration(const BusinessLogicConfigNode& node, const RemoteValues* remoteValues);
  void ConversionDataReceived(const Attribution::AttributionData& data);
  void ConversionDataFail(const std::string& error);
  void TrackAdDisplay(const std::string& adType, const std::string& placement);
  void TrackAdFill(const std::string& adType);
  void TrackAdFail(const std::string& adType, const std::string& placement);
  void TrackAdClick(bool isCrossPromotion);
  EventHistory& History() { return eventHistory; }

  /// A device whose screen diagonal is at least 7 inches is a tablet.
  static bool IsTablet(float widthPixels, float heightPixels, float xdpi, float ydpi);

 private:
  EventHistory eventHistory{"BasicAnalyticsTracking"};
  Firebase::IFirebaseService* firebaseService;
  Facebook::IFacebookService* facebookService;
  Attribution::IAttributionService* attributionService;
  bool facebookMediationClickedEvents = false;
  bool mmpMediationClickedEvents = false;
  bool facebookCrossPromotionClickedEvents = false;
  bool mmpCrossPromotionClickedEvents = false;
};

}  // namespace Tarvello::BusinessLogic
