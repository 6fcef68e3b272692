#pragma once

#include <map>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/legacy/ui/Singleton.h"

namespace Tarvello::UI {
class Window;
}
namespace Simmerak::UI {
class UIBaseHUDPanel;
class UIBaseStandardPanel;
}  // namespace Simmerak::UI

namespace Simmerak::Legacy {

/// The kitchen's way to the game's panels: it finds them by type, hides the HUD panels while a
/// standard panel that asks for it is on screen (and shows them again when no such panel is
/// left), and relays every window about to show or hide.
class GUIManager : public Singleton<GUIManager> {
 public:
  /// The standard panels that keep one HUD panel hidden.
  class HUDPanelHideData {
   public:
    explicit HUDPanelHideData(UI::UIBaseStandardPanel* panel) : PanelsHidingHUDPanel{panel} {}
    bool IsPanelHidingHUDPanel(UI::UIBaseStandardPanel* panel) const;
    void AddPanelHidingHUDPanel(UI::UIBaseStandardPanel* panel);
    void RemovePanelHidingHUDPanel(UI::UIBaseStandardPanel* panel);
    bool IsAnyPanelsHidingHUDPanel() const { return !PanelsHidingHUDPanel.empty(); }

    std::vector<UI::UIBaseStandardPanel*> PanelsHidingHUDPanel;
  };

  Base::Signal<Tarvello::UI::Window*> showWindow;
  Base::Signal<Tarvello::UI::Window*> hideWindow;
  /// The HUD panels this manager has hidden and not yet restored, in the order it hid them.
  std::vector<std::pair<UI::UIBaseHUDPanel*, HUDPanelHideData>> HUDPanelHidingDataCollection;

  template <typename T>
  static T* GetPanel() {
    Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
    return ui ? ui->GetWindow<T>() : nullptr;
  }
  template <typename T>
  static T* GetHUDPanel() {
    return GetPanel<T>();
  }
  template <typename T>
  static T* GetModalPanel() {
    return GetPanel<T>();
  }
  template <typename T>
  static T* GetStandardPanel() {
    return GetPanel<T>();
  }
  template <typename T>
  static void ShowHUDPanel() {
    if (T* panel = GetHUDPanel<T>()) panel->Show();
  }
  template <typename T>
  static void ShowModalPanel() {
    if (T* panel = GetModalPanel<T>()) panel->Show();
  }
  template <typename T>
  static void ShowStandardPanel() {
    if (T* panel = GetStandardPanel<T>()) panel->Show();
  }
  template <typename T>
  static void ShowPanel() {
    if (T* panel = GetPanel<T>()) panel->Show();
  }
  template <typename T>
  static void HidePanel() {
    if (T* panel = GetPanel<T>()) panel->Hide();
  }

  /// Empties the window history and forgets the hidden HUD panels without showing them.
  void ClearWindowHistory();
  void ShowCityUI() {}
  void ShowRestaurantLevelUI() {}
  void ShowUpgradeUI() {}
  void ShowCitySelectionUI() {}
  void TEMP_HideCityUI() {}

  void HandleWindowWillShow(Tarvello::UI::Window* window);
  void HandleWindowWillHide(Tarvello::UI::Window* window);
  static bool IsWindowInHistoryQueue(Tarvello::UI::Window* window);

 protected:
  void Init() override { HUDPanelHidingDataCollection.clear(); }
  void Start() override;

 private:
  void OnWindowShow(Tarvello::UI::Window* window);
  void OnWindowHide(Tarvello::UI::Window* window);
  void AddHUDPanelHideLockByPanel(UI::UIBaseStandardPanel* panel);
  void RemoveHUDPanelHideLockByPanel(UI::UIBaseStandardPanel* panel);
  void TryToRestoreHiddenHUDPanels();
  HUDPanelHideData* RecordOf(UI::UIBaseHUDPanel* panel);

  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::Legacy
