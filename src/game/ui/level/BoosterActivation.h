#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Simmerak::UI {

/// What applying a chosen booster touches: the restaurant's active boosters, the store and the
/// game's booster-used event.
struct BoosterActivationSteps {
  std::function<bool(const std::string&)> isActive;
  std::function<bool(const std::string&)> tryConsume;
  std::function<bool(const std::string&)> trySetActive;
  /// May be empty (the pause panel raises no event).
  std::function<void()> boosterUsed;
};

/// Applies the chosen boosters in order. A booster already active costs nothing; one that
/// cannot be consumed is not activated, so no booster runs for free. Returns the ids activated.
std::vector<std::string> ActivateChosenBoosters(const std::vector<std::string>& chosen,
                                                const BoosterActivationSteps& steps);

}  // namespace Simmerak::UI
