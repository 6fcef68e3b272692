#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/integrations/privacy/IConsentView.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::Privacy::Usercentrics {

/// The consent platform's answer for one service template.
struct UsercentricsConsent {
  static void Describe(Base::TypeBuilder<UsercentricsConsent> type);
  std::string templateId;
  bool status = false;
};

/// The consent platform's answer: one entry per service template.
struct UsercentricsConsentResult {
  static void Describe(Base::TypeBuilder<UsercentricsConsentResult> type);
  std::vector<UsercentricsConsent> consents;
  bool shouldCollectConsent = false;

  /// Reads the platform's JSON answer; throws on text that is no such answer.
  static UsercentricsConsentResult FromResponseJsonString(const std::string& json);
  /// One legal consent per template, in order: granted when accepted, else denied.
  ConsentViewResult ToConsentViewResult() const;
};

/// The consent platform as the view sees it. The framework creates the first concrete subtype
/// registered, without arguments, once per view.
class UsercentricsNativeProxyWrapper {
 public:
  using Callback = std::function<void(ConsentViewResult)>;
  virtual ~UsercentricsNativeProxyWrapper() = default;
  /// Lets the platform show its first screen when consent still has to be collected, then calls
  /// back once with the player's current choices.
  virtual void ShowFirstLayerIfNeeded(Callback callback) = 0;
  /// The platform's detailed consent-management screen, then the choices.
  virtual void ShowSecondLayer(Callback callback) = 0;
  virtual void ReinitializeConsent() = 0;
};

enum class UsercentricsPopupLayout : std::int32_t {
  Default = 0,
  Sheet = 1,
  BottomPopup = 2,
  CenterPopup = 3,
  Fullscreen = 4,
};
enum class UsercentricsLoggerLevel : std::int32_t { None = 0, Error = 1, Warning = 2, Debug = 3 };

namespace Configuration {

/// The "usercentrics" section.
class UsercentricsConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<UsercentricsConfigNode> type);
  static constexpr const char* ConfigKey = "usercentrics";
  static constexpr const char* DefaultAssetName = "Usercentrics Config Node";
  std::string Key() const override { return ConfigKey; }

  std::optional<std::string> settingsId;
  std::optional<std::string> ruleSetId;
  std::optional<std::string> alternativeRuleSetId;
  UsercentricsPopupLayout popupLayout = UsercentricsPopupLayout::Default;
  bool shouldPauseEngine = true;
  UsercentricsLoggerLevel loggerLevel = UsercentricsLoggerLevel::None;
  bool forcePopupDisplay = false;
};

}  // namespace Configuration

/// Asks for the legal consent through the consent-management platform and turns its answer into
/// one consent per service template. One request per view object at a time.
class UsercentricsConsentView : public IConsentView {
 public:
  static void Describe(Base::TypeBuilder<UsercentricsConsentView> type);
  UsercentricsConsentView();
  ~UsercentricsConsentView() override;

  ConsentType SupportedConsentTypes() const override { return ConsentType::Legal; }
  Base::Task<ConsentViewResult> Show() override;
  Base::Task<ConsentViewResult> ShowLegalConsentManagement() override;
  void ReinitializeConsent();

 private:
  Base::Task<ConsentViewResult> ShowLayer(bool secondLayer);
  UsercentricsNativeProxyWrapper& NativeProxy();

  std::shared_ptr<UsercentricsNativeProxyWrapper> lazyNativeProxy;
  std::shared_ptr<Base::TaskCompletionSource<ConsentViewResult>> taskCompletionSource;
};

}  // namespace Tarvello::Privacy::Usercentrics
