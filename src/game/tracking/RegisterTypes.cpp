/*
 * Adds the tracking module to the reflection registry, the one type this function registers.
 */
#include "game/tracking/RegisterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "game/tracking/TrackingModule.h"

namespace Simmerak::Tracking {

void RegisterTypes(Base::Registry& registry) { registry.Add<TrackingModule>(); }

}  // namespace Simmerak::Tracking
