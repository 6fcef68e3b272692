#pragma once

#include <string>

#include "game/ui/common/UIBasePanels.h"

namespace Simmerak::UI {

/// The choice of city: one card per city.
class UICitySelectionPanel : public UIBaseStandardPanel {
 public:
  /// Shows the window scrolled to the city.
  virtual void ShowOnCity(const std::string& cityId) = 0;
};

}  // namespace Simmerak::UI
