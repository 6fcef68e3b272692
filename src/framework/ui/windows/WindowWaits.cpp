/*
 * Starts a window's show or hide in the constructor, then lets the routine poll KeepWaiting
 * through a handle until the transition is done or is neither running nor queued.
 */
#include "framework/ui/windows/WindowWaits.h"

#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::UI {

namespace {
Window* Lookup(const std::string& key) {
  IUIService* ui = Core::UI();
  return ui ? ui->GetWindow(key) : nullptr;
}
}  // namespace

WaitForWindowShow::WaitForWindowShow(Window* target) : window(target) {
  if (target) target->Show();
}

WaitForWindowShow::WaitForWindowShow(const std::string& windowKey)
    : WaitForWindowShow(Lookup(windowKey)) {}

bool WaitForWindowShow::KeepWaiting() {
  Window* target = window.Get();
  // A queued show has not started yet, so it must count as pending too; a show that is neither
  // running nor queued ends the wait.
  return target && !target->IsVisible() &&
         (target->IsShowing() || target->IsRegisteredInShowQueue());
}

WaitForWindowHide::WaitForWindowHide(Window* target) : window(target) {
  if (target) target->Hide();
}

WaitForWindowHide::WaitForWindowHide(const std::string& windowKey)
    : WaitForWindowHide(Lookup(windowKey)) {}

bool WaitForWindowHide::KeepWaiting() {
  Window* target = window.Get();
  return target && !target->IsHidden() && (target->IsHiding() || target->IsRegisteredInHideQueue());
}

}  // namespace Tarvello::UI
