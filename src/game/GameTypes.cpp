#include "game/GameTypes.h"

#include "base/reflection/Registry.h"
#include "game/config/RegisterTypes.h"
#include "game/modules/RegisterTypes.h"
#include "game/save/RegisterTypes.h"

namespace Simmerak {

void RegisterGameTypes(Base::Registry& registry) {
  // One line per game folder, in this order.
  Data::RegisterTypes(registry);
  Modules::RegisterModuleTypes(registry);
  Save::RegisterTypes(registry);
}

}  // namespace Simmerak
