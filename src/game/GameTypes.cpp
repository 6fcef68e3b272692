#include "game/GameTypes.h"

#include "base/reflection/Registry.h"
#include "game/legacy/RegisterTypes.h"

namespace Simmerak {

void RegisterGameTypes(Base::Registry& registry) {
  // One line per game folder, in this order.
  Legacy::RegisterTypes(registry);
}

}  // namespace Simmerak
