#pragma once

#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/ui/windows/Window.h"

namespace Simmerak::UI {

class UIPanelChild;

/// What the three base panels share: the widgets found below the window once, at its
/// initialization, and driven through its life cycle.
class PanelChildList {
 public:
  /// Every panel child on `owner` and below it, inactive ones too, in hierarchy order.
  void Cache(const ::Engine::Component& owner);
  void InitializeAll() const;
  void DeinitializeAll() const;
  void RefreshAll() const;
  const std::vector<UIPanelChild*>& All() const { return children; }

 private:
  std::vector<UIPanelChild*> children;
};

/// A full-screen window of the history, and the base of every such game window.
class UIBaseStandardPanel : public Tarvello::UI::StandardWindow {
 public:
  bool hideUnderlyingHUDPanels = false;
  Base::Signal<> onWillShowEvent;
  Base::Signal<> onWillHideEvent;
  std::string audioOnEnabled;
  std::string audioOnWillHide;
  UI::PanelChildList PanelChildren;

  bool HideUnderlyingHUDPanels() const { return hideUnderlyingHUDPanels; }

 protected:
  virtual void RefreshChildren();
  virtual void CacheChildren();
  void OnWillShow() override;
  void OnWillHide() override;
  void OnEnabled() override;
  void Initialize() override;
  void Deinitialize() override;
};

/// A popup that locks its hierarchy, and the base of every such game window.
class UIBaseModalPanel : public Tarvello::UI::ModalWindow {
 public:
  Base::Signal<> onWillShowEvent;
  Base::Signal<> onWillHideEvent;
  std::string audioOnEnabled;
  std::string audioOnWillHide;
  UI::PanelChildList PanelChildren;

 protected:
  void RefreshChildren();
  void OnWillShow() override;
  void OnWillHide() override;
  void OnEnabled() override;
  void Initialize() override;
  void Deinitialize() override;
};

/// A layer outside focus and history, and the base of every such game window.
class UIBaseHUDPanel : public Tarvello::UI::HudWindow {
 public:
  Base::Signal<> onWillShowEvent;
  Base::Signal<> onWillHideEvent;
  UI::PanelChildList PanelChildren;

 protected:
  void RefreshChildren();
  void OnWillShow() override;
  void OnWillHide() override;
  void Initialize() override;
  void Deinitialize() override;
};

/// Plays a sound of the game's audio module; an empty key plays nothing.
void PlayUISound(const std::string& key);

}  // namespace Simmerak::UI
