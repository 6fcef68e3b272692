#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Tutorial {

/// The tutorial module, the script classes by their tutorial type names and the overlay's
/// scene components.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Tutorial
