/*
 * Each wait sends its request once, on construction, and KeepWaiting then only reads the window's
 * state.
 */
#include "framework/activity/WindowWaits.h"

namespace Tarvello {

WaitForWindowShow::WaitForWindowShow(IWaitableWindow* shown) : window(shown) {
  if (shown) shown->RequestShow();
}

bool WaitForWindowShow::KeepWaiting() {
  IWaitableWindow* current = window.Get();
  // A window neither showing nor queued ends the wait even if invisible, so a request that had no
  // effect cannot block the routine.
  return current && !current->IsVisible() && (current->IsShowing() || current->IsQueuedToShow());
}

WaitForWindowHide::WaitForWindowHide(IWaitableWindow* hidden) : window(hidden) {
  if (hidden) hidden->RequestHide();
}

bool WaitForWindowHide::KeepWaiting() {
  IWaitableWindow* current = window.Get();
  return current && !current->IsHidden() && (current->IsHiding() || current->IsQueuedToHide());
}

}  // namespace Tarvello
