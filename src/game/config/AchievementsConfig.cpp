/*
 * Loads the achievement, cumulative quest and daily quest configurations and answers lookups of
 * their records by id. Each `Initialize` reads its config node, indexes the node's records in a
 * map and a list of ids, and then calls back. The records are not copied: the map's pointers share
 * ownership of the node that holds them. The `Describe` functions tell the type registry how nodes
 * and records are laid out, and must agree with the field names in the data. Lookups find nothing
 * until `Initialize` has run.
 */
#include "game/config/AchievementsConfig.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/ConfigNodeBases.h"

namespace Simmerak::Data {

using Tarvello::Log;

namespace {
// `MM` is the month and `mm` the minutes, and the seven `f` stand for seven fraction digits. The
// error message in `OnDeserialization` spells the form out again, so the two change together.
constexpr const char* StartDateFormat = "yyyy-MM-dd HH:mm:ss.fffffff";
constexpr std::size_t RequiredTiers = 3;

// Rebuilds the map and the id list from scratch, so a repeated call leaves no old entries. `ids`
// keeps the order of the configuration, while the map sorts by id. A null `tierError` turns the
// tier check off.
template <typename Record>
void Fill(const std::vector<Record>& records, const char* tierError,
          std::map<std::string, std::shared_ptr<const Record>>& map, std::vector<std::string>& ids,
          const std::shared_ptr<const void>& owner) {
  map.clear();
  ids.clear();
  for (const Record& record : records) {
    // A wrong number of tiers is reported but the record is still indexed, so readers of `tiers`
    // cannot count on three.
    if (tierError && record.tiers.size() != RequiredTiers) Log::Error(tierError + record.id);
    // The pointer aims at the record inside the node's vector but counts as an owner of the whole
    // node, which thus lives as long as any record handed out. For a duplicate id `emplace` does
    // nothing and the first record stays: ids a, b, a give the list a, b.
    if (map.emplace(record.id, std::shared_ptr<const Record>(owner, &record)).second)
      ids.push_back(record.id);
  }
}

// An unknown id is logged as an error and gives null, so callers have to check the result. `error`
// must end in a space, as the id is appended directly.
template <typename Record>
std::shared_ptr<const Record> Find(const std::map<std::string, std::shared_ptr<const Record>>& map,
                                   const std::string& id, const char* error) {
  auto found = map.find(id);
  if (found != map.end()) return found->second;
  Log::Error(error + id + ".");
  return nullptr;
}
}  // namespace

bool ParseUtcStartDate(const std::string& text, Base::DateTime& result) {
  return Base::DateTime::TryParseExact(text, StartDateFormat, result);
}

void Tier::Describe(Base::TypeBuilder<Tier> type) {
  type.Named("Simmerak.Data.Tier")
      .Struct()
      .Field("tierRequirement", &Tier::tierRequirement)
      .Field("tierReward", &Tier::tierReward);
}

void AchievementData::Describe(Base::TypeBuilder<AchievementData> type) {
  type.Named("Simmerak.Data.AchievementData")
      .Struct()
      .Field("id", &AchievementData::id)
      .Field("titleLocaleKey", &AchievementData::titleLocaleKey)
      .Field("titleDescriptionKey", &AchievementData::titleDescriptionKey)
      .Field("objectiveTypeName", &AchievementData::objectiveTypeName)
      .Field("tiers", &AchievementData::tiers)
      .Field("parameter", &AchievementData::parameter);
}

namespace {
// Serves record types that share these six members by name; one lacking any of them does not
// compile. A field added here appears in both quest types.
template <typename T>
void DescribeQuest(Base::TypeBuilder<T> type, const char* name) {
  type.Named(name)
      .Struct()
      .Field("id", &T::id)
      .Field("titleLocaleKey", &T::titleLocaleKey)
      .Field("titleDescriptionKey", &T::titleDescriptionKey)
      .Field("objectiveTypeName", &T::objectiveTypeName)
      .Field("tiers", &T::tiers)
      .Field("parameter", &T::parameter);
}
}  // namespace

void CumulativeQuestData::Describe(Base::TypeBuilder<CumulativeQuestData> type) {
  DescribeQuest(type, "Simmerak.Data.CumulativeQuestData");
}

void DailyQuestData::Describe(Base::TypeBuilder<DailyQuestData> type) {
  DescribeQuest(type, "Simmerak.Data.DailyQuestData");
}

void AchievementProgressData::Describe(Base::TypeBuilder<AchievementProgressData> type) {
  type.Named("Simmerak.Data.AchievementProgressData")
      .Struct()
      .Field("activeTier", &AchievementProgressData::activeTier)
      .Field("completedTier", &AchievementProgressData::completedTier)
      .Field("lastClaimedTier", &AchievementProgressData::lastClaimedTier)
      .Field("progress", &AchievementProgressData::progress)
      .Field("customParameter", &AchievementProgressData::customParameter);
}

// The callback runs before this returns, with the maps filled and `isInitialized` set, so it may
// already look records up.
void AchievementsCoreConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::AchievementsConfigNode>(
      ConfigNodes::AchievementsConfigNode::ConfigKey);
  Fill(node->achievementsData, "Invalid tier requirement count for achievement with ID ",
       achievementsDataDict, achievementsIds, node);
  isInitialized = true;
  if (callback) callback(true);
}

// The returned record stays valid after a later `Initialize`, because it keeps its own node alive.
std::shared_ptr<const AchievementData> AchievementsCoreConfig::GetAchievementData(
    const std::string& achievementId) const {
  return Find(achievementsDataDict, achievementId, "No data found for achievement with ID ");
}

void CumulativeQuestsConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::CumulativeQuestsConfigNode>(
      ConfigNodes::CumulativeQuestsConfigNode::ConfigKey);
  hoursDuration = node->hoursDuration;
  cycleHoursDuration = node->cycleHoursDuration;
  // Already parsed: the node turned its text into this value when it was deserialized.
  startDateTime = node->StartDateTime;
  Fill(node->cumulativeQuestsData, "Invalid tier requirement count for cumulative quest with ID ",
       cumulativeQuestsDataDict, cumulativeQuestsIds, node);
  isInitialized = true;
  if (callback) callback(true);
}

std::shared_ptr<const CumulativeQuestData> CumulativeQuestsConfig::GetCumulativeQuestDataData(
    const std::string& cumulativeQuestId) const {
  return Find(cumulativeQuestsDataDict, cumulativeQuestId,
              "No data found for cumulative data with ID ");
}

void DailyQuestsConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::DailyQuestsConfigNode>(
      ConfigNodes::DailyQuestsConfigNode::ConfigKey);
  // Null in place of an error text: daily quests may have any number of tiers without a report.
  Fill<DailyQuestData>(node->dailyQuestsData, nullptr, dailyQuestsDataDict, dailyQuestsIds, node);
  isInitialized = true;
  if (callback) callback(true);
}

std::shared_ptr<const DailyQuestData> DailyQuestsConfig::GetDailyQuestData(
    const std::string& id) const {
  return Find(dailyQuestsDataDict, id, "No data found for daily quest data with ID ");
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void AchievementsConfigNode::Describe(Base::TypeBuilder<AchievementsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.AchievementsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("achievementsData", &AchievementsConfigNode::achievementsData);
}

// `StartDate` is registered as text, and the parsed `StartDateTime` is not a field. The hook at
// the end derives it once the fields are filled, and without it the text would go unread.
void CumulativeQuestsConfigNode::Describe(Base::TypeBuilder<CumulativeQuestsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.CumulativeQuestsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("hoursDuration", &CumulativeQuestsConfigNode::hoursDuration)
      .Field("cycleHoursDuration", &CumulativeQuestsConfigNode::cycleHoursDuration)
      .Field("StartDate", &CumulativeQuestsConfigNode::StartDate)
      .Field("cumulativeQuestsData", &CumulativeQuestsConfigNode::cumulativeQuestsData)
      .AfterDeserialize(&CumulativeQuestsConfigNode::OnDeserialization);
}

void CumulativeQuestsConfigNode::OnDeserialization() {
  // Parsed into a local, so `StartDateTime` is assigned from a parse that succeeded or from the
  // fallback below.
  Base::DateTime parsed;
  if (ParseUtcStartDate(StartDate, parsed)) {
    StartDateTime = parsed;
    return;
  }
  // A missing date and a malformed one both end up as the earliest date, and loading goes on. Only
  // the malformed one is logged, so leaving the date out is accepted silently.
  StartDateTime = Base::DateTime::MinValue();
  if (!StartDate.empty())
    Log::Error("The cumulative quests start date \"" + StartDate +
               "\" is not in the form yyyy-MM-dd HH:mm:ss.fffffff.");
}

void DailyQuestsConfigNode::Describe(Base::TypeBuilder<DailyQuestsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.DailyQuestsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("dailyQuestsData", &DailyQuestsConfigNode::dailyQuestsData);
}

}  // namespace Simmerak::Data::ConfigNodes
