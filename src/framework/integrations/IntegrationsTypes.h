#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Integrations {

/// Registers the platform integrations: consent, advertising identifier, game services,
/// permissions, review, application metadata and the simulated plug-in layer.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Integrations
