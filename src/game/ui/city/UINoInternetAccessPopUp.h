#pragma once

#include <functional>
#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"

namespace Engine {
class CloneMap;
class Button;
class Label;
}  // namespace Engine
namespace Simmerak::Modules {
class InternetAccessService;
}

namespace Simmerak::UI {

/// The popup shown while the game has no network access. Its retry button asks the access
/// service for a new check (or runs the override the start-up gave it); when a check finds
/// access again the popup runs the action it was opened with, once, and hides. The back key does
/// not close it.
class UINoInternetAccessPopUp : public Tarvello::UI::ModalWindow,
                                public Tarvello::UI::IBackRequestHandler {
 public:
  using Action = std::function<void()>;

  UINoInternetAccessPopUp() = default;
  /// The window service keeps the popup as a prototype and shows copies of it.
  UINoInternetAccessPopUp(const UINoInternetAccessPopUp& other)
      : Tarvello::UI::ModalWindow(other),
        retryButton(other.retryButton),
        titleText(other.titleText),
        titleKey(other.titleKey),
        retryText(other.retryText) {}

  Base::Handle<::Engine::Button> retryButton;
  /// The ribbon's title, in the player's language from `titleKey` at each showing.
  Base::Handle<::Engine::Label> titleText;
  std::string titleKey;
  /// The retry button's word, "UIRetry" in the player's language.
  Base::Handle<::Engine::Label> retryText;

  /// Without internet access shows itself and keeps the action for when access is back; with
  /// access runs the action now. Nothing while the popup is visible.
  void TryShowIfNeeded(Action onInternetAvailable);
  /// Shows the popup with `onRetryClicked` in place of its own retry check.
  void ShowWithOnClickOverride(Action onRetryClicked);
  /// Drops a pending retry and the kept action and hides the popup.
  void OnRestaurantStateEnterDisable();
  void RetryClicked();
  void ProcessBackRequest() override {}
  void RemapReferences(const ::Engine::CloneMap& map) override;

  bool RetryPending() const { return retryPending; }
  /// Checks through `service` rather than the running framework's.
  void SetInternetAccessService(Modules::InternetAccessService* service) { givenService = service; }

 protected:
  void Initialize() override;
  void OnWillShow() override;
  void OnWillHide() override;

 private:
  Modules::InternetAccessService* Service();
  void HandleOnInternetAccessStatusChecked(bool hasInternetAccess);
  void SetRetryInteractable(bool value);

  Modules::InternetAccessService* internetAccessService = nullptr;
  Modules::InternetAccessService* givenService = nullptr;
  Action onInternetAvailableCallback;
  Action onRetryClickedCallbackOverride;
  bool retryPending = false;
  Base::Lifetime statusSubscription;  // present while the popup listens to the checks
  Base::Lifetime lifetime;            // last member, so it ends first
};

}  // namespace Simmerak::UI
