#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Store {

/// Registers the store module's types: the modules, the item bindings and the subscription's
/// configuration.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Store
