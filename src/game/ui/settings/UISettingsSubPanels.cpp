/*
 * Handles the support links, the language list and the notification switches. Most of the care
 * goes into changing language: the choice is written to the save, applied, and saved to disk at
 * once, and only then may the game reload behind a loading window. The save is the single source
 * for which language is active, and each list element compares itself with it. Switches are
 * corrected without notification, so a refresh does not run the change handlers again.
 */
#include "game/ui/settings/UISettingsSubPanels.h"

#include <utility>

#include "base/Routine.h"
#include "base/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/data/IDataService.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/privacy/Consent.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/SceneLocaleUtils.h"
#include "game/save/DeviceSections.h"
#include "game/save/SaveData.h"
#include "game/ui/settings/SupportLinks.h"

namespace Simmerak::UI {

namespace {

constexpr const char* FirstCity = "sf";
constexpr float ReloadDelaySeconds = 1;

Save::SaveData* CurrentSave() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->SaveData() : nullptr;
}

std::string ActiveLanguageName() {
  Save::SaveData* save = CurrentSave();
  return save ? save->Local().GetActiveLanguageName() : std::string();
}

// The predefined window is cast to the type that has `Show`. If the cast fails nothing is shown,
// and the reload goes ahead regardless.
void ShowLoadingWindow() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui || !ui->PredefinedWindows()) return;
  if (auto* loading = dynamic_cast<Tarvello::UI::Window*>(ui->PredefinedWindows()->LoadingWindow()))
    loading->Show();
}

/// Waits behind the loading window, then tears the core down and starts it again, so every
/// scene and bundle is loaded anew in the new language.
Base::Routine DelayedReload() {
  co_await Base::WaitForRealSeconds{ReloadDelaySeconds};
  Tarvello::Log::Info("Core re-initialized because the language changed.");
  // Starting again is passed as the completion callback of the teardown, so the new core is not
  // brought up while the old one is still closing.
  Tarvello::Core::Deinitialize([] { Tarvello::Core::Initialize(); });
}

// A free function on purpose of lifetime: it takes only the name and touches no list element, so
// it can run after the settings window has gone. Without a gameplay module the city is blank,
// which does not match the first city, and no reload follows.
void OnLanguageSaved(const std::string& languageName) {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  const std::string city = gameplay ? gameplay->CurrentCityId() : std::string();
  if (!LanguageChangeReloadsGame(languageName, city)) return;
  ShowLoadingWindow();
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) host->StartRoutine(DelayedReload());
}

// Holds the raw service pointer across the wait, so the service must outlive the consent view.
Base::Task<void> AwaitConsentManagement(Tarvello::Privacy::IConsentService* consent) {
  co_await consent->OpenConsentManagementAsync();
}

template <typename T>
void Wire(const Base::Handle<::Engine::Button>& button, T* window, void (T::*method)(),
          Base::Lifetime& lifetime) {
  if (button) button->Clicked.Connect(window, method, lifetime);
}

}  // namespace

// Both conditions are needed. In any city other than "sf" the answer is false whatever the
// language, and the change is applied without a restart.
bool LanguageChangeReloadsGame(const std::string& languageName, const std::string& cityId) {
  return cityId == FirstCity && Utilities::SceneLocaleUtils::IsLocalizeSFLanguage(languageName);
}

void UISupportPanel::Initialize() {
  UIBaseSettingsPanel::Initialize();
  Wire(contactUsButton, this, &UISupportPanel::ContactUsButton, buttons);
  Wire(privacyPolicyButton, this, &UISupportPanel::PrivacyPolicyButton, buttons);
  Wire(termOfUseButton, this, &UISupportPanel::TermOfUseButton, buttons);
  Wire(manageConsentsButton, this, &UISupportPanel::ManageConsentsButton, buttons);
}

void UISupportPanel::ContactUsButton() { OpenWebPage(SupportLinks()->supportPageUrl); }

void UISupportPanel::PrivacyPolicyButton() {
  OpenWebPage(PluginParameter("PRIVACY_POLICY_URL", SupportLinks()->privacyPolicyUrl));
}

void UISupportPanel::TermOfUseButton() {
  OpenWebPage(PluginParameter("TERMS_OF_SERVICE_URL", SupportLinks()->termsOfServiceUrl));
}

void UISupportPanel::ManageConsentsButton() {
  auto* consent = Tarvello::Core::GetService<Tarvello::Privacy::IConsentService>();
  if (!consent) return;
  // A second press ends the task of the first, so at most one wait for the consent view belongs to
  // this panel.
  consentView.Restart();
  Base::Spawn(AwaitConsentManagement(consent), consentView);
}

void UILanguageListElement::Awake() {
  // A toggle assigned beforehand wins over the one found on the object. With neither, the element
  // returns before connecting anything and stays inert.
  if (!toggle) toggle = Object().GetComponent<::Engine::Toggle>();
  if (!toggle) {
    Tarvello::Log::Error("There is no Toggle component on LanguageChanger!");
    return;
  }
  toggle->onValueChanged.Connect(this, &UILanguageListElement::LanguageChanged, lifetime);
  // Every element follows the active language, so only that one shows its mark.
  if (auto* localization = Tarvello::Core::Localization())
    localization->LanguageChanged.Connect(
        [this](const Tarvello::Localization::ILanguage*) { ShowActiveLanguage(); }, lifetime);
  ShowActiveLanguage();
}

void UILanguageListElement::OnEnable() { ShowActiveLanguage(); }

void UILanguageListElement::ShowActiveLanguage() {
  // Must not notify: a notified change would call `LanguageChanged`, which calls this method
  // again.
  if (toggle) toggle->SetIsOnWithoutNotify(languageName == ActiveLanguageName());
}

// Only switching on a language that is not yet active gets past the first check. With "A" active,
// tapping "A" turns its switch off and the mark is put back, while tapping "B" goes on to save.
// The save callback captures a copy of the name instead of `this`, so it does not depend on the
// element still existing.
void UILanguageListElement::LanguageChanged(bool on) {
  if (!on || languageName == ActiveLanguageName()) {
    // Turning the active language's mark off changes nothing, so its mark comes back.
    ShowActiveLanguage();
    return;
  }
  Save::SaveData* save = CurrentSave();
  if (!save) return;
  // Written before the language is applied, because elements refreshed by that change compare
  // their names with the save and would otherwise mark the old language.
  save->Local().SetActiveLanguage(languageName);
  Utilities::SceneLocaleUtils::SetActiveLanguage();
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  // With no data service there is no save to wait for, so the follow-up runs directly.
  if (!data) {
    OnLanguageSaved(languageName);
    return;
  }
  // The reload follows the save whatever its result: the language is already active.
  data->SaveImmediately(
      data->DefaultLocalContainerKey(),
      [language = languageName](const std::string&, const auto&) { OnLanguageSaved(language); });
}

void UINotificationToggle::Start() {
  // On an inactive object the switch is neither connected nor given its saved value.
  if (!Object().ActiveInHierarchy()) return;
  if (!toggle) toggle = Object().GetComponent<::Engine::Toggle>();
  if (!toggle) return;
  toggle->onValueChanged.Connect(this, &UINotificationToggle::OnToggleChange, lifetime);
  // The handler is already connected at this point, so the saved value is set without notification
  // to avoid writing it straight back.
  if (Save::SaveData* save = CurrentSave())
    toggle->SetIsOnWithoutNotify(save->Notifications().IsNotificationTypeEnabled(notificationType));
}

void UINotificationToggle::OnToggleChange(bool value) {
  if (toggle) toggle->SetIsOnWithoutNotify(value);
  // The value is changed in the save data only; unlike the language change, no immediate save is
  // requested here.
  if (Save::SaveData* save = CurrentSave())
    save->Notifications().SetNotificationTypeEnabled(notificationType, value);
}

}  // namespace Simmerak::UI
