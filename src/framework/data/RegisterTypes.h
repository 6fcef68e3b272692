#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Data {

/// Registers the data folder's types: formatters, providers, containers and save batchers.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Data
