#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Gameplay::Views {

/// The kitchen's scene components, so kitchen scenes can name them.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Gameplay::Views
