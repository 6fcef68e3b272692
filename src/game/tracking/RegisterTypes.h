/*
 * Declares the registration entry point against a forward-declared registry, needing no reflection
 * headers.
 */
#pragma once

namespace Base {
class Registry;
}

namespace Simmerak::Tracking {

void RegisterTypes(Base::Registry& registry);

}  // namespace Simmerak::Tracking
