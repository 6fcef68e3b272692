/*
 * Turns the restaurant, level and combo nodes into the objects that the game queries by
 * restaurant, city or progress. RestaurantsCoreConfig::Initialize copies the restaurant
 * containers, hands the stage records to their restaurants by ID, and lets
 * RestaurantData::BuildLevels group them into levels, which LevelGroupData::Verify sorts and fills
 * up. The runtime objects point into the records rather than copying them, so the records must be
 * complete and sorted before an object is built. Completion and unlock state is not stored here;
 * it is asked from ContentState on each call.
 */
#include <algorithm>
#include <set>
#include <stdexcept>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Buildings.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/DishProcessorData.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/GlobalConfig.h"
#include "game/config/IdCache.h"
#include "game/config/IdUtility.h"
#include "game/config/Restaurants.h"

namespace Simmerak::Data {

using Tarvello::Log;

// --- Records -------------------------------------------------------------------------------

void LevelDataExternal::Describe(Base::TypeBuilder<LevelDataExternal> type) {
  type.Named("Simmerak.Data.LevelDataExternal")
      .Struct()
      .Field("restaurantId", &LevelDataExternal::restaurantId)
      .Field("levelIndex", &LevelDataExternal::levelIndex)
      .Field("stageIndex", &LevelDataExternal::stageIndex)
      .Field("useTimeLimit", &LevelDataExternal::useTimeLimit)
      .Field("playTime", &LevelDataExternal::playTime)
      .Field("customersCount", &LevelDataExternal::customersCount)
      .Field("goalType", &LevelDataExternal::goalType)
      .Field("goalRatio", &LevelDataExternal::goalRatio)
      .Field("ordersPlaced", &LevelDataExternal::ordersPlaced)
      .Field("ingredientRatio", &LevelDataExternal::ingredientRatio)
      .Field("cashToWin", &LevelDataExternal::cashToWin)
      .Field("likesToWin", &LevelDataExternal::likesToWin)
      .Field("customersToWin", &LevelDataExternal::customersToWin)
      .Field("dishesToWin", &LevelDataExternal::dishesToWin)
      .Field("dontBurn", &LevelDataExternal::dontBurn)
      .Field("noCanceledOrders", &LevelDataExternal::noCanceledOrders)
      .Field("dontBin", &LevelDataExternal::dontBin)
      .Field("customerWaitingTime", &LevelDataExternal::customerWaitingTime)
      .Field("hardReward", &LevelDataExternal::hardReward)
      .Field("throughputIds", &LevelDataExternal::throughputIds)
      .Field("throughputShares", &LevelDataExternal::throughputShares);
}

// Sets just the three values that identify a stage; everything else keeps the defaults of the
// struct. Verify and BuildLevels pass the result to the throwing LevelData constructor, so the
// default goalType has to be a word that TryParseGoalType accepts.
LevelDataExternal LevelDataExternal::GenerateDefault(const std::string& restaurantId,
                                                     std::int32_t levelIndex,
                                                     std::int32_t stageIndex) {
  LevelDataExternal stage;
  stage.restaurantId = restaurantId;
  stage.levelIndex = levelIndex;
  stage.stageIndex = stageIndex;
  return stage;
}

void ComboDataExternal::Describe(Base::TypeBuilder<ComboDataExternal> type) {
  type.Named("Simmerak.Data.ComboDataExternal")
      .Struct()
      .Field("timeLimit", &ComboDataExternal::timeLimit)
      .Field("immediateSoftCurrencyBonus", &ComboDataExternal::immediateSoftCurrencyBonus)
      .Field("cumulatedSoftCurrencyBonus", &ComboDataExternal::cumulatedSoftCurrencyBonus);
}

void RestaurantDataContainer::Describe(Base::TypeBuilder<RestaurantDataContainer> type) {
  type.Named("Simmerak.Data.RestaurantDataContainer")
      .Struct()
      .Field("id", &RestaurantDataContainer::id, IdFieldAttribute{IdAttributeType::Restaurant})
      .Field("nameLocalizedKey", &RestaurantDataContainer::nameLocalizedKey)
      .Field("sceneName", &RestaurantDataContainer::sceneName)
      .Field("upgradesSceneName", &RestaurantDataContainer::upgradesSceneName)
      .Field("backgroundMusic", &RestaurantDataContainer::backgroundMusic)
      .Field("levelsData", &RestaurantDataContainer::levelsData);
}

// --- Stages --------------------------------------------------------------------------------

bool LevelData::TryParseGoalType(const std::string& text, RestaurantGameGoal& goal) {
  // The match is exact and case-sensitive: "Dish" gives ServeDishes, while "dish" returns false.
  // On failure goal is left untouched, so callers must check the result before they read it.
  if (text == "Dish")
    goal = RestaurantGameGoal::ServeDishes;
  else if (text == "Customer")
    goal = RestaurantGameGoal::ServeCustomers;
  else if (text == "Cash")
    goal = RestaurantGameGoal::CollectMoney;
  else if (text == "Likes")
    goal = RestaurantGameGoal::CollectLikes;
  else
    return false;
  return true;
}

namespace {
std::string InvalidGoalMessage(const LevelDataExternal& record) {
  return "Invalid goal type for level " + std::to_string(record.levelIndex) + " in restaurant " +
         record.restaurantId + ".";
}
}  // namespace

// Derives the goal, the fail conditions and the restriction once from the record, which must not
// be null. The body reads data, because record has already been moved into the base class.
LevelData::LevelData(std::shared_ptr<const LevelDataExternal> record)
    : DataOperator(std::move(record)) {
  if (!TryParseGoalType(data->goalType, goalType))
    throw std::invalid_argument(InvalidGoalMessage(*data));
  // The fail conditions are flags combined by OR, so several can apply to one stage. A record with
  // dontBurn and noCanceledOrders set yields FoodBurned | CustomerNotServed.
  failCondition = RestaurantGameFailCondition::None;
  if (data->dontBurn) failCondition = failCondition | RestaurantGameFailCondition::FoodBurned;
  if (data->dontBin) failCondition = failCondition | RestaurantGameFailCondition::FoodTrashed;
  if (data->noCanceledOrders)
    failCondition = failCondition | RestaurantGameFailCondition::CustomerNotServed;
  gameRestriction = data->useTimeLimit ? RestaurantGameRestriction::Time
                                       : RestaurantGameRestriction::CustomersCount;
}

// Parses the goal up front, so that a bad record comes back as null with a message in error
// instead of an exception from the constructor. error is written only on failure.
std::shared_ptr<LevelData> LevelData::TryCreate(std::shared_ptr<const LevelDataExternal> record,
                                                std::string& error) {
  RestaurantGameGoal goal;
  if (!TryParseGoalType(record->goalType, goal)) {
    error = InvalidGoalMessage(*record);
    return nullptr;
  }
  return std::make_shared<LevelData>(std::move(record));
}

float LevelData::CustomerSpawnTime() const {
  // Zero stands for not yet computed. The first nonzero result is kept, so a later change of the
  // global delays does not reach a stage that has already answered.
  if (customerSpawnTime != 0) return customerSpawnTime;
  float offset = 2;
  float delay = 2;
  if (Configuration* configuration = Configuration::Current();
      configuration && configuration->Global()) {
    offset = configuration->Global()->CustomerStartGameOffset();
    delay = configuration->Global()->CustomerInitializationDelay();
  }
  // The play time left after the lead-in is spread evenly over the customers. With playTime 60, 10
  // customers, both delays at 2 and a time limit, that is 60 - 2 - 2 - 2 = 54, or 5.4 per
  // customer; without the time limit it is 5.6.
  float time = static_cast<float>(data->playTime) - offset - delay;
  if (gameRestriction == RestaurantGameRestriction::Time) time -= 2;
  // Guards the division below. This result is not cached, so each further call logs the error
  // again.
  if (data->customersCount <= 0) {
    Log::Error("Stage " + std::to_string(data->stageIndex) + " of level " +
               std::to_string(data->levelIndex) + " in restaurant " + data->restaurantId +
               " has no customers; no spawn time.");
    return 0;
  }
  customerSpawnTime = time / static_cast<float>(data->customersCount);
  return customerSpawnTime;
}

// --- Levels --------------------------------------------------------------------------------

std::int32_t LevelGroupData::LevelIndex() const {
  return levels.empty() ? 0 : levels.front()->LevelIndex();
}

void LevelGroupData::AddLevelData(std::shared_ptr<LevelData> stage) {
  levels.push_back(std::move(stage));
}

// Despite the name, this finds the first stage in list order that is not completed: with stage 0
// done and 1 and 2 open it returns stage 1. Null means that all are completed or the group is
// empty. The order relies on Verify having sorted the list.
std::shared_ptr<LevelData> LevelGroupData::GetLastIncompleteLevelDataOrNull() const {
  const IContentState& state = ContentState::Current();
  for (const auto& stage : levels)
    if (!state.IsStageCompleted(stage->RestaurantId(), stage->LevelIndex(), stage->StageIndex()))
      return stage;
  return nullptr;
}

// Once all stages are completed, the final one is returned instead, so the result is null only for
// an empty group.
std::shared_ptr<LevelData> LevelGroupData::GetLastIncompleteLevelData() const {
  if (auto stage = GetLastIncompleteLevelDataOrNull()) return stage;
  return levels.empty() ? nullptr : levels.back();
}

// Counts the unbroken run of completed stages from the front and stops at the first gap. If stages
// 0 and 2 are done but 1 is not, the result is 1.
std::int32_t LevelGroupData::CompletedLevelsCount() const {
  const IContentState& state = ContentState::Current();
  std::int32_t count = 0;
  for (const auto& stage : levels) {
    if (!state.IsStageCompleted(stage->RestaurantId(), stage->LevelIndex(), stage->StageIndex()))
      break;
    ++count;
  }
  return count;
}

// Brings the group to at least three stages ordered by stage index. Run it after the last
// AddLevelData, because stages added later are neither sorted nor checked.
void LevelGroupData::Verify() {
  // Sorting comes first, so that the filled-in stages are appended after the existing ones.
  std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
    if (!a || !b) return !a && b;
    return a->StageIndex() < b->StageIndex();
  });
  if (levels.size() <= 2) {
    const std::string restaurantId =
        levels.empty() ? std::string() : levels.front()->RestaurantId();
    const std::int32_t levelIndex = LevelIndex();
    Log::Warning("Too few stages defined for level " + std::to_string(levelIndex) +
                 " in restaurant " + restaurantId + ". Auto-filling.");
    // New stages take their index from their position: a group that holds only stage 0 gains
    // stages 1 and 2, and an empty one gains 0, 1 and 2.
    for (std::size_t n = levels.size(); n <= 2; ++n)
      levels.push_back(std::make_shared<LevelData>(
          std::make_shared<const LevelDataExternal>(LevelDataExternal::GenerateDefault(
              restaurantId, levelIndex, static_cast<std::int32_t>(n)))));
  }
  // Each stage index must equal its position, so indexes 0, 1, 1 or 0, 1, 3 fail at position 2.
  // The problem is only logged, once per call, and the stages stay as they are.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i]->StageIndex() != static_cast<std::int32_t>(i)) {
      Log::Error("Invalid stages defined for level " + std::to_string(levels[i]->LevelIndex()) +
                 " in restaurant " + levels[i]->RestaurantId() + ".");
      return;
    }
  }
}

// --- Restaurants ---------------------------------------------------------------------------

RestaurantData::RestaurantData(std::shared_ptr<const RestaurantDataContainer> definition)
    : DataOperator(std::move(definition)) {}

std::string RestaurantData::Name() const { return LocalizedText(data->nameLocalizedKey); }

bool RestaurantData::IsAtMaximumLevel() const { return CurrentLevel() == 3; }

std::int32_t RestaurantData::CurrentLevel() const {
  return ContentState::Current().HighestUnlockedLevel(data->id);
}

// Returns 0 while the configuration or its building part is unavailable, so 0 alone does not prove
// that the level needs no points.
std::int32_t RestaurantData::ProgressPointsRequiredForLevel(std::int32_t level) const {
  Configuration* configuration = Configuration::Current();
  if (!configuration || !configuration->Buildings()) return 0;
  return configuration->Buildings()->ProgressPointsRequiredForLevel(data->id, level);
}

std::vector<std::string> RestaurantData::DishProcessorIds() const {
  Configuration* configuration = Configuration::Current();
  if (!configuration || !configuration->DishProcessors()) return {};
  return configuration->DishProcessors()->GetDishProcessorIdsForRestaurant(data->id);
}

bool RestaurantData::IsUnlocked() const { return ContentState::Current().IsUnlocked(data->id); }

// Level indexes start at 0, so the highest completed index plus one is a count: index 4 means five
// levels.
std::int32_t RestaurantData::GetCompletedLevelCount() const {
  return ContentState::Current().GetHighestCompletedLevelInRestaurant(data->id) + 1;
}

bool RestaurantData::IsLevelCompleted(std::int32_t level) const {
  return ContentState::Current().IsLevelCompleted(data->id, level, isFoodFestival);
}

bool RestaurantData::IsLevelUnlocked(std::int32_t level) const {
  return ContentState::Current().IsLevelUnlocked(data->id, level);
}

// Builds one LevelData per valid stage record and groups them by level index. levelGroupsData is
// not cleared, so a second call on the same object would add the stages again.
void RestaurantData::BuildLevels(std::vector<std::string>& errors) {
  for (const LevelDataExternal& stage : data->levelsData) {
    std::string error;
    // The pointer shares ownership of the whole container but points at one stage inside its
    // vector. The record therefore lives as long as a LevelData holds it, and levelsData must not
    // be sorted or resized after this point.
    auto level =
        LevelData::TryCreate(std::shared_ptr<const LevelDataExternal>(data, &stage), error);
    if (!level) {
      // A bad stage does not stop the loop, so one run collects the errors of all stages.
      // Initialize reports failure later if the list holds anything.
      errors.push_back(error);
      continue;
    }
    auto& group = levelGroupsData[stage.levelIndex];
    if (!group) group = std::make_shared<LevelGroupData>();
    group->AddLevelData(std::move(level));
  }
  // Level indexes should run from 0 without gaps. With levels 0, 1 and 3 the count is 3, and the
  // loop reports index 2 as missing.
  const auto count = static_cast<std::int32_t>(levelGroupsData.size());
  for (std::int32_t i = 0; i < count; ++i) {
    auto found = levelGroupsData.find(i);
    if (found == levelGroupsData.end())
      Log::Error("Restaurant " + data->id + " is missing level data with index " +
                 std::to_string(i));
    else
      found->second->Verify();
  }
  // Past this line the restaurant has no usable stage at all, so it gets five levels of three
  // default stages each. Verify is not run on them, so the inner loop itself has to produce stage
  // indexes 0 to 2 in order.
  if (!levelGroupsData.empty()) return;
  Log::Warning("No levels defined for restaurant " + data->id + ", creating sample ones");
  for (std::int32_t level = 0; level < 5; ++level) {
    auto group = std::make_shared<LevelGroupData>();
    for (std::int32_t stage = 0; stage < 3; ++stage)
      group->AddLevelData(std::make_shared<LevelData>(std::make_shared<const LevelDataExternal>(
          LevelDataExternal::GenerateDefault(data->id, level, stage))));
    levelGroupsData[level] = std::move(group);
  }
}

// --- Reader --------------------------------------------------------------------------------

void RestaurantsCoreConfig::Initialize(std::function<void(bool)> callback) {
  auto nodes = ConfigNodes::RestaurantsConfigNode::FindAllConfigs();
  auto levelsNode = ConfigNodes::ReadNode<ConfigNodes::LevelsConfigNode>(
      ConfigNodes::LevelsConfigNode::ConfigKey);
  dataVersionString = levelsNode->dataVersion;

  // The records keep their own copies of the containers, so that refilling the stages never
  // changes the shared node.
  struct Entry {
    std::shared_ptr<RestaurantDataContainer> container;
  };
  std::vector<std::vector<Entry>> perNode;
  // These raw pointers stay valid because each container is held by a shared_ptr in perNode;
  // growth of the vectors moves the shared_ptr and not the container.
  std::map<std::string, RestaurantDataContainer*> byId;
  for (const auto& node : nodes) {
    auto& entries = perNode.emplace_back();
    for (const RestaurantDataContainer& container : node->restaurantsData) {
      auto copy = std::make_shared<RestaurantDataContainer>(container);
      // Stages come from the levels node alone, so any that the restaurant node carries are
      // dropped before the matching ones are added below.
      copy->levelsData.clear();
      // Scene names become paths of the content folders: none may leave them.
      for (std::string* scene : {&copy->sceneName, &copy->upgradesSceneName}) {
        if (scene->empty() || IsSafeContentName(*scene)) continue;
        Log::Error("Refusing the scene name \"" + *scene + "\" of restaurant " + copy->id + ".");
        scene->clear();
      }
      byId.emplace(copy->id, copy.get());
      entries.push_back({std::move(copy)});
    }
  }
  for (const LevelDataExternal& stage : levelsNode->levels) {
    auto found = byId.find(stage.restaurantId);
    // Stages of an unknown restaurant are skipped with a warning and do not make Initialize fail,
    // unlike a stage with an unknown goal.
    if (found == byId.end()) {
      Log::Warning("Restaurant with ID " + stage.restaurantId +
                   " is referenced in levels data, but no such restaurant exists.");
      continue;
    }
    found->second->levelsData.push_back(stage);
  }

  restaurantsData.clear();
  restaurantIdsByCity.clear();
  allRestaurantsIds.clear();
  std::vector<std::string> errors;
  for (auto& entries : perNode) {
    for (Entry& entry : entries) {
      // The sort has to come before BuildLevels, which keeps pointers to the elements of this
      // vector. Being stable, it leaves the stages of one level in their original order.
      std::stable_sort(entry.container->levelsData.begin(), entry.container->levelsData.end(),
                       [](const auto& a, const auto& b) { return a.levelIndex < b.levelIndex; });
      auto restaurant = std::make_shared<RestaurantData>(entry.container);
      restaurant->BuildLevels(errors);
      restaurantsData[entry.container->id] = restaurant;
      allRestaurantsIds.push_back(entry.container->id);
    }
  }
  // Each city list keeps the order of allRestaurantsIds; CurrentRestaurantNumber and the backward
  // searches below depend on it.
  for (const std::string& id : allRestaurantsIds)
    restaurantIdsByCity[IdUtility::GetCityId(id)].push_back(id);

  comboDatas.clear();
  auto comboNode = ConfigNodes::ReadNode<ConfigNodes::RestaurantsExternalConfigNode>(
      ConfigNodes::RestaurantsExternalConfigNode::ConfigKey);
  // Each ComboData is given a pointer into the node that shares ownership of it, so the record
  // cannot vanish while that pointer is held.
  for (const ComboDataExternal& combo : comboNode->comboExternalData)
    comboDatas.push_back(
        std::make_shared<ComboData>(std::shared_ptr<const ComboDataExternal>(comboNode, &combo)));

  // The check comes last, so the restaurants and combos are already stored when this path reports
  // failure.
  if (!errors.empty()) {
    // A stage that cannot be built makes the configuration unusable: report it, never hang.
    for (const std::string& error : errors) Log::Error(error);
    if (callback) callback(false);
    return;
  }
  isInitialized = true;
  if (callback) callback(true);
}

// Treats an unknown ID as an error and logs it. Use TryGetRestaurantData where a missing
// restaurant is an expected case.
std::shared_ptr<RestaurantData> RestaurantsCoreConfig::GetRestaurantData(
    const std::string& id) const {
  auto found = restaurantsData.find(id);
  if (found != restaurantsData.end()) return found->second;
  Log::Error("No restaurant with ID " + id + " found.");
  return nullptr;
}

// Gives the zero-based position of the current restaurant in the list of the current city, so the
// second restaurant answers 1. The result is -1 if the city is unknown or its list lacks the
// restaurant.
std::int32_t RestaurantsCoreConfig::CurrentRestaurantNumber() const {
  const IContentState& state = ContentState::Current();
  auto city = restaurantIdsByCity.find(state.CurrentCityId());
  if (city == restaurantIdsByCity.end()) return -1;
  auto position = std::find(city->second.begin(), city->second.end(), state.CurrentRestaurantId());
  if (position == city->second.end()) return -1;
  return static_cast<std::int32_t>(position - city->second.begin());
}

std::vector<std::shared_ptr<RestaurantData>> RestaurantsCoreConfig::GetRestaurantsDataForCity(
    const std::string& cityId) const {
  std::vector<std::shared_ptr<RestaurantData>> list;
  auto city = restaurantIdsByCity.find(cityId);
  if (city == restaurantIdsByCity.end()) return list;
  // at() finds each ID, since Initialize fills both maps from the same IDs.
  for (const std::string& id : city->second) list.push_back(restaurantsData.at(id));
  return list;
}

bool RestaurantsCoreConfig::TryGetRestaurantData(const std::string& id,
                                                 std::shared_ptr<RestaurantData>& data) const {
  auto found = restaurantsData.find(id);
  data = found == restaurantsData.end() ? nullptr : found->second;
  return data != nullptr;
}

// Walks the city from its last restaurant to its first and takes the first unlocked one that still
// has levels to complete. With 10 levels, a highest completed index of 9 gives 9 + 1 = 10, so that
// restaurant is passed over.
bool RestaurantsCoreConfig::TryGetLatestUnlockedRestaurantData(
    std::shared_ptr<RestaurantData>& data) const {
  const IContentState& state = ContentState::Current();
  auto restaurants = GetRestaurantsDataForCity(state.CurrentCityId());
  for (auto it = restaurants.rbegin(); it != restaurants.rend(); ++it) {
    const auto& restaurant = *it;
    if (!restaurant->IsUnlocked()) continue;
    const auto levels = static_cast<std::int32_t>(restaurant->LevelGroupsData().size());
    if (state.GetHighestCompletedLevelInRestaurant(restaurant->Id()) + 1 != levels) {
      data = restaurant;
      return true;
    }
  }
  data = nullptr;
  return false;
}

// The search starts at the last restaurant of the city, and unlock state is not considered. The
// order of the two inner loops does not change the result, as any open stage selects the same
// restaurant.
bool RestaurantsCoreConfig::TryGetFirstUnfinishedLevelRestaurantData(
    std::shared_ptr<RestaurantData>& data, const std::string& cityId) const {
  const IContentState& state = ContentState::Current();
  auto restaurants = GetRestaurantsDataForCity(cityId);
  for (auto it = restaurants.rbegin(); it != restaurants.rend(); ++it) {
    const auto levels = static_cast<std::int32_t>((*it)->LevelGroupsData().size());
    for (std::int32_t stage = 0; stage < 3; ++stage)
      for (std::int32_t level = 0; level < levels; ++level)
        if (!state.IsStageCompleted((*it)->Id(), level, stage)) {
          data = *it;
          return true;
        }
  }
  data = nullptr;
  return false;
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void RestaurantsConfigNode::Describe(Base::TypeBuilder<RestaurantsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.RestaurantsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("cityId", &RestaurantsConfigNode::cityId, IdSelectorAttribute{IdAttributeType::City})
      .Field("restaurantsData", &RestaurantsConfigNode::restaurantsData);
}

void LevelsConfigNode::Describe(Base::TypeBuilder<LevelsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.LevelsConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("dataVersion", &LevelsConfigNode::dataVersion)
      .Field("levels", &LevelsConfigNode::levels);
}

// Replaces the node's levels with sample data: 10 levels of 3 stages, thus 30 records, for each
// restaurant in the restaurant nodes. Anything in levels before the call is lost.
void LevelsConfigNode::CreateTemplate() {
  levels.clear();
  for (const auto& node : RestaurantsConfigNode::FindAllConfigs()) {
    for (const RestaurantDataContainer& restaurant : node->restaurantsData) {
      for (std::int32_t level = 0; level < 10; ++level) {
        for (std::int32_t stage = 0; stage < 3; ++stage) {
          LevelDataExternal sample =
              LevelDataExternal::GenerateDefault(restaurant.id, level, stage);
          sample.useTimeLimit = true;
          sample.playTime = 60;
          sample.customersCount = 10;
          // Has to be a word that TryParseGoalType knows, or Initialize would reject the generated
          // levels.
          sample.goalType = "Customer";
          sample.goalRatio = 0.9f;
          sample.ingredientRatio = 0.5f;
          sample.cashToWin = 50;
          sample.likesToWin = 4;
          sample.customersToWin = 5;
          sample.dishesToWin = 10;
          sample.dontBurn = false;
          sample.noCanceledOrders = true;
          sample.dontBin = false;
          sample.customerWaitingTime = 60;
          sample.hardReward = 5;
          levels.push_back(std::move(sample));
        }
      }
    }
  }
}

void RestaurantsExternalConfigNode::Describe(
    Base::TypeBuilder<RestaurantsExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.RestaurantsExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("comboExternalData", &RestaurantsExternalConfigNode::comboExternalData);
}

}  // namespace Simmerak::Data::ConfigNodes
