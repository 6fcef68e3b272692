#pragma once

#include "game/ui/common/UIBasePanels.h"

namespace Simmerak::UI {

/// The extra gem shop: offers the gem packs that cover what a purchase lacks.
class UIAdditionalShopPanel : public UIBaseModalPanel {
 public:
  using UIBaseModalPanel::Show;
  /// Picks the offers that cover `gemsMissing` and shows the window.
  virtual void Show(int gemsMissing) = 0;
};

}  // namespace Simmerak::UI
