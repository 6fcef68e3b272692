#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::UI {

/// Registers the shop's windows, cards and the offer pictures' configuration node.
void RegisterShopTypes(Base::Registry& registry);

}  // namespace Simmerak::UI
