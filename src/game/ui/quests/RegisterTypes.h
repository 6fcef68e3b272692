#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::UI {

/// The daily and cumulative quest widgets and windows. After `UI::RegisterTypes`, which brings
/// the window kinds they build on.
void RegisterQuestTypes(Base::Registry& registry);

}  // namespace Simmerak::UI
