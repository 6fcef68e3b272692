#include "game/legacy/RegisterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "game/legacy/SimmerakGameServicesAliasingService.h"

namespace Simmerak::Legacy {

void RegisterTypes(Base::Registry& registry) {
  registry.Add<Tarvello::DataPoints::Aliasing::SimmerakGameServicesAliasingService>();
}

}  // namespace Simmerak::Legacy
