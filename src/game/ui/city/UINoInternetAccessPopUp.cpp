/*
 * Guards an action behind network access. TryShowIfNeeded runs the action at once if the service
 * reports access, otherwise it stores the action and shows the popup. A retry click only requests
 * a check; the answer arrives later through the status signal, which is subscribed on that showing
 * and dropped on hiding. A positive answer hides the popup and runs the stored action, while a
 * negative one frees the button for another try.
 */
#include "game/ui/city/UINoInternetAccessPopUp.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "game/modules/InternetAccessService.h"
#include "game/ui/city/LocalizedText.h"

namespace Simmerak::UI {

namespace {
constexpr const char* RetryKey = "UIRetry";
}

void UINoInternetAccessPopUp::Initialize() {
  Tarvello::UI::ModalWindow::Initialize();
  lifetime.Restart();
  if (retryButton)
    retryButton->Clicked.Connect(this, &UINoInternetAccessPopUp::RetryClicked, lifetime);
}

Modules::InternetAccessService* UINoInternetAccessPopUp::Service() {
  // The service is made anew at each start of the framework: never keep one that is gone.
  internetAccessService =
      givenService ? givenService : Tarvello::Core::GetService<Modules::InternetAccessService>();
  return internetAccessService;
}

void UINoInternetAccessPopUp::SetRetryInteractable(bool value) {
  if (retryButton) retryButton->SetInteractable(value);
}

void UINoInternetAccessPopUp::TryShowIfNeeded(Action onInternetAvailable) {
  if (IsVisible()) return;
  Modules::InternetAccessService* service = Service();
  if (service && service->HasAnyInternetAccess()) {
    if (onInternetAvailable) onInternetAvailable();
    return;
  }
  onInternetAvailableCallback = std::move(onInternetAvailable);
  SetRetryInteractable(true);
  // Ends a subscription left from an earlier showing, so one check result isn't handled twice.
  statusSubscription.Restart();
  if (service)
    service->OnInternetAccessStatusChecked.Connect(
        this, &UINoInternetAccessPopUp::HandleOnInternetAccessStatusChecked, statusSubscription);
  Tarvello::UI::UIElement::Show();
}

void UINoInternetAccessPopUp::ShowWithOnClickOverride(Action onRetryClicked) {
  SetRetryInteractable(true);
  // An empty action clears the override, and a click then goes back to the service check.
  onRetryClickedCallbackOverride = std::move(onRetryClicked);
  Tarvello::UI::UIElement::Show();
}

void UINoInternetAccessPopUp::OnRestaurantStateEnterDisable() {
  retryPending = false;
  SetRetryInteractable(true);
  onInternetAvailableCallback = {};
  Tarvello::UI::UIElement::Hide();
}

void UINoInternetAccessPopUp::RetryClicked() {
  if (retryPending) return;
  if (onRetryClickedCallbackOverride) {
    // Copied, not taken: the override stays until the next one replaces it.
    Action override = onRetryClickedCallbackOverride;
    override();
    return;
  }
  Modules::InternetAccessService* service = Service();
  if (!service) return;
  // Set before the request: if the service answered within the call, the handler would clear the
  // flag first, and setting it afterwards would leave the button blocked.
  retryPending = true;
  SetRetryInteractable(false);
  service->RequestInternetAccessCheck(nullptr);
}

void UINoInternetAccessPopUp::HandleOnInternetAccessStatusChecked(bool hasInternetAccess) {
  retryPending = false;
  SetRetryInteractable(true);
  if (!hasInternetAccess) return;
  // The member is emptied before the action runs, so the action may call TryShowIfNeeded again and
  // the newly stored action isn't wiped.
  Action callback = std::move(onInternetAvailableCallback);
  onInternetAvailableCallback = {};
  Tarvello::UI::UIElement::Hide();
  if (callback) callback();
}

void UINoInternetAccessPopUp::OnWillShow() {
  if (titleText && !titleKey.empty()) titleText->SetText(LocalizedText(titleKey));
  if (retryText) retryText->SetText(LocalizedText(RetryKey));
  Tarvello::UI::ModalWindow::OnWillShow();
}

void UINoInternetAccessPopUp::OnWillHide() {
  statusSubscription.Restart();
  Tarvello::UI::ModalWindow::OnWillHide();
}

void UINoInternetAccessPopUp::RemapReferences(const ::Engine::CloneMap& map) {
  Tarvello::UI::ModalWindow::RemapReferences(map);
  retryButton = map.Remap(retryButton);
  titleText = map.Remap(titleText);
  retryText = map.Remap(retryText);
}

}  // namespace Simmerak::UI
