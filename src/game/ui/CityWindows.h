#pragma once

#include <string>

#include "framework/ui/windows/Window.h"

namespace Simmerak::UI {

/// The restaurant window of the city map: levels, texts and the upgrade tip of one restaurant.
class UIRestaurantPresentationPanel : public Tarvello::UI::StandardWindow {
 public:
  /// Fills the window for the restaurant of that id; the caller then shows it.
  virtual void PresentForRestaurant(const std::string& restaurantId) = 0;
};

/// The landmark window of the city map.
class UILandmarkInfoPopUp : public Tarvello::UI::ModalWindow {
 public:
  /// Fills the labels for the landmark of that id and shows the window.
  virtual void ShowLandmark(const std::string& buildingId) = 0;
};

}  // namespace Simmerak::UI
