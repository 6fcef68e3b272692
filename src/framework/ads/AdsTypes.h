#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Advertisements {

/// Registers the ads service, its records, controllers, selectors and providers.
void RegisterTypes(Base::Registry& registry);
/// The service, records (the more-games result among them), controllers and selectors without
/// any provider.
void RegisterCoreTypes(Base::Registry& registry);
/// The more-games ad unit: its controller and its selectors. It comes with the cross-promotion
/// providers, which are the only ones to fill it.
void RegisterMoreGamesTypes(Base::Registry& registry);

}  // namespace Tarvello::Advertisements
