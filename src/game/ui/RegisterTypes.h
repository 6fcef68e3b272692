#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::UI {

/// The game's windows and widgets, by their stored names.
void RegisterTypes(Base::Registry& registry);
/// The windows and widgets alone, for reading scenes; does nothing when they are registered.
void RegisterSceneComponents(Base::Registry& registry);

}  // namespace Simmerak::UI
