/*
 * Declares the data records, the external config nodes that hold them and the config classes that
 * serve them for daily login, welcome back rewards, timed bundles and extra jobs. Each feature
 * follows the same path: a node is read by its ConfigKey, the config class copies the records in
 * Initialize, and callers read them through getters. Three of the four configs sit behind an
 * interface of their own. The getters do not check IsInitialized, so before Initialize they work
 * on empty or zero data.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/FoodFestivals.h"
#include "game/config/Reward.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

/// One day of the daily login calendar, with a reward per city by unlock position.
struct DailyLoginDataExternal {
  static void Describe(Base::TypeBuilder<DailyLoginDataExternal> type);

  DailyLoginDataExternal() = default;
  // Declaring this copy constructor suppresses the implicit move operations, so moving a record
  // copies its reward list. It is also why the default constructor has to be declared explicitly
  // above.
  DailyLoginDataExternal(const DailyLoginDataExternal& other) = default;

  std::int32_t DayIndex() const { return dayIndex; }
  /// The reward at that city position, the last one past the end; null for an empty list or a
  /// negative position.
  const Reward* GetRewardForCity(std::int32_t cityIndex) const;

  std::int32_t dayIndex = 0;
  // Indexed by city position, not by city ID; in a short list the last reward stands for all later
  // cities.
  std::vector<Reward> cityReward;
};

// Pairs a reward with its day. The member Reward has the same name as its type, so the type has to
// be written as Data::Reward inside this struct.
struct DailyLoginRewardData {
  DailyLoginRewardData(std::int32_t day, Data::Reward reward) : DayIndex(day), Reward(reward) {}
  std::int32_t DayIndex;
  Data::Reward Reward;
};

struct WelcomeBackRewardTier {
  static void Describe(Base::TypeBuilder<WelcomeBackRewardTier> type);

  std::int32_t tier = 0;
  std::vector<FoodFestivalRewardsAmount> rewardsAmounts;
};

/// A special offer that opens for some hours once the player progressed far enough in a city.
struct TimedBundlePackDataExternal {
  static void Describe(Base::TypeBuilder<TimedBundlePackDataExternal> type);

  const std::string& Id() const { return id; }
  const std::string& ActivationCityID() const { return activationCityID; }
  std::int32_t ActivationStarsEarned() const { return activationStarsEarned; }
  float DurationInHours() const { return durationInHours; }
  const std::vector<std::string>& BundlePackItems() const { return bundlePackItems; }

  std::string id;
  std::string activationCityID;
  std::int32_t activationStarsEarned = 0;
  // Fractions are possible: 1.5 means one and a half hours.
  float durationInHours = 0;
  std::vector<std::string> bundlePackItems;
};

struct ExtraJobsDataExternal {
  static void Describe(Base::TypeBuilder<ExtraJobsDataExternal> type);

  std::int32_t MinimumLevelsCompleted() const { return minimumLevelsCompleted; }
  std::int32_t JobSpawnDelayInMinutes() const { return jobSpawnDelayInMinutes; }
  std::int32_t StarsRequired() const { return starsRequired; }

  std::int32_t minimumLevelsCompleted = 0;
  std::int32_t jobSpawnDelayInMinutes = 0;
  std::int32_t starsRequired = 0;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class DailyLoginExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<DailyLoginExternalConfigNode> type);
  // This key lacks the Node ending that the keys of the other three nodes in this header have, so
  // it cannot be derived from the class name. Initialize reads with the constant and Key() returns
  // it, which keeps the two in step.
  static constexpr const char* ConfigKey = "DailyLoginExternalConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<DailyLoginDataExternal> dailyLoginsExternalData;
};

class WelcomeBackRewardsDataConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<WelcomeBackRewardsDataConfigNode> type);
  static constexpr const char* ConfigKey = "WelcomeBackRewardsDataConfigNode";
  std::string Key() const override { return ConfigKey; }
  const std::vector<WelcomeBackRewardTier>& WelcomeBackRewardsPools() const {
    return welcomeBackRewardsPools;
  }

  std::vector<WelcomeBackRewardTier> welcomeBackRewardsPools;
};

class TimedBundlePackExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<TimedBundlePackExternalConfigNode> type);
  static constexpr const char* ConfigKey = "TimedBundlePackExternalConfigNode";
  std::string Key() const override { return ConfigKey; }

  std::vector<TimedBundlePackDataExternal> timedBundlePackExternalData;
};

class ExtraJobsExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<ExtraJobsExternalConfigNode> type);
  static constexpr const char* ConfigKey = "ExtraJobsExternalConfigNode";
  std::string Key() const override { return ConfigKey; }

  // A single record, where the other nodes in this header hold a list.
  ExtraJobsDataExternal extraJobsData;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

class IDailyLoginConfig : public Modules::IAsyncInit {
 public:
  virtual std::int32_t RewardCount() const = 0;
  /// A copy of the day, rewards resolved anew; null for a day not configured.
  virtual std::shared_ptr<DailyLoginDataExternal> GetDayRewardData(std::int32_t dayIndex) const = 0;
};

class DailyLoginCoreConfig : public IDailyLoginConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;
  // Counts distinct day indexes and not records: records for days 1, 2 and 2 give 2, as the map
  // keeps one entry per day.
  std::int32_t RewardCount() const override {
    return static_cast<std::int32_t>(dailyLoginsData.size());
  }
  std::shared_ptr<DailyLoginDataExternal> GetDayRewardData(std::int32_t dayIndex) const override;

 private:
  // Keyed by dayIndex, so the node may list the days in any order and with gaps.
  std::map<std::int32_t, DailyLoginDataExternal> dailyLoginsData;
  bool isInitialized = false;
};

/// The reward tiers for a player who returns after an absence.
class WelcomeBackCoreConfig : public Modules::IAsyncInit {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  // Only the flag is reset. The tiers stay readable through RewardsData until the next Initialize
  // replaces them.
  void Deinitialize() override { isInitialized = false; }
  // Returns a reference to the member, whose elements Initialize replaces; copy the list to keep
  // it beyond that.
  const std::vector<WelcomeBackRewardTier>& RewardsData() const { return rewardsData; }

 private:
  std::vector<WelcomeBackRewardTier> rewardsData;
  bool isInitialized = false;
};

class ITimedBundlesConfig : public Modules::IAsyncInit {
 public:
  // The pointer is a view of data that the config owns, so the caller must not delete it.
  virtual const TimedBundlePackDataExternal* GetTimedBundleData(const std::string& id) const = 0;
  virtual std::vector<std::string> GetAllTimedBundlesIds() const = 0;
};

class TimedBundlesConfig : public ITimedBundlesConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;
  const TimedBundlePackDataExternal* GetTimedBundleData(const std::string& id) const override;
  std::vector<std::string> GetAllTimedBundlesIds() const override;

 private:
  // Keyed by the pack's own id, which is the value that GetTimedBundleData expects.
  Base::OrderedMap<std::string, TimedBundlePackDataExternal> timedBundlesData;
  bool isInitialized = false;
};

class IExtraJobsConfig : public Modules::IAsyncInit {
 public:
  // Returns a reference, so there is a record to read at any time; test IsInitialized to tell
  // loaded values from the defaults.
  virtual const ExtraJobsDataExternal& GetExtraJobsData() const = 0;
};

class ExtraJobsConfig : public IExtraJobsConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;
  const ExtraJobsDataExternal& GetExtraJobsData() const override { return extraJobsData; }

 private:
  ExtraJobsDataExternal extraJobsData;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
