#pragma once

#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "framework/kernel/Log.h"

namespace Simmerak::Gameplay::Views {

/// The scene's one pool of views of type T, copied from a prototype below an "Instances" child:
/// the first pool of its kind on a scene becomes the active one (a later one logs
/// `Pool::MultiplePoolsMessage`), it makes `Pool::PrefilledViews`
/// copies when it wakes, hands out a free copy (or makes one) and takes copies back inactive.
/// `Pool` says how a copy is made (`Make`), whether there is a prototype (`HasPrototype`) and
/// what a copy forgets on its way back (`OnReturn`).
template <typename Pool, typename T>
class ViewPool : public Engine::Component {
 public:
  static Pool* ActivePool() { return activePool; }
  int FreeCount() const { return static_cast<int>(free.size()); }

 protected:
  void Awake() override {
    if (!activePool)
      activePool = static_cast<Pool*>(this);
    else
      Tarvello::Log::Error(Pool::MultiplePoolsMessage);
    Engine::GameObject& instances = Object().AddChild("Instances");
    instancesParent = Base::Handle<Engine::GameObject>(&instances);
    Pool& self = static_cast<Pool&>(*this);
    for (int i = 0; i < Pool::PrefilledViews && self.HasPrototype(); ++i)
      free.emplace_back(&self.Make());
  }

  void OnDestroy() override {
    if (activePool == this) activePool = nullptr;
    free.clear();
  }

  /// A free copy, or a new one, active below `newParent` when one is given.
  T& Take(Engine::GameObject* newParent) {
    T* view = TryTake(newParent);
    return view ? *view : *TakeNew(newParent);
  }

  /// As `Take`, but null when there is neither a free copy nor a prototype to copy: while its
  /// scene is torn down the prototype and the copies may go before the pool does.
  T* TryTake(Engine::GameObject* newParent) {
    T* view = nullptr;
    while (!free.empty() && !view) {
      view = free.back().Get();
      free.pop_back();
    }
    if (!view && !static_cast<Pool&>(*this).HasPrototype()) return nullptr;
    if (!view) return TakeNew(newParent);
    Activate(*view, newParent);
    return view;
  }

  /// Takes a copy back below the instances, inactive.
  void Return(T& item) {
    if (item.Object().Parent() != instancesParent.Get())
      item.Object().SetParent(instancesParent.Get(), false);
    static_cast<Pool&>(*this).OnReturn(item);
    item.Object().SetActive(false);
    free.emplace_back(&item);
  }

  void OnReturn(T&) {}
  Engine::GameObject* InstancesParent() const { return instancesParent.Get(); }

 private:
  T* TakeNew(Engine::GameObject* newParent) {
    T& view = static_cast<Pool&>(*this).Make();
    Activate(view, newParent);
    return &view;
  }
  static void Activate(T& view, Engine::GameObject* newParent) {
    if (newParent) view.Object().SetParent(newParent, false);
    view.Object().SetActive(true);
  }

  Base::Handle<Engine::GameObject> instancesParent;
  std::vector<Base::Handle<T>> free;
  static inline Pool* activePool = nullptr;
};

}  // namespace Simmerak::Gameplay::Views
