#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Localization {

/// Registers the localization service and its configuration records.
void RegisterTypes(Base::Registry& registry);

/// Registers the label that scene files name, "Tarvello.Localization.Label", which shows a
/// text by `key` in the active language. Needs the engine's types; calling it again does
/// nothing. `RegisterTypes` calls it.
void RegisterSceneComponents(Base::Registry& registry);

}  // namespace Tarvello::Localization
