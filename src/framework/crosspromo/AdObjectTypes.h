#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::CrossPromo {

/// Registers the ad objects and the controllers the service makes by name (more games,
/// interactive icons), and installs the makers of the ad objects its controllers hand out.
void RegisterAdObjectTypes(Base::Registry& registry);

}  // namespace Tarvello::CrossPromo
