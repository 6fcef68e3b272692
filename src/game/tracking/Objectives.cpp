/*
 * Connects the counters that work outside a running level to the save, the store, the city, the
 * quests and the server's day. Some handlers add to the saved count per event, while others
 * recompute the total and replace the count, which makes a repeated event harmless. A source that
 * is missing at StartTracking is skipped, and the objective then counts nothing from it. Two kinds
 * also keep a custom parameter in the save beside the count, one to fix a goal and one to
 * recognise a quest already counted.
 */
#include <charconv>

#include "base/Console.h"
#include "base/Text.h"
#include "game/city/City.h"
#include "game/config/AchievementsConfig.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"
#include "game/config/UpgradesConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"
#include "game/save/DailyRecords.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/IStoreModule.h"
#include "game/tracking/Achievement.h"
#include "game/tracking/CumulativeQuests.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/ExtraJobs.h"
#include "game/tracking/ObjectiveKinds.h"
#include "game/tracking/ServerTime.h"

// The kinds that count outside the running level.
namespace Simmerak::Tracking {
namespace {

Save::SaveData* SaveData() { return Save::Current(); }

// Accepts only text that is a whole number from end to end: "12" passes, while "12a", " 12" and
// "+12" fail. After "12a" the value already holds 12, so a caller must not use it when the result
// is false.
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [pointer, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && pointer == end && !text.empty();
}

/// Visits the unlocked restaurants of the unlocked cities, in configuration order.
template <typename Visit>
void ForUnlockedRestaurants(Visit visit) {
  auto* configuration = Data::Configuration::Current();
  auto* cities = configuration ? configuration->Cities() : nullptr;
  if (!cities) return;
  for (const std::string& cityId : cities->AllCitiesIds()) {
    auto city = cities->GetCityData(cityId);
    // A locked city hides all its restaurants, even one that is itself unlocked.
    if (!city || !city->IsUnlocked()) continue;
    for (const auto& restaurant : city->RestaurantsData())
      if (restaurant && restaurant->IsUnlocked()) visit(*restaurant);
  }
}

}  // namespace

void BuyUpgradesObjective::StartTracking() {
  if (Store::IStoreModule* store = Modules::Modules::Store())
    store->UpgradePurchaseSucceeded.Connect(
        [this](std::string, int, std::string, std::string) { SetProgress(Progress() + 1); },
        events);
}

void CollectGemsObjective::StartTracking() {
  if (Save::SaveData* save = SaveData())
    save->Items().HardCurrencyChanged.Connect(
        [this](int, int change) {
          // Spending arrives as a negative change and must not lower the count: +5, -3 and +2 add
          // up to 7.
          if (change > 0) SetProgress(Progress() + change);
        },
        events);
}

// Fixes the first tier's goal once per record when a parameter is set: the first run takes it from
// the last unlocked city and saves it, and later runs read it back. A goal of 500 stays 500 after
// a city with a goal of 900 unlocks.
void CollectGoldObjective::Initialize(Data::AchievementData& data, const TrackingContext& context) {
  ObjectiveBase::Initialize(data, context);
  conditionalGoal = data.parameter;
  Save::SaveData* save = SaveData();
  if (conditionalGoal.empty() || !save || data.tiers.empty()) return;
  const std::string saved = save->Achievements().GetCustomParameter(data.id);
  int goal = 0;
  if (saved.empty()) {
    auto* configuration = Data::Configuration::Current();
    auto* cities = configuration ? configuration->Cities() : nullptr;
    auto city = cities ? cities->GetLastUnlockedCityData() : nullptr;
    if (!city) return;
    goal = city->CollectCoinsGoal();
    save->Achievements().UpdateCustomParameter(data.id, std::to_string(goal));
  } else if (!ParseInt(saved, goal)) {
    Base::Console::Error("Could not convert custom parameter of CollectGoldObjective to integer!");
    return;
  }
  // Written into the record this objective points at, so Requirement(0), later tier checks and the
  // displayed text use the new goal; the other tiers keep theirs.
  data.tiers[0].tierRequirement = goal;
}

void CollectGoldObjective::StartTracking() {
  if (Save::SaveData* save = SaveData())
    save->Items().SoftCurrencyChanged.Connect(
        [this](std::string, int, int change, std::string) {
          if (change > 0) SetProgress(Progress() + change);
        },
        events);
}

void CollectStarsObjective::Initialize(Data::AchievementData& data,
                                       const TrackingContext& context) {
  ObjectiveBase::Initialize(data, context);
  if (!data.parameter.empty()) excludedRestaurants = Base::Split(data.parameter, ',');
}

void CollectStarsObjective::StartTracking() {
  if (Save::SaveData* save = SaveData())
    save->Restaurants().LevelCompleted.Connect(
        [this](std::string restaurantId, int, int stage) {
          // Only stage 0 counts, so completing stages 0, 1 and 2 of a level adds one, not three.
          if (stage != 0) return;
          if (std::find(excludedRestaurants.begin(), excludedRestaurants.end(), restaurantId) !=
              excludedRestaurants.end())
            return;
          SetProgress(Progress() + 1);
        },
        events);
}

// Leaves out the base Initialize, which would load and save a count; the numbers are worked out in
// StartTracking.
void CompleteAllAchievementsObjective::Initialize(Data::AchievementData& data,
                                                  const TrackingContext& value) {
  // The count is the finished achievements, never a saved number.
  achievementData = &data;
  context = value;
}

int CompleteAllAchievementsObjective::CountFinished() const {
  int finished = 0;
  if (!context.achievements) return 0;
  // This achievement is skipped, since waiting for itself to finish would keep the goal out of
  // reach.
  for (const Achievement* achievement : context.achievements->Achievements())
    if (achievement->Id() != Id() && achievement->Status() == AchievementStatus::Finished)
      ++finished;
  return finished;
}

void CompleteAllAchievementsObjective::StartTracking() {
  if (!context.achievements) return;
  // Every other configured achievement, wherever this one stands in the list.
  auto* configuration = Data::Configuration::Current();
  auto* config = configuration ? configuration->Achievements() : nullptr;
  // Less one for this achievement: 20 configured ids require 19.
  requiredAchievements = config ? static_cast<int>(config->AchievementsIds().size()) - 1 : 0;
  completedAchievements = CountFinished();
  context.achievements->AchievementStatusChanged.Connect(
      this, &CompleteAllAchievementsObjective::OnAchievementStatusChanged, events);
  eventsAttached = true;
}

void CompleteAllAchievementsObjective::StopTracking() {
  if (!eventsAttached) return;
  events.Restart();
  eventsAttached = false;
}

void CompleteAllAchievementsObjective::OnAchievementStatusChanged(std::string) {
  // Counting afresh stays right whichever way a status moved and however often it is announced.
  completedAchievements = CountFinished();
  // Reported directly because SetProgress, the usual way to CheckTiers, is empty for this kind.
  if (completedAchievements >= requiredAchievements) InvokeTierCompleted(2);
}

float CompleteAllAchievementsObjective::GetNormalizedProgress(int) const {
  if (requiredAchievements <= 0) return 1.0f;
  return std::clamp(
      static_cast<float>(completedAchievements) / static_cast<float>(requiredAchievements), 0.0f,
      1.0f);
}

std::string CompleteAllAchievementsObjective::GetFormattedProgress(int) const {
  return std::to_string(completedAchievements) + "/" + std::to_string(requiredAchievements);
}

void CompleteCumulativeEvents::StartTracking() {
  if (!context.cumulativeQuests) return;
  context.cumulativeQuests->CumulativeQuestCompleted.Connect(
      [this] {
        // One count per quest, also when its completion is announced again after a restart:
        // the last counted quest's cycle is kept with this goal's record.
        Save::SaveData* save = SaveData();
        const std::string key = context.cumulativeQuests->CurrentQuestKey();
        if (!save || key.empty() || save->Achievements().GetCustomParameter(Id()) == key) return;
        // Stored before the count is raised, so a repeat announcement set off by a tier handler is
        // already refused. Only the latest key is kept, so a repeat is recognised only until
        // another quest is counted.
        save->Achievements().UpdateCustomParameter(Id(), key);
        SetProgress(Progress() + 1);
      },
      events);
}

// A record without an id is logged but not rejected: tracking still connects, and the handler
// drops each completion.
void CompleteLevelsObjective::Initialize(Data::AchievementData& data,
                                         const TrackingContext& context) {
  ObjectiveBase::Initialize(data, context);
  trackedId = data.parameter;
  if (trackedId.empty())
    Base::Console::Error("Achievement " + data.id +
                         " is tracking level completion, but has no restaurant ID defined.");
}

void CompleteLevelsObjective::StartTracking() {
  if (Save::SaveData* save = SaveData())
    save->Restaurants().LevelCompleted.Connect(
        [this](std::string restaurantId, int, int) {
          if (trackedId.empty() || restaurantId != trackedId) return;
          Save::SaveData* current = SaveData();
          const int stages = current->Restaurants().GetCompletedStagesCountForRestaurant(trackedId);
          // The restaurant's total is stored instead of adding one, and only when it is higher:
          // from 7, a total of 8 sets 8, and a replay that leaves the total at 8 changes nothing.
          if (stages > Progress()) SetProgress(stages);
        },
        events);
}

void FinishExtraShiftObjective::StartTracking() {
  if (context.extraJobs)
    context.extraJobs->ExtraJobStatusChanged.Connect(
        [this](const Save::ExtraJobDataContainer& job) {
          if (job.Completed()) SetProgress(Progress() + 1);
        },
        events);
}

void FullyUpgradeRestaurantsObjective::StartTracking() {
  if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay())
    gameplay->CityInitialized.Connect([this](std::string) { Recount(); }, events);
  if (Store::IStoreModule* store = Modules::Modules::Store())
    store->UpgradePurchaseSucceeded.Connect(
        [this](std::string, int, std::string, std::string) { Recount(); }, events);
}

void FullyUpgradeRestaurantsObjective::Recount() {
  auto* configuration = Data::Configuration::Current();
  auto* upgrades = configuration ? configuration->Upgrades() : nullptr;
  Save::SaveData* save = SaveData();
  if (!upgrades || !save) return;
  int count = 0;
  ForUnlockedRestaurants([&](const Data::RestaurantData& restaurant) {
    // The return leaves only the visitor, so one upgrade below its maximum drops this restaurant
    // and the walk goes on to the next. A restaurant with no possible upgrades counts as fully
    // upgraded.
    for (const std::string& id : upgrades->GetPossibleUpgradesForRestaurantId(restaurant.Id()))
      if (!save->UnlockedContent().IsItemMaxed(id)) return;
    ++count;
  });
  if (count != Progress()) SetProgress(count);
}

void LoginDaysObjective::Initialize(Data::AchievementData& data, const TrackingContext& context) {
  ObjectiveBase::Initialize(data, context);
  Align();
}

// The daily login submodule's number wins over the saved one: a saved 4 with 6 total logins
// becomes 6. Without the submodule the saved count stands.
void LoginDaysObjective::Align() {
  if (context.dailyLogin && context.dailyLogin->TotalLogins() != Progress())
    SetProgress(context.dailyLogin->TotalLogins());
}

void LoginDaysObjective::StartTracking() {
  if (context.serverTime) context.serverTime->DayEnded.Connect([this] { Align(); }, events);
}

void LoginDaysStreakObjective::Initialize(Data::AchievementData& data,
                                          const TrackingContext& context) {
  ObjectiveBase::Initialize(data, context);
  Align();
}

// The count follows the streak down as well: 6 falling to 1 reports no tier, and climbing past a
// requirement of 3 afterwards reports that tier again.
void LoginDaysStreakObjective::Align() {
  if (context.dailyLogin && context.dailyLogin->LoginStreak() != Progress())
    SetProgress(context.dailyLogin->LoginStreak());
}

void LoginDaysStreakObjective::StartTracking() {
  if (context.serverTime) context.serverTime->DayEnded.Connect([this] { Align(); }, events);
}

void UnlockLandmarksObjective::StartTracking() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (!gameplay) return;
  gameplay->CityInitialized.Connect(
      [this](std::string) {
        Flow::IGameplayModule* flow = Modules::Modules::Gameplay();
        City::City* city = flow ? flow->CurrentCity() : nullptr;
        auto* configuration = Data::Configuration::Current();
        auto* landmarks = configuration ? configuration->Landmarks() : nullptr;
        if (!city || !landmarks) return;
        int count = 0;
        for (const std::string& building : city->NewlyUpgradedBuildings()) {
          // An entry is split at its last plus sign: "mill+1" gives the id "mill" and level 1, and
          // an id may itself contain a plus. Entries without one are skipped.
          const auto plus = building.rfind('+');
          if (plus == std::string::npos) continue;
          int level = 0;
          // Only level 1 counts, so a later upgrade such as "mill+2" does not count the landmark a
          // second time.
          if (!ParseInt(building.substr(plus + 1), level) || level != 1) continue;
          std::shared_ptr<Data::LandmarkData> landmark;
          // The lookup serves as a filter: buildings that are not landmarks fail it.
          if (landmarks->TryGetLandmarkData(building.substr(0, plus), landmark)) ++count;
        }
        if (count > 0) SetProgress(Progress() + count);
      },
      events);
}

void UnlockRestaurantsObjective::StartTracking() {
  if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay())
    gameplay->CityInitialized.Connect(
        [this](std::string) {
          int count = 0;
          ForUnlockedRestaurants([&](const Data::RestaurantData&) { ++count; });
          // Replaces the count with the total, so opening the same city again adds nothing.
          if (count != Progress()) SetProgress(count);
        },
        events);
}

void WinStageObjective::Initialize(Data::AchievementData& data, const TrackingContext& context) {
  ObjectiveBase::Initialize(data, context);
  if (data.parameter.empty()) return;
  if (!ParseInt(data.parameter, targetStageIndex)) {
    Base::Console::Error("Achievement " + data.id +
                         " has a stage parameter that is not a number: " + data.parameter +
                         "; stage 0 is tracked.");
    // Needed because a partly numeric text leaves its number behind: "3x" fails only after 3 has
    // been stored.
    targetStageIndex = 0;
  }
}

void WinStageObjective::StartTracking() {
  if (Save::SaveData* save = SaveData())
    save->Restaurants().LevelCompleted.Connect(
        [this](std::string, int, int stage) {
          if (stage == targetStageIndex) SetProgress(Progress() + 1);
        },
        events);
}

}  // namespace Simmerak::Tracking
