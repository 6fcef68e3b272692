#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/windows/Window.h"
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

class UINoInternetAccessPopUp : public Tarvello::UI::ModalWindow {
 public:
  /// Without internet access shows itself and keeps the callback; with access calls it now.
  virtual void TryShowIfNeeded(Action onInternetAvailable) = 0;
  /// Shows the popup with `onRetryClicked` in place of its own retry handling.
  virtual void ShowWithOnClickOverride(Action onRetryClicked) = 0;
  /// Drops a pending retry and callback and hides the popup.
  virtual void OnRestaurantStateEnterDisable() = 0;
};

}  // namespace Simmerak::UI

namespace Simmerak::Modules {
class InitializationErrorPopupSettings;
}

namespace Simmerak::UI {

/// The start-up error popup: title, message and one button bound to the settings' action.
class InitializationErrorPopup : public Tarvello::UI::ModalWindow {
 public:
  virtual void ShowSettings(
      std::shared_ptr<Modules::InitializationErrorPopupSettings> settings) = 0;
};

}  // namespace Simmerak::UI
