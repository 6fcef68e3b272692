/*
 * Works out what the points of a city unlock. Initialize resets the results of an earlier call,
 * unlocks boosters and at most one city, then walks the buildings, raising each by at most one
 * level and noting the cheapest restaurant and landmark still at level 0. Unlocks are written to
 * the content state, while the level map that IsBuildingActive reads is filled only by Initialize,
 * so a query before it finds nothing active.
 */
#include "game/city/City.h"

#include <fmt/format.h>

#include "framework/kernel/Log.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/GlobalConfig.h"
#include "game/config/IBuildingData.h"
#include "game/config/IdUtility.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"

namespace Simmerak::City {

using Tarvello::Log;

namespace {

// Throws instead of returning null, so callers use the reference without a test.
Data::Configuration& Config() {
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration) throw std::logic_error("The game configuration is not loaded.");
  return *configuration;
}

}  // namespace

City::City(std::shared_ptr<Data::CityData> data) : data(std::move(data)) {
  // The check has to name the member: the parameter of the same name has been moved from and is
  // empty by now.
  if (!this->data) throw std::invalid_argument("A city needs its record.");
}

const std::string& City::Id() const { return data->Id(); }

void City::Initialize() {
  Log::Info("Starting initialization of city " + Id() + ".");
  const std::int32_t points = data->CurrentProgressPoints();
  Log::Info(fmt::format("Current progress points: {0} out of {1} available.", points,
                        data->MaxProgressPoints()));
  unlockedBuildingLevels.clear();
  newlyUpgradedBuildings.clear();
  nextRestaurantToUnlockId.clear();
  nextLandmarkToUnlockId.clear();
  // NoRequirement is the largest 32-bit value, so the first locked building with a lower
  // requirement replaces it. If it is still there at the end, no such building was found and the
  // id stays empty.
  nextRestaurantToUnlockPointRequirement = NoRequirement;
  nextLandmarkToUnlockPointRequirement = NoRequirement;

  newlyUnlockedBoosters.clear();
  BoosterUnlocker::TryUnlockNewBooster(points, newlyUnlockedBoosters);
  std::string unlockedCity;
  CityUnlocker::TryUnlockNewCity(Id(), points, unlockedCity);

  Data::IContentState& state = Data::ContentState::Current();
  for (const std::string& buildingId : data->BuildingIds()) {
    std::shared_ptr<Data::IBuildingData> building =
        Config().Buildings()->GetBuildingData(buildingId);
    if (!building) {
      // The reader has logged the unknown id; the map shows nothing for it.
      Log::Error("City " + Id() + " lists building " + buildingId + " without a record.");
      continue;
    }
    std::int32_t level = building->CurrentLevel();
    // The maximum test comes first, so no requirement is asked for a level past the last one. A
    // single test, not a loop, limits the rise to one level: at level 1, with 10 points needed for
    // level 2 and 20 for level 3, 25 points give level 2 now and leave level 3 to a later call.
    if (!building->IsAtMaximumLevel() &&
        points >= building->ProgressPointsRequiredForLevel(level + 1)) {
      Log::Info(fmt::format("Leveling up building {0} to level {1}.", buildingId, level + 1));
      std::string leveled = Data::IdUtility::AppendItemLevel(buildingId, level + 1);
      newlyUpgradedBuildings.push_back(leveled);
      state.TryUnlock(leveled);
      // The local copy follows the unlock, so the checks and the map below work with the new
      // level.
      ++level;
    }
    // A building raised to level 1 just above is no longer a candidate for the next unlock.
    if (level == 0) {
      const std::int32_t requirement = building->ProgressPointsRequiredForLevel(1);
      if (dynamic_cast<const Data::RestaurantData*>(building.get())) {
        // The strict comparison keeps the building listed first when two have the same
        // requirement.
        if (requirement < nextRestaurantToUnlockPointRequirement) {
          nextRestaurantToUnlockPointRequirement = requirement;
          nextRestaurantToUnlockId = buildingId;
        }
      } else if (dynamic_cast<const Data::LandmarkData*>(building.get())) {
        if (requirement < nextLandmarkToUnlockPointRequirement) {
          nextLandmarkToUnlockPointRequirement = requirement;
          nextLandmarkToUnlockId = buildingId;
        }
      }
    }
    unlockedBuildingLevels[buildingId] = level;
  }
  Log::Info("Next restaurant to unlock: " + nextRestaurantToUnlockId + ".");
  Log::Info("Next landmark to unlock: " + nextLandmarkToUnlockId + ".");
}

// Compares with the level stored by Initialize. At level 2, "id+2" and the bare "id" are active,
// but "id+1" is not; an id missing from the map is inactive in both forms.
bool City::IsBuildingActive(const std::string& fullId) const {
  std::int32_t level = 0;
  std::string buildingId;
  const bool hasLevel = Data::IdUtility::TryGetItemLevel(fullId, level, buildingId);
  if (!hasLevel) buildingId = fullId;
  auto found = unlockedBuildingLevels.find(buildingId);
  if (found == unlockedBuildingLevels.end()) return false;
  return hasLevel ? found->second == level : found->second > 0;
}

void BoosterUnlocker::TryUnlockNewBooster(std::int32_t currentProgressPoints,
                                          std::vector<std::string>& unlockedBoosterIds) {
  unlockedBoosterIds.clear();
  Data::IContentState& state = Data::ContentState::Current();
  Data::IBoostersConfig* boosters = Config().Boosters();
  if (!boosters) return;
  for (const std::string& boosterId : boosters->BoosterIds()) {
    // Boosters unlocked earlier are skipped, so the output list holds only those that this call
    // adds.
    if (state.IsUnlocked(boosterId)) continue;
    std::int32_t requirement = 0;
    // A booster without a configured requirement stays locked, whatever the points.
    if (!boosters->TryGetUnlockRequirement(boosterId, requirement)) continue;
    if (currentProgressPoints < requirement) continue;
    state.TryUnlock(boosterId);
    unlockedBoosterIds.push_back(boosterId);
  }
}

bool CityUnlocker::TryUnlockNewCity(const std::string& currentCityId,
                                    std::int32_t currentProgressPoints,
                                    std::string& unlockedCityId) {
  unlockedCityId.clear();
  Data::IContentState& state = Data::ContentState::Current();
  Data::ICitiesConfig* cities = Config().Cities();
  if (!cities) return false;
  for (const std::string& cityId : cities->AllCitiesIds()) {
    std::shared_ptr<Data::CityData> city = cities->GetCityData(cityId);
    // The points must reach the city's stars: with 30 required, 29 skips it and 30 unlocks it.
    // Cities already unlocked are passed over, so a later call can get to the next one in the
    // list.
    if (!city || city->UnlockedByCity() != currentCityId || state.IsUnlocked(cityId) ||
        currentProgressPoints < city->RequiredStars())
      continue;
    state.TryUnlock(cityId);
    unlockedCityId = cityId;
    Log::Info("Unlocked " + cityId);
    return true;
  }
  return false;
}

}  // namespace Simmerak::City
