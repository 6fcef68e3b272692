/*
 * Hands out clones of origin windows and takes them back for reuse. A request goes through
 * WindowsPools, which finds or creates the origin's pool, takes a copy from it and remembers which
 * pool the copy came from, so a release needs only the window. Each pool reports taken and
 * returned copies through two callbacks, which register the copy and remove it from the hierarchy.
 * Initialize must run before the first request, because a pool can't be made without the shared
 * parent object.
 */
#include "framework/ui/windows/WindowsPools.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Errors.h"
#include "framework/ui/windows/Hierarchy.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::UI {

WindowPool::WindowPool(Window& origin, ::Engine::GameObject& parent)
    : originWindow(&origin), poolParent(&parent) {
  // The origin moves under the pool's object, whose own parent is inactive, so it serves as a
  // template for clones.
  origin.Object().SetParent(&parent, false);
}

std::vector<Window*> WindowPool::InstancesInUse() const {
  std::vector<Window*> found;
  for (const auto& copy : inUse)
    if (copy) found.push_back(copy.Get());
  return found;
}

Window* WindowPool::LastInstanceInUse() const {
  for (auto it = inUse.rbegin(); it != inUse.rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

bool WindowPool::Owns(const Window& copy) const {
  auto is = [&](const Base::Handle<Window>& known) { return known.Get() == &copy; };
  return std::any_of(inUse.begin(), inUse.end(), is) ||
         std::any_of(inactive.begin(), inactive.end(), is);
}

Window* WindowPool::CreateElement() {
  if (!poolParent || !originWindow) return nullptr;
  ::Engine::GameObject& object =
      originWindow->Object().Manager().Clone(originWindow->Object(), poolParent.Get());
  auto* copy = object.GetComponent<Window>();
  if (!copy) {
    object.Destroy();
    return nullptr;
  }
  // The counter only goes up, so numbers are not reused: an origin with key "Shop" gives "Shop1",
  // then "Shop2".
  copy->SetKeyInternal(fmt::format("{}{}", originWindow->key, ++created));
  // Without this the clone would inherit the look of a pool origin, since IsPoolOrigin tests this
  // flag.
  copy->IsInstance = true;
  return copy;
}

Window* WindowPool::Get() {
  // Waiting copies may have been destroyed meanwhile; dropping their empty handles first makes the
  // back entry a live one.
  std::erase_if(inactive, [](const Base::Handle<Window>& copy) { return !copy; });
  Window* copy = nullptr;
  if (!inactive.empty()) {
    copy = inactive.back().Get();
    inactive.pop_back();
  } else {
    copy = CreateElement();
  }
  if (!copy) return nullptr;
  // Listed before the callback runs, so code called from it already finds this copy as the last
  // one in use.
  inUse.emplace_back(copy);
  if (onTaken) onTaken(*copy);
  if (auto* rect = copy->transform()) {
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
  return copy;
}

void WindowPool::Release(Window& copy) {
  auto found = std::find_if(inUse.begin(), inUse.end(), [&](const Base::Handle<Window>& known) {
    return known.Get() == &copy;
  });
  // A copy that isn't in use is ignored, so releasing it twice can't list it as inactive twice.
  if (found == inUse.end()) return;
  inUse.erase(found);
  copy.SourceScene.clear();
  if (onReturned) onReturned(copy);
  if (poolParent && copy.HasObject() && !copy.Object().Destroyed())
    copy.Object().SetParent(poolParent.Get(), false);
  inactive.emplace_back(&copy);
}

void WindowPool::RemovePool() {
  // Works on a snapshot, because Release erases from the list of copies in use.
  std::vector<Window*> copies = InstancesInUse();
  for (auto it = copies.rbegin(); it != copies.rend(); ++it) Release(**it);
  if (poolParent) poolParent->Destroy();
}

WindowsPools::WindowsPools(Hierarchy& hierarchy, std::function<void(Window&)> registerWindow)
    : hierarchy(hierarchy), registerWindow(std::move(registerWindow)) {}

WindowsPools::~WindowsPools() = default;

void WindowsPools::Initialize(::Engine::SceneManager& scenes) {
  ::Engine::GameObject& parent =
      Engine::EngineContext::CreatePersistentObject(scenes, PoolsParentName);
  parent.SetActive(false);
  poolsParent = &parent;
}

void WindowsPools::Deinitialize() {
  if (poolsParent) poolsParent->Destroy();
  poolsParent.Reset();
  instancesFromPools.clear();
  pools.clear();
}

WindowPool& WindowsPools::RegisterPooledWindow(Window& origin) {
  if (pools.contains(&origin))
    throw ArgumentException(fmt::format(
        "WindowPool with the same origin window is already registered. Type of origin window: "
        "{}, key of origin window: {}.",
        "Tarvello.UI.Window", origin.key));
  if (!poolsParent)
    throw ArgumentException(
        "Could not create window pool for origin window with key: " + origin.key + ".");
  ::Engine::GameObject& parent =
      poolsParent->AddChild(fmt::format("{} Pool", origin.Object().Name()));
  auto pool = std::make_unique<WindowPool>(origin, parent);
  pool->onTaken = [this](Window& copy) {
    if (registerWindow) registerWindow(copy);
  };
  pool->onReturned = [this](Window& copy) { hierarchy.RemoveWindow(copy.key); };
  WindowPool& made = *pool;
  pools[&origin] = std::move(pool);
  return made;
}

Window* WindowsPools::GetPooledWindowInstance(Window& originWindow) {
  WindowPool& pool = GetOrCreateWindowPool(originWindow);
  Window* copy = pool.Get();
  if (copy) {
    // Set only after Get returns, so the registration callback inside Get runs before the copy has
    // its pools and its map entry.
    copy->Pools = this;
    instancesFromPools[copy] = &pool;
  }
  return copy;
}

void WindowsPools::ReleasePooledWindow(Window& window) {
  if (auto found = instancesFromPools.find(&window); found != instancesFromPools.end()) {
    WindowPool* pool = found->second;
    // Erased before Release, whose callback may come back here with the same window and must not
    // find it again.
    instancesFromPools.erase(found);
    pool->Release(window);
    return;
  }
  if (auto found = pools.find(&window); found != pools.end()) {
    // Taken out of the map first: lookups no longer find the pool, yet it stays alive until its
    // teardown is over.
    std::unique_ptr<WindowPool> pool = std::move(found->second);
    pools.erase(found);
    std::erase_if(instancesFromPools,
                  [&](const auto& entry) { return entry.second == pool.get(); });
    pool->RemovePool();
  }
}

WindowPool* WindowsPools::GetWindowPool(const Window& window) const {
  // A copy leads to the pool that made it, so GetOrCreateWindowPool does not open a second pool
  // for a copy.
  if (auto found = instancesFromPools.find(&window); found != instancesFromPools.end())
    return found->second;
  if (auto found = pools.find(&window); found != pools.end()) return found->second.get();
  return nullptr;
}

WindowPool& WindowsPools::GetOrCreateWindowPool(Window& window) {
  if (WindowPool* pool = GetWindowPool(window)) return *pool;
  return RegisterPooledWindow(window);
}

Window* WindowsPools::LastInstanceInUse(const Window& originWindow) const {
  auto found = pools.find(&originWindow);
  return found == pools.end() ? nullptr : found->second->LastInstanceInUse();
}

}  // namespace Tarvello::UI
