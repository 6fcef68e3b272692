/*
 * Works out which food festival is running, when the next one starts and which rewards its levels
 * give. Initialize has to run first: it fills the reader's lists and keeps the schedule node,
 * whose start dates are parsed after deserialization. Most time queries move a stored start by
 * whole cycles in place, so the schedule records are shared state that changes as it is read. A
 * festival's last start also seeds its random draws, which keeps a level's rewards the same for a
 * whole cycle. The per-festival reward records reach the reader through the current Configuration.
 */
#include <algorithm>

#include "base/Random.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/AchievementsConfig.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/FoodFestivals.h"

namespace Simmerak::Data {

using Tarvello::Log;

namespace {

constexpr std::int64_t TicksPerHour = Base::DateTime::TicksPerHour;
// Matched as a substring, so "randomBoosterSmall" is caught as well; RandomBoosterCandidates then
// needs the exact group name.
constexpr const char* RandomBoosterMarker = "randomBooster";

/// Adds `amount` to the total of `id`, keeping first-seen order.
void AddTo(std::vector<FoodFestivalRewardsAmount>& totals, const std::string& id,
           std::int32_t amount) {
  auto found = std::find_if(totals.begin(), totals.end(),
                            [&](const auto& total) { return total.rewardId == id; });
  // insert returns an iterator into the vector as it is after any reallocation, so found can be
  // used below whether the entry is old or new.
  if (found == totals.end()) found = totals.insert(totals.end(), FoodFestivalRewardsAmount(id));
  found->AddAmount(amount);
}

// Null while no Configuration is current; both reward methods below then answer with an empty
// list.
IFoodFestivalsConfig* Festivals() {
  Configuration* configuration = Configuration::Current();
  return configuration ? configuration->FoodFestivals() : nullptr;
}

}  // namespace

void FoodFestivalRewardsAmount::Describe(Base::TypeBuilder<FoodFestivalRewardsAmount> type) {
  type.Named("Simmerak.Data.FoodFestivalRewardsAmount")
      .Struct()
      .Field("rewardId", &FoodFestivalRewardsAmount::rewardId)
      .Field("amount", &FoodFestivalRewardsAmount::amount);
}

void FoodFestivalDataContainer::Describe(Base::TypeBuilder<FoodFestivalDataContainer> type) {
  type.Named("Simmerak.Data.FoodFestivalDataContainer")
      .Struct()
      .Field("foodFestivalId", &FoodFestivalDataContainer::foodFestivalId)
      .Field("restaurantId", &FoodFestivalDataContainer::restaurantId)
      .Field("bundleId", &FoodFestivalDataContainer::bundleId)
      .Field("orderId", &FoodFestivalDataContainer::orderId);
}

// StartDateTime is not registered here: it is derived from the StartDate text by ParseStartDate.
void FoodFestivalGeneralData::Describe(Base::TypeBuilder<FoodFestivalGeneralData> type) {
  type.Named("Simmerak.Data.FoodFestivalGeneralData")
      .Struct()
      .Field("FoodFestivalId", &FoodFestivalGeneralData::FoodFestivalId)
      .Field("StartDate", &FoodFestivalGeneralData::StartDate);
}

// Turns the StartDate text into StartDateTime, the value that the schedule arithmetic works on.
bool FoodFestivalGeneralData::ParseStartDate() {
  Base::DateTime parsed;
  if (!ParseUtcStartDate(StartDate, parsed)) {
    Log::Error("The start date \"" + StartDate + "\" of festival " + FoodFestivalId +
               " is not in the form yyyy-MM-dd HH:mm:ss.fffffff; the festival never starts.");
    // MinValue marks a record without a usable start; BringToLatestStart and
    // GetNextFoodFestivalDate both pass over it.
    StartDateTime = Base::DateTime::MinValue();
    return false;
  }
  StartDateTime = parsed;
  return true;
}

// A level names only a type of pool; the rewards come from a seeded draw in
// GetRewardsForPoolWithSeed.
void FoodFestivalRewardsData::Describe(Base::TypeBuilder<FoodFestivalRewardsData> type) {
  type.Named("Simmerak.Data.FoodFestivalRewardsData")
      .Struct()
      .Field("levelId", &FoodFestivalRewardsData::levelId)
      .Field("rewardPool", &FoodFestivalRewardsData::rewardPool);
}

// chance is this pool's share of a draw out of 100, counted together with the other pools of its
// type.
void FoodFestivalRewardPool::Describe(Base::TypeBuilder<FoodFestivalRewardPool> type) {
  type.Named("Simmerak.Data.FoodFestivalRewardPool")
      .Struct()
      .Field("chance", &FoodFestivalRewardPool::chance)
      .Field("rewardsAmounts", &FoodFestivalRewardPool::rewardsAmounts);
}

// The order of rewardPools matters: the draw walks them from the front adding up chances, so
// reordering them changes what a given seed yields.
void FoodFestivalTypePools::Describe(Base::TypeBuilder<FoodFestivalTypePools> type) {
  type.Named("Simmerak.Data.FoodFestivalTypePools")
      .Struct()
      .Field("poolType", &FoodFestivalTypePools::poolType)
      .Field("rewardPools", &FoodFestivalTypePools::rewardPools);
}

void FoodFestivalRewardsDataExternal::Describe(
    Base::TypeBuilder<FoodFestivalRewardsDataExternal> type) {
  type.Named("Simmerak.Data.FoodFestivalRewardsDataExternal")
      .Struct()
      .Field("foodFestivalId", &FoodFestivalRewardsDataExternal::foodFestivalId)
      .Field("levelRewardsData", &FoodFestivalRewardsDataExternal::levelRewardsData);
}

// Draws the rewards of the first entry with this level. An unknown level, or no reader, gives an
// empty list.
std::vector<FoodFestivalRewardsAmount> FoodFestivalRewardsDataExternal::GetRewardsForFestivalLevel(
    std::int32_t levelId) const {
  IFoodFestivalsConfig* festivals = Festivals();
  if (!festivals) return {};
  // The seed is the festival's last start less the level id, so levels differ from each other
  // while repeated calls within a cycle agree. The subtraction is unsigned because signed overflow
  // would be undefined.
  const std::int32_t baseSeed =
      FoodFestivalsCoreConfig::BaseSeed(festivals->GetLastStartTimeForId(foodFestivalId));
  for (const FoodFestivalRewardsData& entry : levelRewardsData)
    if (entry.levelId == levelId)
      return festivals->GetRewardsForPoolWithSeed(
          entry.rewardPool, static_cast<std::int32_t>(static_cast<std::uint32_t>(baseSeed) -
                                                      static_cast<std::uint32_t>(levelId)));
  return {};
}

// Repeats each level's draw with the same seed formula as GetRewardsForFestivalLevel and merges
// the results by reward id. The two formulas must stay identical, or the total would no longer
// match what the levels give.
std::vector<FoodFestivalRewardsAmount> FoodFestivalRewardsDataExternal::GetAllRewardsForFestival()
    const {
  std::vector<FoodFestivalRewardsAmount> totals;
  IFoodFestivalsConfig* festivals = Festivals();
  if (!festivals) return totals;
  const std::int32_t baseSeed =
      FoodFestivalsCoreConfig::BaseSeed(festivals->GetLastStartTimeForId(foodFestivalId));
  for (const FoodFestivalRewardsData& entry : levelRewardsData) {
    const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(baseSeed) -
                                                static_cast<std::uint32_t>(entry.levelId));
    for (const FoodFestivalRewardsAmount& drawn :
         festivals->GetRewardsForPoolWithSeed(entry.rewardPool, seed))
      AddTo(totals, drawn.rewardId, drawn.amount);
  }
  return totals;
}

// --- Reader --------------------------------------------------------------------------------

std::int32_t FoodFestivalsCoreConfig::BaseSeed(Base::DateTime start) {
  // The remainder is taken in 64 bits before narrowing; casting the tick count directly would drop
  // its high bits instead.
  return static_cast<std::int32_t>(start.Ticks() % Base::SubtractiveRandom::Modulus);
}

// Returns references to function-local statics, so callers may hold on to the result. An unknown
// group gives the empty list.
const std::vector<std::string>& FoodFestivalsCoreConfig::RandomBoosterCandidates(
    const std::string& group) {
  // Draws pick by index, so changing the order or length of these lists changes the boosters that
  // a seed produces.
  static const std::vector<std::string> all{"BoostDontBurn",      "BoostInstaCook",
                                            "BoostNextChance",    "BoostAdditionalSeconds",
                                            "BoostMoreCustomers", "BoostMultiplicationMoney"};
  static const std::vector<std::string> small{"BoostDontBurn", "BoostInstaCook"};
  static const std::vector<std::string> big{"BoostNextChance", "BoostAdditionalSeconds",
                                            "BoostMoreCustomers", "BoostMultiplicationMoney"};
  static const std::vector<std::string> none;
  if (group == "randomBooster") return all;
  if (group == "randomBoosterSmall") return small;
  if (group == "randomBoosterBig") return big;
  return none;
}

// Reads the three nodes in turn and reports success through the callback before returning. An
// empty callback is allowed.
void FoodFestivalsCoreConfig::Initialize(std::function<void(bool)> callback) {
  // The node itself is kept in a member because its date records are later moved in place; the
  // other two nodes are needed only during this call.
  scheduleNode = ConfigNodes::ReadNode<ConfigNodes::FoodFestivalsGeneralDataExternalConfigNode>(
      ConfigNodes::FoodFestivalsGeneralDataExternalConfigNode::ConfigKey);
  completedLevelsToUnlockFestivals = scheduleNode->levelToUnlockFestivals;
  hoursDuration = scheduleNode->hoursDuration;
  cycleHoursDuration = scheduleNode->cycleHoursDuration;
  // Without a positive cycle, BringToLatestStart refuses every record and GetNextFoodFestivalDate
  // returns MaxValue. An empty schedule has nothing to run, so it is not reported.
  if (cycleHoursDuration <= 0 && !scheduleNode->festivalsDatesData.empty())
    Log::Error("The festival cycle is " + std::to_string(cycleHoursDuration) +
               " hours; no festival runs.");

  auto basicNode = ConfigNodes::ReadNode<ConfigNodes::FoodFestivalsDataConfigNode>(
      ConfigNodes::FoodFestivalsDataConfigNode::ConfigKey);
  foodFestivalsBasicData = basicNode->foodFestivalsData;
  // Cleared first so that a second Initialize does not list the ids twice.
  allFoodFestivalIds.clear();
  for (const auto& festival : foodFestivalsBasicData)
    allFoodFestivalIds.push_back(festival.foodFestivalId);

  auto rewardsNode = ConfigNodes::ReadNode<ConfigNodes::FoodFestivalsRewardsDataExternalConfigNode>(
      ConfigNodes::FoodFestivalsRewardsDataExternalConfigNode::ConfigKey);
  foodFestivalsRewards = rewardsNode->foodFestivalsRewards;
  foodFestivalTypePools = rewardsNode->foodFestivalsRewardsPools;
  isInitialized = true;
  if (callback) callback(true);
}

// Clearing the rewards ends the life of any pointer obtained from GetFoodFestivalRewardsData.
void FoodFestivalsCoreConfig::Deinitialize() {
  foodFestivalsBasicData.clear();
  foodFestivalsRewards.clear();
  foodFestivalTypePools.clear();
  allFoodFestivalIds.clear();
  isInitialized = false;
}

// Hands out the records for modification. Before Initialize there is no node, and a shared empty
// list lets callers loop without a check.
std::vector<FoodFestivalGeneralData>& FoodFestivalsCoreConfig::FestivalsDatesData() {
  static std::vector<FoodFestivalGeneralData> none;
  return scheduleNode ? scheduleNode->festivalsDatesData : none;
}

// Compares the levels completed in the city "sf" with the configured threshold, reaching it being
// enough. A missing configuration or city counts as not met.
bool FoodFestivalsCoreConfig::IsRequirementMet() const {
  Configuration* configuration = Configuration::Current();
  if (!configuration || !configuration->Cities()) return false;
  auto city = configuration->Cities()->GetCityData("sf");
  return city && city->GetCompletedLevelCount() >= completedLevelsToUnlockFestivals;
}

// The pointer leads into the reader's own list and is null for an unknown festival; do not keep it
// across Initialize or Deinitialize.
const FoodFestivalRewardsDataExternal* FoodFestivalsCoreConfig::GetFoodFestivalRewardsData(
    const std::string& foodFestivalId) const {
  for (const auto& rewards : foodFestivalsRewards)
    if (rewards.foodFestivalId == foodFestivalId) return &rewards;
  return nullptr;
}

std::string FoodFestivalsCoreConfig::GetFoodFestivalRestaurantId(
    const std::string& foodFestivalId) const {
  for (const auto& festival : foodFestivalsBasicData)
    if (festival.foodFestivalId == foodFestivalId) return festival.restaurantId;
  return {};
}

// The reverse of GetFoodFestivalRestaurantId; if several festivals share a restaurant, the first
// in config order wins.
std::string FoodFestivalsCoreConfig::GetFoodFestivalIdFromRestaurantId(
    const std::string& restaurantId) const {
  for (const auto& festival : foodFestivalsBasicData)
    if (festival.restaurantId == restaurantId) return festival.foodFestivalId;
  return {};
}

std::string FoodFestivalsCoreConfig::GetFoodFestivalBundleId(
    const std::string& foodFestivalId) const {
  for (const auto& festival : foodFestivalsBasicData)
    if (festival.foodFestivalId == foodFestivalId) return festival.bundleId;
  return {};
}

// An unknown festival gives 0, which cannot be told apart from a configured orderId of 0.
std::int32_t FoodFestivalsCoreConfig::GetFoodFestivalOrder(
    const std::string& foodFestivalId) const {
  for (const auto& festival : foodFestivalsBasicData)
    if (festival.foodFestivalId == foodFestivalId) return festival.orderId;
  return 0;
}

// Moves the record to its latest start before now and returns true, or leaves it untouched and
// returns false. Shifting by whole cycles keeps the schedule's phase, so later queries may start
// from the moved value.
bool FoodFestivalsCoreConfig::BringToLatestStart(FoodFestivalGeneralData& record,
                                                 Base::DateTime now) const {
  if (cycleHoursDuration <= 0 || record.StartDateTime == Base::DateTime::MinValue()) return false;
  const std::int64_t cycle = static_cast<std::int64_t>(cycleHoursDuration) * TicksPerHour;
  const std::int64_t start = record.StartDateTime.Ticks();
  // The last start strictly before now, in one step, whether the stored start lies in the past
  // or the future: the same answer on every call.
  const std::int64_t behind = now.Ticks() - start;
  // With start 100 and cycle 10, now 125 gives (25-1)/10 = 2 cycles and 120, while now 120 gives 1
  // and 110, since the start must lie before now. For now 95 the second branch gives -0-1 = -1 and
  // 90; for now 90 it gives -1-1 = -2 and 80.
  std::int64_t cycles = behind > 0 ? (behind - 1) / cycle : -((-behind) / cycle) - 1;
  std::int64_t latest = start + cycles * cycle;
  // A start before tick zero is not stored; the record keeps its old value.
  if (latest < 0) return false;
  record.StartDateTime = Base::DateTime(latest);
  return true;
}

Base::DateTime FoodFestivalsCoreConfig::GetLastStartTimeForId(const std::string& foodFestivalId) {
  return GetLastStartTimeForId(foodFestivalId, ContentState::Current().ServerDate());
}

// Looks only at the first record with this id and moves it as a side effect. MinValue means that
// the id is unknown or has no valid start.
Base::DateTime FoodFestivalsCoreConfig::GetLastStartTimeForId(const std::string& foodFestivalId,
                                                              Base::DateTime now) {
  for (FoodFestivalGeneralData& record : FestivalsDatesData()) {
    if (record.FoodFestivalId != foodFestivalId) continue;
    if (!BringToLatestStart(record, now)) return Base::DateTime::MinValue();
    return record.StartDateTime;
  }
  return Base::DateTime::MinValue();
}

std::string FoodFestivalsCoreConfig::GetActiveFoodFestivalId() {
  return GetActiveFoodFestivalId(ContentState::Current().ServerDate());
}

// Brings every record up to date, takes the one that started last and checks that it is still
// running. When festivals overlap, the latest start hides the earlier ones.
std::string FoodFestivalsCoreConfig::GetActiveFoodFestivalId(Base::DateTime now) {
  Base::DateTime best = Base::DateTime::MinValue();
  std::string result;
  for (FoodFestivalGeneralData& record : FestivalsDatesData()) {
    if (!BringToLatestStart(record, now)) continue;
    // The strict comparison lets the first record win when two start at the same moment.
    if (record.StartDateTime > best) {
      best = record.StartDateTime;
      result = record.FoodFestivalId;
    }
  }
  if (result.empty()) return {};
  // The end is exclusive. With a 10-hour cycle, a 4-hour duration and a start at hour 100, the
  // festival is active at hour 103 and over at 104; at exactly 100 the latest start is still 90,
  // so nothing is active yet.
  const std::int64_t end = best.Ticks() + static_cast<std::int64_t>(hoursDuration) * TicksPerHour;
  return end > now.Ticks() ? result : std::string();
}

Base::DateTime FoodFestivalsCoreConfig::GetNextFoodFestivalDate() const {
  return GetNextFoodFestivalDate(ContentState::Current().ServerDate());
}

// Finds the earliest coming start without moving the records. MaxValue means that none is
// scheduled.
Base::DateTime FoodFestivalsCoreConfig::GetNextFoodFestivalDate(Base::DateTime now) const {
  Base::DateTime result = Base::DateTime::MaxValue();
  if (!scheduleNode || cycleHoursDuration <= 0) return result;
  const std::int64_t cycle = static_cast<std::int64_t>(cycleHoursDuration) * TicksPerHour;
  for (const FoodFestivalGeneralData& record : scheduleNode->festivalsDatesData) {
    if (record.StartDateTime == Base::DateTime::MinValue()) continue;
    std::int64_t next = record.StartDateTime.Ticks();
    // Rounds up to the first start at or after now: with start 100 and cycle 10, now 125 gives
    // (25+9)/10 = 3 cycles and 130, and now 120 gives 2 and 120 itself. A stored start not yet
    // past is used as it stands.
    if (next < now.Ticks()) next += ((now.Ticks() - next + cycle - 1) / cycle) * cycle;
    if (next < result.Ticks()) result = Base::DateTime(next);
  }
  return result;
}

// Chooses one pool of the given type by a weighted draw and expands it into totals per reward id.
// The result depends only on the config and the seed. An unknown type gives an empty list.
std::vector<FoodFestivalRewardsAmount> FoodFestivalsCoreConfig::GetRewardsForPoolWithSeed(
    FoodFestivalRewardPoolEnum poolType, std::int32_t seed) const {
  Base::SubtractiveRandom random(seed);
  const std::int32_t draw = random.Next(100);
  auto pools = std::find_if(foodFestivalTypePools.begin(), foodFestivalTypePools.end(),
                            [&](const auto& entry) { return entry.poolType == poolType; });
  std::vector<FoodFestivalRewardsAmount> totals;
  if (pools == foodFestivalTypePools.end()) return totals;
  const FoodFestivalRewardPool* chosen = nullptr;
  std::int64_t sum = 0;
  for (const FoodFestivalRewardPool& pool : pools->rewardPools) {
    sum += pool.chance;
    // With chances 70 and 30, a draw of 69 takes the first pool (70 > 69) and a draw of 70 the
    // second (100 > 70). If the chances add up to less than 100, a draw at or above their sum
    // picks no pool and gives nothing.
    if (sum > draw) {
      chosen = &pool;
      break;
    }
  }
  if (!chosen) return totals;
  for (const FoodFestivalRewardsAmount& reward : chosen->rewardsAmounts) {
    if (reward.rewardId.find(RandomBoosterMarker) != std::string::npos) {
      // Each booster entry starts again from the same seed, so its boosters do not depend on its
      // place in the pool. A booster that is also a fixed reward ends up in one total.
      for (const auto& booster : RandomBoosters(reward.rewardId, reward.amount, seed))
        AddTo(totals, booster.rewardId, booster.amount);
    } else {
      AddTo(totals, reward.rewardId, reward.amount);
    }
  }
  return totals;
}

// Draws without repeats from a bag that is refilled once empty, which spreads the boosters evenly.
// Five from the small group give one booster three times and the other twice. An amount of 0 or
// less gives nothing.
std::vector<FoodFestivalRewardsAmount> FoodFestivalsCoreConfig::RandomBoosters(
    const std::string& group, std::int32_t amount, std::int32_t seed) const {
  const std::vector<std::string>& candidates = RandomBoosterCandidates(group);
  std::vector<FoodFestivalRewardsAmount> counts;
  if (candidates.empty()) {
    if (amount > 0) Log::Error("Unknown random booster group " + group + "; it gives nothing.");
    return counts;
  }
  Base::SubtractiveRandom random(seed);
  std::vector<std::string> bag;
  for (std::int32_t i = 0; i < amount; ++i) {
    if (bag.empty()) bag = candidates;
    const std::int32_t pick = random.Next(static_cast<std::int32_t>(bag.size()));
    AddTo(counts, bag[static_cast<std::size_t>(pick)], 1);
    // erase keeps the order of what remains, which the next index draw relies on; swapping with
    // the last element would change the results of existing seeds.
    bag.erase(bag.begin() + pick);
  }
  return counts;
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void FoodFestivalsDataConfigNode::Describe(Base::TypeBuilder<FoodFestivalsDataConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.FoodFestivalsDataConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("foodFestivalsData", &FoodFestivalsDataConfigNode::foodFestivalsData);
}

// The AfterDeserialize hook is what fills each record's StartDateTime; without it the schedule
// would have only text to work with.
void FoodFestivalsGeneralDataExternalConfigNode::Describe(
    Base::TypeBuilder<FoodFestivalsGeneralDataExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.FoodFestivalsGeneralDataExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("levelToUnlockFestivals",
             &FoodFestivalsGeneralDataExternalConfigNode::levelToUnlockFestivals)
      .Field("hoursDuration", &FoodFestivalsGeneralDataExternalConfigNode::hoursDuration)
      .Field("cycleHoursDuration", &FoodFestivalsGeneralDataExternalConfigNode::cycleHoursDuration)
      .Field("festivalsDatesData", &FoodFestivalsGeneralDataExternalConfigNode::festivalsDatesData)
      .AfterDeserialize(&FoodFestivalsGeneralDataExternalConfigNode::OnDeserialization);
}

void FoodFestivalsGeneralDataExternalConfigNode::OnDeserialization() {
  for (FoodFestivalGeneralData& record : festivalsDatesData) record.ParseStartDate();
}

// A cycle of 0 hours means that no festival runs, and a threshold of 0 asks for no completed
// levels.
void FoodFestivalsGeneralDataExternalConfigNode::CreateTemplate() {
  levelToUnlockFestivals = 0;
  hoursDuration = 0;
  cycleHoursDuration = 0;
}

void FoodFestivalsRewardsDataExternalConfigNode::Describe(
    Base::TypeBuilder<FoodFestivalsRewardsDataExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.FoodFestivalsRewardsDataExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("foodFestivalsRewardsPools",
             &FoodFestivalsRewardsDataExternalConfigNode::foodFestivalsRewardsPools)
      .Field("foodFestivalsRewards",
             &FoodFestivalsRewardsDataExternalConfigNode::foodFestivalsRewards);
}

}  // namespace Simmerak::Data::ConfigNodes
