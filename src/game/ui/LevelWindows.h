#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/windows/Window.h"
#include "game/ui/city/InitializationErrorPopup.h"
#include "game/ui/city/UINoInternetAccessPopUp.h"
#include "game/ui/level/UIBuyBoostPanel.h"
#include "game/ui/level/UIOutOfLives.h"

namespace Simmerak::Data {
class LevelSummaryData;
}
namespace Simmerak::Data::Enums {
enum class RestaurantGameFailCondition : std::int32_t;
}

/// The level panels that the game flow opens; the level UI implements and registers them.
namespace Simmerak::UI {

using Action = std::function<void()>;
using Summary = std::shared_ptr<Data::LevelSummaryData>;

class UILevelFailPanel : public Tarvello::UI::StandardWindow {
 public:
  virtual void ShowFail(Summary summary, Action restartGameCallback, Action exitGameCallback) = 0;
};

class UILevelSuccessPanel : public Tarvello::UI::StandardWindow {
 public:
  virtual void ShowSuccess(Summary summary, Action exitGameCallback) = 0;
};

class UIFoodFestivalLevelSuccessPanel : public Tarvello::UI::StandardWindow {
 public:
  virtual void ShowSuccess(Summary summary, Action exitGameCallback) = 0;
};

/// The booster selection at the start of a level; shown, it pauses the game until confirmed.
class UIRestartGameBoosterPanel : public Tarvello::UI::StandardWindow {};

class UIRestaurantGameHUD : public Tarvello::UI::HudWindow {
 public:
  virtual void PlayParticles() = 0;
};

class UIPauseGamePanel : public Tarvello::UI::StandardWindow {};

}  // namespace Simmerak::UI
