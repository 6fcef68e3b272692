/*
 * Keeps the windows of a user interface in four handle lists (registry, visible, focus, history)
 * and moves focus, render order and history as windows show and hide. Show and hide requests go
 * into the command worker, and a component on a scene object ticks the hierarchy to run them.
 * While they run, windows call back in: will-show or will-hide raises the focus transition
 * counter, the history trigger opens a transition, and the finished calls close both. The lists
 * hold handles that can go empty, so code that indexes or dereferences entries prunes first.
 * TransformHierarchy mirrors the visible list in the sibling order under one root.
 */
#include "framework/ui/windows/Hierarchy.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowBackdrop.h"

namespace Tarvello::UI {

namespace {

/// Runs the hierarchy's command worker once a frame.
class CommandWorkerDriver : public ::Engine::Component {
 public:
  explicit CommandWorkerDriver(Hierarchy& hierarchy)
      : hierarchy(&hierarchy), token(hierarchy.LifeToken()) {}

 protected:
  void Update() override {
    // The component belongs to a scene object and can outlive the hierarchy, so the token is asked
    // before the raw pointer is used.
    if (token.Alive()) hierarchy->Tick();
  }

 private:
  Hierarchy* hierarchy;
  Base::LifetimeToken token;
};

// Drops the entries whose object is gone and keeps the order of the rest, which carries meaning in
// each list (bottom first).
template <typename T>
void Prune(std::vector<Base::Handle<T>>& list) {
  std::erase_if(list, [](const Base::Handle<T>& entry) { return !entry; });
}

// Compares addresses and removes the first match only. T and U may differ within the window class
// family, so one window can be looked up in lists of different handle types. Returns false when
// the item was not in the list.
template <typename T, typename U>
bool Erase(std::vector<Base::Handle<T>>& list, const U* item) {
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const Base::Handle<T>& entry) { return entry.Get() == item; });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

template <typename T, typename U>
bool Contains(const std::vector<Base::Handle<T>>& list, const U* item) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Base::Handle<T>& entry) { return entry.Get() == item; });
}

}  // namespace

Hierarchy::Hierarchy() {
  modalWindowsSemaphore.Locked.Connect(this, &Hierarchy::OnModalLock, lifetime);
  modalWindowsSemaphore.Unlocked.Connect(this, &Hierarchy::OnModalUnlock, lifetime);
}

// Windows that meanwhile belong to another hierarchy are left alone. GetWindows gives a separate
// list, so changes to the registry made while windows deinitialize do not disturb the loop.
Hierarchy::~Hierarchy() {
  for (Window* window : GetWindows())
    if (window->ParentHierarchy() == this) {
      window->TryDeinitialize();
      window->SetParentHierarchy(nullptr);
    }
}

// Gives null both for an unknown key and for an entry whose window is gone.
Window* Hierarchy::GetWindow(const std::string& key) const {
  for (const auto& [name, window] : windows)
    if (name == key) return window.Get();
  return nullptr;
}

std::vector<Window*> Hierarchy::GetWindows() const {
  std::vector<Window*> found;
  for (const auto& entry : windows)
    if (entry.second) found.push_back(entry.second.Get());
  return found;
}

// The key is stored beside the handle, so the registry has to follow KeyChanged or lookups would
// go on using the old name. The key is not checked here; IsValidWindowKey is a separate call.
void Hierarchy::AddWindow(Window& window) {
  window.KeyChanged.Connect(this, &Hierarchy::OnWindowKeyChanged, lifetime);
  windows.emplace_back(window.key, &window);
}

bool Hierarchy::IsValidWindowKey(const std::string& key) const {
  if (key.empty()) {
    Log::Error("[ui] A window key is null or empty.");
    return false;
  }
  if (GetWindow(key)) {
    Log::Error([&] {
      return fmt::format("[ui] A window with key {} is already registered in hierarchy.", key);
    });
    return false;
  }
  return true;
}

// Renames the entry in place, so the window keeps its position in the registry.
void Hierarchy::OnWindowKeyChanged(const std::string& oldKey, const std::string& newKey) {
  for (auto& entry : windows)
    if (entry.first == oldKey) {
      entry.first = newKey;
      return;
    }
}

void Hierarchy::Validate() {
  Prune(focusStack);
  Prune(history);
  Prune(visibleWindows);
  std::erase_if(windows, [](const auto& entry) { return !entry.second; });
}

// The top of the stack is its last live entry. Empty handles are skipped rather than removed,
// which lets this const method answer correctly without a prune.
FocusableWindow* Hierarchy::CurrentFocusedWindow() const {
  for (auto it = focusStack.rbegin(); it != focusStack.rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

StandardWindow* Hierarchy::TopHistoryWindow() const {
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

std::vector<StandardWindow*> Hierarchy::WindowsHistory() const {
  std::vector<StandardWindow*> found;
  for (const auto& entry : history)
    if (entry) found.push_back(entry.Get());
  return found;
}

std::vector<FocusableWindow*> Hierarchy::FocusQueue() const {
  std::vector<FocusableWindow*> found;
  for (const auto& entry : focusStack)
    if (entry) found.push_back(entry.Get());
  return found;
}

std::vector<Window*> Hierarchy::VisibleWindows() const {
  std::vector<Window*> found;
  for (const auto& entry : visibleWindows)
    if (entry) found.push_back(entry.Get());
  return found;
}

// Counts from the top: with three entries the newest gives 0 and the oldest 2, and a window that
// is not in the history gives -1. Empty handles still count here until the next prune.
int Hierarchy::GetHistoryPosition(const StandardWindow* window) const {
  for (std::size_t i = 0; i < history.size(); ++i)
    if (history[i].Get() == window) return static_cast<int>(history.size() - 1 - i);
  return -1;
}

bool Hierarchy::HasTasksForElement(const UIElement* element) const {
  return commandWorker.HasQueued(element);
}
bool Hierarchy::HasQueuedShow(const UIElement* element) const {
  return commandWorker.HasQueued(element, UITask::Kind::Show);
}
bool Hierarchy::HasQueuedHide(const UIElement* element) const {
  return commandWorker.HasQueued(element, UITask::Kind::Hide);
}

// Only queues the request; it starts from a later pump of the worker, when nothing else runs and
// the worker is not locked.
void Hierarchy::CreateShowRequest(UIElement& element, ShowArgsPtr args) {
  commandWorker.Register(std::make_shared<UITask>(UITask::Kind::Show, element, std::move(args)));
}

void Hierarchy::CreateHideRequest(UIElement& element, HideArgsPtr args) {
  commandWorker.Register(std::make_shared<UITask>(UITask::Kind::Hide, element, std::move(args)));
}

void Hierarchy::CancelShowRequest(UIElement& element) {
  commandWorker.RemoveQueued(&element, UITask::Kind::Show);
}

void Hierarchy::CancelHideRequest(UIElement& element) {
  commandWorker.RemoveQueued(&element, UITask::Kind::Hide);
}

void Hierarchy::UnlockCommandWorker() { commandWorker.Unlock(); }

// Takes one lock and puts the same unlock on both outcomes, so whichever callback runs gives the
// lock back.
void Hierarchy::LockCommandWorkerUntilAnswered(UICallArgs& args) {
  LockCommandWorker();
  // The hierarchy may go before the request ends; the unlock then has nothing to do.
  auto unlock = [token = LifeToken(), this] {
    if (token.Alive()) UnlockCommandWorker();
  };
  args.SuccessCallback.Add(unlock);
  args.FailCallback.Add(unlock);
}

// Places the window by render layer, then by offset, bottom first; on a tie it goes above those
// already there. With (layer, offset) entries (0,0), (1,0), (1,5), a window at (1,0) stops before
// (1,5) and gets index 2. It is taken out first, so a repeated call moves it instead of listing it
// twice.
void Hierarchy::UpdateRenderQueue(Window& window) {
  Erase(visibleWindows, &window);
  Prune(visibleWindows);
  std::size_t index = 0;
  for (; index < visibleWindows.size(); ++index) {
    const Window& other = *visibleWindows[index];
    if (other.RenderLayer() > window.RenderLayer()) break;
    if (other.RenderLayer() == window.RenderLayer() && other.RenderOffset() > window.RenderOffset())
      break;
  }
  visibleWindows.insert(visibleWindows.begin() + static_cast<std::ptrdiff_t>(index), &window);
  // The derived class gets the list index, so that what is drawn follows the same order as the
  // list.
  SortWindow(window, static_cast<int>(index));
}

// The stack is ordered by hierarchy power, and the window goes above the last entry that does not
// outrank it. With powers 0, 0, 2, a window of power 1 lands at index 2, below the 2, and the
// focus does not move. A window of power 2 lands on top: the old one loses the focus, then the new
// one gets it.
void Hierarchy::Focus(FocusableWindow& window) {
  Prune(focusStack);
  FocusableWindow* focused = CurrentFocusedWindow();
  // Stays null when the focused window outranks the new one, since it then keeps the focus. It has
  // to be read before the stack changes.
  FocusableWindow* previous =
      focused && window.HierarchyPower() >= focused->HierarchyPower() ? focused : nullptr;
  Erase(focusStack, &window);
  std::size_t at = 0;
  for (std::size_t i = focusStack.size(); i-- > 0;)
    if (focusStack[i]->HierarchyPower() <= window.HierarchyPower()) {
      at = i + 1;
      break;
    }
  focusStack.insert(focusStack.begin() + static_cast<std::ptrdiff_t>(at), &window);
  // The stack is already in its new order here, so a listener that asks for the current focused
  // window gets the new one. A window that was on top already is not unfocused first, but is
  // focused again.
  if (previous && previous != &window) UnfocusWindow(*previous);
  if (CurrentFocusedWindow() == &window) FocusWindow(window);
}

void Hierarchy::Unfocus(FocusableWindow& window) {
  if (!Contains(focusStack, &window)) {
    Log::Warning([&] {
      return fmt::format(
          "[ui] Window {} send a request to un-focus itself, but it is not present in the focus "
          "queue",
          window.key);
    });
    return;
  }
  // Read before the erase, because afterwards the window can no longer be the current one.
  // Removing a window from lower in the stack changes no focus and sends no signal.
  const bool wasFocused = CurrentFocusedWindow() == &window;
  Erase(focusStack, &window);
  if (!wasFocused) return;
  UnfocusWindow(window);
  if (FocusableWindow* top = CurrentFocusedWindow()) FocusWindow(*top);
}

// Tells the window and the listeners only; the stack must already have the window in its place.
void Hierarchy::FocusWindow(FocusableWindow& window) {
  window.Focus();
  WindowFocused(&window);
}

void Hierarchy::UnfocusWindow(FocusableWindow& window) {
  window.Unfocus();
  WindowUnfocused(&window);
}

// The next window is worked out before Hide, which may change both lists. If the focused window is
// also the top of a history of two or more, the history entry below it comes next, otherwise the
// second from the top of the focus stack. With a single window in both lists the result is null,
// though that window is still hidden.
Window* Hierarchy::HideCurrentFocusedWindow() {
  Prune(focusStack);
  Prune(history);
  FocusableWindow* focused = CurrentFocusedWindow();
  Window* next = nullptr;
  if (focused && focused == TopHistoryWindow() && history.size() >= 2)
    next = history[history.size() - 2].Get();
  else if (focusStack.size() >= 2)
    next = focusStack[focusStack.size() - 2].Get();
  if (focused) focused->Hide();
  return next;
}

// Listeners are told before the counter is raised. Only focusable windows count, and
// ShowOrHideEnded gives the raise back, so two windows in transition at once hold the counter at 2
// until both have ended.
void Hierarchy::NotifyWindowWillShow(Window& window) {
  WindowWillShow(&window);
  if (dynamic_cast<FocusableWindow*>(&window)) {
    Log::Info("[ui] Focus transition started.");
    focusTransitionSemaphore.Raise();
  }
}

void Hierarchy::NotifyWindowWillHide(Window& window) {
  WindowWillHide(&window);
  if (dynamic_cast<FocusableWindow*>(&window)) {
    Log::Info("[ui] Focus transition started.");
    focusTransitionSemaphore.Raise();
  }
}

// Walks from the top window down, giving each backdrop what is left and then reducing the rest by
// that part's alpha. Starting from 1 with two backdrops of alpha 0.5, the upper gets share 1 and
// the lower 0.5, and 0.25 would be left for a third. Only direct children of a window's object are
// looked at, and inactive ones take nothing.
void Hierarchy::ShadeBackdrops() {
  Prune(visibleWindows);
  // What the dimming windows above let through of the backdrops below them, topmost first,
  // under what a dim over every window leaves them.
  float through = WindowBackdrop::ThroughOverWindows();
  for (auto entry = visibleWindows.rbegin(); entry != visibleWindows.rend(); ++entry) {
    Window& window = **entry;
    if (!window.HasObject()) continue;
    for (::Engine::GameObject* part : window.Object().Children()) {
      auto* backdrop = part->GetComponent<WindowBackdrop>();
      if (!backdrop || !part->ActiveInHierarchy()) continue;
      backdrop->SetShare(through);
      through *= 1 - ::Engine::CanvasGroup::AlphaAt(*part);
    }
  }
}

void Hierarchy::ShowOrHideEnded(Window& window) {
  // A window that has gone takes its backdrop as it was made, to stand alone when it comes back.
  if (window.IsHidden() && window.HasObject())
    for (::Engine::GameObject* part : window.Object().Children())
      if (auto* backdrop = part->GetComponent<WindowBackdrop>()) backdrop->SetShare(1);
  if (!dynamic_cast<FocusableWindow*>(&window)) return;
  Log::Info("[ui] Focus transition ended.");
  // A request can end without having started a transition (refused before its will-show);
  // there is then nothing to release.
  if (focusTransitionSemaphore.IsLocked()) focusTransitionSemaphore.Release();
}

// Besides the visible windows handled through the semaphore's Locked signal, the modal that has
// the focus at this moment is disabled directly.
void Hierarchy::Lock() {
  modalWindowsSemaphore.Raise();
  if (auto* modal = dynamic_cast<ModalWindow*>(CurrentFocusedWindow())) modal->Disable();
}

void Hierarchy::Unlock() {
  // An unlock without a lock before it releases nothing, so the count cannot be taken below zero
  // from here; the focused modal is enabled either way.
  if (modalWindowsSemaphore.IsLocked()) modalWindowsSemaphore.Release();
  if (auto* modal = dynamic_cast<ModalWindow*>(CurrentFocusedWindow())) modal->Enable();
}

// One arguments object is shared by all the windows. Its UiLock type marks the call as coming from
// the modal lock, and OnModalUnlock uses the same type for the way back.
void Hierarchy::OnModalLock() {
  Log::Info("[ui] Locked.");
  auto args = std::make_shared<DisableCallArgs>(EnableCallType::UiLock);
  for (Window* window : VisibleWindows()) window->Disable(args);
}

void Hierarchy::OnModalUnlock() {
  Log::Info("[ui] Unlocked.");
  auto args = std::make_shared<EnableCallArgs>(EnableCallType::UiLock);
  for (Window* window : VisibleWindows()) window->Enable(args);
}

// Inserts by hierarchy power and returns the index of the entry just below the window, which
// RegisterHistoryTriggerShow uses as the one being left. With powers 0, 1, 3 and a window of power
// 1, it goes in at index 2 and 1 is returned. In an empty history there is nothing below, and the
// 0 is the window's own index.
int Hierarchy::AddWindowToHistory(StandardWindow& window) {
  Log::Info(
      [&] { return fmt::format("[ui] Window {} -- will be registered in history.", window.key); });
  Erase(history, &window);
  Prune(history);
  if (history.empty()) {
    history.emplace_back(&window);
    return 0;
  }
  for (std::size_t i = history.size(); i-- > 0;)
    if (history[i]->HierarchyPower() <= window.HierarchyPower()) {
      history.insert(history.begin() + static_cast<std::ptrdiff_t>(i) + 1, &window);
      return static_cast<int>(i);
    }
  // Reached when every entry outranks the window. It goes just above the bottom entry, so the
  // returned 0 still names a window other than itself.
  history.insert(history.begin() + 1, &window);
  return 0;
}

// Each transition is ended by the one step it waits for, a show or a hide of a given window, so
// that a step which ends without the transition it was meant for (a hide turned around by a
// show, a window below enabled instead of shown) neither leaves the counter raised for good nor
// ends a transition of another window.
void Hierarchy::StartHistoryTransition(StandardWindow* from, StandardWindow* to,
                                       StandardWindow& endedBy, HistoryStep step) {
  // Transitions whose window is gone are closed first; otherwise their raise would make the
  // counter look busy and the start below would not be announced.
  EndHistoryTransitionsOf(nullptr);
  openHistoryTransitions.push_back({&endedBy, step});
  const bool wasUnlocked = historyTransitionsSemaphore.IsUnlocked();
  // Each entry of the open list stands for one raise, and releases happen only after an entry has
  // been erased, so list and counter move together.
  historyTransitionsSemaphore.Raise();
  // Only the first of overlapping transitions is announced; later ones just add to the count.
  if (!wasUnlocked) return;
  Log::Info([&] {
    return fmt::format("[ui] History transition started from '{}' to '{}'.", from ? from->key : "",
                       to ? to->key : "");
  });
  HistoryTransitionWillStart(from, to);
}

void Hierarchy::EndHistoryTransition(StandardWindow* from, StandardWindow* to,
                                     StandardWindow& endedBy, HistoryStep step) {
  auto found = std::find_if(openHistoryTransitions.begin(), openHistoryTransitions.end(),
                            [&](const OpenHistoryTransition& open) {
                              return open.endedBy.Get() == &endedBy && open.step == step;
                            });
  // When no transition waits for this step, nothing is released. That is the normal case for a
  // window shown again while already on top of the history.
  if (found != openHistoryTransitions.end()) {
    openHistoryTransitions.erase(found);
    ReleaseHistoryTransition(from, to);
  }
  // Also closes transitions whose window was destroyed before its step could come.
  EndHistoryTransitionsOf(nullptr);
}

// A null argument matches the handles that have gone empty, which is how transitions of destroyed
// windows are found. The entries are erased before the first release, so a listener of the ended
// signal sees a list without them.
void Hierarchy::EndHistoryTransitionsOf(const StandardWindow* window) {
  const std::size_t ended = std::erase_if(
      openHistoryTransitions,
      [window](const OpenHistoryTransition& open) { return open.endedBy.Get() == window; });
  for (std::size_t i = 0; i < ended; ++i) ReleaseHistoryTransition(nullptr, nullptr);
}

// The end is announced once, when the last open transition closes, with the windows of that last
// release. If A to B and then B to C overlap, the start is announced for A to B and the end for
// whichever closes last.
void Hierarchy::ReleaseHistoryTransition(StandardWindow* from, StandardWindow* to) {
  if (historyTransitionsSemaphore.IsUnlocked()) return;
  historyTransitionsSemaphore.Release();
  if (historyTransitionsSemaphore.IsLocked()) return;
  Log::Info([&] {
    return fmt::format("[ui] History transition ended from '{}' to '{}'.", from ? from->key : "",
                       to ? to->key : "");
  });
  HistoryTransitionEnded(from, to);
}

// An empty history has no window to leave, so the show goes on at once. A window already on top
// continues without opening a transition. Otherwise the window below is handed both callbacks, and
// the show continues only when the continue callback is called.
void Hierarchy::RegisterHistoryTriggerShow(StandardWindow& window, Action continueTransition,
                                           Action failAction) {
  Prune(history);
  if (history.empty()) {
    AddWindowToHistory(window);
    StartHistoryTransition(nullptr, &window, window, HistoryStep::Show);
    continueTransition();
    return;
  }
  if (TopHistoryWindow() == &window) {
    continueTransition();
    return;
  }
  const int index = AddWindowToHistory(window);
  // The history was pruned while the window was added, so this index names a live window.
  StandardWindow* from = history[static_cast<std::size_t>(index)].Get();
  StartHistoryTransition(from, &window, window, HistoryStep::Show);
  from->ReactOnShowCall(window, std::move(continueTransition), std::move(failAction));
}

// With hierarchy events on, the window must be in the history, or an error is raised and nothing
// changes. With them off, a missing window is tolerated, and hiding the top one does not bring
// back the window below.
void Hierarchy::HistoryTriggerHide(StandardWindow& window, const HideCallArgs& args) {
  Prune(history);
  if (args.TriggerHierarchyEvents) {
    if (history.empty()) {
      Exceptions::Throw(std::runtime_error(
          "History call trigger was called, but no window is present in history! (call from "
          "window: " +
          window.key + ")"));
      return;
    }
    if (!Contains(history, &window)) {
      Exceptions::Throw(std::runtime_error(
          "History call trigger was called but the window is not present in history(" + window.key +
          ")"));
      return;
    }
  }
  Log::Info([&] {
    return fmt::format("[ui] Window {} will hide and unregister from history.", window.key);
  });
  if (TopHistoryWindow() == &window) {
    // Popped first, so that TopHistoryWindow now gives the window to return to. With A, B, C and C
    // hiding, that is B.
    history.pop_back();
    if (args.TriggerHierarchyEvents && !history.empty()) {
      StandardWindow* top = TopHistoryWindow();
      // A window below that is still visible is enabled again, not shown: no show of it will
      // end the transition, so this hide does.
      if (top->IsVisible())
        StartHistoryTransition(&window, top, window, HistoryStep::Hide);
      else
        StartHistoryTransition(&window, top, *top, HistoryStep::Show);
      top->ReactOnHideCall(window);
    } else {
      // No window comes back, so only this window's own hide can end the transition.
      StartHistoryTransition(&window, nullptr, window, HistoryStep::Hide);
    }
    return;
  }
  // A window below the top leaves without a transition. A hide made by the history itself keeps
  // the entry, so the window can be returned to once those above it are gone.
  if (args.callType != CallType::History) Erase(history, &window);
}

void Hierarchy::HideTransitionFinished(StandardWindow& window) {
  Prune(history);
  EndHistoryTransition(&window, nullptr, window, HistoryStep::Hide);
}

// The window left is taken from just below the top, or from the call's source window when the
// history has a single entry; it may be null. It serves only the log and the ended signal, not the
// search for the transition.
void Hierarchy::ShowTransitionFinished(StandardWindow& window, const ShowCallArgs& args) {
  Prune(history);
  StandardWindow* from = history.size() > 1
                             ? history[history.size() - 2].Get()
                             : dynamic_cast<StandardWindow*>(args.CallSourceWindow.Get());
  EndHistoryTransition(from, &window, window, HistoryStep::Show);
}

// Makes this window the whole history. The others are not hidden or told, and open transitions
// stay open.
void Hierarchy::RebuildWindowHistory(StandardWindow& window) {
  history.clear();
  history.emplace_back(&window);
}

void Hierarchy::RemoveWindowFromHistory(StandardWindow& window) { Erase(history, &window); }

// Takes the window out of the ordered lists but not out of the registry, and sends no signals.
// Callers have to give the focus to the new top themselves.
void Hierarchy::InternalDrop(Window& window) {
  if (auto* focusable = dynamic_cast<FocusableWindow*>(&window)) Erase(focusStack, focusable);
  if (auto* standard = dynamic_cast<StandardWindow*>(&window)) Erase(history, standard);
  Erase(visibleWindows, &window);
}

void Hierarchy::DropWindow(Window* window, Action callback) {
  if (!window) {
    Exceptions::Throw(ArgumentNullException("window"));
    return;
  }
  // Keeps queued requests from starting until the drop has ended; the unlock is in the finish
  // step, which runs at once or after the window's own drop.
  commandWorker.Lock();
  Base::Handle<Window> target(window);
  auto finish = [this, token = lifetime.GetToken(), target, callback] {
    if (!token.Alive()) return;
    // The window may have been destroyed in the meantime, which is why a handle is kept. One that
    // is showing again by now stays in the lists.
    if (Window* dropped = target.Get(); dropped && !dropped->IsShowing()) InternalDrop(*dropped);
    commandWorker.Unlock();
    // Only the last lock to go restores the top window. With two drops in progress the first to
    // finish leaves the count at 1 and touches nothing, so a window still being dropped is not
    // brought back.
    if (!commandWorker.IsLocked()) {
      if (StandardWindow* top = TopHistoryWindow()) {
        if (top->IsHidden())
          top->Show();
        else if (top->IsVisible() && !top->IsEnabled())
          top->Enable();
      }
      // InternalDrop only edits the lists, so the window that came to the top has not been told of
      // its focus yet.
      if (FocusableWindow* focused = CurrentFocusedWindow(); focused && !focused->IsFocused())
        FocusWindow(*focused);
    }
    if (callback) callback();
  };
  // Nothing to wait for when the window is not visible or is already on its way out. One that is
  // showing takes the longer path, even if it is not visible yet.
  if ((!window->IsVisible() || window->IsHiding()) && !window->IsShowing()) {
    finish();
    return;
  }
  window->DropInternal(finish);
}

// Keys are collected first and looked up again before each drop, because an earlier drop can run
// callbacks that remove other windows.
void Hierarchy::DropWindowsFromGroup(const std::string& groupKey) {
  std::vector<std::string> keys;
  for (Window* window : GetWindows())
    if (window->Group() == groupKey) keys.push_back(window->key);
  for (const std::string& key : keys)
    if (Window* window = GetWindow(key)) DropWindow(window);
}

// The registry entry goes first, so lookups made by the steps below no longer find the window. An
// unknown key does nothing, and an entry whose window is gone is merely erased.
void Hierarchy::RemoveWindow(const std::string& key) {
  auto found = std::find_if(windows.begin(), windows.end(),
                            [&](const auto& entry) { return entry.first == key; });
  if (found == windows.end()) return;
  Window* window = found->second.Get();
  windows.erase(found);
  if (!window) return;
  window->KeyChanged.Disconnect(this, &Hierarchy::OnWindowKeyChanged);
  // Must come before the unlock below, which enables the focused modal: that should be the one
  // left on top, not the window being removed.
  InternalDrop(*window);
  // Release exactly the count this window holds, whether it is shown or still in transition.
  if (auto* modal = dynamic_cast<ModalWindow*>(window); modal && modal->HoldsModalLock()) {
    // The window forgets its lock before it is released, so its later deinitialization has no lock
    // left to give back a second time.
    modal->ForgetModalLock();
    Unlock();
  }
  window->TryDeinitialize();
  // The show or hide these transitions waited for will not come any more, so they are closed here.
  if (auto* standard = dynamic_cast<StandardWindow*>(window)) EndHistoryTransitionsOf(standard);
  commandWorker.RemoveAll(window);
  RemoveWindowInternal(*window);
  if (FocusableWindow* focused = CurrentFocusedWindow(); focused && !focused->IsFocused())
    FocusWindow(*focused);
}

// Only forwards the event; taking the window out of the visible list is left to the derived class.
void Hierarchy::WindowWasHidden(Window& window) { WindowHidden(&window); }

void Hierarchy::DriveWorkerFrom(::Engine::GameObject& object) {
  object.AddComponent<CommandWorkerDriver>(*this);
}

void Hierarchy::CanvasPaddings(const std::string&, glm::vec2& horizontal,
                               glm::vec2& vertical) const {
  horizontal = {0, 0};
  vertical = {0, 0};
}

// TransformHierarchy

TransformHierarchy::TransformHierarchy(::Engine::GameObject& windowsRoot, ::Engine::Canvas* canvas)
    : root(&windowsRoot), rootCanvas(canvas) {
  DriveWorkerFrom(windowsRoot);
}

void TransformHierarchy::AssignWindow(Window& window) {
  if (root && window.HasObject()) window.Object().SetParent(root.Get(), false);
  window.Canvas = rootCanvas;
}

// The list index is a sibling index only under the root, so a window placed elsewhere keeps its
// order there.
void TransformHierarchy::SortWindow(Window& window, int index) {
  if (window.HasObject() && root && window.Object().Parent() == root.Get())
    window.Object().SetSiblingIndex(index);
}

// After the erase, the size of the visible list is the first index behind the visible windows, and
// the hidden one moves there. With three visible and the middle one hiding, the others end at 0
// and 1 and it goes to 2. This keeps sibling indices equal to list indices for SortWindow.
void TransformHierarchy::WindowWasHidden(Window& window) {
  Erase(visibleWindows, &window);
  if (window.HasObject() && root && window.Object().Parent() == root.Get())
    window.Object().SetSiblingIndex(static_cast<int>(visibleWindows.size()));
  WindowHidden(&window);
}

// There is a single canvas, so the name is ignored and the same paddings are given for any of
// them.
void TransformHierarchy::CanvasPaddings(const std::string&, glm::vec2& horizontal,
                                        glm::vec2& vertical) const {
  horizontal = horizontalPadding;
  vertical = verticalPadding;
}

}  // namespace Tarvello::UI
