#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::UI {

/// The settings windows, their list elements and switches, the general popups and the node of
/// support links. After `UI::RegisterTypes`, which brings the window kinds they build on.
void RegisterSettingsTypes(Base::Registry& registry);

}  // namespace Simmerak::UI
