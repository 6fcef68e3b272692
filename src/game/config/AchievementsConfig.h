/*
 * Models achievements, cumulative quests and daily quests, and declares id lookups over them.
 * Three config nodes carry the definitions as lists, while three config classes keep shared
 * constant records in a map by id, with the ids in a separate list. A caller runs `Initialize`
 * with a callback, then queries; `IsInitialized` tells whether a config is ready. The quest
 * records derive from the achievement record, so they share its fields yet stay distinct types.
 * Progress lives in a record of its own that holds no reference to the definition.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "game/config/Reward.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

/// One tier of an achievement or quest.
struct Tier {
  static void Describe(Base::TypeBuilder<Tier> type);

  std::int32_t tierRequirement = 0;
  Reward tierReward;
};

/// The definition shared by achievements, cumulative quests and daily quests.
struct AchievementData {
  static void Describe(Base::TypeBuilder<AchievementData> type);

  std::string id;
  std::string titleLocaleKey;
  std::string titleDescriptionKey;
  std::string objectiveTypeName;
  std::vector<Tier> tiers;
  std::string parameter;
};

struct CumulativeQuestData : AchievementData {
  // Hides the inherited `Describe`, which takes a builder of `AchievementData` and so cannot
  // describe this type.
  static void Describe(Base::TypeBuilder<CumulativeQuestData> type);
};

// Adds no fields, but as a separate type it cannot be passed where a cumulative quest is wanted.
struct DailyQuestData : AchievementData {
  static void Describe(Base::TypeBuilder<DailyQuestData> type);
};

/// The saved progress of one achievement.
struct AchievementProgressData {
  static void Describe(Base::TypeBuilder<AchievementProgressData> type);

  std::int32_t activeTier = 0;
  // Starts one below the initial `activeTier` of 0, so a new record does not count tier 0 as
  // completed.
  std::int32_t completedTier = -1;
  std::int32_t lastClaimedTier = -1;
  std::int32_t progress = 0;
  std::string customParameter;
};

/// A read-only copy of the booster ids it is made with.
class CumulativeQuestTierRewardData {
 public:
  // In the initializer the outer `boosters` is the member and the inner one the parameter. Taking
  // the list by value lets a caller move its vector in without copying the strings.
  explicit CumulativeQuestTierRewardData(std::vector<std::string> boosters)
      : boosters(std::move(boosters)) {}
  const std::vector<std::string>& Boosters() const { return boosters; }

 private:
  std::vector<std::string> boosters;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class AchievementsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<AchievementsConfigNode> type);
  // Static, so the key can be used without a node at hand; the virtual `Key` gives the same text
  // through a base pointer.
  static constexpr const char* ConfigKey = "AchievementsConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<AchievementData> achievementsData;
};

/// The cumulative quests with their cycle. `StartDate` is a UTC text
/// ("yyyy-MM-dd HH:mm:ss.fffffff"), parsed into `StartDateTime` after reading and after a patch.
class CumulativeQuestsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<CumulativeQuestsConfigNode> type);
  static constexpr const char* ConfigKey = "CumulativeQuestsConfig";
  std::string Key() const override { return ConfigKey; }
  void OnDeserialization() override;
  // Has to go on running the same parse: without it a patched `StartDate` would leave the previous
  // `StartDateTime` in place.
  void OnContentExternallyUpdated() override { OnDeserialization(); }

  std::int32_t hoursDuration = 0;
  std::int32_t cycleHoursDuration = 0;
  Base::DateTime StartDateTime = Base::DateTime::MinValue();
  // The fraction has seven digits, so half a second is written ".5000000".
  std::string StartDate;
  std::vector<CumulativeQuestData> cumulativeQuestsData;
};

class DailyQuestsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<DailyQuestsConfigNode> type);
  static constexpr const char* ConfigKey = "DailyQuestsConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<DailyQuestData> dailyQuestsData;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

/// Parses a configured start text, taken as UTC; false when it does not match
/// "yyyy-MM-dd HH:mm:ss.fffffff".
bool ParseUtcStartDate(const std::string& text, Base::DateTime& result);

class IAchievementsConfig : public Modules::IAsyncInit {
 public:
  virtual const std::vector<std::string>& AchievementsIds() const = 0;
  // The shared pointer keeps a record alive for its holder even after the config lets go of it,
  // and `const` stops the holder from changing what others read.
  virtual std::shared_ptr<const AchievementData> GetAchievementData(
      const std::string& achievementId) const = 0;
};

class ICumulativeQuestsConfig : public Modules::IAsyncInit {
 public:
  virtual std::int32_t HoursDuration() const = 0;
  virtual std::int32_t CycleHoursDuration() const = 0;
  virtual Base::DateTime StartDateTime() const = 0;
  virtual const std::vector<std::string>& CumulativeQuestsIds() const = 0;
  virtual std::shared_ptr<const CumulativeQuestData> GetCumulativeQuestDataData(
      const std::string& cumulativeQuestId) const = 0;
  virtual std::int32_t TiersCount() const = 0;
};

class IDailyQuestsConfig : public Modules::IAsyncInit {
 public:
  virtual const std::vector<std::string>& DailyQuestsIds() const = 0;
  virtual std::shared_ptr<const DailyQuestData> GetDailyQuestData(const std::string& id) const = 0;
};

class AchievementsCoreConfig : public IAchievementsConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  // Lowers only the flag. The map and the id list keep their contents, so callers must ask
  // `IsInitialized` instead of judging by whether the getters still answer.
  void Deinitialize() override { isInitialized = false; }
  const std::vector<std::string>& AchievementsIds() const override { return achievementsIds; }
  std::shared_ptr<const AchievementData> GetAchievementData(
      const std::string& achievementId) const override;

 private:
  std::map<std::string, std::shared_ptr<const AchievementData>> achievementsDataDict;
  // Kept beside the map because a map iterates in sorted key order; a list holding "b" before "a"
  // can keep that order.
  std::vector<std::string> achievementsIds;
  bool isInitialized = false;
};

class CumulativeQuestsConfig : public ICumulativeQuestsConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override { isInitialized = false; }
  std::int32_t HoursDuration() const override { return hoursDuration; }
  std::int32_t CycleHoursDuration() const override { return cycleHoursDuration; }
  Base::DateTime StartDateTime() const override { return startDateTime; }
  const std::vector<std::string>& CumulativeQuestsIds() const override {
    return cumulativeQuestsIds;
  }
  std::shared_ptr<const CumulativeQuestData> GetCumulativeQuestDataData(
      const std::string& cumulativeQuestId) const override;
  // A fixed number, not taken from the `tiers` of the quests: a quest with two or four tiers
  // leaves it at 3.
  std::int32_t TiersCount() const override { return 3; }

 private:
  // Until `Initialize` has run, the getters give 0 for both durations and the minimum date as the
  // start.
  std::int32_t hoursDuration = 0;
  std::int32_t cycleHoursDuration = 0;
  Base::DateTime startDateTime = Base::DateTime::MinValue();
  std::vector<std::string> cumulativeQuestsIds;
  std::map<std::string, std::shared_ptr<const CumulativeQuestData>> cumulativeQuestsDataDict;
  bool isInitialized = false;
};

class DailyQuestsConfig : public IDailyQuestsConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override { isInitialized = false; }
  const std::vector<std::string>& DailyQuestsIds() const override { return dailyQuestsIds; }
  std::shared_ptr<const DailyQuestData> GetDailyQuestData(const std::string& id) const override;

 private:
  std::vector<std::string> dailyQuestsIds;
  std::map<std::string, std::shared_ptr<const DailyQuestData>> dailyQuestsDataDict;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
