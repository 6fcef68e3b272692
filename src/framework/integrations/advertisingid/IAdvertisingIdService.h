#pragma once

#include <string>

#include "base/Signal.h"
#include "base/Task.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::AdvertisingId {

/// What the device says of its advertising identifier.
struct AdvertisingIdInfo {
  bool IsSupported = false;
  std::string Id;
  Privacy::ConsentStatus ConsentStatus = Privacy::ConsentStatus::Unknown;
  /// The platform's error text, or empty.
  std::string ErrorMessage;
};

/// The device's advertising identifier and whether it may be used.
class IAdvertisingIdService : public virtual ICoreService {
 public:
  Base::Signal<Privacy::ConsentStatus> ConsentStatusChanged;
  virtual Base::Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() = 0;
  /// The last status fetched; `Unknown` before the first answer.
  virtual Privacy::ConsentStatus GetCachedConsentStatus() const = 0;
};

}  // namespace Tarvello::AdvertisingId
