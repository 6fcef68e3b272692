/*
 * Keeps HUD panels out of sight while standard panels that ask for it are open. Start connects two
 * handlers to each of the UI service's will-show and will-hide signals: one manages the hiding,
 * the other relays the window through showWindow or hideWindow. Showing such a panel adds it to
 * the record of each HUD panel it hides. Hiding it strikes it from the records, and a HUD panel
 * whose record is then empty is shown again.
 */
#include "game/legacy/ui/GUIManager.h"

#include <algorithm>

#include "framework/ui/windows/Window.h"
#include "game/ui/common/UIBasePanels.h"

namespace Simmerak::Legacy {

bool GUIManager::HUDPanelHideData::IsPanelHidingHUDPanel(UI::UIBaseStandardPanel* panel) const {
  return std::find(PanelsHidingHUDPanel.begin(), PanelsHidingHUDPanel.end(), panel) !=
         PanelsHidingHUDPanel.end();
}

void GUIManager::HUDPanelHideData::AddPanelHidingHUDPanel(UI::UIBaseStandardPanel* panel) {
  // A panel shown twice still has one entry, so the list reads as a set of holders.
  if (!IsPanelHidingHUDPanel(panel)) PanelsHidingHUDPanel.push_back(panel);
}

void GUIManager::HUDPanelHideData::RemovePanelHidingHUDPanel(UI::UIBaseStandardPanel* panel) {
  std::erase(PanelsHidingHUDPanel, panel);
}

void GUIManager::Start() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui) return;
  // Bound to the manager, so a manager that goes leaves no handler behind.
  ui->WindowWillShow().Connect(this, &GUIManager::HandleWindowWillShow, lifetime);
  ui->WindowWillShow().Connect(this, &GUIManager::OnWindowShow, lifetime);
  ui->WindowWillHide().Connect(this, &GUIManager::HandleWindowWillHide, lifetime);
  ui->WindowWillHide().Connect(this, &GUIManager::OnWindowHide, lifetime);
}

void GUIManager::OnWindowShow(Tarvello::UI::Window* window) {
  if (window && !showWindow.Empty()) showWindow.Raise(window);
}

void GUIManager::OnWindowHide(Tarvello::UI::Window* window) {
  if (window && !hideWindow.Empty()) hideWindow.Raise(window);
}

// The pointer leads into the vector, so use it before the collection gains or loses an entry.
GUIManager::HUDPanelHideData* GUIManager::RecordOf(UI::UIBaseHUDPanel* panel) {
  for (auto& [hud, record] : HUDPanelHidingDataCollection)
    if (hud == panel) return &record;
  return nullptr;
}

void GUIManager::HandleWindowWillShow(Tarvello::UI::Window* window) {
  auto* panel = dynamic_cast<UI::UIBaseStandardPanel*>(window);
  if (panel && panel->hideUnderlyingHUDPanels) AddHUDPanelHideLockByPanel(panel);
}

void GUIManager::AddHUDPanelHideLockByPanel(UI::UIBaseStandardPanel* panel) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui) return;
  for (UI::UIBaseHUDPanel* hud : ui->GetWindows<UI::UIBaseHUDPanel>()) {
    // A HUD panel hidden already by another panel keeps a note of this one too, so that it
    // comes back only when every panel that hides it has gone.
    if (HUDPanelHideData* record = RecordOf(hud)) {
      record->AddPanelHidingHUDPanel(panel);
      continue;
    }
    // A HUD panel that is out of sight without a record was hidden by something else. It gets no
    // record, so closing this panel will not bring it up.
    if (!hud->IsVisible()) continue;
    HUDPanelHidingDataCollection.emplace_back(hud, HUDPanelHideData(panel));
    hud->Hide();
  }
}

void GUIManager::HandleWindowWillHide(Tarvello::UI::Window* window) {
  auto* panel = dynamic_cast<UI::UIBaseStandardPanel*>(window);
  // A panel that lies in the history below the top keeps its hold on the HUD, although it is going
  // out of sight itself.
  if (!panel || !panel->hideUnderlyingHUDPanels || IsWindowInHistoryQueue(window)) return;
  RemoveHUDPanelHideLockByPanel(panel);
  TryToRestoreHiddenHUDPanels();
}

void GUIManager::RemoveHUDPanelHideLockByPanel(UI::UIBaseStandardPanel* panel) {
  for (auto& entry : HUDPanelHidingDataCollection) entry.second.RemovePanelHidingHUDPanel(panel);
}

void GUIManager::TryToRestoreHiddenHUDPanels() {
  // The panels are gathered first because erasing from the collection while looping over it would
  // invalidate the loop's iterators. With holders P and Q, hiding P leaves Q in the record and the
  // HUD panel stays hidden; hiding Q empties it and releases the panel.
  std::vector<UI::UIBaseHUDPanel*> released;
  for (const auto& [hud, record] : HUDPanelHidingDataCollection)
    if (!record.IsAnyPanelsHidingHUDPanel()) released.push_back(hud);
  for (UI::UIBaseHUDPanel* hud : released) {
    hud->Show();
    std::erase_if(HUDPanelHidingDataCollection,
                  [hud](const auto& entry) { return entry.first == hud; });
  }
}

bool GUIManager::IsWindowInHistoryQueue(Tarvello::UI::Window* window) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!window || !ui) return false;
  auto history = ui->GetWindowsHistory();
  const bool inHistory = std::any_of(history.begin(), history.end(), [window](auto* entry) {
    return static_cast<Tarvello::UI::Window*>(entry) == window;
  });
  // True only for a window covered by a later one. With A and then B on top, A gives true and B
  // gives false.
  return inHistory && static_cast<Tarvello::UI::Window*>(ui->GetTopHistoryWindow()) != window;
}

void GUIManager::ClearWindowHistory() {
  if (Tarvello::UI::IUIService* ui = Tarvello::Core::UI())
    for (Tarvello::UI::StandardWindow* window : ui->GetWindowsHistory())
      ui->RemoveWindowFromHistory(window);
  HUDPanelHidingDataCollection.clear();
}

}  // namespace Simmerak::Legacy
