/*
 * Offers a gem refill when lives run out and reports the outcome through one of the two callbacks
 * given to `Show`. The gem purchase, the ad reward, the close button and the back key all end in
 * `HideAndRun`, which empties both callbacks before it runs one.
 */
#include "game/ui/level/UIOutOfLives.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/modules/Modules.h"
#include "game/store/IStoreModule.h"

namespace Simmerak::UI {

namespace {
constexpr const char* kLivesRefill = "LifesReplenish";
}

void UIOutOfLives::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  if (refillButton)
    refillButton->Clicked.Connect(this, &UIOutOfLives::RestoreLifeWithGems, lifetime);
  if (closeButton) closeButton->Clicked.Connect(this, &UIOutOfLives::ExitButtonClicked, lifetime);
  auto* store = Modules::Modules::Store();
  if (restoreCount && store)
    restoreCount->SetText(std::to_string(store->GetItemCost(kLivesRefill)));
}

void UIOutOfLives::OnEnabled() {
  UIBaseModalPanel::OnEnabled();
  if (adsButton) adsButton->Object().SetActive(true);
}

void UIOutOfLives::Show(Action restoreSuccessfulCallback, Action cancelCallback) {
  callbackOnRestoreSuccess = std::move(restoreSuccessfulCallback);
  callbackOnCancel = std::move(cancelCallback);
  Tarvello::UI::UIElement::Show();
}

void UIOutOfLives::RestoreLifeWithGems() {
  auto* store = Modules::Modules::Store();
  if (!store) return;
  if (store->TryPurchaseLives()) {
    HideAndRun(true);
    return;
  }
  // A refused purchase leaves the window open and both callbacks in place, so a later try can
  // still succeed.
  store->HandleNotEnoughGems(store->GetItemCost(kLivesRefill), {});
}

void UIOutOfLives::HideAfterReceiveAdsReward() { HideAndRun(true); }

void UIOutOfLives::ExitButtonClicked() { HideAndRun(false); }

void UIOutOfLives::HideAndRun(bool restored) {
  // The chosen callback is moved out and both members are emptied before it runs, so a callback
  // that calls `Show` again can store new ones without losing them here.
  Action callback = std::move(restored ? callbackOnRestoreSuccess : callbackOnCancel);
  callbackOnRestoreSuccess = {};
  callbackOnCancel = {};
  Tarvello::UI::UIElement::Hide();
  if (callback) callback();
}

}  // namespace Simmerak::UI
