#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::Data {

/// Registers the stored record, the value cell interface and the cells of the value types that
/// persisted properties hold, with the names stored data uses for them.
void RegisterPropertyTypes(Base::Registry& registry);

}  // namespace Tarvello::Data
