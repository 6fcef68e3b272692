/*
 * Reads the rewarded-video settings and picks progressive ad rewards from a seed. The shop reader
 * copies its node once, in the constructor, and then answers lookups from those copies. For
 * progressive rewards, the city selects a pool, a number sequence started by the seed gives one
 * chance value per tier, and a running sum over the tier's chances turns that value into a reward.
 * The same seed, city and configuration therefore give the same rewards.
 */
#include "game/config/ShopConfig.h"

#include "base/Random.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"

namespace Simmerak::Data {

using Tarvello::Log;

namespace {
// Matches the four tier lists of a city pool. Tier() sends every index from 3 up to the last list,
// so a higher count here would draw from that list again.
constexpr std::size_t TierCount = 4;
}  // namespace

void AdDataExternal::Describe(Base::TypeBuilder<AdDataExternal> type) {
  type.Named("Simmerak.Data.AdDataExternal")
      .Struct()
      .Field("videoKey", &AdDataExternal::videoKey)
      .Field("rewardId", &AdDataExternal::rewardId)
      .Field("rewardCount", &AdDataExternal::rewardCount)
      .Field("displayCount", &AdDataExternal::displayCount)
      .Field("downTimeInSeconds", &AdDataExternal::downTimeInSeconds);
}

void AdProgressiveReward::Describe(Base::TypeBuilder<AdProgressiveReward> type) {
  type.Named("Simmerak.Data.AdProgressiveReward")
      .Struct()
      .Field("rewardId", &AdProgressiveReward::rewardId)
      .Field("chance", &AdProgressiveReward::chance)
      .Field("amount", &AdProgressiveReward::amount);
}

void AdProgressiveCityPoolReward::Describe(Base::TypeBuilder<AdProgressiveCityPoolReward> type) {
  type.Named("Simmerak.Data.AdProgressiveCityPoolReward")
      .Struct()
      .Field("cityId", &AdProgressiveCityPoolReward::cityId)
      .Field("tier0Rewards", &AdProgressiveCityPoolReward::tier0Rewards)
      .Field("tier1Rewards", &AdProgressiveCityPoolReward::tier1Rewards)
      .Field("tier2Rewards", &AdProgressiveCityPoolReward::tier2Rewards)
      .Field("tier3Rewards", &AdProgressiveCityPoolReward::tier3Rewards);
}

const std::vector<AdProgressiveReward>& AdProgressiveCityPoolReward::Tier(std::size_t index) const {
  switch (index) {
    case 0:
      return tier0Rewards;
    case 1:
      return tier1Rewards;
    case 2:
      return tier2Rewards;
    default:
      return tier3Rewards;
  }
}

void AdProgressiveDataExternal::Describe(Base::TypeBuilder<AdProgressiveDataExternal> type) {
  type.Named("Simmerak.Data.AdProgressiveDataExternal")
      .Struct()
      .Field("videoKey", &AdProgressiveDataExternal::videoKey)
      .Field("downTimeInSeconds", &AdProgressiveDataExternal::downTimeInSeconds)
      .Field("utcStartHour", &AdProgressiveDataExternal::utcStartHour)
      .Field("cityPoolRewards", &AdProgressiveDataExternal::cityPoolRewards);
}

std::uint32_t AdProgressiveDataExternal::RandomLehmer(std::uint32_t a) {
  return static_cast<std::uint32_t>(Base::MultiplicativeRandom::Step(a));
}

std::vector<AdProgressiveReward> AdProgressiveDataExternal::GetRewardsForSeed(
    std::uint32_t seed, const std::string& cityId) const {
  const AdProgressiveCityPoolReward* pools = nullptr;
  for (const auto& entry : cityPoolRewards)
    if (entry.cityId == cityId) {
      // Points into the member vector, so nothing is copied; the first entry for a city wins.
      pools = &entry;
      break;
    }
  if (!pools) {
    Log::Error("Adverts rewards not exist for current CityId: " + cityId);
    // This search can fail too, which leaves the pointer null and yields four empty rewards below.
    for (const auto& entry : cityPoolRewards)
      if (entry.cityId == "sf") {
        pools = &entry;
        break;
      }
  }
  std::vector<AdProgressiveReward> rewards;
  std::uint32_t x = seed;
  for (std::size_t tier = 0; tier < TierCount; ++tier) {
    // Each tier continues from the previous state, and the step is taken even when there are no
    // pools. Changing the order or number of steps would change what a stored seed gives. The
    // remainder keeps the sign, so the chance lies between -99 and 99: a state of 4294967246 reads
    // as -50 and gives -50.
    x = RandomLehmer(x);
    // Read signed on purpose: stored seeds depend on the first reward winning negative values.
    const std::int32_t chance = static_cast<std::int32_t>(x) % 100;
    if (!pools) {
      // Keeps the result at one entry per tier, so that an index in it still names the tier.
      rewards.emplace_back();
      continue;
    }
    rewards.push_back(GetRewardForChance(chance, pools->Tier(tier)));
  }
  return rewards;
}

// With chances 50, 30 and 20, a value of 60 passes the first sum, 50, and stops at 80, giving the
// second reward. A value of -5 is already below the first sum and gives the first.
AdProgressiveReward AdProgressiveDataExternal::GetRewardForChance(
    std::int32_t chanceVal, const std::vector<AdProgressiveReward>& list) {
  if (list.empty()) {
    Log::Error("A progressive advert tier has no rewards.");
    return {};
  }
  // The sum is 64 bits wide so that adding 32-bit chances does not overflow.
  std::int64_t sum = 0;
  for (const AdProgressiveReward& reward : list) {
    sum += reward.chance;
    if (sum > chanceVal) return reward;
  }
  // Reached when the chances add up to no more than the value. With 30 and 40, a value of 85 ends
  // here, so the first reward also takes whatever share the list leaves over.
  return list.front();
}

ShopCoreConfig::ShopCoreConfig() {
  auto node = ConfigNodes::ReadNode<ConfigNodes::AdvertsDataExternalConfigNode>(
      ConfigNodes::AdvertsDataExternalConfigNode::ConfigKey);
  for (const AdDataExternal& record : node->adRewardDataExternals) {
    // The ids keep the node's order. A repeated key is listed twice here, while the map keeps only
    // its first record.
    advertsIds.push_back(record.videoKey);
    adsData.emplace(record.videoKey, record);
  }
  adProgressiveDataExternal = node->adProgressiveDataExternal;
}

const AdDataExternal* ShopCoreConfig::GetAdvertDataExternal(const std::string& videoKey) const {
  // Every listed id was also put in the map by the constructor, so at() finds it. The returned
  // pointer refers to the map's own record and must not outlive this object.
  for (const std::string& key : advertsIds)
    if (key == videoKey) return &adsData.at(key);
  return nullptr;
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void AdvertsDataExternalConfigNode::Describe(
    Base::TypeBuilder<AdvertsDataExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.AdvertsDataExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("adRewardDataExternals", &AdvertsDataExternalConfigNode::adRewardDataExternals)
      .Field("adProgressiveDataExternal",
             &AdvertsDataExternalConfigNode::adProgressiveDataExternal);
}

}  // namespace Simmerak::Data::ConfigNodes
