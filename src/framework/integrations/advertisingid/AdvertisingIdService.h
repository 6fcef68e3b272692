#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/advertisingid/IAdvertisingIdService.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::AdvertisingId {

/// The "advertising_id" section (read only inside the editor, which this build never is).
class AdvertisingIdConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<AdvertisingIdConfigNode> type);
  static constexpr const char* ConfigKey = "advertising_id";
  std::string Key() const override { return ConfigKey; }

  AdvertisingIdConfigNode();
  bool maskAdvertisingIdConsentValueWhenNotRequired = true;
  Privacy::ConsentStatus editorAdvertisingIdConsentStatus = Privacy::ConsentStatus::Granted;
  std::string editorAdvertisingId;
};

/// Fetches the advertising identifier and the limit-ad-tracking state through a platform
/// implementation, lets callers share one running request, and caches the last answer whose
/// status changed. There is no time-out: the platform side must always answer.
class AdvertisingIdService : public CoreService, public IAdvertisingIdService {
 public:
  static void Describe(Base::TypeBuilder<AdvertisingIdService> type);

  Base::Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override;
  Privacy::ConsentStatus GetCachedConsentStatus() const override;

  /// Called by the implementation with the answer, on the main thread.
  void OnAdvertisingIdInfoReceived(AdvertisingIdInfo info);

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
  /// Starts one platform request.
  virtual void FetchAdvertisingIdInfo() = 0;
  virtual std::string ClassName() const = 0;

 private:
  bool awaitingNativeResponse = false;
  std::optional<Base::TaskCompletionSource<AdvertisingIdInfo>> taskCompletionSource;
  std::optional<AdvertisingIdInfo> cachedAdvertisingIdInfo;
};

}  // namespace Tarvello::AdvertisingId
