/*
 * Publishes the settings windows, their list elements and the general popups to the reflection
 * registry. Each component is entered under a string name with its base type, and most also list
 * the fields and methods to be found by name. RegisterSettingsTypes is the way in: it checks
 * whether the set is already present, adds the support links config node, then runs the two
 * helpers. The strings are keys of their own, so renaming a C++ member does not rename its entry.
 */
#include "game/ui/settings/RegisterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/ui/settings/SupportLinks.h"
#include "game/ui/settings/UIGeneralPopups.h"
#include "game/ui/settings/UISettingsPanel.h"
#include "game/ui/settings/UISettingsSubPanels.h"

namespace Simmerak::UI {

namespace {

using ::Engine::SceneTypes::Component;

// The compiler checks the member pointers but not the strings beside them. A mistyped name still
// builds and merely registers the member under the wrong key, so change both together.
void RegisterSettingsWindows(Base::Registry& registry) {
  // Registered ahead of the panels that name it as their base. The exit and back buttons and their
  // handlers are listed once here and not repeated for those panels.
  Component<UIBaseSettingsPanel, UIBaseStandardPanel>(registry, "Simmerak.UI.UIBaseSettingsPanel")
      .Field("exitButton", &UIBaseSettingsPanel::exitButton)
      .Field("backButton", &UIBaseSettingsPanel::backButton)
      .Method("OnClosePress", &UIBaseSettingsPanel::OnClosePress)
      .Method("OnBackPress", &UIBaseSettingsPanel::OnBackPress);
  // Case matters in these names: "facebookButton" is the button field while "FacebookButton" is
  // the method, and the game services and download entries pair up the same way.
  Component<UISettingsPanel, UIBaseSettingsPanel>(registry, "Simmerak.UI.UISettingsPanel")
      .Field("muteSfxToggle", &UISettingsPanel::muteSfxToggle)
      .Field("muteMusicToggle", &UISettingsPanel::muteMusicToggle)
      .Field("versionLabel", &UISettingsPanel::versionLabel)
      .Field("languageButtonSceneObject", &UISettingsPanel::languageButtonSceneObject)
      .Field("gameServicesLabel", &UISettingsPanel::gameServicesLabel)
      .Field("gameServicesButtonSceneObject", &UISettingsPanel::gameServicesButtonSceneObject)
      .Field("logInSprite", &UISettingsPanel::logInSprite)
      .Field("logOutSprite", &UISettingsPanel::logOutSprite)
      .Field("restorePurchaseButtonSceneObject", &UISettingsPanel::restorePurchaseButtonSceneObject)
      .Field("languageButton", &UISettingsPanel::languageButton)
      .Field("notificationsButton", &UISettingsPanel::notificationsButton)
      .Field("supportButton", &UISettingsPanel::supportButton)
      .Field("gameServicesButton", &UISettingsPanel::gameServicesButton)
      .Field("facebookButton", &UISettingsPanel::facebookButton)
      .Field("downloadAssetsButton", &UISettingsPanel::downloadAssetsButton)
      .Field("restorePurchaseButton", &UISettingsPanel::restorePurchaseButton)
      .Method("OnLanguagePress", &UISettingsPanel::OnLanguagePress)
      .Method("OnNotificationPress", &UISettingsPanel::OnNotificationPress)
      .Method("OnSupportPress", &UISettingsPanel::OnSupportPress)
      .Method("GameServicesButton", &UISettingsPanel::GameServicesButton)
      .Method("FacebookButton", &UISettingsPanel::FacebookButton)
      .Method("DownloadAssetsButton", &UISettingsPanel::DownloadAssetsButton)
      .Method("RestorePurchase", &UISettingsPanel::RestorePurchase);
  // Name and base are enough for a panel that exposes no members of its own; a member added to the
  // class later stays unknown to the registry until it is listed here.
  Component<UILanguagePanel, UIBaseSettingsPanel>(registry, "Simmerak.UI.UILanguagePanel");
  Component<UINotificationsPanel, UIBaseSettingsPanel>(registry,
                                                       "Simmerak.UI.UINotificationsPanel");
  // Contact, privacy, terms and consents each have a button field and a handler; the privacy
  // button also has a separate scene object entry.
  Component<UISupportPanel, UIBaseSettingsPanel>(registry, "Simmerak.UI.UISupportPanel")
      .Field("privacyPolicyButtonSceneObject", &UISupportPanel::privacyPolicyButtonSceneObject)
      .Field("contactUsButton", &UISupportPanel::contactUsButton)
      .Field("privacyPolicyButton", &UISupportPanel::privacyPolicyButton)
      .Field("termOfUseButton", &UISupportPanel::termOfUseButton)
      .Field("manageConsentsButton", &UISupportPanel::manageConsentsButton)
      .Method("ContactUsButton", &UISupportPanel::ContactUsButton)
      .Method("PrivacyPolicyButton", &UISupportPanel::PrivacyPolicyButton)
      .Method("TermOfUseButton", &UISupportPanel::TermOfUseButton)
      .Method("ManageConsentsButton", &UISupportPanel::ManageConsentsButton);
  Component<UIConfigurationPanel, UIBaseSettingsPanel>(registry,
                                                       "Simmerak.UI.UIConfigurationPanel");
  Component<UICreditsPanel, UIBaseSettingsPanel>(registry, "Simmerak.UI.UICreditsPanel");
  Component<UIHelpPanel, UIBaseSettingsPanel>(registry, "Simmerak.UI.UIHelpPanel");
  Component<UISocialMediaPanel, UIBaseSettingsPanel>(registry, "Simmerak.UI.UISocialMediaPanel");
  // Derives from the engine's component directly, as does the notification toggle below: both are
  // elements placed inside a window, without the exit and back members of the settings panels.
  Component<UILanguageListElement, ::Engine::Component>(registry,
                                                        "Simmerak.UI.UILanguageListElement")
      .Field("languageName", &UILanguageListElement::languageName)
      .Field("toggle", &UILanguageListElement::toggle)
      .Method("LanguageChanged", &UILanguageListElement::LanguageChanged);
  // The notification type is registered next to the toggle, so it belongs to the element's
  // reflected data and is not implied by the type name.
  Component<UINotificationToggle, ::Engine::Component>(registry, "Simmerak.UI.UINotificationToggle")
      .Field("notificationType", &UINotificationToggle::notificationType)
      .Field("toggle", &UINotificationToggle::toggle)
      .Method("OnToggleChange", &UINotificationToggle::OnToggleChange);
}

// These popups do not share the settings panel base, so each lists its own closing or declining
// handler.
void RegisterGeneralPopups(Base::Registry& registry) {
  Component<UINotificationsRequestPopUp, UIBaseModalPanel>(
      registry, "Simmerak.UI.UINotificationsRequestPopUp")
      .Field("yesButton", &UINotificationsRequestPopUp::yesButton)
      .Field("laterButton", &UINotificationsRequestPopUp::laterButton)
      .Method("YesButton", &UINotificationsRequestPopUp::YesButton)
      .Method("MaybeLater", &UINotificationsRequestPopUp::MaybeLater);
  Component<UIQuitPopUp, UIBaseModalPanel>(registry, "Simmerak.UI.UIQuitPopUp")
      .Field("quitButton", &UIQuitPopUp::quitButton)
      .Field("backButton", &UIQuitPopUp::backButton)
      .Method("Quit", &UIQuitPopUp::Quit)
      .Method("Back", &UIQuitPopUp::Back);
  // The base here is the HUD panel, unlike the modal popups above. The second template argument
  // tells the registry the parent type and has to follow the class declaration if that changes.
  Component<UIRateMePopUp, UIBaseHUDPanel>(registry, "Simmerak.UI.UIRateMePopUp")
      .Field("safeVersion", &UIRateMePopUp::safeVersion)
      .Field("unsafeVersion", &UIRateMePopUp::unsafeVersion)
      .Field("rateMeButtons", &UIRateMePopUp::rateMeButtons)
      .Field("laterButtons", &UIRateMePopUp::laterButtons)
      .Field("closeButtons", &UIRateMePopUp::closeButtons)
      .Method("RateMeButton", &UIRateMePopUp::RateMeButton)
      .Method("LaterButton", &UIRateMePopUp::LaterButton)
      .Method("CloseButton", &UIRateMePopUp::CloseButton);
}

}  // namespace

void RegisterSettingsTypes(Base::Registry& registry) {
  // One name stands for the whole set: if it is found, nothing below runs, so a second call adds
  // no duplicates. The string must stay identical to the one used in RegisterSettingsWindows, or
  // the check would no longer recognize an earlier call.
  if (registry.Find("Simmerak.UI.UIBaseSettingsPanel")) return;
  // A config node and not a scene component, so it is added by type alone, with no name, base or
  // members spelled out here.
  registry.Add<Data::ConfigNodes::SupportLinksConfigNode>();
  RegisterSettingsWindows(registry);
  RegisterGeneralPopups(registry);
}

}  // namespace Simmerak::UI
