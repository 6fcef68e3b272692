#pragma once

namespace Base {
class Registry;
}

namespace Tarvello {

/// Registers the service contracts every framework service derives from, so that services can be
/// found by the types they implement. Runs before any folder that registers a service.
void RegisterServiceTypes(Base::Registry& registry);

}  // namespace Tarvello
