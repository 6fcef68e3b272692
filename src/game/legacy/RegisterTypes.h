#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Legacy {

/// The game's aliasing service and the types of the older cloud start-up.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Legacy
