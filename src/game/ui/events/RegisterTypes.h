#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::UI {

/// The event windows and widgets: achievements, daily login, reward claimed, welcome back,
/// progressive adverts, the watch-advert control and the food festival. After
/// `UI::RegisterTypes`, which brings the window kinds they build on.
void RegisterEventTypes(Base::Registry& registry);

}  // namespace Simmerak::UI
