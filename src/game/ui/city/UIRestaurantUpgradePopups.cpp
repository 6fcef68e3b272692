/*
 * Sells one upgrade in up to two steps. The first popup shows the changes and prices; its Accept
 * buys directly when the coins suffice, passes the same upgrade to the second popup when only the
 * mixed price is within reach, and otherwise turns to the store's handling of missing gems. The
 * second popup makes the purchase itself and reports success through a callback, which closes the
 * first. Both keep the offer in currentData, which has to be set before showing because the
 * OnWillShow handlers read it.
 */
#include "game/ui/city/UIRestaurantUpgradePopups.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/TutorialsConfig.h"
#include "game/config/UpgradeData.h"
#include "game/modules/Modules.h"
#include "game/modules/SmallModules.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/IStoreModule.h"
#include "game/tutorial/ITutorialModule.h"

namespace Simmerak::UI {

namespace {

constexpr ::Engine::Color AffordablePrice{1, 1, 1, 1};
constexpr ::Engine::Color UnaffordablePrice{1, 0, 0, 1};
constexpr const char* UpgradeSound = "UpgradingItem";

void SetText(const Base::Handle<::Engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void MarkUpgradeTutorialCompleted() {
  if (Save::SaveData* save = Save::Current())
    save->Tutorials().SetTutorialTypeCompleted(Data::TutorialType::UpgradeTutorial);
}

void UIPropertyUpgradeIndicator::Refresh(int preUpgradeValue, int postUpgradeValue) {
  // Equal values hide the whole row: 30 and 30 hide it, 30 and 45 show both numbers. Hidden rows
  // keep their old label texts, which the next differing pair overwrites.
  const bool unchanged =
      (preUpgradeValue == 0 && postUpgradeValue == 0) || preUpgradeValue == postUpgradeValue;
  Object().SetActive(!unchanged);
  if (unchanged) return;
  SetText(preUpgradeValueLabel, std::to_string(preUpgradeValue));
  SetActive(postUpgradeParent, true);
  SetText(postUpgradeValueLabel, std::to_string(postUpgradeValue));
}

// --- Upgrade popup -------------------------------------------------------------------------

void UIRestaurantUpgradePopup::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  if (upgradeButton)
    upgradeButton->Clicked.Connect(this, &UIRestaurantUpgradePopup::Accept, lifetime);
  if (closeButton)
    closeButton->Clicked.Connect(this, &UIRestaurantUpgradePopup::CloseButton, lifetime);
}

void UIRestaurantUpgradePopup::Show(std::shared_ptr<Data::IUpgradeData> upgrade) {
  // A null upgrade is ignored, so the previous offer stays in place and nothing is shown.
  if (!upgrade) return;
  currentData = std::move(upgrade);
  const Data::IUpgradeData& data = *currentData;
  SetText(nameLabel, data.ItemName());
  SetText(baseCostCoinsLabel, std::to_string(data.SoftCurrencyPrice()));
  const bool affordable = data.CanAffordDefaultPurchase();
  // Written in both cases because the popup can show one offer after another, and a red left by
  // the last one would otherwise remain.
  if (baseCostCoinsLabel)
    baseCostCoinsLabel->color = affordable ? AffordablePrice : UnaffordablePrice;
  if (!affordable) {
    SetText(alternativeCostCoinsLabel, std::to_string(data.AlternativeSoftCurrencyPrice()));
    SetText(alternativeCostGemsLabel, std::to_string(data.AlternativeHardCurrencyPrice()));
  }
  SetActive(alternativeCostParent, !affordable);

  int before = 0, after = 0;
  data.GetIncomeData(before, after);
  if (coinsUpgradeIndicator) coinsUpgradeIndicator->Refresh(before, after);
  data.GetCapacityData(before, after);
  // Capacity and bulk size share one row. Bulk size steps in only if both capacities are zero:
  // capacity 0 and 0 with bulk 2 and 3 shows 2 and 3. A capacity of 4 and 4 does not fall back, so
  // the row is hidden.
  if (before == 0 && after == 0) {
    int bulkBefore = 0, bulkAfter = 0;
    data.GetBulkSizeData(bulkBefore, bulkAfter);
    if (bulkBefore != bulkAfter) before = bulkBefore, after = bulkAfter;
  }
  if (capacityUpgradeIndicator) capacityUpgradeIndicator->Refresh(before, after);
  data.GetTimeData(before, after);
  if (timeUpgradeIndicator) timeUpgradeIndicator->Refresh(before, after);
  Tarvello::UI::UIElement::Show();
}

void UIRestaurantUpgradePopup::OnWillShow() {
  Modules::FlagsAccessModule* flags = Modules::Modules::FlagsAccess();
  // With in-app purchases disabled, the button works only if one of the two prices can be paid.
  // Otherwise it is left as it is, so a player short of both can still press it and reach the
  // missing-gems branch of Accept.
  if (flags && flags->IsIapDisabled() && upgradeButton && currentData)
    upgradeButton->SetInteractable(currentData->CanAffordDefaultPurchase() ||
                                   currentData->CanAffordAlternativePurchase());
  UIBaseModalPanel::OnWillShow();
}

void UIRestaurantUpgradePopup::Accept() {
  Store::IStoreModule* store = Modules::Modules::Store();
  if (!currentData || !store) return;
  if (currentData->CanAffordDefaultPurchase()) {
    // A refused purchase leaves the popup open with the same offer, and the tutorial stays
    // unmarked.
    if (!store->TryPurchaseUpgrade(*currentData)) return;
    MarkUpgradeTutorialCompleted();
    Tarvello::UI::UIElement::Hide();
    return;
  }
  if (currentData->CanAffordAlternativePurchase()) {
    Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
    auto* noCoins = ui ? ui->GetWindow<UIRestaurantUpgradeNoCoinsPopup>() : nullptr;
    // Nothing is bought here. The callback holds a handle rather than a bare pointer and tests it,
    // since this popup may be gone by the time the second one succeeds.
    if (noCoins)
      noCoins->Show(currentData, [popup = Base::Handle<UIRestaurantUpgradePopup>(this)] {
        if (popup) popup->Tarvello::UI::UIElement::Hide();
      });
    return;
  }
  store->HandleNotEnoughGems(currentData->AlternativeHardCurrencyPrice(), nullptr);
}

void UIRestaurantUpgradePopup::CloseButton() {
  Tarvello::UI::UIElement::Hide();
  // The grind tutorial is checked only when the player closes an offer whose coin price they can't
  // pay.
  if (currentData && !currentData->CanAffordDefaultPurchase())
    if (Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial())
      tutorial->CheckGrindTutorial();
}

// --- No-coins popup ------------------------------------------------------------------------

void UIRestaurantUpgradeNoCoinsPopup::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  if (acceptButton)
    acceptButton->Clicked.Connect(this, &UIRestaurantUpgradeNoCoinsPopup::Accept, lifetime);
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
}

void UIRestaurantUpgradeNoCoinsPopup::Show(std::shared_ptr<Data::IUpgradeData> upgrade,
                                           std::function<void()> purchaseSuccess) {
  currentData = std::move(upgrade);
  PurchaseSuccess = std::move(purchaseSuccess);
  Tarvello::UI::UIElement::Show();
}

void UIRestaurantUpgradeNoCoinsPopup::OnWillShow() {
  UIBaseModalPanel::OnWillShow();
  Refresh();
}

void UIRestaurantUpgradeNoCoinsPopup::Refresh() {
  if (!currentData) return;
  Save::SaveData* save = Save::Current();
  const int coins = save ? save->Items().GetSoftCurrencyCount() : 0;
  // Coins held come first, then the full price: 120 held against 300 reads "120/300". Without a
  // save the held amount counts as 0.
  SetText(priceCoins, fmt::format("{0}/{1}", coins, currentData->SoftCurrencyPrice()));
  SetText(alternativePriceCoins, std::to_string(currentData->AlternativeSoftCurrencyPrice()));
  SetText(alternativePriceGems, std::to_string(currentData->AlternativeHardCurrencyPrice()));
}

void UIRestaurantUpgradeNoCoinsPopup::Accept() {
  Store::IStoreModule* store = Modules::Modules::Store();
  // On failure the callback is kept and the popup stays open, so the player can press accept
  // again.
  if (!currentData || !store || !store->TryPurchaseUpgrade(*currentData)) return;
  MarkUpgradeTutorialCompleted();
  PlayUISound(UpgradeSound);
  // Taken out first: the popup that hides may be the one whose callback this is.
  std::function<void()> success = std::move(PurchaseSuccess);
  PurchaseSuccess = nullptr;
  if (success) success();
  Tarvello::UI::UIElement::Hide();
}

}  // namespace Simmerak::UI
