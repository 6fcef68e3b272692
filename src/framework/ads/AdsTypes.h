#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Advertisements {

/// Registers the ads service, its records, controllers, selectors and providers.
void RegisterTypes(Base::Registry& registry);
/// The service, records, controllers and selectors without any provider.
void RegisterCoreTypes(Base::Registry& registry);

}  // namespace Tarvello::Advertisements
