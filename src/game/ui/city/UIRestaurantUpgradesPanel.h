#pragma once

#include <memory>
#include <string>

#include "game/ui/common/UIBasePanels.h"

namespace Simmerak::Data {
class LevelData;
}

namespace Simmerak::UI {

/// The upgrades window of one restaurant; each restaurant has its own, told apart by its id.
class UIRestaurantUpgradesPanel : public UIBaseStandardPanel {
 public:
  virtual const std::string& RestaurantId() const = 0;
  /// Shows the upgrades expected up to this stage.
  virtual void Show(std::shared_ptr<Data::LevelData> referenceLevel) = 0;
};

}  // namespace Simmerak::UI
