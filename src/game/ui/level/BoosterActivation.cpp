/*
 * Takes each chosen id through isActive, tryConsume and trySetActive, which must all be set
 * because they are called unchecked; boosterUsed fires once per id returned.
 */
#include "game/ui/level/BoosterActivation.h"

namespace Simmerak::UI {

std::vector<std::string> ActivateChosenBoosters(const std::vector<std::string>& chosen,
                                                const BoosterActivationSteps& steps) {
  std::vector<std::string> activated;
  for (const std::string& id : chosen) {
    if (steps.isActive(id)) continue;
    if (!steps.tryConsume(id)) continue;
    if (!steps.trySetActive(id)) continue;
    activated.push_back(id);
    if (steps.boosterUsed) steps.boosterUsed();
  }
  return activated;
}

}  // namespace Simmerak::UI
