#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Tutorial {

/// The tutorial module, the script classes by their tutorial type names and the overlay's
/// scene components.
void RegisterTypes(Base::Registry& registry);
/// The overlay's scene components alone, for tools that read scene files.
void RegisterSceneComponents(Base::Registry& registry);

}  // namespace Simmerak::Tutorial
