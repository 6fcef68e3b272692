#pragma once

#include <memory>

#include "game/gameplay/LevelRecords.h"

namespace Simmerak::Gameplay::Restaurants {

class IDishProcessor;

/// The device class of a record is fixed by the record kind; none for a record whose kind and
/// type disagree.
std::unique_ptr<IDishProcessor> CreateDishProcessor(
    const std::shared_ptr<const Records::IDishProcessorData>& record);

}  // namespace Simmerak::Gameplay::Restaurants
