#pragma once

#include <memory>

#include "game/config/DishProcessorData.h"

namespace Simmerak::Gameplay::Restaurants {

class IDishProcessor;

/// The device class that a record names by its processor type, made with the record as its one
/// argument; none for an unknown class or a record of another kind than the class takes.
std::unique_ptr<IDishProcessor> CreateDishProcessor(
    const std::shared_ptr<const Data::IDishProcessorData>& record);

}  // namespace Simmerak::Gameplay::Restaurants
