/*
 * Gathers the headers of the windows shown around a level behind one include.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/windows/Window.h"
#include "game/ui/city/InitializationErrorPopup.h"
#include "game/ui/city/UINoInternetAccessPopUp.h"
#include "game/ui/events/UIFoodFestivalPanels.h"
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
/* The fixed underlying type makes this a complete type, so it can be held by value without its
   enumerators. */
enum class RestaurantGameFailCondition : std::int32_t;
}
