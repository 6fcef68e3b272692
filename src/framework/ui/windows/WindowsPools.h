#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/Handle.h"

namespace Engine {
class GameObject;
class SceneManager;
}  // namespace Engine

namespace Tarvello::UI {

class Hierarchy;
class Window;

/// The copies of one pool origin: each show of the origin takes a copy, which comes back when it
/// has hidden and waits, inactive, under the pool's object for the next show.
class WindowPool {
 public:
  WindowPool(Window& origin, ::Engine::GameObject& poolParent);

  std::vector<Window*> InstancesInUse() const;
  Window* LastInstanceInUse() const;
  Window* Get();
  void Release(Window& copy);
  /// Releases every copy in use, last first, then destroys the pool with the origin.
  void RemovePool();
  bool Owns(const Window& copy) const;

  std::function<void(Window&)> onTaken;
  std::function<void(Window&)> onReturned;

 private:
  Window* CreateElement();

  Base::Handle<Window> originWindow;
  Base::Handle<::Engine::GameObject> poolParent;
  std::vector<Base::Handle<Window>> inUse;
  std::vector<Base::Handle<Window>> inactive;
  int created = 0;
};

/// Every window pool, under one inactive object "CoreWindowsPools" that survives scene loads.
/// A copy taken from a pool is registered with the window service as a window of its own and
/// leaves the hierarchy when it returns.
class WindowsPools {
 public:
  static constexpr const char* PoolsParentName = "CoreWindowsPools";
  /// `registerWindow` registers a taken copy (key check, binding, initialization).
  WindowsPools(Hierarchy& hierarchy, std::function<void(Window&)> registerWindow);
  ~WindowsPools();

  void Initialize(::Engine::SceneManager& scenes);
  void Deinitialize();
  Window* GetPooledWindowInstance(Window& originWindow);
  void ReleasePooledWindow(Window& window);
  WindowPool* GetWindowPool(const Window& window) const;
  WindowPool& GetOrCreateWindowPool(Window& window);
  Window* LastInstanceInUse(const Window& originWindow) const;

 private:
  WindowPool& RegisterPooledWindow(Window& origin);

  Hierarchy& hierarchy;
  std::function<void(Window&)> registerWindow;
  Base::Handle<::Engine::GameObject> poolsParent;
  std::map<const Window*, std::unique_ptr<WindowPool>> pools;
  std::map<const Window*, WindowPool*> instancesFromPools;
};

}  // namespace Tarvello::UI
