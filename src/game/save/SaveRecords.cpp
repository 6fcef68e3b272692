/*
 * Gives the save records their stored description: each Describe names the type and binds stored
 * field names to members, in the order listed. RegisterTypes adds the same types to the registry.
 * Between the descriptions stand a few operations on the records: finding or adding the data of a
 * video ad, building a timed bundle, and reading or setting tutorial flags. These touch only the
 * object in memory and leave saving to the caller.
 */
#include "base/reflection/TypeBuilder.h"
#include "game/save/AdvertRecords.h"
#include "game/save/DailyRecords.h"
#include "game/save/DeviceRecords.h"
#include "game/save/MetaRecords.h"
#include "game/save/ProgressRecords.h"
#include "game/save/WealthRecords.h"

// The stored form of the save records: type names, field names, their types and their order.
// A golden save pins them; they never change once shipped.

namespace Simmerak::Save {

using Base::TypeBuilder;

void RestaurantsContainer::LevelGroupSaveData::Describe(TypeBuilder<LevelGroupSaveData> type) {
  type.Named("Simmerak.Save.RestaurantsContainer+LevelGroupSaveData")
      .Field("completedStages", &LevelGroupSaveData::completedStages);
}

// The keys are level indices, and a level gets its entry with its first win. RestaurantsSave
// derives the highest completed level from the number of entries, so an entry without won stages
// would count as well.
void RestaurantsContainer::RestaurantSaveData::Describe(TypeBuilder<RestaurantSaveData> type) {
  type.Named("Simmerak.Save.RestaurantsContainer+RestaurantSaveData")
      .Field("levelGroupsData", &RestaurantSaveData::levelGroupsData);
}

// An entry with no levels differs from a missing one: for the first the level searches in
// RestaurantsSave scan the stages, for the second they return the first stage at once.
void RestaurantsContainer::Describe(TypeBuilder<RestaurantsContainer> type) {
  type.Named("Simmerak.Save.RestaurantsContainer")
      .Field("restaurantsData", &RestaurantsContainer::restaurantsData);
}

// Only the ids are stored. The highest level of each item follows from them and is worked out when
// UnlockedContentSave is built, so it has no field here.
void UnlockedContentContainer::Describe(TypeBuilder<UnlockedContentContainer> type) {
  type.Named("Simmerak.Save.UnlockedContentContainer")
      .Field("unlockedIds", &UnlockedContentContainer::unlockedIds);
}

// A new record already holds DefaultCityId, so there is a last played city before any has been
// set.
void CitiesContainer::Describe(TypeBuilder<CitiesContainer> type) {
  type.Named("Simmerak.Save.CitiesContainer")
      .Field("lastPlayedCityId", &CitiesContainer::lastPlayedCityId);
}

void SoftCurrencyContainer::Describe(TypeBuilder<SoftCurrencyContainer> type) {
  type.Named("Simmerak.Save.SoftCurrencyContainer")
      .Field("softCurrency", &SoftCurrencyContainer::softCurrency);
}

void BoostersSaveDataContainer::Describe(TypeBuilder<BoostersSaveDataContainer> type) {
  type.Named("Simmerak.Save.BoostersSaveDataContainer")
      .Field("infinityLifeEndDateTime", &BoostersSaveDataContainer::infinityLifeEndDateTime);
}

// videoId is what GetVideoAdData searches by. It is stored inside the entry because the entries
// sit in a plain list without keys.
void VideoAdsContainer::VideoAdData::Describe(TypeBuilder<VideoAdData> type) {
  type.Named("Simmerak.Save.VideoAdsContainer+VideoAdData")
      .Field("displayCount", &VideoAdData::displayCount)
      .Field("lockBeginTime", &VideoAdData::lockBeginTime)
      .Field("videoId", &VideoAdData::videoId);
}

void VideoAdsContainer::ProgressiveAdsData::Describe(TypeBuilder<ProgressiveAdsData> type) {
  type.Named("Simmerak.Save.VideoAdsContainer+ProgressiveAdsData")
      .Field("epochTimeLast", &ProgressiveAdsData::epochTimeLast)
      .Field("progressiveWatched", &ProgressiveAdsData::progressiveWatched)
      .Field("freeClaimed", &ProgressiveAdsData::freeClaimed)
      .Field("cityId", &ProgressiveAdsData::cityId);
}

void VideoAdsContainer::Describe(TypeBuilder<VideoAdsContainer> type) {
  type.Named("Simmerak.Save.VideoAdsContainer")
      .Field("videoAdData", &VideoAdsContainer::videoAdData)
      .Field("progressiveAdsData", &VideoAdsContainer::progressiveAdsData);
}

// Finds the entry of a video, or appends one with default values for an unknown id, so even a mere
// query can grow the record. The reference stays valid when the list grows, because the entry
// lives behind a shared pointer and only the pointers move.
VideoAdsContainer::VideoAdData& VideoAdsContainer::GetVideoAdData(const std::string& videoId) {
  // Null entries are skipped, and the first match wins if an id occurs twice.
  for (const auto& entry : videoAdData)
    if (entry && entry->videoId == videoId) return *entry;
  auto added = std::make_shared<VideoAdData>();
  // Without the id the next lookup would miss this entry and append another.
  added->videoId = videoId;
  videoAdData.push_back(added);
  return *added;
}

void DailyLoginContainer::Describe(TypeBuilder<DailyLoginContainer> type) {
  type.Named("Simmerak.Save.DailyLoginContainer")
      .Field("lastClaimedDateTime", &DailyLoginContainer::lastClaimedDateTime)
      .Field("lastLoginDateTime", &DailyLoginContainer::lastLoginDateTime)
      .Field("lastTimeGemsAdVisited", &DailyLoginContainer::lastTimeGemsAdVisited)
      .Field("lastClaimedIndex", &DailyLoginContainer::lastClaimedIndex)
      .Field("totalLoginDays", &DailyLoginContainer::totalLoginDays)
      .Field("loginDaysStreak", &DailyLoginContainer::loginDaysStreak)
      .Field("progressiveAdsVisitedSeed", &DailyLoginContainer::progressiveAdsVisitedSeed);
}

// completedQuestsIds and startDate also occur in the cumulative quest record, in another order.
// Each type keeps its own sequence, so the two lists must not be aligned with each other.
void DailyQuestsSaveData::Describe(TypeBuilder<DailyQuestsSaveData> type) {
  type.Named("Simmerak.Save.DailyQuestsSaveData")
      .Field("completedQuestsIds", &DailyQuestsSaveData::completedQuestsIds)
      .Field("questsCompletedToday", &DailyQuestsSaveData::questsCompletedToday)
      .Field("currentQuest", &DailyQuestsSaveData::currentQuest)
      .Field("startDate", &DailyQuestsSaveData::startDate);
}

void CumulativeQuestSaveDataContainer::Describe(
    TypeBuilder<CumulativeQuestSaveDataContainer> type) {
  type.Named("Simmerak.Save.CumulativeQuestSaveDataContainer")
      .Field("startDate", &CumulativeQuestSaveDataContainer::startDate)
      .Field("completedQuestsIds", &CumulativeQuestSaveDataContainer::completedQuestsIds)
      .Field("lastQuestId", &CumulativeQuestSaveDataContainer::lastQuestId);
}

// restaurantId may hold no value. GetSuggestedLevelInRestaurant tests for that before it compares
// the id, and uses levelIndex only when the id matches.
void ExtraJobDataContainer::Describe(TypeBuilder<ExtraJobDataContainer> type) {
  type.Named("Simmerak.Save.ExtraJobDataContainer")
      .Field("restaurantId", &ExtraJobDataContainer::restaurantId)
      .Field("levelIndex", &ExtraJobDataContainer::levelIndex)
      .Field("completionDate", &ExtraJobDataContainer::completionDate)
      .Field("startDate", &ExtraJobDataContainer::startDate);
}

// Starts a bundle with none of its items purchased: items a and b give the map a = false, b =
// false, and an empty list gives an empty map.
TimedBundle::TimedBundle(std::string id, Base::DateTime activationDate,
                         const std::vector<std::string>& items)
    : id(std::move(id)), activationDate(activationDate) {
  // The parameter id has been moved from and hides the member of the same name, so the body must
  // not read it.
  for (const std::string& item : items) purchasedItems.Insert(item, false);
}

// Items not yet purchased are stored too, with the value false, so the saved bundle also tells
// which items it was made with.
void TimedBundle::Describe(TypeBuilder<TimedBundle> type) {
  type.Named("Simmerak.Save.TimedBundle")
      .Field("id", &TimedBundle::id)
      .Field("activationDate", &TimedBundle::activationDate)
      .Field("purchasedItems", &TimedBundle::purchasedItems);
}

void TimedBundleDataContainer::Describe(TypeBuilder<TimedBundleDataContainer> type) {
  type.Named("Simmerak.Save.TimedBundleDataContainer")
      .Field("timedBundles", &TimedBundleDataContainer::timedBundles);
}

// These fields are described as Private and with a SerializeField marker, where most records use
// the plain form. Both are part of the field's description, so they stay together when a line is
// edited. R only shortens the member pointers.
void FoodFestivalSaveDataContainer::Describe(TypeBuilder<FoodFestivalSaveDataContainer> type) {
  using R = FoodFestivalSaveDataContainer;
  type.Named("Simmerak.Save.FoodFestivalSaveDataContainer")
      .Field("wasRewardClaimedByPlayer", &R::wasRewardClaimedByPlayer, Base::Private,
             Base::SerializeField{})
      .Field("dateTimeOfLastReset", &R::dateTimeOfLastReset, Base::Private, Base::SerializeField{})
      .Field("playWelcomeSeen", &R::playWelcomeSeen, Base::Private, Base::SerializeField{})
      .Field("festivalWelcomeSeen", &R::festivalWelcomeSeen, Base::Private, Base::SerializeField{})
      .Field("currentFestivalStartTime", &R::currentFestivalStartTime, Base::Private,
             Base::SerializeField{});
}

void AchievementSaveDataContainer::Describe(TypeBuilder<AchievementSaveDataContainer> type) {
  type.Named("Simmerak.Save.AchievementSaveDataContainer")
      .Field("data", &AchievementSaveDataContainer::data);
}

void TutorialsSaveDataContainer::Describe(TypeBuilder<TutorialsSaveDataContainer> type) {
  type.Named("Simmerak.Save.TutorialsSaveDataContainer")
      .Field("tutorialsCompleted", &TutorialsSaveDataContainer::tutorialsCompleted);
}

// A type without an entry counts as not completed, the same answer as a stored false.
bool TutorialsSaveDataContainer::IsTutorialTypeCompleted(TutorialType type) const {
  const bool* found = tutorialsCompleted.TryGet(type);
  return found && *found;
}

// The result tells whether the record changed: true the first time, false when the type was
// already completed.
bool TutorialsSaveDataContainer::SetTutorialTypeCompleted(TutorialType type) {
  return SetTutorialTypeCompleteStatus(type, true);
}

// Returns whether the map was changed, which lets a caller save only when there is something new.
// Setting true on a stored false gives true; setting true again gives false.
bool TutorialsSaveDataContainer::SetTutorialTypeCompleteStatus(TutorialType type,
                                                               bool completeStatus) {
  if (bool* found = tutorialsCompleted.TryGet(type)) {
    if (*found == completeStatus) return false;
    *found = completeStatus;
    return true;
  }
  // A missing type is inserted even when the status is false, and that counts as a change,
  // although IsTutorialTypeCompleted answers false before and after.
  tutorialsCompleted.Insert(type, completeStatus);
  return true;
}

void TrackingSaveDataContainer::Describe(TypeBuilder<TrackingSaveDataContainer> type) {
  type.Named("Simmerak.Save.TrackingSaveDataContainer")
      .Field("lifeAutoGainTime", &TrackingSaveDataContainer::lifeAutoGainTime)
      .Field("lastLevelStartTime", &TrackingSaveDataContainer::lastLevelStartTime)
      .Field("levelNotFinished", &TrackingSaveDataContainer::levelNotFinished);
}

// Uses the same Private and SerializeField pair as the food festival record.
void UIDataContainer::Describe(TypeBuilder<UIDataContainer> type) {
  type.Named("Simmerak.Save.UIDataContainer")
      .Field("unlockedCityPopupsShown", &UIDataContainer::unlockedCityPopupsShown, Base::Private,
             Base::SerializeField{});
}

void SubscriptionSaveDataContainer::Describe(TypeBuilder<SubscriptionSaveDataContainer> type) {
  using R = SubscriptionSaveDataContainer;
  type.Named("Simmerak.Save.SubscriptionSaveDataContainer")
      .Field("dailyRewardClaimed", &R::dailyRewardClaimed)
      .Field("weeklyRewardClaimed", &R::weeklyRewardClaimed)
      .Field("oneTimeReward", &R::oneTimeReward)
      .Field("lastSavedDay", &R::lastSavedDay)
      .Field("lastSavedDayWeekly", &R::lastSavedDayWeekly)
      .Field("currentTier", &R::currentTier)
      .Field("popupPresented", &R::popupPresented);
}

// leaveGameDate also exists in the notifications record. The two are separate stored values, and
// writing one does not change the other.
void LocalSettingsContainer::Describe(TypeBuilder<LocalSettingsContainer> type) {
  using R = LocalSettingsContainer;
  type.Named("Simmerak.Save.LocalSettingsContainer")
      .Field("sfxMuted", &R::sfxMuted)
      .Field("musicMuted", &R::musicMuted)
      .Field("leaveGameDate", &R::leaveGameDate)
      .Field("grindTutorialLastShow", &R::grindTutorialLastShow)
      .Field("foodFestivalFailCoinsGoal", &R::foodFestivalFailCoinsGoal);
}

// tutorialsCompleted is this record's own field; the tutorial methods above work on the one in
// TutorialsSaveDataContainer.
void NotificationsSaveDataContainer::Describe(TypeBuilder<NotificationsSaveDataContainer> type) {
  using R = NotificationsSaveDataContainer;
  type.Named("Simmerak.Save.NotificationsSaveDataContainer")
      .Field("notificationsOSRequested", &R::notificationsOSRequested)
      .Field("notificationsRequestCount", &R::notificationsRequestCount)
      .Field("requestLastDate", &R::requestLastDate)
      .Field("leaveGameDate", &R::leaveGameDate)
      .Field("tutorialsCompleted", &R::tutorialsCompleted);
}

void RateMePopupSaveDataContainer::Describe(TypeBuilder<RateMePopupSaveDataContainer> type) {
  using R = RateMePopupSaveDataContainer;
  type.Named("Simmerak.Save.RateMePopupSaveDataContainer")
      .Field("rateDone", &R::rateDone)
      .Field("lastPopupShow", &R::lastPopupShow)
      .Field("gameCloseTime", &R::gameCloseTime)
      .Field("finishedLevelsFromLastPopup", &R::finishedLevelsFromLastPopup)
      .Field("lastAmountLevelEnds", &R::lastAmountLevelEnds)
      .Field("showCount", &R::showCount);
}

// A further record follows the same pattern: a Describe like this one and an AddRecord line in
// RegisterTypes.
void ABTestSaveDataContainer::Describe(TypeBuilder<ABTestSaveDataContainer> type) {
  type.Named("Simmerak.Save.ABTestSaveDataContainer")
      .Field("version", &ABTestSaveDataContainer::version)
      .Field("groupByFlagName", &ABTestSaveDataContainer::groupByFlagName);
}

}  // namespace Simmerak::Save
