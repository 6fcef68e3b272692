#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::LiveOps {

/// Registers live offers: the model, availability kinds, requirements, metrics, the service, its
/// plug-ins and source, and the date-time providers.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::LiveOps
