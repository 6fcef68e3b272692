#pragma once

#include <memory>

#include "game/gameplay/LevelRecords.h"

namespace Simmerak::Data {
class RestaurantData;
class LandmarkData;
}  // namespace Simmerak::Data

/// The rules' records made from the game configuration's own, for the level the game flow enters.
namespace Simmerak::Gameplay::Restaurants::Records {

RestaurantData FromConfiguration(const Data::RestaurantData& restaurant);
LandmarkData FromConfiguration(const Data::LandmarkData& landmark);

}  // namespace Simmerak::Gameplay::Restaurants::Records
