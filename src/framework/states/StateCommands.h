#pragma once

#include <string>

#include "framework/states/events/Event.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::States {

/// The argument of a state switch called from a serialized event.
class StateParam : public Events::EventParameterComponent {
 public:
  static void Describe(Base::TypeBuilder<StateParam> type);
  std::string state;
};

class SubStateParam : public Events::EventParameterComponent {
 public:
  static void Describe(Base::TypeBuilder<SubStateParam> type);
  std::string subState;
};

/// State switches as targets of serialized event actions, on `Core::States`.
class StateCommands {
 public:
  static void Describe(Base::TypeBuilder<StateCommands> type);
  static void SwitchState(StateParam* state);
  static void EnterSubstate(SubStateParam* subState);
};

}  // namespace Tarvello::States
