#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Tarvello {

/// Keeps the named scene objects that receive callbacks from the platform's native bridges (the
/// native side addresses a receiver by its object's name). Services create their receiver here
/// when they initialize and remove it when they deinitialize. Proxies sit under one parent that
/// survives scene loads; one entry is kept per component type and name, and a proxy destroyed
/// behind the registry's back is made again on the next request. Main thread only.
class NativeProxyUtility {
 public:
  static constexpr const char* NativeProxyParentName = "NativeProxyParent";

  /// Adds one more component to a new proxy object.
  using ComponentAdder = std::function<::Engine::Component&(::Engine::GameObject&)>;
  template <typename U>
  static ComponentAdder Add() {
    return [](::Engine::GameObject& object) -> ::Engine::Component& {
      return object.AddComponent<U>();
    };
  }
  template <typename T>
  using Initializer = std::function<void(T&, const std::vector<::Engine::Component*>&)>;

  template <typename T>
  static T* GetNativeProxy(const std::string& name) {
    return static_cast<T*>(Find(typeid(T), name));
  }

  /// The registered `T` for `name`, or a new proxy object with a `T` and the additional
  /// components. The object stays inactive while `initializer` configures it, so the components'
  /// activation hooks run only afterwards.
  template <typename T>
  static T& GetOrAddNativeProxy(const std::string& name, Initializer<T> initializer = {},
                                const std::vector<ComponentAdder>& additionalComponents = {}) {
    if (T* existing = GetNativeProxy<T>(name)) return *existing;
    ::Engine::GameObject& object = NewProxyObject(name);
    T& component = object.AddComponent<T>();
    for (const ComponentAdder& add : additionalComponents) add(object);
    Register(typeid(T), name, component);
    if (initializer) initializer(component, object.Components());
    object.SetActive(true);
    return component;
  }

  /// Whether a live proxy object was destroyed.
  template <typename T>
  static bool RemoveNativeProxy(const std::string& name) {
    return Remove(typeid(T), name);
  }

  /// Made on first use, and again when it was destroyed.
  static ::Engine::GameObject& NativeProxyParent();

 private:
  static ::Engine::Component* Find(std::type_index type, const std::string& name);
  static ::Engine::GameObject& NewProxyObject(const std::string& name);
  static void Register(std::type_index type, const std::string& name,
                       ::Engine::Component& component);
  static bool Remove(std::type_index type, const std::string& name);

  static inline Base::Handle<::Engine::GameObject> nativeProxyParent;
  static inline std::map<std::type_index, std::map<std::string, Base::Handle<::Engine::Component>>>
      proxies;
};

}  // namespace Tarvello
