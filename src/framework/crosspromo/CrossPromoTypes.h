#pragma once

namespace Base {
class Registry;
}

namespace Tarvello::CrossPromo {

/// Registers the cross-promotion service, its configuration, the promotion server's records and
/// the click, impression, filter and waterfall-source implementations the service discovers.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::CrossPromo
