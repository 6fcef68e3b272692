#pragma once

#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"

namespace Tarvello::Testing {

/// The program's global registry with the engine's and every framework folder's types, as the
/// game has it. Tests share that one registry, so they must not depend on which test ran first:
/// the whole set is registered once, before the first test, and fixtures that need it ask here
/// rather than registering folders themselves. Test-only types are added by their fixtures.
inline Base::Registry& RegisteredTypes() {
  static const bool registered = [] {
    ::Engine::RegisterTypes(Base::Registry::Global());
    RegisterFrameworkTypes(Base::Registry::Global());
    return true;
  }();
  (void)registered;
  return Base::Registry::Global();
}

}  // namespace Tarvello::Testing
