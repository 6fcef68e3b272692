#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Modules {

/// The module layer's types: the modules made by name, the start-up services and the enums
/// that stored data uses.
void RegisterModuleTypes(Base::Registry& registry);

}  // namespace Simmerak::Modules
