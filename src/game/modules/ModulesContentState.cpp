/*
 * Answers content queries by forwarding each one to the current save, the game flow or the
 * tracking module. Nothing is cached: the source is looked up on every call, so a replaced save or
 * module is picked up at once. When the source is missing, each method returns a neutral value of
 * its own, which lets content records be evaluated before the game is fully started.
 */
#include "game/modules/ModulesContentState.h"

#include "game/config/LevelData.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Modules {

// Without a save everything counts as locked.
bool ModulesContentState::IsUnlocked(const std::string& id) const {
  Save::SaveData* save = Save::Current();
  return save && save->UnlockedContent().IsUnlocked(id);
}

std::int32_t ModulesContentState::HighestUnlockedLevel(const std::string& id) const {
  Save::SaveData* save = Save::Current();
  return save ? save->UnlockedContent().HighestUnlockedLevel(id) : 0;
}

// False without a save, in which case no unlock is recorded.
bool ModulesContentState::TryUnlock(const std::string& id) {
  Save::SaveData* save = Save::Current();
  return save && save->UnlockedContent().TryUnlock(id);
}

bool ModulesContentState::IsLevelCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                                           bool isFoodFestival) const {
  Save::SaveData* save = Save::Current();
  return save && save->Restaurants().IsLevelCompleted(restaurantId, levelIndex, isFoodFestival);
}

// Without a save only the first level is open: index 0 gives true, index 1 gives false.
bool ModulesContentState::IsLevelUnlocked(const std::string& restaurantId,
                                          std::int32_t levelIndex) const {
  Save::SaveData* save = Save::Current();
  return save ? save->Restaurants().IsLevelUnlocked(restaurantId, levelIndex) : levelIndex == 0;
}

bool ModulesContentState::IsStageCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                                           std::int32_t stageIndex) const {
  Save::SaveData* save = Save::Current();
  return save && save->Restaurants().IsStageCompleted(restaurantId, levelIndex, stageIndex);
}

// Without a save the result is -1 and not 0, because 0 is the index of a real level and would
// claim that it was completed.
std::int32_t ModulesContentState::GetHighestCompletedLevelInRestaurant(
    const std::string& restaurantId) const {
  Save::SaveData* save = Save::Current();
  return save ? save->Restaurants().GetHighestCompletedLevelInRestaurant(restaurantId) : -1;
}

std::int32_t ModulesContentState::GetSuggestedLevelIndexInRestaurant(
    const std::string& restaurantId) const {
  Save::SaveData* save = Save::Current();
  // Both a missing save and a restaurant without a suggestion lead to level index 0, so the caller
  // always gets a usable index.
  if (!save) return 0;
  auto level = save->Restaurants().GetSuggestedLevelInRestaurant(restaurantId);
  return level ? level->LevelIndex() : 0;
}

// The flow module and its restaurant may each be null; both cases give the empty id.
std::string ModulesContentState::CurrentRestaurantId() const {
  auto* gameplay = Modules::Gameplay();
  const Gameplay::Restaurants::Restaurant* restaurant =
      gameplay ? gameplay->CurrentRestaurant() : nullptr;
  return restaurant ? restaurant->Id() : std::string();
}

// The game flow has priority whenever its module exists, and its answer is returned as it is. The
// save's last played city is used only without that module, and the default city only when the
// save is missing too.
std::string ModulesContentState::CurrentCityId() const {
  if (auto* gameplay = Modules::Gameplay()) return gameplay->CurrentCityId();
  Save::SaveData* save = Save::Current();
  return save ? save->Cities().LastPlayedCityId()
              : std::string(Save::CitiesContainer::DefaultCityId);
}

// Falls back to the device's UTC clock until the tracking module exists, so dates taken before
// then follow the device's setting.
Base::DateTime ModulesContentState::ServerDate() const {
  if (auto* tracking = Modules::Tracking()) return tracking->ServerTime().ServerDate();
  return Base::DateTime::UtcNow();
}

std::int64_t ModulesContentState::SoftCurrencyCount() const {
  Save::SaveData* save = Save::Current();
  return save ? save->Items().GetSoftCurrencyCount() : 0;
}

std::int64_t ModulesContentState::HardCurrencyCount() const {
  Save::SaveData* save = Save::Current();
  return save ? save->Items().HardCurrency() : 0;
}

}  // namespace Simmerak::Modules
