/*
 * Turns a record into its device: the record's processor type picks the kind, whose make function
 * builds the device or gives null.
 */
#include "game/gameplay/devices/DeviceFactory.h"

#include "game/gameplay/devices/DeviceKinds.h"
#include "game/gameplay/devices/DishProcessor.h"

namespace Simmerak::Gameplay::Restaurants {

std::unique_ptr<IDishProcessor> CreateDishProcessor(
    const std::shared_ptr<const Data::IDishProcessorData>& record) {
  if (!record) return nullptr;
  const DeviceKind* kind = FindDeviceKind(record->ProcessorType());
  return kind ? kind->make(record) : nullptr;
}

}  // namespace Simmerak::Gameplay::Restaurants
