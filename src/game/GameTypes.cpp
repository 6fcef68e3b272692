#include "game/GameTypes.h"

#include "base/reflection/Registry.h"
#include "game/config/RegisterTypes.h"

namespace Simmerak {

void RegisterGameTypes(Base::Registry& registry) {
  // One line per game folder, in this order.
  Data::RegisterTypes(registry);
}

}  // namespace Simmerak
