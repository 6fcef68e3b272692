#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Cloud {

/// Registers the game-host client, the data points and the server clock.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Cloud
