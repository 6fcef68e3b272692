#include "game/ui/city/UICurrencyValueIndicators.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/shop/UIShopPanelController.h"

namespace Simmerak::UI {

namespace {

Save::ItemsSave* Items() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data && data->SaveData() ? &data->SaveData()->Items() : nullptr;
}

UIAnimationsManager* Animations() {
  IUIModule* ui = Modules::Modules::UI();
  return ui ? ui->AnimationsManager() : nullptr;
}

UIShopPanelController* Shop() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  return ui ? ui->GetWindow<UIShopPanelController>() : nullptr;
}

/// A counter's plus button, the one button on the counter.
::Engine::Button* CounterButton(const ::Engine::Component& counter) {
  return counter.Object().GetComponentInChildren<::Engine::Button>(true);
}

}  // namespace

void UISoftCurrencyValueIndicator::Initialize() {
  lifetime.Restart();
  if (Save::ItemsSave* items = Items())
    items->SoftCurrencyChanged.Connect(
        [this](const std::string&, int, int, const std::string&) {
          UIAnimationsManager* animations = Animations();
          if (!animations || !animations->GetWaitForAnimation()) UpdateLabel();
        },
        lifetime);
  if (UIAnimationsManager* animations = Animations())
    animations->SingleCoinAnimationFinished.Connect(
        this, &UISoftCurrencyValueIndicator::UpdateLabel, lifetime);
  if (::Engine::Button* button = CounterButton(*this))
    button->Clicked.Connect(this, &UISoftCurrencyValueIndicator::ShowShopPanelCoinsView, lifetime);
}

void UISoftCurrencyValueIndicator::ShowShopPanelCoinsView() {
  if (UIShopPanelController* shop = Shop()) {
    shop->ShowDefault();
    shop->ShowGoldView();
  }
}

void UISoftCurrencyValueIndicator::UpdateLabel() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Save::ItemsSave* items = Items();
  if (!softCurrencyValueLabel || !gameplay || !gameplay->CurrentCity() || !items) return;
  const int coins = items->GetSoftCurrencyCount();
  UIAnimationsManager* animations = Animations();
  softCurrencyValueLabel->SetText(animations ? animations->CoinsAmountToDisplay(coins)
                                             : std::to_string(coins));
}

void UIHardCurrencyValueIndicator::Initialize() {
  lifetime.Restart();
  if (Save::ItemsSave* items = Items())
    items->HardCurrencyChanged.Connect(
        [this](int, int) {
          UIAnimationsManager* animations = Animations();
          if (!animations || !animations->GetWaitForAnimation()) UpdateLabel();
        },
        lifetime);
  if (UIAnimationsManager* animations = Animations())
    animations->SingleGemAnimationFinished.Connect(this, &UIHardCurrencyValueIndicator::UpdateLabel,
                                                   lifetime);
  if (::Engine::Button* button = CounterButton(*this))
    button->Clicked.Connect(this, &UIHardCurrencyValueIndicator::ShowShopPanelGemsView, lifetime);
}

void UIHardCurrencyValueIndicator::ShowShopPanelGemsView() {
  if (UIShopPanelController* shop = Shop()) {
    shop->ShowDefault();
    shop->ShowGemsView();
  }
}

void UIHardCurrencyValueIndicator::UpdateLabel() {
  Save::ItemsSave* items = Items();
  if (!hardCurrencyValueLabel || !items) return;
  const int gems = items->HardCurrency();
  UIAnimationsManager* animations = Animations();
  hardCurrencyValueLabel->SetText(animations ? animations->GemsAmountToDisplay(gems)
                                             : std::to_string(gems));
}

void UIPlayerLiveValueIndicator::Initialize() {
  lifetime.Restart();
  if (Save::ItemsSave* items = Items())
    items->LivesChanged.Connect([this](int) { UpdatePresentation(); }, lifetime);
}

void UIPlayerLiveValueIndicator::UpdatePresentation() {
  Save::ItemsSave* items = Items();
  if (playerLiveValueLabel && items) playerLiveValueLabel->SetText(std::to_string(items->Lives()));
}

}  // namespace Simmerak::UI
