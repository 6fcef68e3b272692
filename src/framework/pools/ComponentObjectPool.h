/*
 * Adapts `ObjectPool` to components by adding them to one shared root object and handing them out
 * as raw pointers, while handles inside the pool notice destroyed ones.
 */
#pragma once

#include <string>

#include "base/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/pools/ObjectPool.h"
#include "framework/pools/PrototypeObjectPool.h"

namespace Tarvello {

/// A pool of components of type `C` that all live on one root scene object, named after the
/// pool's type followed by "Root", in `scene`.
template <typename C>
class ComponentObjectPool {
 public:
  using Element = Base::Handle<C>;

  explicit ComponentObjectPool(::Engine::Scene& scene)
      : root(&scene.CreateObject("ComponentObjectPool<" + ComponentTypeName(typeid(C)) + ">Root")),
        pool([this] { return Element(&root->template AddComponent<C>()); },
             [this](const Element& component) {
               // A component may already be gone, alone or along with the root, and then nothing
               // is left to destroy.
               if (component && root) root->DestroyComponent(*component);
             }) {}

  ::Engine::GameObject* SceneObject() const { return root.Get(); }
  std::int32_t Count() const { return pool.Count(); }
  std::int32_t Active() const { return pool.Active(); }
  std::int32_t Inactive() const { return pool.Inactive(); }
  std::int32_t MaximumInactiveElements() const { return pool.MaximumInactiveElements(); }
  void SetMaximumInactiveElements(std::int32_t value) { pool.SetMaximumInactiveElements(value); }
  C* Get() { return pool.Get().Get(); }
  void Release(C* element) { pool.Release(Element(element)); }
  void Clear() { pool.Clear(); }
  // `size` counts elements in use too: with 3 active and none waiting, `Populate(5)` adds 2.
  void Populate(std::int32_t size) { pool.Populate(size); }

 private:
  // Declared before `pool` so that it is initialized first; the pool's delegates reach it through
  // `this`.
  Base::Handle<::Engine::GameObject> root;
  ObjectPool<Element> pool;
};

}  // namespace Tarvello
