#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/windows/Window.h"
#include "game/ui/city/InitializationErrorPopup.h"
#include "game/ui/city/UINoInternetAccessPopUp.h"
#include "game/ui/level/UIBuyBoostPanel.h"
#include "game/ui/level/UILevelResultPanels.h"
#include "game/ui/level/UIOutOfLives.h"
#include "game/ui/level/UIPauseGamePanel.h"
#include "game/ui/level/UIRestartGameBoosterPanel.h"
#include "game/ui/level/UIRestaurantGameHUD.h"

namespace Simmerak::Data {
class LevelSummaryData;
}
namespace Simmerak::Data::Enums {
enum class RestaurantGameFailCondition : std::int32_t;
}

/// The level panels that the game flow opens; the level UI implements and registers them.
namespace Simmerak::UI {

class UIFoodFestivalLevelSuccessPanel : public Tarvello::UI::StandardWindow {
 public:
  virtual void ShowSuccess(Summary summary, Action exitGameCallback) = 0;
};

}  // namespace Simmerak::UI
