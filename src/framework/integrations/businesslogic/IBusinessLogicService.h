#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/Signal.h"
#include "framework/ads/AdResults.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::BusinessLogic {

/// Whether, and when, the player last bought something with real money.
class IPurchaseDataSource {
 public:
  virtual ~IPurchaseDataSource() = default;
  Base::Signal<> PurchaseMade;
  virtual bool WasPurchaseMade() const = 0;
  virtual Base::DateTime LastPurchaseTime() const = 0;
};

/// Revenue analytics: ad impressions and purchases reported by callers outside the ads and
/// purchase services, and the purchase status.
class IBusinessLogicService : public virtual ICoreService {
 public:
  virtual void TrackCustomAdImpression(const Advertisements::IAdImpressionInfo& impression) = 0;
  virtual void TrackCustomPurchase(double revenue, const std::string& currency,
                                   const std::string& contentId) = 0;
  virtual IPurchaseDataSource* PurchaseStatus() = 0;
};

}  // namespace Tarvello::BusinessLogic
