/*
 * Keeps the daily login, daily quest, cumulative quest, extra job and timed bundle state. Each
 * section loads one record under its key when constructed and answers reads from that record in
 * memory. The setters change the record first and then call Save(), so a new value is visible to
 * readers at once. Dates come from the caller, except the extra job's start, which is taken from
 * ServerNow().
 */
#include "game/save/DailySections.h"

#include "framework/kernel/Log.h"
#include "game/save/RecordLoad.h"

namespace Simmerak::Save {

namespace {

std::vector<int> Copy(const Base::Array<std::int32_t>& stored) {
  return std::vector<int>(stored.begin(), stored.end());
}

}  // namespace

// The SaveSection base is initialized before record, so key is already set when LoadRecord uses
// it; the constructors below rely on the same order.
DailyLoginSave::DailyLoginSave()
    : SaveSection("Save.DailyLogin"), record(LoadRecord<DailyLoginContainer>(key)) {}

// The login being registered counts as a day: a streak of 4 becomes 5, or 1 when broken. No date
// is compared here, so calling twice for one day counts it twice.
void DailyLoginSave::RegisterLogin(Base::DateTime date, bool streakBroken) {
  record->lastLoginDateTime = date;
  record->loginDaysStreak = streakBroken ? 1 : record->loginDaysStreak + 1;
  ++record->totalLoginDays;
  Save();
}

void DailyLoginSave::RegisterClaim(int dayIndex, Base::DateTime date) {
  record->lastClaimedIndex = dayIndex;
  record->lastClaimedDateTime = date;
  Save();
}

void DailyLoginSave::SetLastTimeGemsAdVisited(Base::DateTime date) {
  // An unchanged date returns early and costs no save.
  if (record->lastTimeGemsAdVisited == date) return;
  record->lastTimeGemsAdVisited = date;
  Save();
}

void DailyLoginSave::SetProgressiveAdsVisitedSeed(std::uint32_t seed) {
  if (record->progressiveAdsVisitedSeed == seed) return;
  record->progressiveAdsVisitedSeed = seed;
  Save();
}

DailyQuestsSave::DailyQuestsSave()
    : SaveSection("Save.DailyQuestsSaveData"), record(LoadRecord<DailyQuestsSaveData>(key)) {}

void DailyQuestsSave::SetQuestsCompletedToday(int value) {
  record->questsCompletedToday = value;
  Save();
}

// The completed ids and the current quest keep the old day's values until SetNewQuest replaces
// them.
void DailyQuestsSave::SetNewDay(Base::DateTime date) {
  record->startDate = date;
  record->questsCompletedToday = 0;
}

// The given list replaces the stored one instead of adding to it, so pass the full set of
// completed ids.
void DailyQuestsSave::SetNewQuest(const std::vector<int>& completedQuestsIds, int pickedIndex) {
  record->completedQuestsIds = Base::Array<std::int32_t>(
      std::vector<std::int32_t>(completedQuestsIds.begin(), completedQuestsIds.end()));
  record->currentQuest = pickedIndex;
  Save();
}

std::vector<int> DailyQuestsSave::GetCompletedQuestsIds() const {
  return Copy(record->completedQuestsIds);
}

CumulativeQuestsSave::CumulativeQuestsSave()
    : SaveSection("Save.CumulativeQuests"),
      record(LoadRecord<CumulativeQuestSaveDataContainer>(key)) {}

std::vector<int> CumulativeQuestsSave::GetCompletedQuestsIds() const {
  return Copy(record->completedQuestsIds);
}

void CumulativeQuestsSave::UpdateData(Base::DateTime date,
                                      const std::vector<int>& completedQuestsIds,
                                      int currentQuestId) {
  record->startDate = date;
  record->completedQuestsIds = Base::Array<std::int32_t>(
      std::vector<std::int32_t>(completedQuestsIds.begin(), completedQuestsIds.end()));
  record->lastQuestId = currentQuestId;
  Save();
}

ExtraJobsSave::ExtraJobsSave()
    : SaveSection("Save.ExtraJobs"), record(LoadRecord<ExtraJobDataContainer>(key)) {}

void ExtraJobsSave::GenerateExtraJob(const std::string& restaurantId, int levelIndex) {
  record->restaurantId = restaurantId;
  record->levelIndex = levelIndex;
  // Clears the previous job's completion date, which would otherwise carry over to the new job.
  record->completionDate = Base::DateTime::MinValue();
  record->startDate = ServerNow();
  Save();
}

void ExtraJobsSave::CompleteExtraJob(Base::DateTime currentDate) {
  record->completionDate = currentDate;
  Save();
}

TimedBundlePackSave::TimedBundlePackSave()
    : SaveSection("Save.TimedBundlePack"), record(LoadRecord<TimedBundleDataContainer>(key)) {}

void TimedBundlePackSave::AddTimedBundle(const std::string& id, Base::DateTime time,
                                         const std::vector<std::string>& items) {
  record->timedBundles.push_back(std::make_shared<TimedBundle>(id, time, items));
  Save();
}

namespace {

constexpr const char* MissingItem = "Item with given id does not exists in timed bundle";

// The list's shared_ptr owns the result, so don't keep the pointer once the entry may be removed.
// Null entries are skipped, and of two bundles with the same id the earlier is found.
TimedBundle* FindBundle(TimedBundleDataContainer& record, const std::string& bundleId) {
  for (const auto& bundle : record.timedBundles)
    if (bundle && bundle->id == bundleId) return bundle.get();
  return nullptr;
}

}  // namespace

bool TimedBundlePackSave::IsBundleItemPurchased(const std::string& bundleId,
                                                const std::string& itemId) const {
  TimedBundle* bundle = FindBundle(*record, bundleId);
  if (!bundle) return false;
  const bool* bought = bundle->purchasedItems.TryGet(itemId);
  // Null means the item isn't listed in the bundle, which is logged; a listed item not yet bought
  // gives false without a log.
  if (!bought) {
    Tarvello::Log::Error(MissingItem);
    return false;
  }
  return *bought;
}

void TimedBundlePackSave::SetBundleItemPurchased(const std::string& bundleId,
                                                 const std::string& itemId) {
  TimedBundle* bundle = FindBundle(*record, bundleId);
  if (!bundle) return;
  if (!bundle->purchasedItems.Contains(itemId)) Tarvello::Log::Error(MissingItem);
  bundle->purchasedItems[itemId] = true;
  Save();
}

}  // namespace Simmerak::Save
