#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Audio {

/// Registers the audio service, its contract and its configuration records. Runs after the
/// framework's service contracts are registered.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Audio
