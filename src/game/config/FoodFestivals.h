#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

/// A reward id with an amount: "hardCurrency", "softCurrency", a booster id, or a random
/// booster group ("randomBooster", "randomBoosterSmall", "randomBoosterBig").
struct FoodFestivalRewardsAmount {
  static void Describe(Base::TypeBuilder<FoodFestivalRewardsAmount> type);

  FoodFestivalRewardsAmount() = default;
  explicit FoodFestivalRewardsAmount(std::string id) : rewardId(std::move(id)) {}

  const std::string& RewardId() const { return rewardId; }
  void SetRewardId(std::string value) { rewardId = std::move(value); }
  std::int32_t Amount() const { return amount; }
  void SetAmount(std::int32_t value) { amount = value; }
  void AddAmount(std::int32_t value) { amount += value; }

  bool operator==(const FoodFestivalRewardsAmount&) const = default;

  std::string rewardId;
  std::int32_t amount = 0;
};

/// One festival: its restaurant, content bundle and display order.
struct FoodFestivalDataContainer {
  static void Describe(Base::TypeBuilder<FoodFestivalDataContainer> type);

  const std::string& FoodFestivalId() const { return foodFestivalId; }
  const std::string& RestaurantId() const { return restaurantId; }
  const std::string& BundleId() const { return bundleId; }
  std::int32_t OrderId() const { return orderId; }

  std::string foodFestivalId;
  std::string restaurantId;
  std::string bundleId;
  std::int32_t orderId = 0;
};

/// A festival's schedule entry. `StartDate` is a UTC text ("yyyy-MM-dd HH:mm:ss.fffffff");
/// `StartDateTime` holds it as a UTC date-time and moves on to the latest start computed.
struct FoodFestivalGeneralData {
  static void Describe(Base::TypeBuilder<FoodFestivalGeneralData> type);

  /// Parses `StartDate` into `StartDateTime`; false (minimum date-time kept) when it does not
  /// match the format.
  bool ParseStartDate();

  std::string FoodFestivalId;
  Base::DateTime StartDateTime = Base::DateTime::MinValue();
  std::string StartDate;
};

enum class FoodFestivalRewardPoolEnum : std::int32_t { small = 0, medium = 1, large = 2 };

struct FoodFestivalRewardsData {
  static void Describe(Base::TypeBuilder<FoodFestivalRewardsData> type);

  std::int32_t LevelId() const { return levelId; }
  FoodFestivalRewardPoolEnum RewardPool() const { return rewardPool; }

  /// The festival level number, from 1.
  std::int32_t levelId = 0;
  FoodFestivalRewardPoolEnum rewardPool = FoodFestivalRewardPoolEnum::small;
};

/// The reward table of one festival; the draws are seeded by its latest start.
struct FoodFestivalRewardsDataExternal {
  static void Describe(Base::TypeBuilder<FoodFestivalRewardsDataExternal> type);

  FoodFestivalRewardsDataExternal() = default;
  explicit FoodFestivalRewardsDataExternal(std::string id) : foodFestivalId(std::move(id)) {}

  const std::string& FoodFestivalId() const { return foodFestivalId; }
  std::vector<FoodFestivalRewardsData>& LevelRewardsData() { return levelRewardsData; }
  const std::vector<FoodFestivalRewardsData>& LevelRewardsData() const { return levelRewardsData; }

  /// The rewards of one level (index + 1) in the current run; empty without an entry.
  std::vector<FoodFestivalRewardsAmount> GetRewardsForFestivalLevel(std::int32_t levelId) const;
  /// The rewards of every level of the current run, summed per reward id in first-seen order.
  std::vector<FoodFestivalRewardsAmount> GetAllRewardsForFestival() const;

  std::string foodFestivalId;
  std::vector<FoodFestivalRewardsData> levelRewardsData;
};

struct FoodFestivalRewardPool {
  static void Describe(Base::TypeBuilder<FoodFestivalRewardPool> type);

  /// A weight in percent points against a draw from 0 to 99.
  std::int32_t chance = 0;
  std::vector<FoodFestivalRewardsAmount> rewardsAmounts;
};

struct FoodFestivalTypePools {
  static void Describe(Base::TypeBuilder<FoodFestivalTypePools> type);

  FoodFestivalRewardPoolEnum poolType = FoodFestivalRewardPoolEnum::small;
  std::vector<FoodFestivalRewardPool> rewardPools;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class FoodFestivalsDataConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<FoodFestivalsDataConfigNode> type);
  static constexpr const char* ConfigKey = "FoodFestivalsBasicConfig";
  std::string Key() const override { return ConfigKey; }
  const std::vector<FoodFestivalDataContainer>& FoodFestivalsData() const {
    return foodFestivalsData;
  }

  std::vector<FoodFestivalDataContainer> foodFestivalsData;
};

/// The festival schedule. Its start texts are parsed after reading and after a patch.
class FoodFestivalsGeneralDataExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<FoodFestivalsGeneralDataExternalConfigNode> type);
  static constexpr const char* ConfigKey = "FoodFestivalsGeneralDataExternalConfig";
  std::string Key() const override { return ConfigKey; }
  void OnDeserialization() override;
  void OnContentExternallyUpdated() override { OnDeserialization(); }
  void CreateTemplate() override;

  std::int32_t LevelToUnlockFestivals() const { return levelToUnlockFestivals; }
  std::int32_t HoursDuration() const { return hoursDuration; }
  std::int32_t CycleHoursDuration() const { return cycleHoursDuration; }
  std::vector<FoodFestivalGeneralData>& FestivalsDatesData() { return festivalsDatesData; }

  std::int32_t levelToUnlockFestivals = 0;
  std::int32_t hoursDuration = 0;
  std::int32_t cycleHoursDuration = 0;
  std::vector<FoodFestivalGeneralData> festivalsDatesData;
};

class FoodFestivalsRewardsDataExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<FoodFestivalsRewardsDataExternalConfigNode> type);
  static constexpr const char* ConfigKey = "FoodFestivalsRewardsDataExternalConfig";
  std::string Key() const override { return ConfigKey; }
  const std::vector<FoodFestivalTypePools>& FoodFestivalsRewardsPools() const {
    return foodFestivalsRewardsPools;
  }
  const std::vector<FoodFestivalRewardsDataExternal>& FoodFestivalsRewards() const {
    return foodFestivalsRewards;
  }

  std::vector<FoodFestivalTypePools> foodFestivalsRewardsPools;
  std::vector<FoodFestivalRewardsDataExternal> foodFestivalsRewards;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

/// The festival reader: schedule questions against the server clock (UTC) and seeded draws.
class IFoodFestivalsConfig : public Modules::IAsyncInit {
 public:
  virtual std::int32_t CompletedLevelsToUnlockFestivals() const = 0;
  virtual std::int32_t HoursDuration() const = 0;
  virtual std::int32_t CycleHoursDuration() const = 0;
  virtual bool IsRequirementMet() const = 0;
  virtual std::vector<FoodFestivalGeneralData>& FestivalsDatesData() = 0;
  virtual const std::vector<std::string>& AllFoodFestivalIds() const = 0;
  virtual const FoodFestivalRewardsDataExternal* GetFoodFestivalRewardsData(
      const std::string& foodFestivalId) const = 0;
  virtual std::string GetFoodFestivalRestaurantId(const std::string& foodFestivalId) const = 0;
  virtual std::string GetFoodFestivalIdFromRestaurantId(const std::string& restaurantId) const = 0;
  virtual std::string GetFoodFestivalBundleId(const std::string& foodFestivalId) const = 0;
  virtual std::int32_t GetFoodFestivalOrder(const std::string& foodFestivalId) const = 0;
  virtual Base::DateTime GetLastStartTimeForId(const std::string& foodFestivalId) = 0;
  virtual std::string GetActiveFoodFestivalId() = 0;
  virtual Base::DateTime GetNextFoodFestivalDate() const = 0;
  virtual std::vector<FoodFestivalRewardsAmount> GetRewardsForPoolWithSeed(
      FoodFestivalRewardPoolEnum poolType, std::int32_t seed) const = 0;
  virtual std::vector<FoodFestivalRewardsAmount> RandomBoosters(const std::string& group,
                                                                std::int32_t amount,
                                                                std::int32_t seed) const = 0;
};

class FoodFestivalsCoreConfig : public IFoodFestivalsConfig {
 public:
  /// The seed of a festival run: the start's ticks modulo 2147483647.
  static std::int32_t BaseSeed(Base::DateTime start);
  /// The candidates of a random booster group; empty for an unknown group.
  static const std::vector<std::string>& RandomBoosterCandidates(const std::string& group);

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  std::int32_t CompletedLevelsToUnlockFestivals() const override {
    return completedLevelsToUnlockFestivals;
  }
  std::int32_t HoursDuration() const override { return hoursDuration; }
  std::int32_t CycleHoursDuration() const override { return cycleHoursDuration; }
  bool IsRequirementMet() const override;
  std::vector<FoodFestivalGeneralData>& FestivalsDatesData() override;
  const std::vector<std::string>& AllFoodFestivalIds() const override { return allFoodFestivalIds; }
  const FoodFestivalRewardsDataExternal* GetFoodFestivalRewardsData(
      const std::string& foodFestivalId) const override;
  std::string GetFoodFestivalRestaurantId(const std::string& foodFestivalId) const override;
  std::string GetFoodFestivalIdFromRestaurantId(const std::string& restaurantId) const override;
  std::string GetFoodFestivalBundleId(const std::string& foodFestivalId) const override;
  std::int32_t GetFoodFestivalOrder(const std::string& foodFestivalId) const override;
  /// The minimum date-time for an unknown id, or when the cycle is not positive.
  Base::DateTime GetLastStartTimeForId(const std::string& foodFestivalId) override;
  std::string GetActiveFoodFestivalId() override;
  Base::DateTime GetNextFoodFestivalDate() const override;
  std::vector<FoodFestivalRewardsAmount> GetRewardsForPoolWithSeed(
      FoodFestivalRewardPoolEnum poolType, std::int32_t seed) const override;
  std::vector<FoodFestivalRewardsAmount> RandomBoosters(const std::string& group,
                                                        std::int32_t amount,
                                                        std::int32_t seed) const override;

  /// The schedule questions against a given now, for callers and tests that hold the clock.
  Base::DateTime GetLastStartTimeForId(const std::string& foodFestivalId, Base::DateTime now);
  std::string GetActiveFoodFestivalId(Base::DateTime now);
  Base::DateTime GetNextFoodFestivalDate(Base::DateTime now) const;

 private:
  bool BringToLatestStart(FoodFestivalGeneralData& record, Base::DateTime now) const;

  std::shared_ptr<ConfigNodes::FoodFestivalsGeneralDataExternalConfigNode> scheduleNode;
  std::vector<FoodFestivalDataContainer> foodFestivalsBasicData;
  std::vector<FoodFestivalRewardsDataExternal> foodFestivalsRewards;
  std::vector<FoodFestivalTypePools> foodFestivalTypePools;
  std::vector<std::string> allFoodFestivalIds;
  std::int32_t completedLevelsToUnlockFestivals = 0;
  std::int32_t hoursDuration = 0;
  std::int32_t cycleHoursDuration = 0;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
