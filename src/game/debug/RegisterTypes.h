#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Debug {

/// The developer's tools: the cheat panel and its HUD button, the log console and the
/// customer-animation state with its scene components.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Debug
