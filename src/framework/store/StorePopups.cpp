/*
 * Decides how each store popup is shown and guarantees that the flow waiting on it can go on.
 * Initialize fixes the config and, for the window type, looks up the game's window once; ShowPopup
 * later picks the route by type. A route that has nothing to show answers true at once, so a
 * missing service or window does not stall a purchase. Otherwise the window or the dialog holds
 * the callback until the player responds.
 */
#include "framework/store/StorePopups.h"

#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"

namespace RuvexStore {

using Tarvello::Log;

void StorePopup::Initialize(std::shared_ptr<StorePopupConfig> config) {
  popupConfig = std::move(config);
  // Cleared first, so that a second Initialize with another config cannot leave the earlier window
  // in use.
  popupWindow = nullptr;
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui || Type() != StorePopupType::UIWindow) return;
  Tarvello::UI::Window* window =
      ui->LoadAndRegisterWindow(popupConfig->windowResourcesPrototypePath);
  // A window that does not implement IStoreWindow gives null here, and ShowPopup then skips the
  // popup.
  popupWindow = dynamic_cast<IStoreWindow*>(window);
  if (!popupWindow) Log::Error("All windows used in store have to inherit from StoreWindow");
}

void StorePopup::ShowPopup(const std::string& itemId, Callback callback) {
  auto answer = [&](bool yes) {
    if (callback) callback(yes);
  };
  if (!popupConfig) {
    // Nothing to show: the flow goes on as if the popup had been closed.
    Log::Error("PopupConfig is NULL! Please check Store Config Node.");
    answer(true);
    return;
  }
  if (Type() == StorePopupType::None) {
    answer(true);
    return;
  }
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui) {
    Log::Warning("UI service is not installed. Store popups will not work until it's installed.");
    answer(true);
    return;
  }
  if (Type() == StorePopupType::UIWindow) {
    if (!popupWindow) {
      Log::ErrorFormat("Store popup window '{0}' is missing; the popup is skipped.",
                       popupConfig->windowResourcesPrototypePath);
      answer(true);
      return;
    }
    popupWindow->Show(itemId, std::move(callback));
    return;
  }
  auto* dialog = ui->GetWindow<Tarvello::UI::IMessageDialogWindow>();
  if (!dialog) {
    Log::Error("Store popup has no message dialog to show; the popup is skipped.");
    answer(true);
    return;
  }
  const Tarvello::UI::MessageDialogContent content = popupConfig->dialogContent;
  // Content and callback are captured by value, because the dialog can answer after ShowPopup has
  // returned and its locals are gone.
  dialog->Show(content, [content, callback](int pressed) {
    MessageDialogCallback(pressed, content, callback);
  });
}

void StorePopup::MessageDialogCallback(int dialogResult,
                                       const Tarvello::UI::MessageDialogContent& content,
                                       const Callback& callback) {
  if (!callback) return;
  const std::size_t buttons = content.buttonsContent.size();
  if (buttons == 0) {
    callback(false);
    return;
  }
  // With two buttons, result 0 gives false and 1 gives true; with one button the result is not
  // looked at.
  callback(buttons < 2 || dialogResult == 1);
}

void StorePopups::Initialize(const StorePopupsConfig* config) {
  if (!config) return;
  PurchaseQueryPopup.Initialize(config->purchaseQueryPopup);
  PurchaseSuccessPopup.Initialize(config->purchaseSuccessPopup);
  PurchaseFailPopup.Initialize(config->purchaseFailPopup);
  RestoreSuccessPopup.Initialize(config->restoreSuccessPopup);
  RestoreFailPopup.Initialize(config->restoreFailPopup);
  StoreNotReadyPopup.Initialize(config->storeNotReadyPopup);
}

}  // namespace RuvexStore
