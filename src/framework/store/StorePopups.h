#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/store/StoreConfig.h"

namespace RuvexStore {

/// A window that serves as a store popup: shows itself for an item and answers once, when the
/// player closes it (true for yes). The game's windows implement it.
class IStoreWindow {
 public:
  virtual ~IStoreWindow() = default;
  virtual void Show(const std::string& purchasedItem, std::function<void(bool)> callback) = 0;
};

/// One store popup: nothing (answers yes at once), the UI's message dialog, or a window of the
/// game. Every show is answered exactly once, also when what it should show is missing.
class StorePopup {
 public:
  using Callback = std::function<void(bool)>;

  void Initialize(std::shared_ptr<StorePopupConfig> config);
  StorePopupType Type() const { return popupConfig ? popupConfig->type : StorePopupType::None; }
  bool IsEnabled() const { return popupConfig && popupConfig->type != StorePopupType::None; }
  void ShowPopup(const std::string& itemId, Callback callback);

  /// A two-button dialog answers yes for its second button; one button is always yes; a
  /// dialog without buttons is no.
  static void MessageDialogCallback(int dialogResult,
                                    const Tarvello::UI::MessageDialogContent& content,
                                    const Callback& callback);

 private:
  std::shared_ptr<StorePopupConfig> popupConfig;
  IStoreWindow* popupWindow = nullptr;
};

/// The six popups of the real-money flow.
class StorePopups {
 public:
  void Initialize(const StorePopupsConfig* config);

  StorePopup PurchaseQueryPopup;
  StorePopup PurchaseSuccessPopup;
  StorePopup PurchaseFailPopup;
  StorePopup RestoreSuccessPopup;
  StorePopup RestoreFailPopup;
  StorePopup StoreNotReadyPopup;
};

}  // namespace RuvexStore
