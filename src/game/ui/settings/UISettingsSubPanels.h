#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/modules/LocalNotificationType.h"
#include "game/ui/settings/UISettingsPanel.h"

namespace Engine {
class Button;
class GameObject;
class Toggle;
}  // namespace Engine

namespace Simmerak::UI {

/// The list of languages, one `UILanguageListElement` per offered language; the scene decides
/// which and in what order.
class UILanguagePanel : public UIBaseSettingsPanel {};

/// The per-kind notification switches, one `UINotificationToggle` each.
class UINotificationsPanel : public UIBaseSettingsPanel {};

/// Contact, privacy policy, terms of service and the consent choices.
class UISupportPanel : public UIBaseSettingsPanel {
 public:
  Base::Handle<::Engine::GameObject> privacyPolicyButtonSceneObject;
  Base::Handle<::Engine::Button> contactUsButton;
  Base::Handle<::Engine::Button> privacyPolicyButton;
  Base::Handle<::Engine::Button> termOfUseButton;
  Base::Handle<::Engine::Button> manageConsentsButton;

  void ContactUsButton();
  /// The remote parameter "PRIVACY_POLICY_URL", or the configured page without one.
  void PrivacyPolicyButton();
  /// The remote parameter "TERMS_OF_SERVICE_URL", or the configured page without one.
  void TermOfUseButton();
  /// Opens the consent service's own view of the player's choices.
  void ManageConsentsButton();

 protected:
  void Initialize() override;

 private:
  Base::Lifetime consentView;  // the open consent view, while waited for
};

/// Settings windows that carry no behaviour of their own.
class UIConfigurationPanel : public UIBaseSettingsPanel {};
class UICreditsPanel : public UIBaseSettingsPanel {};
class UIHelpPanel : public UIBaseSettingsPanel {};
class UISocialMediaPanel : public UIBaseSettingsPanel {};

/// One language of the language window: its toggle is on while that language is active, and
/// turning it on makes it the player's language. A language whose first city has scenes of its
/// own reloads the whole game when chosen in that city; any other change only swaps the texts.
class UILanguageListElement : public ::Engine::Component {
 public:
  std::string languageName;
  Base::Handle<::Engine::Toggle> toggle;

  void LanguageChanged(bool on);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowActiveLanguage();
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// One notification switch: on while the player allows that kind of local notification.
class UINotificationToggle : public ::Engine::Component {
 public:
  Modules::LocalNotificationType notificationType = Modules::LocalNotificationType::LifeRefill;
  Base::Handle<::Engine::Toggle> toggle;

  void OnToggleChange(bool value);

 protected:
  void Start() override;

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The city and languages that reload the game on a language change; the reload itself waits
/// a second behind the loading window, then starts the core anew.
bool LanguageChangeReloadsGame(const std::string& languageName, const std::string& cityId);

}  // namespace Simmerak::UI
