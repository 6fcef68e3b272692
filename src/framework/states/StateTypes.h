#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::States {

/// Registers the state machine, its built-in states and its configuration records.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::States
