#pragma once

#include "game/ui/common/UIBasePanels.h"

namespace Simmerak::UI {

/// The shop window, opened on its default view and then switched to the view asked for.
class UIShopPanelController : public UIBaseStandardPanel {
 public:
  virtual void ShowDefault() = 0;
  virtual void ShowGoldView() = 0;
  virtual void ShowGemsView() = 0;
  virtual void ShowBoostsView() = 0;
};

}  // namespace Simmerak::UI
