/*
 * Works out how a level starts: which special customer may come, and which kitchen devices exist
 * and at what level. The constructors that take no device lists call AutoGenerate, which reads the
 * restaurant's record and chooses between the normal and the food festival rules by the city part
 * of its id. Both branches walk the record's device ids in order and fill the same two lists with
 * ids that carry a level. Config, save and flow are reached through Services(), so those must be
 * up before such settings are built.
 */
#include "game/gameplay/RestaurantSettings.h"

#include <algorithm>

#include "base/Random.h"
#include "framework/kernel/Log.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/dishes/ItemIds.h"

namespace Simmerak::Gameplay::Restaurants {

using Tarvello::Log;

namespace {
// The result points into the given vector, so it holds only while that vector lives unchanged.
// Null means no entry at all, which callers treat differently from an entry with level 0.
const Records::LeveledItemData* FindItem(const std::vector<Records::LeveledItemData>& items,
                                         const std::string& id) {
  auto found = std::find_if(items.begin(), items.end(), [&](const Records::LeveledItemData& item) {
    return item.itemId == id;
  });
  return found == items.end() ? nullptr : &*found;
}
}  // namespace

RestaurantSettings::RestaurantSettings(std::shared_ptr<Data::LevelData> level,
                                       std::vector<std::string> boosters)
    : levelData(std::move(level)), activeBoosters(std::move(boosters)) {
  specialClientId = GetRandomSpecialCustomer();
  // Reads the member because the parameter has already been moved from.
  processorsSettings = RestaurantProcessorsSettings::AutoGenerate(*levelData);
}

RestaurantSettings::RestaurantSettings(std::shared_ptr<Data::LevelData> level,
                                       std::string specialClient, std::vector<std::string> boosters,
                                       RestaurantProcessorsSettings processors)
    : levelData(std::move(level)),
      specialClientId(std::move(specialClient)),
      processorsSettings(std::move(processors)),
      activeBoosters(std::move(boosters)) {}

RestaurantSettings::RestaurantSettings(std::shared_ptr<Data::LevelData> level,
                                       std::string specialClient, std::vector<std::string> boosters)
    : levelData(std::move(level)),
      specialClientId(std::move(specialClient)),
      activeBoosters(std::move(boosters)) {
  processorsSettings = RestaurantProcessorsSettings::AutoGenerate(*levelData);
}

std::string RestaurantSettings::GetRandomSpecialCustomer() {
  auto& services = Services();
  auto landmarks = services.config->GetLandmarksDataForCity(services.flow->CurrentCityId());
  // With landmark levels 0, 2 and 1 the draw is between the last two. If nothing is left, the
  // function returns before it would index an empty list.
  std::erase_if(landmarks,
                [](const Records::LandmarkData& landmark) { return landmark.CurrentLevel == 0; });
  if (landmarks.empty()) return "";
  return landmarks[Base::Random::Default().Index(landmarks.size())].SpecialCustomerID;
}

RestaurantProcessorsSettings RestaurantProcessorsSettings::AutoGenerate(
    const Data::LevelData& data) {
  Records::RestaurantData* record = Services().config->GetRestaurantData(data.RestaurantId());
  if (!record) {
    Log::Error("No restaurant record for " + data.RestaurantId() + "; the level has no devices.");
    return {};
  }
  Log::Info("Auto-resolve dish processor levels for " + data.RestaurantId() + " level " +
            std::to_string(data.LevelIndex()) + ".");
  if (ItemIds::GetCityId(record->Id) != "ff") return AutoGenerateNormal(data, *record);
  Log::Info("Auto-resolve dish processor levels for Food festival.");
  // Set through the pointer, so the flag lands on the record that config handed out, not on a
  // local copy.
  record->IsFoodFestival = true;
  return AutoGenerateFoodFestival(data, *record);
}

RestaurantProcessorsSettings RestaurantProcessorsSettings::AutoGenerateNormal(
    const Data::LevelData& data, const Records::RestaurantData& restaurant) {
  auto& services = Services();
  auto recommended = services.config->GetProcessorsAndIngredientsForLevel(
      restaurant.Id, data.LevelIndex(), data.StageIndex());
  // The furthest level reached shows which devices the player has already met. Without one the
  // list is empty, and a device at level 0 on this stage is then left out.
  std::shared_ptr<Data::LevelData> last =
      services.save->GetLastUnlockedLevelInRestaurant(restaurant.Id);
  auto reached = last ? services.config->GetProcessorsAndIngredientsForLevel(
                            last->RestaurantId(), last->LevelIndex(), last->StageIndex())
                      : std::vector<Records::LeveledItemData>{};
  RestaurantProcessorsSettings settings;
  for (const auto& id : restaurant.DishProcessorIds) {
    const Records::LeveledItemData* r = FindItem(recommended, id);
    const Records::LeveledItemData* u = FindItem(reached, id);
    // A device is active when the stage recommends a level above 0 or has no entry for it. An
    // entry of 0 makes it visible but inactive if the last unlocked level uses it: replaying level
    // 3 after reaching 10 still shows a device that came in at 7.
    bool active = false;
    if (!r) {
      Log::Warning(id + " - no recommended upgrade data found");
      active = true;
    } else if (r->itemLevel != 0) {
      active = true;
    } else if (!u || u->itemLevel == 0) {
      Log::Info(id + " - disabled (not present on this level)");
      continue;
    }
    // The player's own upgrade decides the level, not the recommendation: recommended 2 with 3
    // unlocked gives a level 3 device. At 0 it goes in neither list, even if marked active above.
    int level = services.save->HighestUnlockedLevel(id);
    if (level == 0) {
      Log::Info(id + " - disabled (not unlocked)");
      continue;
    }
    std::string full = ItemIds::AppendItemLevel(id, level);
    settings.visibleProcessorIds.push_back(full);
    if (active) {
      settings.activeProcessorIds.push_back(full);
      Log::Info(id + " - level " + std::to_string(level));
    } else {
      Log::Info(id + " - level " + std::to_string(level) + " (inactive)");
    }
  }
  return settings;
}

// The festival takes device levels straight from the stage's recommendation and never asks the
// save, so the player's upgrades play no part. Unlike the normal rules, a device with no entry is
// skipped, and the two lists come out identical.
RestaurantProcessorsSettings RestaurantProcessorsSettings::AutoGenerateFoodFestival(
    const Data::LevelData& data, const Records::RestaurantData& restaurant) {
  auto recommended = Services().config->GetProcessorsAndIngredientsForLevel(
      restaurant.Id, data.LevelIndex(), data.StageIndex());
  RestaurantProcessorsSettings settings;
  for (const auto& id : restaurant.DishProcessorIds) {
    const Records::LeveledItemData* r = FindItem(recommended, id);
    if (!r) {
      Log::Warning(id + " - no recommended upgrade data found");
      continue;
    }
    if (r->itemLevel == 0) {
      Log::Info(id + " - disabled (not present on this level)");
      continue;
    }
    std::string full = ItemIds::AppendItemLevel(id, r->itemLevel);
    settings.activeProcessorIds.push_back(full);
    settings.visibleProcessorIds.push_back(full);
    Log::Info(id + " - level " + std::to_string(r->itemLevel));
  }
  return settings;
}

}  // namespace Simmerak::Gameplay::Restaurants
