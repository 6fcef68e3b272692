#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarvello::Attribution::AppsFlyer {

/// The attribution SDK's callbacks, which it may make on any thread.
class IAppsFlyerCallbacks {
 public:
  virtual ~IAppsFlyerCallbacks() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
  virtual void onDeepLinking(const std::string& response) = 0;
  virtual void didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) = 0;
  virtual void didReceivePurchaseRevenueError(const std::string& error) = 0;
};

/// The SDK's mediation-network values of an ad-revenue record.
enum class MediationNetwork {
  IronSource = 2,
  ApplovinMax = 3,
  Custom = 13,
  DirectMonetization = 14
};

/// The attribution SDK's public operations, with its purchase connector.
class IAppsFlyer {
 public:
  using Parameters = std::map<std::string, std::string>;
  virtual ~IAppsFlyer() = default;
  virtual void initSDK(const std::string& devKey, const std::string& appId,
                       std::shared_ptr<IAppsFlyerCallbacks> listener) = 0;
  virtual void subscribeForDeepLink() = 0;
  virtual void setIsDebug(bool debug) = 0;
  virtual void enableTCFDataCollection(bool enable) = 0;
  virtual void setCustomerUserId(const std::string& id) = 0;
  virtual void setAppInviteOneLinkID(const std::string& oneLinkId) = 0;
  virtual void startSDK() = 0;
  virtual void updateServerUninstallToken(const std::string& token) = 0;
  virtual void sendEvent(const std::string& name, const Parameters& parameters) = 0;
  virtual void logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediation,
                            const std::string& currency, double revenue,
                            const Parameters& parameters) = 0;
  virtual void setAdditionalData(const Parameters& data) = 0;
  virtual std::string getAppsFlyerId() = 0;
  /// Whether the store's billing library is there for the purchase connector.
  virtual bool hasBillingLibrary() = 0;
  /// The purchase connector, in its set-up order.
  virtual void initPurchaseConnector(bool sandbox) = 0;
  virtual void startObservingTransactions() = 0;
};

}  // namespace Tarvello::Attribution::AppsFlyer
