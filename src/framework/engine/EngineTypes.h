#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Engine {

/// Registers the engine host's contract and service. Needs the service contracts registered.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Engine
