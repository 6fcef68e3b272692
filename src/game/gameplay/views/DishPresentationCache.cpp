/*
 * Keeps a lookup from device to view, keyed by the device's address, and holds plain pointers
 * without owning either side.
 */
#include "game/gameplay/views/DishPresentationCache.h"

#include "framework/kernel/Log.h"
#include "game/gameplay/devices/DishProcessor.h"

namespace Simmerak::Gameplay::Views {

void DishPresentationCache::RegisterProcessorPresentation(
    const Restaurants::IDishProcessor& processor, IClickableProcessorPresentation& presentation) {
  // emplace leaves an existing entry alone, so a second view for the same device is only logged.
  if (!registered.emplace(&processor, &presentation).second)
    Tarvello::Log::Error("Duplicate dish processor presentation with ID " + processor.Id());
}

IClickableProcessorPresentation* DishPresentationCache::GetPresentationForProcessor(
    const Restaurants::IDishProcessor* processor) const {
  const auto found = registered.find(processor);
  return found == registered.end() ? nullptr : found->second;
}

void DishPresentationCache::Unregister(const IClickableProcessorPresentation& presentation) {
  // Searches by view, so every device filed under it is dropped; an unregistered view changes
  // nothing.
  std::erase_if(registered, [&](const auto& entry) { return entry.second == &presentation; });
}

}  // namespace Simmerak::Gameplay::Views
