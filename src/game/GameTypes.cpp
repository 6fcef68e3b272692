#include "game/GameTypes.h"

#include "base/reflection/Registry.h"

namespace Simmerak {

void RegisterGameTypes(Base::Registry& registry) {
  // One line per game folder, in this order.
  (void)registry;
}

}  // namespace Simmerak
