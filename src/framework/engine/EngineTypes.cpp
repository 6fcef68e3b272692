/*
 * Adds the host service's contract and then its class to the type registry, so that code can look
 * both up by type description.
 */
#include "framework/engine/EngineTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Engine {

void RegisterTypes(Base::Registry& registry) {
  registry.Add<IEngineBehaviourHostService>(
      [](Base::TypeBuilder<IEngineBehaviourHostService> type) {
        type.Named("Tarvello.Engine.IEngineBehaviourHostService")
            .Module("Tarvello.Core")
            .Interface()
            .Implements<ICoreServiceBase>()
            .Marker(ServiceIdentifyingType{});
      });
  // No description is passed here because the class declares its own static Describe.
  registry.Add<EngineBehaviourHostService>();
}

}  // namespace Tarvello::Engine
