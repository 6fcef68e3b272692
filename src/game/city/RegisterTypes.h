#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::City {

/// The city map's scene components, by the names the map scenes use.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::City
