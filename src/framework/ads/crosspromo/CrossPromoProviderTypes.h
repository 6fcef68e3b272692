#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Advertisements {

/// Registers the cross-promotion providers, which every ad-unit controller of their result
/// type then takes beside the mediation ones.
void RegisterCrossPromoProviderTypes(Base::Registry& registry);

}  // namespace Tarvello::Advertisements
