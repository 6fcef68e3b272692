/*
 * Runs the popup that offers one booster and reports through callbacks whether it was used or
 * declined. Show stores the booster and both callbacks, fills in the texts and lets RefreshButtons
 * choose between use and buy by what the store says is owned. Buying leaves the window open and
 * swaps the buttons, so a bought booster still has to be used with a second click. Using or
 * closing ends the offer, and both callbacks are dropped before either one runs.
 */
#include "game/ui/level/UIBuyBoostPanel.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/Modules.h"
#include "game/store/IStoreModule.h"
#include "game/ui/level/UIBoosterSelection.h"

namespace Simmerak::UI {

using Data::Enums::RestaurantGameFailCondition;

// Unknown ids throw, so a new booster needs a branch here before it can be offered.
// "BoostInstantOrder" and "BoostAdditionalSeconds" ignore the fail condition; only
// "BoostNextChance" reads it.
BoostOfferTexts GetBoostOfferTexts(const std::string& boosterId,
                                   RestaurantGameFailCondition failCondition) {
  if (boosterId == "BoostNextChance") {
    // The rule broken is compared as a whole: two broken rules keep the title as it is.
    std::string title;
    if (failCondition == RestaurantGameFailCondition::CustomerNotServed)
      title = "UIBoosterPopUpCustomerLeft";
    else if (failCondition == RestaurantGameFailCondition::FoodTrashed)
      title = "UIBoosterPopUpDishBinned";
    else if (failCondition == RestaurantGameFailCondition::FoodBurned)
      title = "UIBoosterPopUpFoodBurned";
    return {title, "UIBoosterPopUpUseSecondChance"};
  }
  if (boosterId == "BoostAdditionalSeconds")
    return {"UIBoosterPopUpOutOfTime", "UIBoosterPopUpUse+30Seconds"};
  if (boosterId == "BoostMoreCustomers")
    return {"UIBoosterPopUpOutOfCustomers", "UIBoosterPopUpUse+3Customers"};
  if (boosterId == "BoostInstantOrder") return {"UINeedHelp", "UIBoostsInstantOrder"};
  throw std::logic_error("Behaviour for booster with ID " + boosterId + " is not implemented.");
}

namespace {

// Without a localization service the key itself becomes the text, so the label is never left blank
// by a missing service.
std::string Localized(const std::string& key) {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetString(key) : key;
}

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void UIBuyBoostPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  // The use and buy fields are plain scene objects, so that RefreshButtons can switch them on and
  // off; the clickable component has to be looked up on each.
  if (auto* use = useButton ? useButton->GetComponent<::Engine::Button>() : nullptr)
    use->Clicked.Connect(this, &UIBuyBoostPanel::UseButtonClicked, lifetime);
  if (auto* buy = buyButton ? buyButton->GetComponent<::Engine::Button>() : nullptr)
    buy->Clicked.Connect(this, &UIBuyBoostPanel::BuyButtonClicked, lifetime);
  if (closeButton)
    closeButton->Clicked.Connect(this, &UIBuyBoostPanel::ExitButtonClicked, lifetime);
}

void UIBuyBoostPanel::Show(const std::string& boosterId, RestaurantGameFailCondition failCondition,
                           Action useBoostCallback, Action cancelCallback) {
  // The texts are fetched before any member changes, so an unknown booster throws while the
  // previous offer's state is still whole.
  BoostOfferTexts texts = GetBoostOfferTexts(boosterId, failCondition);
  currentBoosterId = boosterId;
  gameFailCondition = failCondition;
  UseBoostCallback = std::move(useBoostCallback);
  CancelCallback = std::move(cancelCallback);
  // An empty title key means the label keeps the text it already has.
  if (!texts.titleKey.empty() && windowTitle) windowTitle->SetText(Localized(texts.titleKey));
  if (preFailedQuestion) preFailedQuestion->SetText(Localized(texts.questionKey));
  RefreshIcons();
  RefreshButtons();
  Tarvello::UI::UIElement::Show();
}

std::string BoostUI::BoosterId() const {
  return uiBoostAmountDisplay ? uiBoostAmountDisplay->boosterId : std::string();
}

// Each badge carries its own booster id, and the match with the current one decides which picture
// is visible. Only a visible badge is refreshed; entries without a badge are skipped.
void UIBuyBoostPanel::RefreshIcons() {
  for (BoostUI& entry : boostUI) {
    UIBoostAmountDisplay* badge = entry.uiBoostAmountDisplay.Get();
    if (!badge) continue;
    const bool shown = entry.BoosterId() == currentBoosterId;
    badge->Object().SetActive(shown);
    if (shown) badge->Refresh();
  }
}

void UIBuyBoostPanel::RefreshButtons() {
  auto* store = Modules::Modules::Store();
  // Without a store nothing counts as owned, so the buy button shows and its price text stays as
  // it was.
  bool owned = store && store->IsItemOwned(currentBoosterId);
  SetActive(useButton, owned);
  SetActive(buyButton, !owned);
  if (!owned && buyButtonText && store)
    buyButtonText->SetText(std::to_string(store->GetItemCost(currentBoosterId)));
  // The badge is redrawn with the buttons, so its count follows a purchase or a failed use.
  RefreshIcons();
}

void UIBuyBoostPanel::UseButtonClicked() {
  auto* store = Modules::Modules::Store();
  // The item is spent before anything is granted, and the result decides whether the callback may
  // run at all.
  bool consumed = store && store->TryConsumeItem(currentBoosterId, 1);
  PlayUISound("GenericButton");
  if (!consumed) {
    // Nothing was spent, so nothing is granted: the offer stays with its buy button.
    RefreshButtons();
    return;
  }
  auto* gameplay = Modules::Modules::Gameplay();
  if (auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr)
    restaurant->Game().InvokeBoosterUsed();
  // The callback is moved to a local and both members are emptied before the call, so a second
  // click cannot grant the boost again. It runs while the window is still up, whereas
  // ExitButtonClicked hides first.
  Action callback = std::move(UseBoostCallback);
  DropCallbacks();
  if (callback) callback();
  Tarvello::UI::UIElement::Hide();
}

void UIBuyBoostPanel::BuyButtonClicked() {
  auto* store = Modules::Modules::Store();
  if (!store) return;
  // The offer stays open after a purchase: owning the item now makes RefreshButtons replace buy
  // with use.
  if (store->IsItemAffordable(currentBoosterId) && store->TryPurchaseItem(currentBoosterId)) {
    PlayUISound("MoneyFlowing");
    RefreshButtons();
    return;
  }
  store->HandleNotEnoughGems(store->GetItemCost(currentBoosterId), [this] { RefreshButtons(); });
}

// The back request ends here as well, so it declines the offer exactly as the close button does.
void UIBuyBoostPanel::ExitButtonClicked() {
  Action callback = std::move(CancelCallback);
  DropCallbacks();
  Tarvello::UI::UIElement::Hide();
  if (callback) callback();
}

void UIBuyBoostPanel::DropCallbacks() {
  // A moved-from std::function has an unspecified state, so the members are cleared explicitly.
  // This also releases whatever the callbacks captured.
  UseBoostCallback = {};
  CancelCallback = {};
}

}  // namespace Simmerak::UI
