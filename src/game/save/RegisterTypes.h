#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Save {

/// The save records and their property cells.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Save
