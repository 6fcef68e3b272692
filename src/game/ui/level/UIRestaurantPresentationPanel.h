#pragma once

#include <memory>
#include <string>

#include "game/ui/common/UIBasePanels.h"

namespace Simmerak::Data {
class RestaurantData;
}

namespace Simmerak::UI {

/// The level select window of one restaurant: its levels, the chosen stage and the play button.
/// Every caller presents a restaurant first and then shows the window.
class UIRestaurantPresentationPanel : public UIBaseStandardPanel {
 public:
  /// Looks the restaurant up in the configuration and presents it.
  virtual void PresentForRestaurant(const std::string& restaurantId) = 0;
  virtual void PresentForRestaurant(const std::shared_ptr<Data::RestaurantData>& restaurant) = 0;
};

}  // namespace Simmerak::UI
