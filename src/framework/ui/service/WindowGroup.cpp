/*
 * Gathers the topmost windows below a scene object when it wakes, hands out those still alive, and
 * passes show and hide commands to the UI service. GetWindows returns an empty list until Awake
 * has run, because only Awake fills it.
 */
#include "framework/ui/service/WindowGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::UI {

namespace {
void CollectFirstWindows(::Engine::GameObject& object, bool isRoot,
                         std::vector<Base::Handle<Window>>& found) {
  // A window on the group's own object is skipped. If A holds B further down the same branch, only
  // A is collected, since the return ends the descent there.
  if (!isRoot)
    if (Window* window = object.GetComponent<Window>()) {
      found.emplace_back(window);
      return;
    }
  for (::Engine::GameObject* child : object.Children()) CollectFirstWindows(*child, false, found);
}
}  // namespace

void WindowGroup::Awake() {
  // A repeated wake must not walk the tree again, or windows would be listed twice.
  if (collected) return;
  collected = true;
  CollectFirstWindows(Object(), true, windows);
  for (const auto& window : windows)
    if (window) window->Object().SetActive(false);
}

std::vector<Window*> WindowGroup::GetWindows() const {
  std::vector<Window*> found;
  for (const auto& window : windows)
    if (window) found.push_back(window.Get());
  return found;
}

std::vector<WindowGroup*> WindowGroup::FindAll(const ::Engine::SceneManager& scenes) {
  return scenes.FindComponents<WindowGroup>(true);
}

void PurgeableUIHierarchy::Purge() { Object().Destroy(); }

std::vector<PurgeableUIHierarchy*> PurgeableUIHierarchy::FindAll(
    const ::Engine::SceneManager& scenes) {
  return scenes.FindComponents<PurgeableUIHierarchy>(true);
}

void UICommands::ShowWindow(const std::string& windowKey) {
  if (IUIService* ui = Core::UI()) ui->ShowWindow(windowKey);
}

void UICommands::HideWindow(const std::string& windowKey) {
  if (IUIService* ui = Core::UI()) ui->HideWindow(windowKey);
}

}  // namespace Tarvello::UI
