#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::UI {

/// The game's windows and widgets, by their stored names.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::UI
