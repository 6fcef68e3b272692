/*
 * Starting completes within the call: the flag is set before the callback runs, so a callback that
 * asks IsInitialized() gets true. An empty callback is skipped.
 */
#include "game/store/DishProcessor.h"

namespace Simmerak::Store::DishProcessors {

void DishProcessor::Initialize(Callback callback) {
  isInitialized = true;
  if (callback) callback(true);
}

void DishProcessor::UpgradeDishProcessor(const std::string&) {}

DishProcessorUpgradeData DishProcessor::GetDishProcessorUpgradeData(
    const std::string& dishProcessorID) const {
  DishProcessorUpgradeData data;
  data.DishProcessorID = dishProcessorID;
  return data;
}

}  // namespace Simmerak::Store::DishProcessors
