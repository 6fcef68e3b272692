/*
 * Answers questions about won stages, unlocked content and the last played city, and records
 * changes to them. Each section loads one shared record in its constructor, edits that object in
 * place and calls Save. Stage questions go through FindGroup, which turns a missing or null entry
 * into a null group. The two methods that pick a level to offer walk the configured stages from
 * LevelsOf and test them against the won ones. Unlocked ids are the stored truth; the map of
 * highest levels is derived from them, rebuilt at construction and updated by each successful
 * TryUnlock.
 */
#include "game/save/ProgressSections.h"

#include <algorithm>

#include "framework/engine/Application.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "game/config/Buildings.h"
#include "game/config/Configuration.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/DishesConfig.h"
#include "game/config/IdUtility.h"
#include "game/config/LevelData.h"
#include "game/config/MiscNodes.h"
#include "game/config/Restaurants.h"
#include "game/config/UpgradeData.h"
#include "game/config/UpgradesConfig.h"
#include "game/save/DailySections.h"
#include "game/save/RecordLoad.h"
#include "game/save/SaveData.h"

namespace Simmerak::Save {

using Data::IdUtility;
using LevelPtr = std::shared_ptr<Data::LevelData>;

namespace {

/// The restaurant's stages, level by level in index order, each level's stages in stage order.
std::vector<std::vector<LevelPtr>> LevelsOf(const std::string& restaurantId) {
  std::vector<std::vector<LevelPtr>> levels;
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration || !configuration->Restaurants()) return levels;
  auto restaurant = configuration->Restaurants()->GetRestaurantData(restaurantId);
  if (!restaurant) return levels;
  // Positions in the result serve as level indices in the searches below, so a null group still
  // adds an empty vector; dropping it would shift the later levels down by one.
  for (const auto& [index, group] : restaurant->LevelGroupsData())
    levels.push_back(group ? group->Levels() : std::vector<LevelPtr>{});
  return levels;
}

/// The stage of one level, or null when the configuration has no such stage.
LevelPtr StageOf(const std::vector<std::vector<LevelPtr>>& levels, std::size_t group,
                 std::size_t stage) {
  if (group >= levels.size() || stage >= levels[group].size()) return nullptr;
  return levels[group][stage];
}

// Fallback of both level searches. It gives null, with a warning, when level 0 is absent or has no
// stage, even if a later level has one.
LevelPtr FirstStage(const std::vector<std::vector<LevelPtr>>& levels) {
  LevelPtr first = StageOf(levels, 0, 0);
  if (!first) Tarvello::Log::Warning("Restaurant has no levels to offer.");
  return first;
}

}  // namespace

RestaurantsSave::RestaurantsSave()
    : SaveSection(RestaurantsDataKey),
      record(LoadRecord<RestaurantsContainer>(RestaurantsDataKey)) {}

// The pointer is borrowed from the record and ends with its entry, which ResetLevelsCompletion
// replaces. Unlike operator[] in SetLevelCompleted, this lookup adds nothing.
const RestaurantsContainer::LevelGroupSaveData* RestaurantsSave::FindGroup(
    const std::string& restaurantId, int levelIndex) const {
  const auto* restaurant = record->restaurantsData.TryGet(restaurantId);
  if (!restaurant || !*restaurant) return nullptr;
  const auto* group = (*restaurant)->levelGroupsData.TryGet(levelIndex);
  return group && *group ? group->get() : nullptr;
}

bool RestaurantsSave::IsLevelCompleted(const std::string& restaurantId, int levelIndex,
                                       bool isFoodFestival) const {
  const auto* group = FindGroup(restaurantId, levelIndex);
  // The count can stand for the set of stages because SetLevelCompleted stores each stage once.
  // Stages 0 and 2 won give 2, so a normal level is not complete yet.
  return group && group->completedStages.size() == (isFoodFestival ? 1u : 3u);
}

// One won stage of the level before is enough, whichever it is; that level need not be complete.
bool RestaurantsSave::IsLevelUnlocked(const std::string& restaurantId, int levelIndex) const {
  if (levelIndex == 0) return true;
  const auto* previous = FindGroup(restaurantId, levelIndex - 1);
  return previous && !previous->completedStages.empty();
}

bool RestaurantsSave::IsStageCompleted(const std::string& restaurantId, int levelIndex,
                                       int stageIndex) const {
  const auto* group = FindGroup(restaurantId, levelIndex);
  return group && std::find(group->completedStages.begin(), group->completedStages.end(),
                            stageIndex) != group->completedStages.end();
}

bool RestaurantsSave::IsStageCompleted(const Data::LevelData& level) const {
  return IsStageCompleted(level.RestaurantId(), level.LevelIndex(), level.StageIndex());
}

bool RestaurantsSave::IsStarReceivedForStage(const Data::LevelData& level) const {
  return level.StageIndex() == 0 && IsStageCompleted(level.RestaurantId(), level.LevelIndex(), 0);
}

// Creates the restaurant and level entries on the first win. A repeated win leaves the stage list
// as it is but still raises the signal and saves.
void RestaurantsSave::SetLevelCompleted(const Data::LevelData& level) {
  auto& restaurant = record->restaurantsData[level.RestaurantId()];
  if (!restaurant) restaurant = std::make_shared<RestaurantsContainer::RestaurantSaveData>();
  auto& group = restaurant->levelGroupsData[level.LevelIndex()];
  if (!group) group = std::make_shared<RestaurantsContainer::LevelGroupSaveData>();
  auto& stages = group->completedStages;
  if (std::find(stages.begin(), stages.end(), level.StageIndex()) == stages.end())
    stages.push_back(level.StageIndex());
  // Raised after the list is updated, so handlers that query this section already see the win, but
  // before Save is called.
  LevelCompleted.Raise(level.RestaurantId(), level.LevelIndex(), level.StageIndex());
  Save();
}

void RestaurantsSave::ResetLevelsCompletion(const std::string& restaurantId) {
  // The entry is replaced, not removed, so the level searches still scan this restaurant. An
  // unknown restaurant gets no entry.
  if (auto* restaurant = record->restaurantsData.TryGet(restaurantId))
    *restaurant = std::make_shared<RestaurantsContainer::RestaurantSaveData>();
  Save();
}

int RestaurantsSave::GetHighestCompletedLevelInRestaurant(const std::string& restaurantId) const {
  const auto* restaurant = record->restaurantsData.TryGet(restaurantId);
  if (!restaurant || !*restaurant) return -1;
  // Counts entries rather than reading their keys: levels 0, 1 and 2 with wins give 3 - 1 = 2, and
  // a freshly reset restaurant gives -1.
  return static_cast<int>((*restaurant)->levelGroupsData.Size()) - 1;
}

int RestaurantsSave::GetCompletedStagesCountForRestaurant(const std::string& restaurantId) const {
  const auto* restaurant = record->restaurantsData.TryGet(restaurantId);
  if (!restaurant || !*restaurant) return 0;
  int count = 0;
  for (const auto& [index, group] : (*restaurant)->levelGroupsData)
    if (group) count += static_cast<int>(group->completedStages.size());
  return count;
}

LevelPtr RestaurantsSave::GetLastUnlockedLevelInRestaurant(const std::string& restaurantId) const {
  const auto levels = LevelsOf(restaurantId);
  if (levels.empty() || !record->restaurantsData.Contains(restaurantId)) return FirstStage(levels);
  const int groups = static_cast<int>(levels.size());
  LevelPtr candidate;
  // Walks down to the highest level whose first stage is won and offers the first stage of the
  // level after it. With levels 0 and 1 won out of four, candidate is level 2 when g reaches 1. If
  // the last level is won, candidate is still null and that level's own first stage is returned.
  for (int g = groups - 1; g >= 0; --g) {
    if (IsStageCompleted(restaurantId, g, 0)) return candidate ? candidate : StageOf(levels, g, 0);
    candidate = StageOf(levels, g, 0);
  }
  // No level has its first stage won: step back from the last level's later stages. A level
  // with fewer stages (a festival's) has nothing there to visit.
  candidate = FirstStage(levels);
  for (int g = groups - 1; g >= 0; --g) {
    for (int s = 2; s >= 1; --s) {
      LevelPtr stage = StageOf(levels, g, s);
      if (!stage) continue;
      // candidate is the stage visited just before, so the one that follows in play order. In a
      // single level with only stage 1 won, stage 2 becomes candidate first and is returned here.
      if (IsStageCompleted(restaurantId, g, s)) return candidate;
      candidate = stage;
    }
  }
  return FirstStage(levels);
}

LevelPtr RestaurantsSave::GetSuggestedLevelInRestaurant(const std::string& restaurantId) const {
  const auto levels = LevelsOf(restaurantId);
  if (levels.empty() || !record->restaurantsData.Contains(restaurantId)) return FirstStage(levels);
  const int groups = static_cast<int>(levels.size());
  // First stages come before the rest: with stage 0 won in level 0 but not in level 1, level 1 is
  // offered although level 0 has stages left.
  for (int g = 0; g < groups; ++g)
    if (!IsStageCompleted(restaurantId, g, 0) && StageOf(levels, g, 0))
      return StageOf(levels, g, 0);
  // With all first stages won, the lowest level with an open stage is offered, at its lowest open
  // stage.
  for (int g = 0; g < groups; ++g)
    for (int s = 0; s <= 2; ++s) {
      LevelPtr stage = StageOf(levels, g, s);
      if (stage && !IsStageCompleted(restaurantId, g, s)) return stage;
    }
  // Everything is won, so a replay is offered: the extra job's level if the job is in this
  // restaurant, otherwise the last level.
  int group = groups - 1;
  if (SaveData* save = Current()) {
    const ExtraJobDataContainer& job = save->ExtraJobs().GetExtraJob();
    if (job.restaurantId && *job.restaurantId == restaurantId) group = job.levelIndex;
  }
  // The last stage of that level, or its last stage when it holds fewer than three.
  if (group < 0 || group >= groups || levels[group].empty()) group = groups - 1;
  const auto& stages = levels[group];
  if (stages.empty()) return FirstStage(levels);
  return stages.size() > 2 ? stages[2] : stages.back();
}

UnlockedContentSave::UnlockedContentSave()
    : SaveSection("Save.UnlockedContent"), record(LoadRecord<UnlockedContentContainer>(key)) {
  // The map of highest levels is not stored, so it has to be filled from the loaded ids before the
  // first query.
  for (const std::string& id : record->unlockedIds) UpdateHighestLevel(id);
}

void UnlockedContentSave::UpdateHighestLevel(const std::string& id) {
  std::int32_t level = 0;
  std::string item;
  if (!IdUtility::TryGetItemLevel(id, level, item)) return;
  // An existing value has to survive the insert, so that ids may arrive in any order: levels 1, 3,
  // 2 leave 3.
  int& highest = highestUnlockedLevels.Insert(item, level).first->second;
  if (highest < level) highest = level;
}

bool UnlockedContentSave::IsUnlocked(const std::string& id) const {
  const auto& ids = record->unlockedIds;
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return true;
  std::int32_t level = 0;
  // An id that names a level must match exactly, so holding level 3 does not answer for level 2.
  // An id without a level is taken as level 1 below.
  if (IdUtility::TryGetItemLevel(id, level)) return false;
  const std::string first = IdUtility::AppendItemLevel(id, 1);
  return std::find(ids.begin(), ids.end(), first) != ids.end();
}

bool UnlockedContentSave::IsUnlocked(const std::string& id, int level) const {
  return IsUnlocked(IdUtility::AppendItemLevel(id, level));
}

// A duplicate returns false without saving or signalling. For a new id the signal comes last, when
// list, highest level and save are done, so handlers can query the new state.
bool UnlockedContentSave::TryUnlock(const std::string& id) {
  auto& ids = record->unlockedIds;
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return false;
  ids.push_back(id);
  UpdateHighestLevel(id);
  Save();
  ItemUnlocked.Raise(id);
  return true;
}

bool UnlockedContentSave::TryUnlock(const std::string& id, int level) {
  return TryUnlock(IdUtility::AppendItemLevel(id, level));
}

void UnlockedContentSave::Unlock(const std::string& id) {
  if (!TryUnlock(id))
    Tarvello::Log::Warning("Attempting to unlock already unlocked content (ID: " + id + ").");
}

void UnlockedContentSave::Unlock(const std::string& id, int level) {
  Unlock(IdUtility::AppendItemLevel(id, level));
}

int UnlockedContentSave::HighestUnlockedLevel(const std::string& id) const {
  const int* found = highestUnlockedLevels.TryGet(IdUtility::StripItemLevel(id));
  return found ? *found : 0;
}

// True as soon as any level of the item is unlocked; the comparison with the levels on offer is
// made in IsItemMaxed.
bool UnlockedContentSave::IsMaxLevelUnlocked(const std::string& id) const {
  return highestUnlockedLevels.Contains(IdUtility::StripItemLevel(id));
}

bool UnlockedContentSave::IsItemMaxed(const std::string& id) const {
  const int* highest = highestUnlockedLevels.TryGet(IdUtility::StripItemLevel(id));
  if (!highest) return false;
  // The highest level the upgrades sell; an item whose first level is on sale is maxed at the
  // level of its last offer, not one above it.
  int top = 1;
  if (Data::Configuration* configuration = Data::Configuration::Current();
      configuration && configuration->Upgrades()) {
    for (const auto& offer : configuration->Upgrades()->GetUpgradesForItem(id))
      if (offer) top = std::max(top, static_cast<int>(offer->ItemLevel()));
  }
  // With offers for levels 2 and 3, top is 3, so an item at level 2 is not maxed. Without offers
  // top stays 1 and level 1 is enough.
  return *highest == top;
}

int UnlockedContentSave::GetUpgradedItemsAmountForRestaurantId(
    const std::string& restaurantId) const {
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration || !configuration->Upgrades()) return 0;
  int count = 0;
  for (const std::string& id :
       configuration->Upgrades()->GetPossibleUpgradesForRestaurantId(restaurantId))
    count += IsUnlocked(id) ? 1 : 0;
  return count;
}

void UnlockedContentSave::UnlockDefaultContent() {
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration) return;
  if (auto* processors = configuration->DishProcessors()) processors->UnlockDefaultContent();
  if (auto* buildings = configuration->Buildings()) buildings->UnlockDefaultContent();
  if (auto* dishes = configuration->Dishes()) dishes->UnlockDefaultContent();
  // Release builds stop here, before the debug list is read.
  if (!Tarvello::Engine::Application::IsDevelopmentBuild) return;
  if (auto* config = Tarvello::Core::GetConfig()) {
    auto node = config->GetConfigNode<Data::ConfigNodes::DebugUnlockConfigNode>(
        Data::ConfigNodes::DebugUnlockConfigNode::ConfigKey);
    // TryUnlock passes over ids that are already unlocked in silence, where Unlock would log a
    // warning for each.
    if (node)
      for (const std::string& id : node->unlockedContent) TryUnlock(id);
  }
}

CitiesSave::CitiesSave() : SaveSection(CitiesDataKey), record(LoadRecord<CitiesContainer>(key)) {}

void CitiesSave::SetLastPlayedCityId(std::string cityId) {
  record->lastPlayedCityId = std::move(cityId);
  Save();
}

}  // namespace Simmerak::Save
