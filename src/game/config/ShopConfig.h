#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"

namespace Simmerak::Data {

/// One rewarded video: what a view grants and how many views lock it for how long.
struct AdDataExternal {
  static void Describe(Base::TypeBuilder<AdDataExternal> type);

  const std::string& VideoKey() const { return videoKey; }
  const std::string& RewardId() const { return rewardId; }
  std::int32_t RewardCount() const { return rewardCount; }
  std::int32_t DisplayCount() const { return displayCount; }
  std::int32_t DownTimeInSeconds() const { return downTimeInSeconds; }

  std::string videoKey;
  std::string rewardId;
  std::int32_t rewardCount = 0;
  std::int32_t displayCount = 0;
  std::int32_t downTimeInSeconds = 0;
};

struct AdProgressiveReward {
  static void Describe(Base::TypeBuilder<AdProgressiveReward> type);

  const std::string& RewardId() const { return rewardId; }
  std::int32_t Chance() const { return chance; }
  std::int32_t Amount() const { return amount; }

  std::string rewardId;
  std::int32_t chance = 0;
  std::int32_t amount = 0;
};

/// The four reward tiers of one city.
struct AdProgressiveCityPoolReward {
  static void Describe(Base::TypeBuilder<AdProgressiveCityPoolReward> type);

  const std::string& CityId() const { return cityId; }
  const std::vector<AdProgressiveReward>& Tier0Rewards() const { return tier0Rewards; }
  const std::vector<AdProgressiveReward>& Tier1Rewards() const { return tier1Rewards; }
  const std::vector<AdProgressiveReward>& Tier2Rewards() const { return tier2Rewards; }
  const std::vector<AdProgressiveReward>& Tier3Rewards() const { return tier3Rewards; }
  const std::vector<AdProgressiveReward>& Tier(std::size_t index) const;

  std::string cityId;
  std::vector<AdProgressiveReward> tier0Rewards;
  std::vector<AdProgressiveReward> tier1Rewards;
  std::vector<AdProgressiveReward> tier2Rewards;
  std::vector<AdProgressiveReward> tier3Rewards;
};

/// The progressive ad rewards: one reward per tier chosen by a seeded Lehmer draw. The chance
/// value is read signed, so about half of all draws pick a tier's first reward; stored seeds
/// rely on that.
struct AdProgressiveDataExternal {
  static void Describe(Base::TypeBuilder<AdProgressiveDataExternal> type);

  const std::string& VideoKey() const { return videoKey; }
  std::int32_t DownTimeInSeconds() const { return downTimeInSeconds; }
  std::int32_t UtcStartHour() const { return utcStartHour; }

  static std::uint32_t RandomLehmer(std::uint32_t a);
  /// Four rewards, one per tier; a city without pools uses the "sf" pools after an error. A
  /// tier without rewards, or no pools at all, gives an empty reward (id "", amount 0).
  std::vector<AdProgressiveReward> GetRewardsForSeed(std::uint32_t seed,
                                                     const std::string& cityId) const;
  /// The first reward after whose chance the running sum exceeds `chanceVal`, else the first.
  static AdProgressiveReward GetRewardForChance(std::int32_t chanceVal,
                                                const std::vector<AdProgressiveReward>& list);

  std::string videoKey;
  std::int32_t downTimeInSeconds = 0;
  std::int32_t utcStartHour = 12;
  std::vector<AdProgressiveCityPoolReward> cityPoolRewards;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class AdvertsDataExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<AdvertsDataExternalConfigNode> type);
  static constexpr const char* ConfigKey = "AdvertsExternalNode";
  std::string Key() const override { return ConfigKey; }

  std::vector<AdDataExternal> adRewardDataExternals;
  AdProgressiveDataExternal adProgressiveDataExternal;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

/// The rewarded-video reader; it reads its node when it is made and is never queued.
class IShopConfig {
 public:
  virtual ~IShopConfig() = default;
  virtual const std::vector<std::string>& AdvertsIds() const = 0;
  virtual const AdProgressiveDataExternal& GetAdProgressiveDataExternal() const = 0;
  /// Null for a key that is not configured.
  virtual const AdDataExternal* GetAdvertDataExternal(const std::string& videoKey) const = 0;
};

class ShopCoreConfig : public IShopConfig {
 public:
  ShopCoreConfig();

  const std::vector<std::string>& AdvertsIds() const override { return advertsIds; }
  const AdProgressiveDataExternal& GetAdProgressiveDataExternal() const override {
    return adProgressiveDataExternal;
  }
  const AdDataExternal* GetAdvertDataExternal(const std::string& videoKey) const override;

 private:
  std::map<std::string, AdDataExternal> adsData;
  std::vector<std::string> advertsIds;
  AdProgressiveDataExternal adProgressiveDataExternal;
};

}  // namespace Simmerak::Data
