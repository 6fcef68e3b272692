#pragma once

namespace Base {
class Registry;
}

namespace Simmerak {

/// Registers the game's types: each game folder's `RegisterTypes`, in a fixed order, after the
/// framework's.
void RegisterGameTypes(Base::Registry& registry);

}  // namespace Simmerak
