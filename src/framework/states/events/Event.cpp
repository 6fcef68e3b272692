/*
 * Turns an event action described by class name, method name and parameter type into a reflected
 * method with a stored argument, and later invokes it. Initialize must have found a method before
 * Call runs, because Call uses `method` without testing it. BindEventDefined does a similar lookup
 * for a parameter kind chosen by its caller and stores no argument.
 */
#include "framework/states/events/Event.h"

#include <fmt/format.h>

#include "base/reflection/Registry.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Events {

namespace {
// typeid on a reference to a polymorphic object gives its dynamic type, so the registry is asked
// for the component's real class, not for the base.
const Base::Type* TypeOfComponent(const ::Engine::Component& component) {
  return Base::Registry::Global().Of(typeid(component));
}
}  // namespace

void EventActionBase::Initialize() {
  // Cleared first, so an early return leaves no method or argument from a previous initialization.
  method = nullptr;
  invokeParameters.reset();
  const Base::Type* type = Base::Registry::Global().Resolve(classType);
  if (!type) return;
  Base::ParameterKind kind = Base::ParameterKind::None;
  const Base::Type* componentType = nullptr;
  switch (parameterType) {
    case ParameterType::Component:
      if (!parameters.parametersComponent) {
        Log::Error("Event definition error. Event cannot be initialized");
        return;
      }
      kind = Base::ParameterKind::Component;
      componentType = TypeOfComponent(*parameters.parametersComponent);
      break;
    case ParameterType::String:
      kind = Base::ParameterKind::String;
      break;
    case ParameterType::Float:
      kind = Base::ParameterKind::Float;
      break;
    case ParameterType::Int:
      kind = Base::ParameterKind::Int;
      break;
    case ParameterType::Bool:
      kind = Base::ParameterKind::Bool;
      break;
    case ParameterType::EventDefined:
    case ParameterType::Void:
      break;
  }
  // The kind, and for components the actual class, take part in the lookup, so the same method
  // name can resolve differently for another parameter type.
  method = type->FindMethod(classMethod, kind, componentType);
  if (!method) return;
  Base::MethodArgument argument;
  argument.kind = kind;
  switch (parameterType) {
    case ParameterType::Component: {
      EventParameterComponent* component = parameters.parametersComponent.Get();
      if (!component) {
        Log::Error(
            fmt::format("Event definition error. Event cannot be initialized for method '{}.{}'.",
                        classType, classMethod));
        method = nullptr;
        return;
      }
      // dynamic_cast to void* yields the address of the complete object. That fits
      // `componentType`, which is the dynamic type; a base pointer could point elsewhere inside
      // the object under multiple inheritance.
      argument.component = dynamic_cast<void*>(component);
      argument.componentType = componentType;
      break;
    }
    case ParameterType::String:
      argument.text = parameters.stringParameter;
      break;
    case ParameterType::Float:
      argument.number = parameters.floatParameter;
      break;
    case ParameterType::Int:
      argument.integer = parameters.intParameter;
      break;
    case ParameterType::Bool:
      argument.flag = parameters.boolParameter;
      break;
    case ParameterType::EventDefined:
    case ParameterType::Void:
      // `invokeParameters` stays empty here, and Call then passes a default MethodArgument.
      return;
  }
  invokeParameters = argument;
}

void EventActionBase::Call() {
  void* target = nullptr;
  if (!method->isStatic) {
    ::Engine::Component* component = actionComponent.Get();
    // The component may be gone by the time the event fires; the action is then skipped.
    if (!component) return;
    // The method is called on the object as its own type: only an object of that type (or one
    // derived from it) may receive it.
    const Base::Type* type = TypeOfComponent(*component);
    if (!type || !method->owner || !type->IsAssignableTo(*method->owner)) return;
    target = dynamic_cast<void*>(component);
  }
  method->Invoke(target, invokeParameters ? *invokeParameters : Base::MethodArgument{});
}

namespace Detail {
// True means that the class was found, not the method: `method` can still be null and the caller
// has to test it. On false it is left untouched.
bool BindEventDefined(const std::string& classType, const std::string& classMethod,
                      Base::ParameterKind kind, const Base::MethodInfo*& method) {
  const Base::Type* type = Base::Registry::Global().Find(classType);
  if (!type) {
    Log::Warning("Undefined action");
    return false;
  }
  method = type->FindMethod(classMethod, kind);
  return true;
}
}  // namespace Detail

}  // namespace Tarvello::Events
