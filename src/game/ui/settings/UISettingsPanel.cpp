/*
 * Drives the main settings window and the navigation shared by its sub-windows. Moving between
 * windows hides the current one and then looks up the next by type. Before each show the main
 * window reads sound, version and sign-in state afresh, while its switches write straight to the
 * audio module. Sign-in and sign-out are asynchronous: a press connects to the service's events,
 * starts the action, and the matching handler ends the wait and, on success, updates the button.
 */
#include "game/ui/settings/UISettingsPanel.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/build/ModuleInfo.h"
#include "framework/kernel/plugins/IGameServices.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/store/IStoreService.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/Restaurants.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"
#include "game/ui/city/LocalizedText.h"
#include "game/ui/settings/SupportLinks.h"
#include "game/ui/settings/UISettingsSubPanels.h"

namespace Simmerak::UI {

namespace {

constexpr const char* LoginKey = "gameServicesLogin";
constexpr const char* LogoutKey = "gameServicesLogout";
constexpr int LogoutConfirmButton = 0;
constexpr int LogoutCancelButton = 1;

Tarvello::Plugins::Leaderboards::IGameServices* GameServices() {
  Tarvello::Plugins::IPluginsService* plugins = Tarvello::Core::Plugins();
  return plugins ? plugins->GameServices() : nullptr;
}

template <typename T>
void Wire(const Base::Handle<::Engine::Button>& button, T* window, void (T::*method)(),
          Base::Lifetime& lifetime) {
  if (button) button->Clicked.Connect(window, method, lifetime);
}

// A missing UI service or window leaves only a warning in the log, so a caller that has already
// hidden itself ends with no settings window open.
template <typename T>
void ShowWindow() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* window = ui ? ui->GetWindow<T>() : nullptr)
    window->Tarvello::UI::UIElement::Show();
  else
    Tarvello::Log::Warning("A settings window is missing.");
}

}  // namespace

void UIBaseSettingsPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  // Derived windows add their own connections to this same lifetime, so they must call this method
  // before wiring anything; afterwards the restart would drop their buttons.
  buttons.Restart();
  Wire(exitButton, this, &UIBaseSettingsPanel::OnClosePress, buttons);
  Wire(backButton, this, &UIBaseSettingsPanel::OnBackPress, buttons);
}

void UIBaseSettingsPanel::Deinitialize() {
  UIBaseStandardPanel::Deinitialize();
  // Besides disconnecting the clicks, this kills the tokens taken from `buttons`, which is how a
  // sign-out question still open learns that the window is gone.
  buttons.Restart();
}

void UIBaseSettingsPanel::OnClosePress() { Tarvello::UI::UIElement::Hide(); }

void UIBaseSettingsPanel::OnBackPress() {
  Tarvello::UI::UIElement::Hide();
  ShowWindow<UISettingsPanel>();
}

void UIBaseSettingsPanel::ProcessBackRequest() {
  if (backButton)
    OnBackPress();
  else
    OnClosePress();
}

void UISettingsPanel::Initialize() {
  UIBaseSettingsPanel::Initialize();
  Wire(languageButton, this, &UISettingsPanel::OnLanguagePress, buttons);
  Wire(notificationsButton, this, &UISettingsPanel::OnNotificationPress, buttons);
  Wire(supportButton, this, &UISettingsPanel::OnSupportPress, buttons);
  Wire(gameServicesButton, this, &UISettingsPanel::GameServicesButton, buttons);
  Wire(facebookButton, this, &UISettingsPanel::FacebookButton, buttons);
  Wire(downloadAssetsButton, this, &UISettingsPanel::DownloadAssetsButton, buttons);
  Wire(restorePurchaseButton, this, &UISettingsPanel::RestorePurchase, buttons);
  if (muteSfxToggle)
    muteSfxToggle->onValueChanged.Connect(this, &UISettingsPanel::ToggleSfxMute, buttons);
  if (muteMusicToggle)
    muteMusicToggle->onValueChanged.Connect(this, &UISettingsPanel::ToggleMusicMute, buttons);
}

void UISettingsPanel::OnWillShow() {
  UIBaseSettingsPanel::OnWillShow();
  // Restoring is offered by the shop, not here.
  if (restorePurchaseButtonSceneObject) restorePurchaseButtonSceneObject->SetActive(false);
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) {
    // The switch means "sound on" and the module stores "muted", so the value is inverted here and
    // again in `ToggleSfxMute`: muted effects show the switch off, and turning it on calls
    // `SetSfxMute(false)`. Setting it without notification keeps this refresh from being taken for
    // a player's change.
    if (muteSfxToggle) muteSfxToggle->SetIsOnWithoutNotify(!audio->IsSfxMuted());
    if (muteMusicToggle) muteMusicToggle->SetIsOnWithoutNotify(!audio->IsMusicMuted());
  }
  if (versionLabel) {
    Data::Configuration* configuration = Data::Configuration::Current();
    const std::string dataVersion = configuration && configuration->Restaurants()
                                        ? configuration->Restaurants()->GetRestaurantDataVersion()
                                        : std::string();
    // Build version "1.4" with data version "12" would read "1.4 vd.12". Either part stays blank
    // when its source is missing, and the separator remains.
    versionLabel->SetText(Tarvello::BuildInfo::BuildVersion().value_or("") + " vd." + dataVersion);
  }
  auto* services = GameServices();
  // No game services at all counts as signed out, so the button then offers the login.
  ShowGameServicesState(services && services->IsLoggedIn());
}

// Text and picture name the action a press would take, not the current state: a signed-in player
// sees the logout key and sprite. The key is stored before any widget check, so `GameServicesKey`
// is right even in a layout without the label. A sprite that is not set leaves the present image
// in place.
void UISettingsPanel::ShowGameServicesState(bool loggedIn) {
  gameServicesKey = loggedIn ? LogoutKey : LoginKey;
  if (gameServicesLabel) gameServicesLabel->SetText(LocalizedText(gameServicesKey));
  if (!gameServicesButtonSceneObject) return;
  if (auto* image = gameServicesButtonSceneObject->GetComponent<::Engine::Image>()) {
    const ::Engine::Sprite& sprite = loggedIn ? logOutSprite : logInSprite;
    if (sprite) image->sprite = sprite;
  }
}

void UISettingsPanel::OnLanguagePress() {
  Tarvello::UI::UIElement::Hide();
  ShowWindow<UILanguagePanel>();
}

void UISettingsPanel::OnNotificationPress() {
  Tarvello::UI::UIElement::Hide();
  ShowWindow<UINotificationsPanel>();
}

void UISettingsPanel::OnSupportPress() {
  Tarvello::UI::UIElement::Hide();
  ShowWindow<UISupportPanel>();
}

void UISettingsPanel::ToggleSfxMute(bool on) {
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) audio->SetSfxMute(!on);
}

void UISettingsPanel::ToggleMusicMute(bool on) {
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) audio->SetMusicMute(!on);
}

void UISettingsPanel::GameServicesButton() {
  auto* services = GameServices();
  if (!services) return;
  // Drops whatever an earlier press was waiting for, so repeated presses do not stack handlers.
  gameServicesEvents.Restart();
  if (!services->IsLoggedIn()) {
    // Both results are connected before `LogIn` runs, so one that is raised during the call itself
    // is not missed.
    services->LoginSuccess.Connect(this, &UISettingsPanel::OnLoginSuccess, gameServicesEvents);
    services->LoginFail.Connect(this, &UISettingsPanel::OnLoginFail, gameServicesEvents);
    services->LogIn();
    return;
  }
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* dialog = ui && ui->PredefinedWindows() ? ui->PredefinedWindows()->MessageDialog() : nullptr;
  if (!dialog) return;
  Tarvello::UI::MessageDialogContent content;
  content.titleContent = Tarvello::UI::DialogText::Key("googlePlayAlert");
  content.textContent = Tarvello::UI::DialogText::Key("logoutFromGoogleWarning");
  // The answers must stand in the order of the index constants: Yes at 0 is `LogoutConfirmButton`,
  // No at 1 is `LogoutCancelButton`.
  content.buttonsContent = {Tarvello::UI::DialogText::Key("UIButtonYes"),
                            Tarvello::UI::DialogText::Key("UIButtonNo")};
  // Closing the question by the back key keeps the player signed in.
  content.buttonToPressWhenHiding = LogoutCancelButton;
  // The answer can arrive after the window was deinitialized. The token is therefore tested first,
  // before anything is reached through `this`, and the service is looked up again because the
  // earlier pointer may be out of date by then.
  dialog->Show(content, [this, token = buttons.GetToken()](int index) {
    if (!token.Alive() || index != LogoutConfirmButton) return;
    auto* current = GameServices();
    if (!current) return;
    gameServicesEvents.Restart();
    current->LoggedOut.Connect(this, &UISettingsPanel::OnLoggedOut, gameServicesEvents);
    current->LogOut();
  });
}

void UISettingsPanel::OnLoggedOut() {
  gameServicesEvents.Restart();
  ShowGameServicesState(false);
}

void UISettingsPanel::OnLoginSuccess() {
  // One result ends the wait for both, so the failure connection goes too and a later login
  // started elsewhere does not reach this window.
  gameServicesEvents.Restart();
  ShowGameServicesState(true);
}

// The label and sprite still offer the login, so only the wait has to end.
void UISettingsPanel::OnLoginFail() { gameServicesEvents.Restart(); }

void UISettingsPanel::FacebookButton() { OpenWebPage(SupportLinks()->socialPageUrl); }

// Collects names over all cities and makes one request at the end. Of a locked city, a complete
// one and an unlocked one lacking a single bundle, only the last adds names, and it adds all of
// its bundles rather than just the lacking one. When no city qualifies the request still goes out
// with an empty list.
void UISettingsPanel::DownloadAssetsButton() {
  Data::Configuration* configuration = Data::Configuration::Current();
  Modules::IDataModule* data = Modules::Modules::Data();
  Data::AssetBundles::IAssets* assets = data ? data->Assets() : nullptr;
  if (!configuration || !configuration->Cities() || !assets) return;
  std::vector<std::string> bundles;
  for (const std::string& cityId : configuration->Cities()->AllCitiesIds()) {
    auto city = configuration->Cities()->GetCityData(cityId);
    if (!city || !city->IsUnlocked() || assets->AreCityAssetBundlesDownloaded(cityId)) continue;
    if (!configuration->Assets()) continue;
    for (std::string& name : configuration->Assets()->GetCityAssetBundleNames(cityId))
      bundles.push_back(std::move(name));
  }
  assets->DownloadAssetBundles(bundles, {});
}

void UISettingsPanel::RestorePurchase() {
  if (auto* store = Tarvello::Core::Store()) store->RestoreItems({});
}

}  // namespace Simmerak::UI
