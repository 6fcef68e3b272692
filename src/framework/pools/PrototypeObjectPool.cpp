/*
 * Creates and destroys a pool's scene objects by cloning a prototype, and passes the pool's taking
 * and returning on to optional callbacks. CreateElement clones, resets the transform, then
 * announces the copy, while DestroyElement announces first and destroys afterwards. Each step
 * tests its callback, so an unset one is skipped. Two helpers supply a component's short type name
 * and the error for a prototype lacking that component.
 */
#include "framework/pools/PrototypeObjectPool.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello {

PrototypeObjectPool<::Engine::GameObject>::PrototypeObjectPool(::Engine::GameObject* prototype,
                                                               bool applyScale,
                                                               ::Engine::GameObject* parent,
                                                               Callbacks callbacks)
    : prototype(prototype),
      parent(parent),
      applyScale(applyScale),
      callbacks(std::move(callbacks)) {
  // In the body the name means the parameter, not the member handle.
  if (!prototype)
    Exceptions::Throw(
        ArgumentException("PrototypeObjectPool requires prototype that is not a null reference."));
}

PrototypeObjectPool<>::Element PrototypeObjectPool<::Engine::GameObject>::CreateElement() {
  ::Engine::GameObject* original = prototype.Get();
  // Checked for each new copy, since the prototype can be gone by the time the pool grows.
  if (!original) throw InvalidOperationException("The pool's prototype is gone.");
  ::Engine::GameObject& copy = original->Manager().Clone(*original, parent.Get(), false);
  ::Engine::Transform& transform = copy.Transform();
  transform.SetLocalPosition({0, 0, 0});
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  // A prototype scaled (2, 2, 2) gives a copy of that scale with applyScale set, and (1, 1, 1)
  // without it. The scale is read at each creation, so later changes to the prototype reach later
  // copies.
  transform.SetLocalScale(applyScale ? original->Transform().LocalScale() : glm::vec3(1, 1, 1));
  // Runs after the transform is reset, so a position set by the callback stays.
  if (callbacks.objectCreated) callbacks.objectCreated(copy);
  return &copy;
}

void PrototypeObjectPool<::Engine::GameObject>::DestroyElement(const Element& element) {
  ::Engine::GameObject* object = element.Get();
  // A copy already gone gets neither the callback nor a second Destroy.
  if (!object) return;
  if (callbacks.willDestroyObject) callbacks.willDestroyObject(*object);
  object->Destroy();
}

void PrototypeObjectPool<::Engine::GameObject>::OnObjectTaken(const Element& element) {
  if (callbacks.objectTaken && element) callbacks.objectTaken(*element);
}

void PrototypeObjectPool<::Engine::GameObject>::OnObjectReturned(const Element& element) {
  if (callbacks.objectReturned && element) callbacks.objectReturned(*element);
}

std::string ComponentTypeName(const std::type_info& type) {
  // "a.b.Name" gives "Name". Without a dot, rfind returns npos, and adding 1 wraps to 0, which
  // keeps the whole name.
  const std::string dotted = DottedTypeName(type);
  return dotted.substr(dotted.rfind('.') + 1);
}

void ReportMissingPrototypeComponent(const std::string& typeName) {
  Exceptions::Throw(ArgumentException("PrototypeObjectPool<" + typeName +
                                      "> requires component of " + typeName +
                                      " type attached to prototype. Validate "));
}

}  // namespace Tarvello
