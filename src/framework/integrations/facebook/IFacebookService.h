/*
 * Sets the contract between callers and the social SDK service: requests go in through virtual
 * methods, and answers come back through a callback per request or through signals for changes
 * that concern the whole SDK. A caller starts the SDK with InitializeSdk, or leaves that to the
 * implementation, and learns from SdkInitialized that start-up is complete.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/integrations/facebook/FacebookResults.h"
#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Facebook {

/// The social network's SDK as the framework uses it: app events (held until the SDK is ready),
/// purchases, login, Graph requests, link sharing and app requests.
class IFacebookService : public virtual ICoreService {
 public:
  using Parameters = IFacebookSdk::Parameters;
  Base::Signal<> SdkInitialized;
  // FacebookService raises this when the SDK reports the engine hidden and ViewClosed when it
  // reports it shown again.
  Base::Signal<> ViewWillShow;
  Base::Signal<> ViewClosed;

  virtual bool IsSdkInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void InitializeSdk() = 0;
  virtual void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                             std::function<void(const LoginResult&)> callback) = 0;
  // Shorthand for a login with read permissions. It is not virtual, and a class that overrides the
  // other overload hides it unless it brings it back with a using declaration.
  void FacebookLogin(const std::vector<std::string>& permissions,
                     std::function<void(const LoginResult&)> callback) {
    FacebookLogin(permissions, true, std::move(callback));
  }
  virtual void FacebookLogout() = 0;
  virtual void LogEvent(const std::string& logEventName) = 0;
  virtual void LogEvent(const std::string& logEventName, std::optional<float> valueToSum,
                        const Parameters& parameters) = 0;
  // Default arguments follow the static type, so parameters can be left out through this interface
  // but not through an override that declares no default.
  virtual void LogPurchase(float purchaseValue, const std::string& currency,
                           const Parameters& parameters = {}) = 0;
  virtual void LogLevelEvent(int level) = 0;
  virtual void LogCompletedTutorial(const std::string& contentId, bool success) = 0;
  virtual void LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType,
                                    float totalValue) = 0;
  virtual void GraphApiCall(const std::string& query, const std::string& httpMethod,
                            const Parameters& formData,
                            std::function<void(const GraphApiResult&)> callback) = 0;
  virtual void ShareLink(const std::string& link,
                         std::function<void(const ShareResult&)> callback) = 0;
  virtual void Invite(const std::string& message,
                      std::function<void(const InviteResult&)> callback) = 0;
};

}  // namespace Tarvello::Facebook
