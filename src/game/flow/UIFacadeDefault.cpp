/*
 * Opens the level's popups by finding the matching window through the UI service and handing it
 * the data and callbacks. `Find` serves the game's own panels and `Dialog` the framework's message
 * dialog, which both text popups share. Callbacks are moved into the window, since the player
 * answers after the call has returned. When a window is missing, its callbacks are dropped without
 * being run, so callers can't count on an answer.
 */
#include "game/flow/UIFacadeDefault.h"

#include "framework/kernel/Core.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/LevelSummaryData.h"
#include "game/ui/LevelWindows.h"

namespace Simmerak::Flow {

namespace {

// The pointer is meant for immediate use: no method here stores it, so a window replaced between
// calls is found afresh.
template <typename T>
T* Find() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  return ui ? ui->GetWindow<T>() : nullptr;
}

Tarvello::UI::IMessageDialog* Dialog() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui || !ui->PredefinedWindows()) return nullptr;
  return ui->PredefinedWindows()->MessageDialog();
}

}  // namespace

// The dialog has a single button, so its index is ignored. The callback may be empty, and calling
// an empty `std::function` throws, hence the test.
void UIFacadeDefault::ShowOkPopup(Action callback, const std::string& titleId,
                                  const std::string& contentId) {
  if (Tarvello::UI::IMessageDialog* dialog = Dialog())
    dialog->Show(titleId, contentId, {"UIButtonOK"}, [callback = std::move(callback)](int) {
      if (callback) callback();
    });
}

void UIFacadeDefault::ShowYesNoPopup(std::function<void(bool)> callback, const std::string& titleId,
                                     const std::string& contentId) {
  if (Tarvello::UI::IMessageDialog* dialog = Dialog())
    dialog->Show(titleId, contentId, {"UIButtonYes", "UIButtonNo"},
                 [callback = std::move(callback)](int index) {
                   // The index follows the order of the button list above: 0 is "UIButtonYes", and
                   // any other value counts as no. Swapping the two buttons would reverse every
                   // answer.
                   if (callback) callback(index == 0);
                 });
}

void UIFacadeDefault::ShowLevelFailPopup(std::shared_ptr<Data::LevelSummaryData> summary,
                                         Action restartGameCallback, Action exitGameCallback) {
  if (auto* panel = Find<UI::UILevelFailPanel>())
    panel->ShowFail(std::move(summary), std::move(restartGameCallback),
                    std::move(exitGameCallback));
}

// The summary picks the panel, so it is read before being moved away. A null summary goes to the
// ordinary panel.
void UIFacadeDefault::ShowLevelSuccessPopup(std::shared_ptr<Data::LevelSummaryData> summary,
                                            Action exitGameCallback) {
  if (summary && summary->IsFoodFestival) {
    if (auto* panel = Find<UI::UIFoodFestivalLevelSuccessPanel>())
      panel->ShowSuccess(std::move(summary), std::move(exitGameCallback));
    // Leaves even if the festival panel wasn't found, so a festival result never appears in the
    // ordinary panel.
    return;
  }
  if (auto* panel = Find<UI::UILevelSuccessPanel>())
    panel->ShowSuccess(std::move(summary), std::move(exitGameCallback));
}

void UIFacadeDefault::ShowUseBoostPopup(const std::string& boostId,
                                        Data::Enums::RestaurantGameFailCondition failCondition,
                                        Action useBoostCallback, Action cancelCallback) {
  if (auto* panel = Find<UI::UIBuyBoostPanel>())
    panel->ShowOffer(boostId, failCondition, std::move(useBoostCallback),
                     std::move(cancelCallback));
}

void UIFacadeDefault::ShowOutOfLivesPopup(Action restoreSuccessfulCallback, Action cancelCallback) {
  if (auto* panel = Find<UI::UIOutOfLives>())
    panel->ShowOutOfLives(std::move(restoreSuccessfulCallback), std::move(cancelCallback));
}

void UIFacadeDefault::TryShowNoInternetPopupIfNeeded(Action onInternetAvailable) {
  if (auto* popup = Find<UI::UINoInternetAccessPopUp>())
    popup->TryShowIfNeeded(std::move(onInternetAvailable));
}

void UIFacadeDefault::PlayHudStartParticles() {
  if (auto* hud = Find<UI::UIRestaurantGameHUD>()) hud->PlayParticles();
}

// The result tells the caller whether a selection is on screen; on false there is no window whose
// closing it could wait for.
bool UIFacadeDefault::ShowBoosterSelection() {
  auto* panel = Find<UI::UIRestartGameBoosterPanel>();
  if (panel) panel->Show();
  return panel != nullptr;
}

}  // namespace Simmerak::Flow
