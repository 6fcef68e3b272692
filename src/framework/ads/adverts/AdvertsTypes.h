#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Advertisements::Adverts {

/// The older adverts service, its configuration and its scene component.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Advertisements::Adverts
