#pragma once

namespace Base {
class Registry;
}

namespace RuvexStore {

/// Registers the store library's configuration, records, bindings and service.
void RegisterTypes(Base::Registry& registry);

}  // namespace RuvexStore
