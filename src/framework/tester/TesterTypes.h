#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::TesterGUI {

/// Registers the tester menu's services, pages, configuration and document components.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::TesterGUI
