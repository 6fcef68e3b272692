#pragma once

#include <map>
#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Attribution {

enum class ConversionStatus { Unspecified = 0, Received = 1, Failed = 2 };
enum class DeepLinkStatus { Unspecified = 0, Found = 1, NotFound = 2, Error = 3 };
enum class AdRevenueMediation {
  EngineLevelPlay = 0,
  AppLovinMax = 1,
  Custom = 2,
  Direct = 3,
  Other = 4
};

/// Conversion and deep-link data as the attribution platform reports it.
using AttributionData = std::map<std::string, std::string>;
using EventParameters = std::map<std::string, std::string>;

/// The install-attribution service: its provider's start, the device id it knows the player
/// by, the conversion data and deep links it received, and the revenue events it reports.
class IAttributionService : public virtual ICoreService {
 public:
  Base::Signal<const AttributionData&> ConversionDataReceived;
  Base::Signal<const std::string&> ConversionDataFailed;
  Base::Signal<const AttributionData&> DeepLinkDataReceived;
  Base::Signal<const std::string&> DeepLinkDataFailed;
  Base::Signal<> AttributionProviderStarted;

  virtual ConversionStatus ConversionDataStatus() const = 0;
  virtual bool IsAttributionProviderStarted() const = 0;
  virtual std::string UniqueDeviceId() const = 0;
  virtual AttributionData ConversionData() const = 0;
  virtual DeepLinkStatus DeepLinkDataStatus() const = 0;
  virtual AttributionData DeepLinkData() const = 0;
  virtual void StartAttributionProvider() = 0;
  virtual void SetCustomUserId(const std::string& customUserId) = 0;
  virtual void SendEvent(const std::string& eventName) = 0;
  virtual void SendEvent(const std::string& eventName, const EventParameters& parameters) = 0;
  virtual void TrackPurchase(double revenue, const std::string& currency,
                             const std::string& contentId) = 0;
  virtual void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation,
                            double revenue, const std::string& revenueCurrency,
                            const EventParameters& revenueParameters) = 0;
  virtual void SetAdditionalData(const EventParameters& additionalData) = 0;
};

}  // namespace Tarvello::Attribution
