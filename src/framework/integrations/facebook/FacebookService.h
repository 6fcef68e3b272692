/*
 * Declares the service that stands between the framework and the social SDK, with its config
 * section and the record for a waiting event. Event and request calls pass through Ready; when it
 * refuses, app events become FbEvent records in eventsQueue and other requests end there.
 * configNode, initStarted and eventsQueue carry the state between OnInitialize, InitializeSdk and
 * OnInitComplete, while lifetime bounds the subscriptions and start-up callbacks that use them.
 */
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/facebook/IFacebookService.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Facebook {

namespace Configuration {

/// The "facebook" section.
class FacebookConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<FacebookConfigNode> type);
  static constexpr const char* ConfigKey = "facebook";
  std::string Key() const override { return ConfigKey; }
  std::string appId;
  std::string displayName;
  std::string clientToken;
  // With this off, as by default, neither OnInitialize nor a consent change starts the SDK;
  // InitializeSdk has to be called directly.
  bool initializeAutomatically = false;
  bool cookie = false;
  bool status = false;
  bool xfbml = false;
  bool enableContentProvider = false;
};

}  // namespace Configuration

/// An app event held until the SDK is ready.
struct FbEvent {
  std::string eventName;
  IFacebookService::Parameters parameters;
  // None means the event has no value to sum, which is different from 0; it is still none when the
  // queue is sent.
  std::optional<float> eventValue;
};

/// The social network's SDK, started once the player has answered the advertising-identifier
/// consent, following the player's consents both ways from then on, with app events held until
/// it is ready. Log lines never show a login's tokens whole.
class FacebookService : public CoreService, public IFacebookService {
 public:
  static void Describe(Base::TypeBuilder<FacebookService> type);
  // Id under which SetLegalConsent asks the consent service for the legal decision.
  static constexpr const char* UsercentricsServiceId = "ocv9HNX_g";
  static constexpr const char* FacebookNotInitializedMessage =
      "Facebook is not Initialized, check if method is not invoked too fast and if configuration "
      "is correct.";

  bool IsSdkInitialized() const override;
  bool IsLoggedIn() const override;
  void InitializeSdk() override;
  void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                     std::function<void(const LoginResult&)> callback) override;
  using IFacebookService::FacebookLogin;
  void FacebookLogout() override;
  void LogEvent(const std::string& logEventName) override;
  void LogEvent(const std::string& logEventName, std::optional<float> valueToSum,
                const Parameters& parameters) override;
  void LogPurchase(float purchaseValue, const std::string& currency,
                   const Parameters& parameters) override;
  void LogLevelEvent(int level) override;
  void LogCompletedTutorial(const std::string& contentId, bool success) override;
  void LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType,
                            float totalValue) override;
  void GraphApiCall(const std::string& query, const std::string& httpMethod,
                    const Parameters& formData,
                    std::function<void(const GraphApiResult&)> callback) override;
  void ShareLink(const std::string& link,
                 std::function<void(const ShareResult&)> callback) override;
  void Invite(const std::string& message,
              std::function<void(const InviteResult&)> callback) override;

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override { return "Tarvello.Facebook.FacebookService"; }

 private:
  bool Ready(const char* operation) const;
  bool HasAdvertisingIdConsents() const;
  void OnConsentChanged(Privacy::ConsentType type);
  void OnInitComplete();
  void SetLegalConsent();
  void SetAdvertisingIdConsent();
  void Queue(FbEvent event);

  // Filled by OnInitialize, with defaults if the config has no such section, and not null from
  // then on.
  std::shared_ptr<Configuration::FacebookConfigNode> configNode;
  // True from just before the SDK's Init until OnInitComplete or OnDeinitialize; stops a second
  // start in between.
  bool initStarted = false;
  // First in, first out. OnDeinitialize leaves it untouched, so events held at that point are
  // still there for a later start.
  std::deque<FbEvent> eventsQueue;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Facebook
