#include "game/GameTypes.h"

#include "base/reflection/Registry.h"
#include "game/addons/RegisterTypes.h"
#include "game/config/RegisterTypes.h"
#include "game/legacy/RegisterTypes.h"
#include "game/modules/RegisterTypes.h"
#include "game/save/RegisterTypes.h"
#include "game/tracking/RegisterTypes.h"

namespace Simmerak {

void RegisterGameTypes(Base::Registry& registry) {
  registry.SetModule("Simmerak");
  Data::RegisterTypes(registry);
  Modules::RegisterModuleTypes(registry);
  Save::RegisterTypes(registry);
  Addons::RegisterTypes(registry);
  Legacy::RegisterTypes(registry);
  Tracking::RegisterTypes(registry);
}

}  // namespace Simmerak
