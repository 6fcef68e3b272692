#pragma once

#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello {

/// The former entry point for the service contracts; the kernel's registration now holds them.
inline void RegisterServiceTypes(Base::Registry& registry) { RegisterKernelTypes(registry); }

}  // namespace Tarvello
