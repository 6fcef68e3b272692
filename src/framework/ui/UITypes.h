#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::UI {

/// Registers the window service, its configuration and the dialog content.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::UI
