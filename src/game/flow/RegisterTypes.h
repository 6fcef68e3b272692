#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Flow {

/// The game flow's module and states.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Flow
