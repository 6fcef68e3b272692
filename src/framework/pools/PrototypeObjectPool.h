#pragma once

#include <functional>
#include <string>

#include <typeinfo>

#include "base/Handle.h"
#include "engine/scene/GameObject.h"
#include "framework/pools/ObjectPool.h"

namespace Tarvello {

template <typename T = ::Engine::GameObject>
class PrototypeObjectPool;

/// A pool of copies of a template scene object (the prototype). Copies are made at the origin
/// with no rotation, under `parent` when there is one, and keep the prototype's local scale when
/// `applyScale` is set (unit scale otherwise). The pool neither activates nor deactivates them:
/// callers do that in the callbacks. A copy destroyed by other code is dropped, not reused.
template <>
class PrototypeObjectPool<::Engine::GameObject>
    : public BaseObjectPool<Base::Handle<::Engine::GameObject>> {
 public:
  using Element = Base::Handle<::Engine::GameObject>;
  using ObjectCallback = std::function<void(::Engine::GameObject&)>;
  struct Callbacks {
    ObjectCallback objectCreated;
    ObjectCallback willDestroyObject;
    ObjectCallback objectTaken;
    ObjectCallback objectReturned;
  };

  /// A missing prototype is reported through the exceptions policy; the pool then cannot make
  /// copies.
  PrototypeObjectPool(::Engine::GameObject* prototype, bool applyScale,
                      ::Engine::GameObject* parent = nullptr, Callbacks callbacks = {});

  ::Engine::GameObject* Prototype() const { return prototype.Get(); }

 protected:
  Element CreateElement() override;
  void DestroyElement(const Element& element) override;
  void OnObjectTaken(const Element& element) override;
  void OnObjectReturned(const Element& element) override;

 private:
  Element prototype;
  Element parent;
  bool applyScale;
  Callbacks callbacks;
};

/// The name of a component type as messages show it.
std::string ComponentTypeName(const std::type_info& type);
/// Reports a prototype without the component a typed pool hands out.
void ReportMissingPrototypeComponent(const std::string& typeName);

/// A prototype pool that hands out the component `C` of each copy; the prototype must carry
/// one. Its callbacks receive the copy's `C`.
template <typename C>
class PrototypeObjectPool {
 public:
  using ComponentCallback = std::function<void(C&)>;
  struct Callbacks {
    ComponentCallback objectCreated;
    ComponentCallback willDestroyObject;
    ComponentCallback objectTaken;
    ComponentCallback objectReturned;
  };

  PrototypeObjectPool(::Engine::GameObject* prototype, bool applyScale,
                      ::Engine::GameObject* parent = nullptr, Callbacks typed = {})
      : pool(prototype, applyScale, parent,
             {Forward(std::move(typed.objectCreated)), Forward(std::move(typed.willDestroyObject)),
              Forward(std::move(typed.objectTaken)), Forward(std::move(typed.objectReturned))}) {
    if (prototype && !prototype->template GetComponent<C>())
      ReportMissingPrototypeComponent(ComponentTypeName(typeid(C)));
  }
  PrototypeObjectPool(C* prototype, bool applyScale, ::Engine::GameObject* parent = nullptr,
                      Callbacks typed = {})
      : PrototypeObjectPool(prototype ? &prototype->Object() : nullptr, applyScale, parent,
                            std::move(typed)) {}

  PrototypeObjectPool<>& Objects() { return pool; }
  C* Get() {
    ::Engine::GameObject* copy = pool.Get().Get();
    return copy ? copy->template GetComponent<C>() : nullptr;
  }
  void Release(C* element) {
    if (element) pool.Release(&element->Object());
  }
  std::int32_t Count() const { return pool.Count(); }
  std::int32_t Active() const { return pool.Active(); }
  std::int32_t Inactive() const { return pool.Inactive(); }
  void SetMaximumInactiveElements(std::int32_t value) { pool.SetMaximumInactiveElements(value); }
  void Clear() { pool.Clear(); }
  void Populate(std::int32_t size) { pool.Populate(size); }

 private:
  static PrototypeObjectPool<>::ObjectCallback Forward(ComponentCallback callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](::Engine::GameObject& object) {
      if (C* component = object.template GetComponent<C>()) callback(*component);
    };
  }
  PrototypeObjectPool<> pool;
};

}  // namespace Tarvello
