#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/render/Sprite.h"
#include "framework/ui/service/IUIService.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class Toggle;
}  // namespace Engine

namespace Simmerak::UI {

/// Base of every settings window: a standard window with a close button in its corner. The
/// sub-windows of the settings window also have a back button that returns to it, and the back
/// key does what that button does; without one the back key closes the window.
class UIBaseSettingsPanel : public UIBaseStandardPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  Base::Handle<::Engine::Button> exitButton;
  /// Optional; the sub-windows' way back to the settings window.
  Base::Handle<::Engine::Button> backButton;

  /// Hides this window.
  virtual void OnClosePress();
  /// Hides this window and shows the settings window.
  virtual void OnBackPress();
  void ProcessBackRequest() override;

 protected:
  void Initialize() override;
  void Deinitialize() override;

  Base::Lifetime buttons;  // the button wiring, from initialization on
};

/// The settings window opened from the city HUD: sound and music switches, the game version,
/// the platform game-services sign-in, a download of the unlocked cities' missing bundles, the
/// social page, and the way to the language, notifications and support windows. Every value
/// shown is read again each time it is about to show.
class UISettingsPanel : public UIBaseSettingsPanel {
 public:
  Base::Handle<::Engine::Toggle> muteSfxToggle;
  Base::Handle<::Engine::Toggle> muteMusicToggle;
  Base::Handle<::Engine::Label> versionLabel;
  Base::Handle<::Engine::GameObject> languageButtonSceneObject;
  Base::Handle<::Engine::Label> gameServicesLabel;
  Base::Handle<::Engine::GameObject> gameServicesButtonSceneObject;
  ::Engine::Sprite logInSprite;
  ::Engine::Sprite logOutSprite;
  Base::Handle<::Engine::GameObject> restorePurchaseButtonSceneObject;
  /// The buttons the layout gives; their clicks are wired at initialization.
  Base::Handle<::Engine::Button> languageButton;
  Base::Handle<::Engine::Button> notificationsButton;
  Base::Handle<::Engine::Button> supportButton;
  Base::Handle<::Engine::Button> gameServicesButton;
  Base::Handle<::Engine::Button> facebookButton;
  Base::Handle<::Engine::Button> downloadAssetsButton;
  Base::Handle<::Engine::Button> restorePurchaseButton;

  void OnLanguagePress();
  void OnNotificationPress();
  void OnSupportPress();
  /// The game's audio module mutes sound effects or music exactly when the switch is off.
  void ToggleSfxMute(bool on);
  void ToggleMusicMute(bool on);
  /// Signs out behind a question when signed in; signs in otherwise.
  void GameServicesButton();
  void FacebookButton();
  /// Queues the bundles of every unlocked city that are not all on the device.
  void DownloadAssetsButton();
  void RestorePurchase();

  /// The key the game-services label shows now.
  const std::string& GameServicesKey() const { return gameServicesKey; }

 protected:
  void Initialize() override;
  void OnWillShow() override;

 private:
  void ShowGameServicesState(bool loggedIn);
  void OnLoggedOut();
  void OnLoginSuccess();
  void OnLoginFail();

  std::string gameServicesKey;
  Base::Lifetime gameServicesEvents;  // the sign-in or sign-out being waited for
};

}  // namespace Simmerak::UI
