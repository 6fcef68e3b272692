#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::InAppPurchases {

/// Registers the purchase module's types: records, configuration, service and providers.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::InAppPurchases
