#pragma once

namespace Base {
class Registry;
}

namespace Tarvello {

/// Registers the kernel's types and then every framework folder's, in their fixed order. A
/// folder whose types the registry already holds is left as it is, so calling this again, or
/// after a folder registered itself, adds only what is missing.
void RegisterFrameworkTypes(Base::Registry& registry);

}  // namespace Tarvello
