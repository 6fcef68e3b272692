/*
 * Loads the daily login, welcome back, timed bundle and extra jobs settings from their external
 * nodes and serves them to the game. The four config classes share one pattern: Initialize reads a
 * node by its key, copies the records into a member, sets isInitialized and then runs the callback
 * before it returns, so the callback already sees the config as ready. Initialize replaces the
 * earlier contents, so it can run more than once.
 */
#include "game/config/RetentionConfig.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"

namespace Simmerak::Data {

void DailyLoginDataExternal::Describe(Base::TypeBuilder<DailyLoginDataExternal> type) {
  type.Named("Simmerak.Data.DailyLoginDataExternal")
      .Struct()
      .Field("dayIndex", &DailyLoginDataExternal::dayIndex)
      .Field("cityReward", &DailyLoginDataExternal::cityReward);
}

const Reward* DailyLoginDataExternal::GetRewardForCity(std::int32_t cityIndex) const {
  // Rejects a negative position before the cast below, which would turn -1 into a huge index and
  // so select the last reward.
  if (cityReward.empty() || cityIndex < 0) {
    Tarvello::Log::Error("Day " + std::to_string(dayIndex) + " of the daily login has no reward" +
                         " for city position " + std::to_string(cityIndex) + ".");
    return nullptr;
  }
  // Positions past the end share the last reward: with three rewards, position 1 gives index 1 and
  // position 5 gives index 2. The returned pointer refers into cityReward and is valid only while
  // this record and its list stay unchanged.
  const auto index = std::min(static_cast<std::size_t>(cityIndex), cityReward.size() - 1);
  return &cityReward[index];
}

void WelcomeBackRewardTier::Describe(Base::TypeBuilder<WelcomeBackRewardTier> type) {
  type.Named("Simmerak.Data.WelcomeBackRewardTier")
      .Struct()
      .Field("tier", &WelcomeBackRewardTier::tier)
      .Field("rewardsAmounts", &WelcomeBackRewardTier::rewardsAmounts);
}

void TimedBundlePackDataExternal::Describe(Base::TypeBuilder<TimedBundlePackDataExternal> type) {
  type.Named("Simmerak.Data.TimedBundlePackDataExternal")
      .Struct()
      .Field("id", &TimedBundlePackDataExternal::id)
      .Field("activationCityID", &TimedBundlePackDataExternal::activationCityID)
      .Field("activationStarsEarned", &TimedBundlePackDataExternal::activationStarsEarned)
      .Field("durationInHours", &TimedBundlePackDataExternal::durationInHours)
      .Field("bundlePackItems", &TimedBundlePackDataExternal::bundlePackItems);
}

void ExtraJobsDataExternal::Describe(Base::TypeBuilder<ExtraJobsDataExternal> type) {
  type.Named("Simmerak.Data.ExtraJobsDataExternal")
      .Struct()
      .Field("minimumLevelsCompleted", &ExtraJobsDataExternal::minimumLevelsCompleted)
      .Field("jobSpawnDelayInMinutes", &ExtraJobsDataExternal::jobSpawnDelayInMinutes)
      .Field("starsRequired", &ExtraJobsDataExternal::starsRequired);
}

void DailyLoginCoreConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::DailyLoginExternalConfigNode>(
      ConfigNodes::DailyLoginExternalConfigNode::ConfigKey);
  dailyLoginsData.clear();
  // emplace keeps an existing entry, so if two records carry the same day index the first one
  // wins.
  for (const DailyLoginDataExternal& day : node->dailyLoginsExternalData)
    dailyLoginsData.emplace(day.dayIndex, day);
  isInitialized = true;
  if (callback) callback(true);
}

void DailyLoginCoreConfig::Deinitialize() {
  dailyLoginsData.clear();
  isInitialized = false;
}

// Hands out a separate object, so a caller can change its list or keep it without touching the
// stored calendar. After Deinitialize every day gives null, and no error is logged for it.
std::shared_ptr<DailyLoginDataExternal> DailyLoginCoreConfig::GetDayRewardData(
    std::int32_t dayIndex) const {
  auto found = dailyLoginsData.find(dayIndex);
  if (found == dailyLoginsData.end()) return nullptr;
  auto copy = std::make_shared<DailyLoginDataExternal>();
  copy->dayIndex = found->second.dayIndex;
  // The rewards are added in their stored order, because GetRewardForCity selects them by
  // position.
  for (const Reward& reward : found->second.cityReward)
    copy->cityReward.push_back(Reward::CopyDefinition(reward));
  return copy;
}

void WelcomeBackCoreConfig::Initialize(std::function<void(bool)> callback) {
  // Assigning to the vector member copies the tiers, so the config does not need the node after
  // this statement.
  rewardsData = ConfigNodes::ReadNode<ConfigNodes::WelcomeBackRewardsDataConfigNode>(
                    ConfigNodes::WelcomeBackRewardsDataConfigNode::ConfigKey)
                    ->welcomeBackRewardsPools;
  isInitialized = true;
  if (callback) callback(true);
}

void TimedBundlesConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::TimedBundlePackExternalConfigNode>(
      ConfigNodes::TimedBundlePackExternalConfigNode::ConfigKey);
  // The old packs are dropped first, so a pack that is no longer in the node does not survive a
  // second Initialize.
  timedBundlesData.Clear();
  for (const TimedBundlePackDataExternal& pack : node->timedBundlePackExternalData)
    timedBundlesData.Insert(pack.id, pack);
  isInitialized = true;
  if (callback) callback(true);
}

void TimedBundlesConfig::Deinitialize() {
  timedBundlesData.Clear();
  isInitialized = false;
}

// Do not keep the returned pointer across Initialize or Deinitialize: both clear the map that
// holds the packs.
const TimedBundlePackDataExternal* TimedBundlesConfig::GetTimedBundleData(
    const std::string& id) const {
  return timedBundlesData.TryGet(id);
}

std::vector<std::string> TimedBundlesConfig::GetAllTimedBundlesIds() const {
  std::vector<std::string> ids;
  for (const auto& [id, pack] : timedBundlesData) ids.push_back(id);
  return ids;
}

void ExtraJobsConfig::Initialize(std::function<void(bool)> callback) {
  extraJobsData = ConfigNodes::ReadNode<ConfigNodes::ExtraJobsExternalConfigNode>(
                      ConfigNodes::ExtraJobsExternalConfigNode::ConfigKey)
                      ->extraJobsData;
  isInitialized = true;
  if (callback) callback(true);
}

void ExtraJobsConfig::Deinitialize() {
  // Resets the three values to their defaults of 0. GetExtraJobsData returns a reference to this
  // member, so references already handed out see the zeros too.
  extraJobsData = {};
  isInitialized = false;
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void DailyLoginExternalConfigNode::Describe(Base::TypeBuilder<DailyLoginExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.DailyLoginExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("dailyLoginsExternalData", &DailyLoginExternalConfigNode::dailyLoginsExternalData);
}

void WelcomeBackRewardsDataConfigNode::Describe(
    Base::TypeBuilder<WelcomeBackRewardsDataConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.WelcomeBackRewardsDataConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("welcomeBackRewardsPools", &WelcomeBackRewardsDataConfigNode::welcomeBackRewardsPools);
}

void TimedBundlePackExternalConfigNode::Describe(
    Base::TypeBuilder<TimedBundlePackExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.TimedBundlePackExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("timedBundlePackExternalData",
             &TimedBundlePackExternalConfigNode::timedBundlePackExternalData);
}

void ExtraJobsExternalConfigNode::Describe(Base::TypeBuilder<ExtraJobsExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.ExtraJobsExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("extraJobsData", &ExtraJobsExternalConfigNode::extraJobsData);
}

}  // namespace Simmerak::Data::ConfigNodes
