#pragma once

#include "game/modules/IAsyncInit.h"

namespace Simmerak::UI {

class UIAnimationsManager;

/// The game's UI module (`Modules::UI()`), started eighth: it owns the reward fly-ins, answers
/// a purchase that lacks gems with the extra gem shop, and opens the most relevant restaurant.
class IUIModule : public Modules::IAsyncInit {
 public:
  /// Never empty once the module has initialized.
  virtual UIAnimationsManager* AnimationsManager() const = 0;
  virtual void ShowLatestRestaurantOrCitySelect() = 0;
  virtual void ShowLatestRestaurantInCurrentCity() = 0;
};

}  // namespace Simmerak::UI
