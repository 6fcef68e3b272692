#pragma once

#include <string>

#include "framework/ui/windows/Window.h"
#include "game/ui/city/UIBuildingPopups.h"
#include "game/ui/level/UIRestaurantPresentationPanel.h"
