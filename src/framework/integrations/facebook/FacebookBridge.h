#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/render/Texture.h"

namespace Tarvello::Facebook {

/// What the social SDK answers a login, a request, a share or an invite with.
struct SdkResult {
  std::string error;
  bool cancelled = false;
  std::string rawResult;
  std::map<std::string, std::string> resultDictionary;
  /// A request's answer when it is a list of records.
  std::vector<std::map<std::string, std::string>> resultList;
  bool loggedIn = false;
  std::string accessToken;
  std::string authenticationToken;
  std::string userId;
  Base::DateTime expirationTime;
  std::vector<std::string> permissions;
  /// A picture a request answered with, made by the native side; none when it sent no picture.
  ::Engine::Texture texture;
  std::vector<std::string> recipients;
};

/// The social network's SDK for apps. Its callbacks come on the main thread.
class IFacebookSdk {
 public:
  using Parameters = std::map<std::string, std::string>;
  using ResultCallback = std::function<void(const SdkResult&)>;
  struct InitSettings {
    std::string appId;
    std::string clientToken;
    bool cookie = false;
    bool logging = false;
    bool status = false;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::string locale = "en_US";
  };
  virtual ~IFacebookSdk() = default;
  virtual void Init(const InitSettings& settings, std::function<void(bool hidden)> onHide,
                    std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        ResultCallback callback) = 0;
  virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                           ResultCallback callback) = 0;
  virtual void LogOut() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                           const Parameters& parameters) = 0;
  virtual void LogPurchase(float value, const std::string& currency,
                           const Parameters& parameters) = 0;
  virtual void Api(const std::string& query, const std::string& method, const Parameters& form,
                   ResultCallback callback) = 0;
  virtual void ShareLink(const std::string& link, ResultCallback callback) = 0;
  virtual void AppRequest(const std::string& message, ResultCallback callback) = 0;
  virtual void ActivateApp() = 0;
  virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
  virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

}  // namespace Tarvello::Facebook
