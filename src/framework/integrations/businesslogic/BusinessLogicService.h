#pragma once

#include <memory>
#include <optional>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/businesslogic/IBusinessLogicService.h"
#include "framework/integrations/businesslogic/Trackers.h"

namespace Tarvello::Advertisements {
class IAdvertisementsService;
}

namespace Tarvello::BusinessLogic {

/// Turns what the ads, purchase, remote-config and attribution services report into revenue
/// analytics, through its three trackers.
class BusinessLogicService : public CoreService, public IBusinessLogicService {
 public:
  static void Describe(Base::TypeBuilder<BusinessLogicService> type);
  BusinessLogicService();
  ~BusinessLogicService() override;

  void TrackCustomAdImpression(const Advertisements::IAdImpressionInfo& impression) override;
  void TrackCustomPurchase(double revenue, const std::string& currency,
                           const std::string& contentId) override;
  IPurchaseDataSource* PurchaseStatus() override { return iapRevenueTracking.get(); }

  AdImpressionTracking* AdTracking() { return adImpressionTracking.get(); }
  IapRevenueTracking* IapTracking() { return iapRevenueTracking.get(); }
  BasicAnalyticsTracking* AnalyticsTracking() { return analyticsTracking.get(); }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.BusinessLogic.BusinessLogicService";
  }

 private:
  void ApplyConfiguration();
  void SubscribeAds();
  void OnPurchaseUpdated(std::shared_ptr<InAppPurchases::IPurchase> purchase);
  void OnSubscriptionRenewed(std::shared_ptr<InAppPurchases::IPurchase> purchase);

  std::unique_ptr<IapRevenueTracking> iapRevenueTracking;
  std::unique_ptr<AdImpressionTracking> adImpressionTracking;
  std::unique_ptr<BasicAnalyticsTracking> analyticsTracking;
  std::shared_ptr<BusinessLogicConfigNode> configNode;
  std::optional<RemoteValues> remoteConfig;
  Base::Lifetime rewardedClick;      // one click counts per rewarded show
  Base::Lifetime interstitialClick;  // and per interstitial show
  Base::Lifetime lifetime;           // every subscription; last member, so it ends first
};

/// Sends the build's ad, attribution and cross-promotion module versions to the attribution
/// platform as additional data.
class AttributionLogicService : public CoreService {
 public:
  static void Describe(Base::TypeBuilder<AttributionLogicService> type);
  static Attribution::EventParameters GetAdditionalData();

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override {}
  std::string ServiceTypeName() const override {
    return "Tarvello.BusinessLogic.AttributionLogicService";
  }
};

}  // namespace Tarvello::BusinessLogic
