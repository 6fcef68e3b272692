#pragma once

#include <string>

#include "framework/ui/windows/Window.h"
#include "game/ui/level/UIRestaurantPresentationPanel.h"

namespace Simmerak::UI {

/// The landmark window of the city map.
class UILandmarkInfoPopUp : public Tarvello::UI::ModalWindow {
 public:
  /// Fills the labels for the landmark of that id and shows the window.
  virtual void ShowLandmark(const std::string& buildingId) = 0;
};

}  // namespace Simmerak::UI
