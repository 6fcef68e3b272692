#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Addons {

/// The addons module and the interfaces it is made and reached by.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Addons
