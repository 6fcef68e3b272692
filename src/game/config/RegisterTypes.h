#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Data {

/// Registers the configuration nodes and content records.
void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Data
