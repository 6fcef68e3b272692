#pragma once

#include "engine/scene/Component.h"

namespace Simmerak::UI {
class UIRestaurantGameHUD;
}

namespace Simmerak::Legacy {

/// Shows the older kitchen's level on the game's in-level HUD. The HUD's controls follow the
/// live kitchen's level, which does not run here, so this fills them from the level's referee
/// instead: the time or the guests still to come, the progress towards the goal with the goal's
/// icon, and the icons of the ways the level can be lost. The HUD sets its controls afresh
/// each time it opens, so this writes them every frame; unchanged values cost nothing.
class LegacyHudFeed : public Engine::Component {
 public:
  /// Writes the level's figures into `hud`; nothing without a level referee.
  static void Feed(UI::UIRestaurantGameHUD& hud);

 protected:
  void LateUpdate() override;
};

}  // namespace Simmerak::Legacy
