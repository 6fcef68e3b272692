#pragma once

#include <optional>
#include <string>

#include "base/Signal.h"
#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Facebook {

/// The social network's app events as revenue analytics reports them.
class IFacebookService : public virtual ICoreService {
 public:
  Base::Signal<> SdkInitialized;
  Base::Signal<> ViewWillShow;
  Base::Signal<> ViewClosed;

  virtual bool IsSdkInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void InitializeSdk() = 0;
  virtual void LogEvent(const std::string& logEventName) = 0;
  virtual void LogEvent(const std::string& logEventName, std::optional<float> valueToSum,
                        const Firebase::AnalyticsParameters& parameters) = 0;
  virtual void LogPurchase(float purchaseValue, const std::string& currency) = 0;
};

}  // namespace Tarvello::Facebook
