#include "game/GameTypes.h"

#include "base/reflection/Registry.h"
#include "game/modules/RegisterTypes.h"
#include "game/save/RegisterTypes.h"

namespace Simmerak {

void RegisterGameTypes(Base::Registry& registry) {
  registry.SetModule("Simmerak");
  RegisterModuleTypes(registry);
  Save::RegisterTypes(registry);
}

}  // namespace Simmerak
