#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Integrations {

/// Registers analytics, remote configuration and the web configurator.
void RegisterRemoteTypes(Base::Registry& registry);

}  // namespace Tarvello::Integrations
