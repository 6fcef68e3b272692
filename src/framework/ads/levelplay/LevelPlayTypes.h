#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Advertisements::LevelPlay {

/// Registers the mediation start-up's configuration, its providers and the user journey.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Advertisements::LevelPlay
