/*
 * Puts a saving layer over the festival, achievement, tutorial, tracking, UI and subscription
 * records. Each section loads its record at construction, and most setters change it and call
 * Save() straight away. The exceptions matter: the festival constructor and
 * AchievementsSave::ClearData change memory only, and the tutorial setters and
 * CityUnlockPopupShown save only when something changed. FoodFestivalSave::ClearProgress is the
 * one method that reaches beyond its own record, into the restaurants' level progress of the
 * current SaveData.
 */
#include "game/save/MetaSections.h"

#include <algorithm>

#include "game/config/AchievementsConfig.h"
#include "game/config/Configuration.h"
#include "game/config/FoodFestivals.h"
#include "game/config/TutorialsConfig.h"
#include "game/save/ProgressSections.h"
#include "game/save/RecordLoad.h"
#include "game/save/SaveData.h"

namespace Simmerak::Save {

/// Three tiers, counted from 0: the last one claimed finishes an achievement.
constexpr int LastAchievementTier = 2;

// The flag cleared here isn't saved at once; it goes to storage with the section's next save.
FoodFestivalSave::FoodFestivalSave()
    : SaveSection("Save.FoodFestivalData"), record(LoadRecord<FoodFestivalSaveDataContainer>(key)) {
  // The play panel's first-time screen is offered again at every start.
  record->SetPlayWelcomeSeen(false);
}

void FoodFestivalSave::RewardClaimed() {
  record->SetWasRewardClaimedByPlayer(true);
  Save();
}

void FoodFestivalSave::PlayWelcomeSeen() {
  record->SetPlayWelcomeSeen(true);
  Save();
}

void FoodFestivalSave::FestivalWelcomeSeen() {
  record->SetFestivalWelcomeSeen(true);
  Save();
}

void FoodFestivalSave::SetCurrentFestivalStartTime(Base::DateTime time) {
  record->SetCurrentFestivalStartTime(time);
  Save();
}

// The festival's start time is left as it is; set it separately through
// SetCurrentFestivalStartTime.
void FoodFestivalSave::ClearProgress() {
  record->SetDateTimeOfLastReset(ServerNow());
  record->SetWasRewardClaimedByPlayer(false);
  record->SetPlayWelcomeSeen(false);
  record->SetFestivalWelcomeSeen(false);
  Data::Configuration* configuration = Data::Configuration::Current();
  SaveData* save = Current();
  // With no configuration, festival list or current save, the level reset is skipped, but the
  // cleared flags are still saved below.
  if (configuration && configuration->FoodFestivals() && save) {
    const Data::IFoodFestivalsConfig& festivals = *configuration->FoodFestivals();
    // The levels are kept under the festival's restaurant, which need not share its id.
    for (const std::string& festivalId : festivals.AllFoodFestivalIds()) {
      std::string restaurantId = festivals.GetFoodFestivalRestaurantId(festivalId);
      // An empty restaurant id falls back to the festival's own id. This runs for all configured
      // festivals, not just the current one.
      save->Restaurants().ResetLevelsCompletion(restaurantId.empty() ? festivalId : restaurantId);
    }
  }
  Save();
}

AchievementsSave::AchievementsSave()
    : SaveSection("Save.Achievements"), record(LoadRecord<AchievementSaveDataContainer>(key)) {}

// Returns a copy, so changing the result doesn't touch the stored progress; use the Update methods
// for that.
Data::AchievementProgressData AchievementsSave::GetProgressData(const std::string& id) const {
  if (const auto* found = record->data.TryGet(id)) return *found;
  return Data::AchievementProgressData();
}

// Indexing the map creates a default entry for an unknown id. That is why only the writing methods
// use this, while the getters go through TryGet and leave the map unchanged.
Data::AchievementProgressData& AchievementsSave::Ensure(const std::string& id) {
  return record->data[id];
}

// Writes three fields with a single save and leaves completedTier and customParameter untouched;
// those have their own update methods.
void AchievementsSave::UpdateData(const std::string& id, int activeTier, int lastClaimedTier,
                                  int progress) {
  auto& entry = Ensure(id);
  entry.activeTier = activeTier;
  entry.lastClaimedTier = lastClaimedTier;
  entry.progress = progress;
  Save();
}

void AchievementsSave::UpdateProgress(const std::string& id, int currentProgress) {
  Ensure(id).progress = currentProgress;
  Save();
}

void AchievementsSave::UpdateCustomParameter(const std::string& id, const std::string& customData) {
  Ensure(id).customParameter = customData;
  Save();
}

void AchievementsSave::UpdateAchievedTierCount(const std::string& id, int achievedTierCount) {
  Ensure(id).completedTier = achievedTierCount;
  Save();
}

void AchievementsSave::ClearData(const std::string& id) {
  auto* found = record->data.TryGet(id);
  // An unknown id has nothing to reset, and no entry is created for it.
  if (!found) return;
  auto& entry = *found;
  entry.progress = 0;
  entry.activeTier = 0;
  // Tiers count from 0, so -1 means none was claimed, whereas 0 would mark the first tier as
  // claimed.
  entry.lastClaimedTier = -1;
  entry.completedTier = -1;
  entry.customParameter.clear();
}

// An unknown id gives 0, the same as a stored achievement without progress.
int AchievementsSave::GetProgress(const std::string& id) const {
  const auto* found = record->data.TryGet(id);
  return found ? found->progress : 0;
}

std::string AchievementsSave::GetCustomParameter(const std::string& id) const {
  const auto* found = record->data.TryGet(id);
  return found ? found->customParameter : std::string();
}

bool AchievementsSave::IsAchievementFinished(const std::string& id) const {
  const auto* found = record->data.TryGet(id);
  // With three tiers, a last claimed tier of 1 is still unfinished and 2 is finished. An id with
  // no record is unfinished too.
  return found && found->lastClaimedTier >= LastAchievementTier;
}

TutorialsSave::TutorialsSave()
    : SaveSection(TutorialsDataKey), record(LoadRecord<TutorialsSaveDataContainer>(key)) {}

bool TutorialsSave::IsTutorialTypeCompleted(TutorialType type) const {
  return record->IsTutorialTypeCompleted(type);
}

void TutorialsSave::SetTutorialTypeCompleted(TutorialType type) {
  // The record reports whether it changed, so completing a tutorial again causes no further save.
  if (record->SetTutorialTypeCompleted(type)) Save();
}

void TutorialsSave::SetTutorialTypeCompleteStatus(TutorialType type, bool completeStatus) {
  if (record->SetTutorialTypeCompleteStatus(type, completeStatus)) Save();
}

TrackingSave::TrackingSave()
    : SaveSection("Save.TrackingData"), record(LoadRecord<TrackingSaveDataContainer>(key)) {}

void TrackingSave::SetLifeAutoGainTime(Base::DateTime time) {
  record->lifeAutoGainTime = time;
  Save();
}

// Pairs with SetLevelFinished. If the game ends between the two calls, the flag stays true in the
// saved record and WasLevelNotFinished reports it after the next load.
void TrackingSave::SetLevelStarted(Base::DateTime levelStartTime) {
  record->lastLevelStartTime = levelStartTime;
  record->levelNotFinished = true;
  Save();
}

void TrackingSave::SetLevelFinished() {
  record->levelNotFinished = false;
  Save();
}

// The start time is written out whatever the result, so check the returned flag before using it.
bool TrackingSave::WasLevelNotFinished(Base::DateTime& levelStartTime) const {
  levelStartTime = record->lastLevelStartTime;
  return record->levelNotFinished;
}

UISave::UISave() : SaveSection("Save.UIData"), record(LoadRecord<UIDataContainer>(key)) {}

bool UISave::HasCityUnlockedPopupBeenShown(const std::string& cityId) const {
  const auto& shown = record->UnlockedCityPopupsShown();
  return std::find(shown.begin(), shown.end(), cityId) != shown.end();
}

void UISave::CityUnlockPopupShown(const std::string& cityId) {
  // Keeps each city in the list once and avoids a needless save.
  if (HasCityUnlockedPopupBeenShown(cityId)) return;
  // Works on a copy because the accessor gives a const reference; the finished list is then moved
  // back into the record.
  auto shown = record->UnlockedCityPopupsShown();
  shown.push_back(cityId);
  record->SetUnlockedCityPopupsShown(std::move(shown));
  Save();
}

// The setters below store what they are given and don't check one value against another. Moving to
// a new day doesn't clear the claim flags, so the caller has to reset them itself.
SubscriptionSave::SubscriptionSave()
    : SaveSection("Save.SubscriptionSave"),
      record(LoadRecord<SubscriptionSaveDataContainer>(key)) {}

void SubscriptionSave::SetDailyRewardClaimed(bool rewardClaimed) {
  record->dailyRewardClaimed = rewardClaimed;
  Save();
}
void SubscriptionSave::SetWeeklyRewardClaimed(bool rewardClaimed) {
  record->weeklyRewardClaimed = rewardClaimed;
  Save();
}
void SubscriptionSave::SetOneTimeReward(bool rewardClaimed) {
  record->oneTimeReward = rewardClaimed;
  Save();
}
void SubscriptionSave::SetLastSavedDay(int value) {
  record->lastSavedDay = value;
  Save();
}
void SubscriptionSave::SetLastSavedDayWeekly(int value) {
  record->lastSavedDayWeekly = value;
  Save();
}
void SubscriptionSave::SetCurrentTier(int value) {
  record->currentTier = value;
  Save();
}
// Goes one way only: this section has no method that sets the flag back to false.
void SubscriptionSave::SetPopupPresented() {
  record->popupPresented = true;
  Save();
}

}  // namespace Simmerak::Save
