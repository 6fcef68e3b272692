#pragma once

namespace Base {
class Registry;
}

namespace Simmerak {

/// Registers every type of the game, folder by folder in a fixed order. Call once, after the
/// framework's types.
void RegisterGameTypes(Base::Registry& registry);

}  // namespace Simmerak
