#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Handle.h"
#include "base/reflection/Type.h"
#include "engine/scene/Component.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::Events {

enum class ActionType { Static = 0, Instance = 1 };
enum class ParameterType {
  EventDefined = 0,
  Void = 1,
  Component = 2,
  String = 3,
  Float = 4,
  Int = 5,
  Bool = 6
};

/// Base of components that carry the data of one event argument.
class EventParameterComponent : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Component> eventHost;
};

/// The fixed argument of an action, by kind.
struct EventActionParameters {
  Base::Handle<EventParameterComponent> parametersComponent;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
  bool boolParameter = false;
};

/// One stored method call of an event: a type and a method by name, the component it is called
/// on, and a fixed argument or the one the event passes. Binding finds the method through the
/// type registry; an action whose type or method is not found stays unbound and is skipped.
class EventActionBase {
 public:
  virtual ~EventActionBase() = default;

  ActionType actionType = ActionType::Instance;
  std::string classType;
  std::string classMethod;
  ParameterType parameterType = ParameterType::EventDefined;
  Base::Handle<::Engine::Component> actionComponent;
  EventActionParameters parameters;

  virtual void Initialize();
  bool IsBound() const { return method != nullptr; }

 protected:
  void Call();
  const Base::MethodInfo* method = nullptr;
  std::optional<Base::MethodArgument> invokeParameters;
};

template <typename T = void>
class EventAction;

/// An action of an event without argument.
template <>
class EventAction<void> : public EventActionBase {
 public:
  void Execute() {
    if (method) Call();
  }
};

namespace Detail {
template <typename T>
constexpr Base::ParameterKind KindOf() {
  if constexpr (std::is_same_v<T, std::string>)
    return Base::ParameterKind::String;
  else if constexpr (std::is_same_v<T, float>)
    return Base::ParameterKind::Float;
  else if constexpr (std::is_same_v<T, int>)
    return Base::ParameterKind::Int;
  else if constexpr (std::is_same_v<T, bool>)
    return Base::ParameterKind::Bool;
  else
    return Base::ParameterKind::Component;
}
/// Binds a method taking the event's own argument; false when the type is not found.
bool BindEventDefined(const std::string& classType, const std::string& classMethod,
                      Base::ParameterKind kind, const Base::MethodInfo*& method);
}  // namespace Detail

/// An action of an event that passes a `T` (text, float, int or bool).
template <typename T>
class EventAction : public EventActionBase {
 public:
  EventAction() = default;
  explicit EventAction(const EventAction<void>& stored) {
    actionType = stored.actionType;
    classType = stored.classType;
    classMethod = stored.classMethod;
    parameterType = stored.parameterType;
    actionComponent = stored.actionComponent;
    parameters = stored.parameters;
  }

  void Initialize() override {
    if (parameterType != ParameterType::EventDefined) {
      EventActionBase::Initialize();
      return;
    }
    method = nullptr;
    invokeParameters = Base::MethodArgument{};
    Detail::BindEventDefined(classType, classMethod, Detail::KindOf<T>(), method);
  }

  void Execute(T parameter) {
    if (parameterType == ParameterType::EventDefined) {
      if (!invokeParameters) invokeParameters = Base::MethodArgument{};
      Base::MethodArgument& slot = *invokeParameters;
      slot.kind = Detail::KindOf<T>();
      if constexpr (std::is_same_v<T, std::string>)
        slot.text = parameter;
      else if constexpr (std::is_same_v<T, float>)
        slot.number = parameter;
      else if constexpr (std::is_same_v<T, int>)
        slot.integer = parameter;
      else if constexpr (std::is_same_v<T, bool>)
        slot.flag = parameter;
    }
    if (method) Call();
  }
};

template <typename A>
class EventBase {
 public:
  virtual ~EventBase() = default;
  std::vector<A> actions;
  virtual void Initialize() {
    for (A& action : actions) action.Initialize();
  }
};

template <typename T = void>
class Event;

/// A stored list of method calls, run in order. An error raised inside a call reaches the caller
/// of `Execute`; the remaining actions do not run.
template <>
class Event<void> : public EventBase<EventAction<void>> {
 public:
  void Execute() {
    for (EventAction<void>& action : actions) action.Execute();
  }
};

/// An event that passes a `T` to the actions that take the event's own argument.
template <typename T>
class Event : public Event<void> {
 public:
  std::vector<EventAction<T>> genericActions;
  void Initialize() override {
    genericActions.clear();
    for (const EventAction<void>& stored : actions) {
      genericActions.emplace_back(stored);
      genericActions.back().Initialize();
    }
  }
  void Execute(T parameter) {
    for (EventAction<T>& action : genericActions) action.Execute(parameter);
  }
};

using StringEngineEvent = Event<std::string>;

}  // namespace Tarvello::Events
