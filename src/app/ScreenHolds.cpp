/*
 * Gathers short phrases about whatever may be holding input back and joins them into one line with
 * semicolons. DescribeScreenHolds asks each service in turn, and DescribeWindows adds the part
 * that comes from the window hierarchy, with KeyOf, Flags, Keys and Task turning its windows and
 * requests into text. With a hierarchy present, the windows, focus, history, modal lock and queue
 * phrases are written even when empty or zero; the other phrases appear only while their condition
 * holds. Everything here only reads state, so asking for the line does not release a hold.
 */
#include "app/ScreenHolds.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "framework/ui/service/UIService.h"
#include "framework/ui/windows/CommandWorker.h"
#include "framework/ui/windows/Hierarchy.h"
#include "framework/ui/windows/Window.h"
#include "game/city/BuildingPresentation.h"
#include "game/city/BuildingUpgradeAnimationQueue.h"
#include "game/config/TutorialsConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"

namespace App {

namespace {

using Tarvello::UI::Window;

// A null element gives "(gone)", so callers can pass a handle's target without checking it.
// Windows are named by key, other elements by their scene object, which is asked for only when the
// element has one.
std::string KeyOf(const Tarvello::UI::UIElement* element) {
  if (!element) return "(gone)";
  if (const auto* window = dynamic_cast<const Window*>(element)) return window->Key();
  return element->HasObject() ? element->Object().Name() : std::string("(element)");
}

/// A window's state in a few letters: shown or hidden, and any transition, disabled input,
/// focus, or queued request that is out of the ordinary.
std::string Flags(const Window& window) {
  std::string flags = window.IsVisible() ? "shown" : "hidden";
  if (window.IsShowing()) flags += ",showing";
  if (window.IsHiding()) flags += ",hiding";
  // Disabled input is noted only for a visible window; on a hidden one it explains nothing about
  // the screen.
  if (window.IsVisible() && window.IsDisabled()) flags += ",disabled";
  if (const auto* focusable = dynamic_cast<const Tarvello::UI::FocusableWindow*>(&window);
      focusable && focusable->IsFocused())
    flags += ",focused";
  if (const auto* modal = dynamic_cast<const Tarvello::UI::ModalWindow*>(&window);
      modal && modal->HoldsModalLock())
    flags += ",modal-lock";
  if (window.IsRegisteredInShowQueue()) flags += ",show-queued";
  if (window.IsRegisteredInHideQueue()) flags += ",hide-queued";
  return flags;
}

// A template because the focus queue and the history hold pointers to different window types. Two
// windows A and B give "[A B]", an empty list "[]".
template <typename T>
std::string Keys(const std::vector<T*>& windows) {
  std::string list;
  for (const T* window : windows) list += (list.empty() ? "" : " ") + KeyOf(window);
  return "[" + list + "]";
}

// The target may have been destroyed while its request waited, which reads as "show (gone)"; a
// request that is done but still held ends in " (finished)".
std::string Task(const Tarvello::UI::UITask& task) {
  return fmt::format("{} {}{}", task.kind == Tarvello::UI::UITask::Kind::Show ? "show" : "hide",
                     KeyOf(task.targetElement.Get()), task.finished ? " (finished)" : "");
}

void DescribeWindows(const Tarvello::UI::Hierarchy& hierarchy, std::vector<std::string>& parts) {
  const std::vector<Tarvello::UI::FocusableWindow*> focus = hierarchy.FocusQueue();
  const std::vector<Tarvello::UI::StandardWindow*> history = hierarchy.WindowsHistory();
  std::string windows;
  for (Window* window : hierarchy.GetWindows()) {
    // Being in the focus queue or the history is enough to list a window, even a hidden one, since
    // it can hold the screen without being seen.
    const bool listed = std::find(focus.begin(), focus.end(), window) != focus.end() ||
                        std::find(history.begin(), history.end(), window) != history.end();
    // What is left out is idle: hidden, in no list, not in transition and not queued either way.
    // This keeps the line short when many windows exist.
    if (!listed && !window->IsVisible() && !window->IsInTransition() &&
        !window->IsRegisteredInShowQueue() && !window->IsRegisteredInHideQueue())
      continue;
    windows += fmt::format("{}{}({})", windows.empty() ? "" : " ", window->Key(), Flags(*window));
  }
  parts.push_back("windows [" + windows + "]");
  parts.push_back("focus " + Keys(focus));
  parts.push_back("history " + Keys(history));
  parts.push_back(fmt::format("modal locks {}", hierarchy.ModalLockCount()));
  if (hierarchy.IsFocusInTransition()) parts.push_back("focus in transition");
  if (hierarchy.IsHistoryInTransition()) parts.push_back("history in transition");
  const Tarvello::UI::CommandWorker& worker = hierarchy.Worker();
  std::string queue = fmt::format("window queue: locks {}", worker.Locks());
  // There may be no running request; locks above zero with nothing running and a filled waiting
  // list then show a queue that is being held.
  if (const Tarvello::UI::UITask* running = worker.Running())
    queue += ", running " + Task(*running);
  std::string waiting;
  for (const auto& task : worker.Queued()) waiting += (waiting.empty() ? "" : ", ") + Task(*task);
  queue += ", waiting [" + waiting + "]";
  parts.push_back(queue);
}

}  // namespace

std::string DescribeScreenHolds() {
  std::vector<std::string> parts;
  // The hierarchy is reached through the concrete service, not the interface. The cast gives null
  // both for a missing service and for another implementation, and the window phrases are then
  // skipped.
  if (auto* ui = dynamic_cast<Tarvello::UI::UIService*>(Tarvello::Core::UI())) {
    if (const Tarvello::UI::Hierarchy* hierarchy = ui->GetHierarchy())
      DescribeWindows(*hierarchy, parts);
  }
  if (Tarvello::States::IStateService* states = Tarvello::Core::States();
      states && states->IsSwitchingState())
    parts.push_back("switching state");
  if (Simmerak::Modules::Modules::Initialized()) {
    if (auto* tutorials = Simmerak::Modules::Modules::Tutorial()) {
      if (const auto type = tutorials->GetCurrentTutorialType();
          type != Simmerak::Data::TutorialType::None)
        parts.push_back(fmt::format("lesson {}", Simmerak::Data::TutorialTypeName(type)));
    }
    if (auto* gameplay = Simmerak::Modules::Modules::Gameplay()) {
      if (auto* restaurant = gameplay->CurrentRestaurant(); restaurant && restaurant->HasGame())
        if (const int locks = restaurant->Game().InputLockSemaphore.Value())
          parts.push_back(fmt::format("kitchen input locks {}", locks));
    }
  }
  if (auto* upgrades = Simmerak::City::BuildingPresentation::UpgradeQueue();
      upgrades && upgrades->IsRunning())
    parts.push_back("map upgrade flight running");
  // The separator goes before every part but the first; with no parts the line is empty.
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "; ") + part;
  return line;
}

}  // namespace App
