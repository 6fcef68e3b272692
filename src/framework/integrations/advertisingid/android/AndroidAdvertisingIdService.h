#pragma once

#include <memory>

#include "framework/integrations/advertisingid/AdvertisingIdService.h"

namespace Tarvello::AdvertisingId::Android {

class AdvertisingIdListener;

/// The advertising-identifier service over the native "GoogleAdvertisingId" bridge. Answers are
/// handed to the main thread before they reach the service; without a bridge the request is
/// answered at once (on a later pump) as unsupported, so no caller waits for ever.
class AndroidAdvertisingIdService : public AdvertisingIdService {
 public:
  static void Describe(Base::TypeBuilder<AndroidAdvertisingIdService> type);
  AndroidAdvertisingIdService();
  ~AndroidAdvertisingIdService() override;

 protected:
  void FetchAdvertisingIdInfo() override;
  std::string ClassName() const override { return "AndroidAdvertisingIdService"; }
  std::string ServiceTypeName() const override {
    return "Tarvello.AdvertisingId.Android.AndroidAdvertisingIdService";
  }

 private:
  friend class AdvertisingIdListener;
  void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id,
                                 const std::string& errorMessage);
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::AdvertisingId::Android
