/*
 * Draws the booster tiles and the badges that count them, and handles clicks on the tiles. A tile
 * combines the store's owned count, the running restaurant's active boosters and its own
 * `selected` flag to decide which button and mark are visible. A click flips the flag, raises
 * BoosterSelectionChanged and redraws the tile. A badge listens to that signal and to count
 * changes in the save data, so the tile needs no knowledge of its badges. Neither reacts before
 * its Initialize has connected the listeners.
 */
#include "game/ui/level/UIBoosterSelection.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/ui/service/IUIService.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/IStoreModule.h"
#include "game/ui/shop/UIShopPanelController.h"

namespace Simmerak::UI {

namespace {

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetButtonActive(const Base::Handle<::Engine::Button>& button, bool active) {
  if (button) button->Object().SetActive(active);
}

}  // namespace

// `used` outranks `selected`, which outranks the count, so at most one button is on. With 2 owned
// and nothing picked only `use` is set, with 0 owned only `buy`, and after a pick only `cancel`.
BoosterTileLook BoosterTileLook::For(int count, bool selected, bool used) {
  BoosterTileLook look;
  look.mark = look.activeWord = selected || used;
  look.use = count > 0 && !selected && !used;
  look.buy = count < 1 && !selected && !used;
  look.cancel = selected && !used;
  return look;
}

// Picking does not consume anything, so the store still counts the picked booster and one is taken
// off here: 3 owned shows 2 while picked. Once the booster is active the count is shown as it
// comes.
int BoosterBadgeCount(int count, bool selected, bool used) {
  return selected && !used ? count - 1 : count;
}

void PlayButtonSound(const char* key) {
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) audio->Play(key);
}

// Without a gameplay module or a current restaurant the answer is false, so a tile shown outside a
// level still offers its buttons.
bool UIBoosterSelection::IsBoostUsed() const {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
  return restaurant && restaurant->IsBoostActive(boosterId);
}

void UIBoosterSelection::Initialize() {
  // Restarting first keeps a second Initialize from connecting twice; a doubled toggle would undo
  // itself on one click.
  listeners.Restart();
  if (boosterUseButton)
    boosterUseButton->Clicked.Connect(this, &UIBoosterSelection::ToggleBoosterUse, listeners);
  // The old tile type has a single button that both picks and takes back, so cancel and buy stay
  // unwired, and Refresh leaves them alone too.
  if (oldSelectionType) return;
  if (boosterCancelButton)
    boosterCancelButton->Clicked.Connect(this, &UIBoosterSelection::CancelBooster, listeners);
  if (boosterBuyButton)
    boosterBuyButton->Clicked.Connect(this, &UIBoosterSelection::BuyBooster, listeners);
}

void UIBoosterSelection::Deinitialize() { listeners.Restart(); }

void UIBoosterSelection::Refresh() {
  const bool used = IsBoostUsed();
  SetActive(boosterSelectedObject, selected || used);
  if (oldSelectionType) return;
  Store::IStoreModule* store = Modules::Modules::Store();
  const int count = store ? store->GetItemCount(boosterId) : 0;
  const BoosterTileLook look = BoosterTileLook::For(count, selected, used);
  SetButtonActive(boosterUseButton, look.use);
  SetButtonActive(boosterBuyButton, look.buy);
  SetButtonActive(boosterCancelButton, look.cancel);
  // The price is written only when none is owned, the one case in which the buy button can appear.
  if (count < 1 && priceLabel && store)
    priceLabel->SetText(std::to_string(store->GetItemCost(boosterId)));
  SetActive(boosterActiveLabel, look.activeWord);
}

void UIBoosterSelection::ToggleBoosterUse() {
  // An active booster answers with a sound only; its selection must not change during the level.
  if (IsBoostUsed()) {
    PlayButtonSound("GenericClick");
    return;
  }
  PlayButtonSound("GenericButton");
  Store::IStoreModule* store = Modules::Modules::Store();
  // Listeners of the signal read IsBoostSelected, so the flag has to flip before the signal is
  // raised.
  if (store && store->GetItemCount(boosterId) > 0) {
    selected = !selected;
    BoosterSelectionChanged.Raise();
    Refresh();
    return;
  }
  // With none owned, or no store, the click leads to the shop's boosts view instead of changing
  // the pick.
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* shop = ui ? ui->GetWindow<UIShopPanelController>() : nullptr;
  if (!shop) {
    Tarvello::Log::Warning("No shop window is registered to sell " + boosterId + ".");
    return;
  }
  shop->Tarvello::UI::UIElement::Show();
  shop->ShowBoostsView();
}

void UIBoosterSelection::CancelBooster() {
  if (selected) ToggleBoosterUse();
}

void UIBoosterSelection::BuyBooster() {
  Store::IStoreModule* store = Modules::Modules::Store();
  if (!store) return;
  // A purchase that fails although it looked affordable falls through to the same gem handling as
  // one that is too expensive.
  if (store->IsItemAffordable(boosterId) && store->TryPurchaseItem(boosterId)) {
    PlayButtonSound("MoneyFlowing");
    Refresh();
    return;
  }
  // The callback may run after the tile is gone, so it holds a handle and checks it rather than
  // using `this`.
  Base::Handle<UIBoosterSelection> self(this);
  store->HandleNotEnoughGems(store->GetItemCost(boosterId), [self] {
    if (self) self->Refresh();
  });
}

void UIBoostAmountDisplay::Initialize() {
  // A background assigned beforehand is kept; otherwise the image on the badge's own object is
  // used.
  if (!background)
    background = Base::Handle<::Engine::Image>(Object().GetComponent<::Engine::Image>());
  listeners.Restart();
  Modules::IDataModule* data = Modules::Modules::Data();
  if (data && data->SaveData())
    data->SaveData()->Items().ItemCountChanged.Connect(
        [this](const std::string& id, int count) {
          // The signal reports every item, so other ids are filtered out. The count it carries is
          // used directly, without asking the store.
          if (id == boosterId) Refresh(count);
        },
        listeners);
  if (boosterSelection)
    boosterSelection->BoosterSelectionChanged.Connect([this] { Refresh(); }, listeners);
}

void UIBoostAmountDisplay::Deinitialize() { listeners.Restart(); }

void UIBoostAmountDisplay::Refresh() {
  Store::IStoreModule* store = Modules::Modules::Store();
  Refresh(store ? store->GetItemCount(boosterId) : 0);
}

void UIBoostAmountDisplay::Refresh(int count) {
  // Green is the default and red overrides it below. The test uses the number shown, not the
  // number owned: 1 owned and picked shows 0 on red.
  if (background) background->color = {0, 1, 0, 1};
  const int shown = boosterSelection ? BoosterBadgeCount(count, boosterSelection->IsBoostSelected(),
                                                         boosterSelection->IsBoostUsed())
                                     : count;
  if (background && shown == 0) background->color = {1, 0, 0, 1};
  if (label) label->SetText(std::to_string(shown));
}

}  // namespace Simmerak::UI
