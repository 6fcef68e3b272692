/*
 * Keeps advert counters, lock times and the progressive period in one record that is loaded at
 * construction and saved after each change. Per-video setters look up the entry, change it, save
 * and, except for ResetVideoAdData, raise AdvertChanged. Lock queries combine the stored entry
 * with limits from the shop configuration. The progressive methods work on a single period, which
 * CurrentProgressiveAdsRefresh starts anew.
 */
#include "game/save/AdvertsSave.h"

#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/ShopConfig.h"
#include "game/save/ProgressRecords.h"
#include "game/save/RecordLoad.h"

namespace Simmerak::Save {

namespace {

// Looked up at each call, so callers must handle null while the configuration or its shop part is
// absent.
const Data::AdDataExternal* AdvertEntry(const std::string& videoAdId) {
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration || !configuration->Shop()) return nullptr;
  return configuration->Shop()->GetAdvertDataExternal(videoAdId);
}

}  // namespace

AdvertsSave::AdvertsSave()
    : SaveSection(AdvertsDataKey), record(LoadRecord<VideoAdsContainer>(key)) {
  // A loaded record may come without this part, and the progressive methods dereference it
  // unchecked.
  if (!record->progressiveAdsData)
    record->progressiveAdsData = std::make_shared<VideoAdsContainer::ProgressiveAdsData>();
}

void AdvertsSave::IncrementVideoAdDisplayCount(const std::string& videoAdId) {
  ++record->GetVideoAdData(videoAdId).displayCount;
  Save();
  // Raised after the save, so listeners that query this section see the new count already stored.
  AdvertChanged.Raise(videoAdId);
}

void AdvertsSave::ResetVideoAdDisplayCount(const std::string& videoAdId) {
  ResetVideoAdData(videoAdId);
  AdvertChanged.Raise(videoAdId);
}

// Resets and saves without raising AdvertChanged; ResetVideoAdDisplayCount is the variant that
// notifies.
void AdvertsSave::ResetVideoAdData(const std::string& videoAdId) {
  auto& entry = record->GetVideoAdData(videoAdId);
  entry.displayCount = 0;
  entry.lockBeginTime = Base::DateTime::MinValue();
  Save();
}

int AdvertsSave::GetVideoAdDisplayCount(const std::string& videoAdId) {
  return record->GetVideoAdData(videoAdId).displayCount;
}

Base::DateTime AdvertsSave::GetVideoAdLockBeginTime(const std::string& videoAdId) {
  return record->GetVideoAdData(videoAdId).lockBeginTime;
}

void AdvertsSave::SetVideoAdLockBeginTime(const std::string& videoAdId,
                                          Base::DateTime lockBeginTime) {
  record->GetVideoAdData(videoAdId).lockBeginTime = lockBeginTime;
  Save();
  AdvertChanged.Raise(videoAdId);
}

Base::TimeSpan AdvertsSave::GetVideoAdLockRemainingTime(const std::string& videoAdId) {
  const Data::AdDataExternal* entry = AdvertEntry(videoAdId);
  if (!entry) return Base::TimeSpan();
  const Base::DateTime begin = record->GetVideoAdData(videoAdId).lockBeginTime;
  // Measured from the lock's begin forward, so a lock that never began (the minimum date)
  // reads as long over instead of leaving the representable range.
  const Base::TimeSpan elapsed = ServerNow() - begin;
  // With a down time of 3600 seconds and a lock begun 600 seconds ago, 3000 seconds remain. After
  // 4000 seconds the difference is -400, which is returned as zero.
  const Base::TimeSpan remaining =
      Base::TimeSpan::FromSeconds(entry->DownTimeInSeconds()) - elapsed;
  return remaining.TotalMilliseconds() > 0 ? remaining : Base::TimeSpan();
}

bool AdvertsSave::IsVideoAdLocked(const std::string& videoAdId) {
  const Data::AdDataExternal* entry = AdvertEntry(videoAdId);
  if (!entry) return false;
  // Both conditions are needed: the views must reach the shop's limit and the down time must still
  // be running. With a limit of 3, a count of 3 and time left, the video is locked; a count of 2
  // is not, whatever the lock time. Expiry does not reset the count here.
  return record->GetVideoAdData(videoAdId).displayCount >= entry->DisplayCount() &&
         GetVideoAdLockRemainingTime(videoAdId) > Base::TimeSpan();
}

void AdvertsSave::ClaimFreeProgressiveReward() {
  // Stays set until CurrentProgressiveAdsRefresh begins a later period.
  record->progressiveAdsData->freeClaimed = true;
  Save();
}

bool AdvertsSave::FreeProgressiveClaimed() const { return record->progressiveAdsData->freeClaimed; }

void AdvertsSave::ClaimAdsProgressiveReward() {
  ++record->progressiveAdsData->progressiveWatched;
  Save();
}

int AdvertsSave::ProgressiveAdsWatched() const {
  return record->progressiveAdsData->progressiveWatched;
}

std::int32_t AdvertsSave::LastProgressiveAdsStartTime() const {
  return record->progressiveAdsData->epochTimeLast;
}

std::optional<std::string> AdvertsSave::LastProgressiveAdsCityId() {
  auto& cityId = record->progressiveAdsData->cityId;
  // An unset city is returned as it is; only an empty string goes on to be filled in below.
  if (!cityId || !cityId->empty()) return cityId;
  Data::Configuration* configuration = Data::Configuration::Current();
  auto city = configuration && configuration->Cities()
                  ? configuration->Cities()->GetLastUnlockedCityData()
                  : nullptr;
  // The default is returned but not stored, so a later call looks for an unlocked city again.
  if (!city) return std::string(CitiesContainer::DefaultCityId);
  cityId = city->Id();
  Save();
  return cityId;
}

bool AdvertsSave::CurrentProgressiveAdsRefresh(Base::DateTime currentStartTime) {
  // Ticks are cut down to whole seconds, the unit of the stored start: one day after the epoch
  // gives 86400.
  const auto seconds = static_cast<std::int32_t>(
      (currentStartTime - Base::DateTime::UnixEpoch()).Ticks() / Base::TimeSpan::TicksPerSecond);
  auto& period = *record->progressiveAdsData;
  // An equal or earlier start changes nothing, so repeated calls with the same start keep the
  // claims. With 86400 stored, 86400 returns false and 172800 begins a new period.
  if (period.epochTimeLast >= seconds) return false;
  period.freeClaimed = false;
  period.epochTimeLast = seconds;
  period.progressiveWatched = 0;
  Data::Configuration* configuration = Data::Configuration::Current();
  auto city = configuration && configuration->Cities()
                  ? configuration->Cities()->GetLastUnlockedCityData()
                  : nullptr;
  // The city is fixed at the start of the period, so unlocking another one later does not change
  // it. Without a city it is left unset, and LastProgressiveAdsCityId then returns none.
  period.cityId = city ? std::optional<std::string>(city->Id()) : std::nullopt;
  Save();
  return true;
}

}  // namespace Simmerak::Save
