#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::UI {

/// The city's windows and widgets and the start-up popups. After `UI::RegisterTypes`, which
/// brings the window kinds they build on.
void RegisterCityTypes(Base::Registry& registry);

}  // namespace Simmerak::UI
