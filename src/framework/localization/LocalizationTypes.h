#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Localization {

/// Registers the localization service and its configuration records.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Localization
