#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Effects {

/// Registers the effect records and the typed effector data classes, so stored effector records
/// find their data class by name.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Effects
