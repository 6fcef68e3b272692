/*
 * Gives the standard, modal and HUD base panels one shared life cycle for the UIPanelChild widgets
 * below them. A panel collects its children in Initialize, refreshes them before each show and
 * deinitializes them with itself. Each life cycle override runs the framework window's own step
 * first, then the children, then the signal, and a sound comes last. Only the standard and modal
 * panels play sounds and turn raycast blocking on.
 */
#include "game/ui/common/UIBasePanels.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/Modules.h"
#include "game/ui/common/UIPanelChild.h"

namespace Simmerak::UI {

// The pointers are borrowed and the list is a snapshot: a widget added below the owner later is
// not driven until Cache runs again, which replaces the whole list.
void PanelChildList::Cache(const ::Engine::Component& owner) {
  children = owner.Object().GetComponentsInChildren<UIPanelChild>(true);
}

void PanelChildList::InitializeAll() const {
  for (UIPanelChild* child : children) child->Initialize();
}

void PanelChildList::DeinitializeAll() const {
  for (UIPanelChild* child : children) child->Deinitialize();
}

void PanelChildList::RefreshAll() const {
  for (UIPanelChild* child : children) child->Refresh();
}

void PlayUISound(const std::string& key) {
  if (key.empty()) return;
  if (auto* audio = Modules::Modules::Audio()) audio->Play(key);
}

namespace {

void BlockRays(const Tarvello::UI::Window& window) {
  if (auto* group = window.CanvasGroup()) group->blocksRaycasts = true;
}

}  // namespace

void UIBaseStandardPanel::RefreshChildren() { PanelChildren.RefreshAll(); }
// Virtual here, unlike the fixed step in the other two panels: an override can choose the list
// that Initialize hands to InitializeAll right afterwards.
void UIBaseStandardPanel::CacheChildren() { PanelChildren.Cache(*this); }

void UIBaseStandardPanel::Initialize() {
  StandardWindow::Initialize();
  CacheChildren();
  PanelChildren.InitializeAll();
}

void UIBaseStandardPanel::Deinitialize() {
  StandardWindow::Deinitialize();
  PanelChildren.DeinitializeAll();
}

void UIBaseStandardPanel::OnWillShow() {
  StandardWindow::OnWillShow();
  // Refreshing ahead of onWillShowEvent lets listeners find the children already up to date.
  RefreshChildren();
  BlockRays(*this);
  onWillShowEvent();
}

void UIBaseStandardPanel::OnWillHide() {
  StandardWindow::OnWillHide();
  onWillHideEvent();
  // The key is read after the listeners ran, so a listener that changes audioOnWillHide changes
  // this very sound.
  PlayUISound(audioOnWillHide);
}

void UIBaseStandardPanel::OnEnabled() {
  StandardWindow::OnEnabled();
  PlayUISound(audioOnEnabled);
}

void UIBaseModalPanel::RefreshChildren() { PanelChildren.RefreshAll(); }

void UIBaseModalPanel::Initialize() {
  ModalWindow::Initialize();
  PanelChildren.Cache(*this);
  PanelChildren.InitializeAll();
}

void UIBaseModalPanel::Deinitialize() {
  ModalWindow::Deinitialize();
  PanelChildren.DeinitializeAll();
}

void UIBaseModalPanel::OnWillShow() {
  ModalWindow::OnWillShow();
  RefreshChildren();
  BlockRays(*this);
  onWillShowEvent();
}

void UIBaseModalPanel::OnWillHide() {
  ModalWindow::OnWillHide();
  onWillHideEvent();
  PlayUISound(audioOnWillHide);
}

void UIBaseModalPanel::OnEnabled() {
  ModalWindow::OnEnabled();
  PlayUISound(audioOnEnabled);
}

void UIBaseHUDPanel::RefreshChildren() { PanelChildren.RefreshAll(); }

void UIBaseHUDPanel::Initialize() {
  HudWindow::Initialize();
  PanelChildren.Cache(*this);
  PanelChildren.InitializeAll();
}

void UIBaseHUDPanel::Deinitialize() {
  HudWindow::Deinitialize();
  PanelChildren.DeinitializeAll();
}

void UIBaseHUDPanel::OnWillShow() {
  HudWindow::OnWillShow();
  RefreshChildren();
  onWillShowEvent();
}

void UIBaseHUDPanel::OnWillHide() {
  HudWindow::OnWillHide();
  onWillHideEvent();
}

}  // namespace Simmerak::UI
