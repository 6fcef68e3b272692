#pragma once

#include <memory>

#include "game/gameplay/LevelRecords.h"

namespace Simmerak::Data {
class RestaurantData;
class LandmarkData;
class SpecialCustomerData;
}  // namespace Simmerak::Data

/// The rules' records made from the game configuration's own, for the level the game flow enters.
namespace Simmerak::Gameplay::Restaurants::Records {

RestaurantData FromConfiguration(const Data::RestaurantData& restaurant);
LandmarkData FromConfiguration(const Data::LandmarkData& landmark);
SpecialCustomerData FromConfiguration(const Data::SpecialCustomerData& customer);

}  // namespace Simmerak::Gameplay::Restaurants::Records
