/*
 * Reads the game-wide tuning and the booster settings from their config nodes into readers that
 * the rest of the game queries. Each Initialize takes the node's values over into the reader's own
 * fields, so later setter calls act on the reader alone. The Describe methods register the fields
 * of the nodes and pairs for reflection, with ranges for two values where a bad number must not
 * get through. Dish burning times and booster unlocks are looked up from the stored data on each
 * call.
 */
#include "game/config/GlobalConfig.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/ValueRange.h"
#include "game/config/ContentState.h"

namespace Simmerak::Data {

// BoostersConfigNode lists its unlock requirements as these pairs; BoostersCoreConfig turns them
// into a map.
void StringIntPair::Describe(Base::TypeBuilder<StringIntPair> type) {
  type.Named("Simmerak.Data.StringIntPair")
      .Struct()
      .Field("key", &StringIntPair::key)
      .Field("value", &StringIntPair::value);
}

void StringSerializedPair::Describe(Base::TypeBuilder<StringSerializedPair> type) {
  type.Named("Simmerak.Data.StringSerializedPair")
      .Struct()
      .Field("first", &StringSerializedPair::first)
      .Field("second", &StringSerializedPair::second);
}

// Overwrites every tuning value, including any changed through a setter since the last read, then
// reports success before returning. An empty callback is allowed.
void GlobalCoreConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::GlobalExternalConfigNode>(
      ConfigNodes::GlobalExternalConfigNode::ConfigKey);
  maximumPlayerLivesCount = node->maximumPlayerLivesCount;
  lifeRegenerationTimeInSeconds = node->lifeRegenerationTimeInSeconds;
  utcHourDailyLoginReset = node->utcHourDailyLoginReset;
  softToHardCurrencyConversion = node->softToHardCurrencyConversion;
  customerPatienceThreshold = node->customerPatienceThreshold;
  completedDishTimePercentageBonus = node->completedDishTimePercentageBonus;
  dishMoveSpeed = node->dishMoveSpeed;
  customerInitializationDelay = node->customerInitializationDelay;
  customerStartGameOffset = node->customerStartGameOffset;
  dishBurningTimes = node->dishBurningTimes;
  tutorialDishBurningTimes = node->tutorialDishBurningTimes;
  isInitialized = true;
  if (callback) callback(true);
}

// Takes the restaurant from the current ContentState, so the answer can change when the player
// moves to another one.
float GlobalCoreConfig::GetDishBurningTime(std::int32_t processorLevel) const {
  return GetDishBurningTime(processorLevel, ContentState::Current().CurrentRestaurantId());
}

float GlobalCoreConfig::GetDishBurningTime(std::int32_t processorLevel,
                                           const std::string& restaurantId) const {
  // Only an exact match with TutorialRestaurantId selects the tutorial list.
  const std::vector<float>& times =
      restaurantId == TutorialRestaurantId ? tutorialDishBurningTimes : dishBurningTimes;
  // Levels start at 1; those above the list use its last entry. A level below 1 or an empty
  // list has no entry: the first one, or no time at all, stands in.
  if (times.empty()) {
    // Returning here also guards the code below, where count - 1 would be -1 and std::clamp
    // requires its upper bound not to be under the lower one.
    Tarvello::Log::Error("No dish burning times configured; dishes do not burn.");
    return 0;
  }
  if (processorLevel < 1)
    Tarvello::Log::Error("No dish burning time for device level " + std::to_string(processorLevel) +
                         "; using the first.");
  const auto count = static_cast<std::int32_t>(times.size());
  // Turns the level into an index. With times 7, 9, 11, level 1 gives index 0 and 7 seconds, level
  // 5 is cut to 3 and gives 11, and level 0 gives -1, raised to 0, hence 7.
  const std::int32_t index = std::clamp(std::min(processorLevel, count) - 1, 0, count - 1);
  return times[static_cast<std::size_t>(index)];
}

void BoostersCoreConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::BoostersConfigNode>(
      ConfigNodes::BoostersConfigNode::ConfigKey);
  additionalTimeAmount = node->AdditionalTimeAmount;
  additionalCustomersAmount = node->AdditionalCustomersAmount;
  infinityLifeTimeSmallAmount = node->InfinityLifeTimeSmallAmount;
  infinityLifeTimeAmount = node->InfinityLifeTimeAmount;
  infinityLifeTimeBigAmount = node->InfinityLifeTimeBigAmount;
  // Emptied first so that a requirement dropped from the config does not survive a second
  // Initialize. If a key occurs twice, the last pair wins.
  unlockRequirements.clear();
  for (const StringIntPair& pair : node->unlockRequirements)
    unlockRequirements[pair.key] = pair.value;
  isInitialized = true;
  if (callback) callback(true);
}

// Sets requirement on both paths, so the caller need not preset it. The return value tells a
// configured requirement of 0 from a booster that has none.
bool BoostersCoreConfig::TryGetUnlockRequirement(const std::string& boosterId,
                                                 std::int32_t& requirement) const {
  auto found = unlockRequirements.find(boosterId);
  requirement = found == unlockRequirements.end() ? 0 : found->second;
  return found != unlockRequirements.end();
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

namespace {

/// A patch may set the lives a player can hold only within what the lives bar shows; a bad value
/// falls back on what the game ships with.
constexpr double MostPlayerLives = 99;
// Must itself lie between 1 and MostPlayerLives, since it stands in for values outside that range.
constexpr double ShippedPlayerLives = 5;
/// The daily login resets at an hour of the day, in UTC.
constexpr double LastHourOfTheDay = 23;

}  // namespace

// Each ValueRange holds the lowest value, the highest and the fallback: 0 or 120 lives become 5,
// and a reset hour of 24 becomes 0. The other fields are registered without a range.
void GlobalExternalConfigNode::Describe(Base::TypeBuilder<GlobalExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.GlobalExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("maximumPlayerLivesCount", &GlobalExternalConfigNode::maximumPlayerLivesCount,
             Tarvello::ValueRange{1, MostPlayerLives, ShippedPlayerLives})
      .Field("lifeRegenerationTimeInSeconds",
             &GlobalExternalConfigNode::lifeRegenerationTimeInSeconds)
      .Field("utcHourDailyLoginReset", &GlobalExternalConfigNode::utcHourDailyLoginReset,
             Tarvello::ValueRange{0, LastHourOfTheDay, 0})
      .Field("softToHardCurrencyConversion",
             &GlobalExternalConfigNode::softToHardCurrencyConversion)
      .Field("customerPatienceThreshold", &GlobalExternalConfigNode::customerPatienceThreshold)
      .Field("completedDishTimePercentageBonus",
             &GlobalExternalConfigNode::completedDishTimePercentageBonus)
      .Field("dishMoveSpeed", &GlobalExternalConfigNode::dishMoveSpeed)
      .Field("customerInitializationDelay", &GlobalExternalConfigNode::customerInitializationDelay)
      .Field("customerStartGameOffset", &GlobalExternalConfigNode::customerStartGameOffset)
      .Field("dishBurningTimes", &GlobalExternalConfigNode::dishBurningTimes)
      .Field("tutorialDishBurningTimes", &GlobalExternalConfigNode::tutorialDishBurningTimes);
}

// The amounts are registered with a capital first letter, unlike unlockRequirements; each name is
// spelled like its member.
void BoostersConfigNode::Describe(Base::TypeBuilder<BoostersConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.BoostersConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("AdditionalTimeAmount", &BoostersConfigNode::AdditionalTimeAmount)
      .Field("AdditionalCustomersAmount", &BoostersConfigNode::AdditionalCustomersAmount)
      .Field("InfinityLifeTimeSmallAmount", &BoostersConfigNode::InfinityLifeTimeSmallAmount)
      .Field("InfinityLifeTimeAmount", &BoostersConfigNode::InfinityLifeTimeAmount)
      .Field("InfinityLifeTimeBigAmount", &BoostersConfigNode::InfinityLifeTimeBigAmount)
      .Field("unlockRequirements", &BoostersConfigNode::unlockRequirements);
}

}  // namespace Simmerak::Data::ConfigNodes
