#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::UI {

/// Registers the window service, its configuration and the dialog content.
void RegisterTypes(Base::Registry& registry);

/// Registers the components that scene files name: the window kinds, window groups, the
/// predefined windows, the safe-area stretch and the button. Needs the engine's types; calling
/// it again does nothing. `RegisterTypes` calls it.
void RegisterSceneComponents(Base::Registry& registry);

}  // namespace Tarvello::UI
