#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Engine {

/// Registers the engine host's contract and service. Needs the kernel's types registered.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Engine
