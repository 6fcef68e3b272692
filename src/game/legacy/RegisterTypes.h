#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Legacy {

/// The game's aliasing service, the types of the older cloud start-up and the legacy kitchen.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Legacy
