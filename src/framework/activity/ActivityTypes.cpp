/*
 * Registers the types of the activity and input services. The two interfaces are described here by
 * inline builders, while the configuration and service classes are added without one;
 * ActivityConfig and ActivityService declare their own Describe.
 */
#include "framework/activity/ActivityTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/activity/ActivityService.h"
#include "framework/input/InputService.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello {

void RegisterActivityTypes(Base::Registry& registry) {
  // Both interfaces name ICoreServiceBase as their base, so that type has to be known to the
  // registry already.
  registry.Add<IActivityService>([](Base::TypeBuilder<IActivityService> type) {
    type.Named("Tarvello.IActivityService")
        .Module("Tarvello.Core")
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<ActivityConfig>();
  registry.Add<ActivityService>();
  registry.Add<Input::IInputService>([](Base::TypeBuilder<Input::IInputService> type) {
    type.Named("Tarvello.Input.IInputService")
        .Module("Tarvello.Core")
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<Input::InputConfig>();
  registry.Add<Input::InputService>();
}

}  // namespace Tarvello
