#pragma once

namespace Base {
class Registry;
}

namespace Tarvello {

/// Registers the activity and input services and their configuration nodes. Needs the kernel's
/// types registered.
void RegisterActivityTypes(Base::Registry& registry);

}  // namespace Tarvello
