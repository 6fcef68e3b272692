/*
 * Gives the player one quest at a time, up to a fixed number per server day, once enough levels of
 * a city are completed. Refresh either starts a new day or rebuilds the saved quest, DrawNewQuest
 * picks a random quest not drawn lately, and CompleteCurrentQuest pays out and moves on. The day,
 * the day's count, the drawn positions and the current position live in the save, so a restart
 * during the day resumes the same quest. A quest must stop tracking before its saved data is read
 * or cleared.
 */
#include "game/tracking/DailyQuests.h"

#include <algorithm>
#include <set>

#include "base/MainThread.h"
#include "base/Random.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/flow/CityState.h"
#include "game/save/DailySections.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Tracking {
namespace {

Data::IDailyQuestsConfig* Config() {
  auto* configuration = Data::Configuration::Current();
  return configuration ? configuration->DailyQuests() : nullptr;
}

}  // namespace

float DailyQuest::GetRawProgressToComplete(int tierIndex) const {
  return Objective()
             ? Objective()->GetRawProgressToComplete(tierIndex < 0 ? ActiveTier() : tierIndex)
             : 0.0f;
}

float DailyQuest::GetProgress() const {
  // Counts past the last tier are cut off: 12 of 10 is reported as 10.
  return std::min(static_cast<float>(Progress()), GetRawProgressToComplete(TierCount() - 1));
}

bool DailyQuest::IsCompleted() const {
  return GetRawProgressToComplete(TierCount() - 1) <= static_cast<float>(Progress());
}

DailyQuestsSubmodule::DailyQuestsSubmodule(const TrackingContext& context) : context(context) {}

DailyQuestsSubmodule::~DailyQuestsSubmodule() = default;

void DailyQuestsSubmodule::Initialize(Callback callback) {
  // State changes are watched only while the quests are still locked. They have a lifetime of
  // their own, so this watch can end while the day's end stays connected.
  if (!IsRequirementMet())
    if (auto* states = Tarvello::Core::States())
      states->ActiveStateChanged.Connect(this, &DailyQuestsSubmodule::OnActiveStateChanged,
                                         stateEvents);
  if (context.serverTime) {
    context.serverTime->ExecuteImmediateOnAvailable([this, token = handlers.GetToken()] {
      if (token.Alive()) Refresh();
    });
    context.serverTime->DayEnded.Connect(this, &DailyQuestsSubmodule::Refresh, handlers);
  }
  isInitialized = true;
  if (callback) callback(true);
}

void DailyQuestsSubmodule::Deinitialize() {
  isInitialized = false;
  handlers.Restart();
  stateEvents.Restart();
  if (current) current->StopTracking();
}

int DailyQuestsSubmodule::QuestsCompletedToday() const {
  Save::SaveData* save = Save::Current();
  return save ? save->DailyQuests().QuestsCompletedToday() : 0;
}

bool DailyQuestsSubmodule::CurrentDailyQuestWaitForClaim() const {
  return current && current->Status() == AchievementStatus::WaitingToClaim;
}

bool DailyQuestsSubmodule::IsRequirementMet() const {
  auto* configuration = Data::Configuration::Current();
  auto* cities = configuration ? configuration->Cities() : nullptr;
  auto city = cities ? cities->GetCityData("sf") : nullptr;
  // A missing configuration or city counts as not unlocked.
  return city && city->GetCompletedLevelCount() >= LevelsToUnlock;
}

void DailyQuestsSubmodule::OnActiveStateChanged(Tarvello::States::IState*,
                                                Tarvello::States::IState* state) {
  if (!dynamic_cast<Flow::CityState*>(state) || !IsRequirementMet()) return;
  // Once unlocked, the watch has done its work; dropping it keeps later visits to a city from
  // refreshing again.
  stateEvents.Restart();
  Refresh();
}

void DailyQuestsSubmodule::SetCurrent(std::shared_ptr<DailyQuest> quest) {
  if (current) {
    // Callers often stop the quest beforehand to get its count into the save, so StopTracking has
    // to tolerate a second call.
    current->StopTracking();
    // The old quest is handed to the main thread's queue and not freed here, because the caller
    // may still be inside one of its notifications.
    Base::MainThread::Post([old = std::move(current)] {});
  }
  current = std::move(quest);
}

void DailyQuestsSubmodule::Refresh() {
  Save::SaveData* save = Save::Current();
  Data::IDailyQuestsConfig* config = Config();
  // Before the unlock, a day's end changes nothing in the save; the first day starts with the
  // refresh that follows the unlock.
  if (!save || !config || !context.serverTime || !IsRequirementMet()) return;
  const Base::DateTime now = context.serverTime->ServerDate();
  // The test is for a different date, not a later one, so a saved day ahead of the server's also
  // starts anew.
  if (save->DailyQuests().StartDate().Date() != now.Date()) {
    save->DailyQuests().SetNewDay(now);
    DrawNewQuest();
    return;
  }
  // With the day's quests all done, there is no quest until the date changes.
  if (QuestsCompletedToday() >= QuestsPerDay) return;
  const auto& ids = config->DailyQuestsIds();
  const int position = save->DailyQuests().CurrentQuestId();
  // A saved position past a shorter list names no quest: draw one anew.
  if (position < 0 || position >= static_cast<int>(ids.size())) {
    DrawNewQuest();
    return;
  }
  // The quest being replaced stops first, so its last count is in the save before it is read.
  if (current) current->StopTracking();
  auto data = config->GetDailyQuestData(ids[static_cast<std::size_t>(position)]);
  // The quest is rebuilt even if it is already the current one, and it picks up its progress from
  // the save.
  SetCurrent(data ? std::make_shared<DailyQuest>(*data, *this, context) : nullptr);
  DailyQuestsChanged.Raise();
}

void DailyQuestsSubmodule::DrawNewQuest() {
  Save::SaveData* save = Save::Current();
  Data::IDailyQuestsConfig* config = Config();
  if (!save || !config) return;
  // The draw may pick the same quest again, so tracking has to end before ClearData below, or the
  // old count could return to the cleared data.
  if (current) current->StopTracking();
  const std::vector<std::string>& ids = config->DailyQuestsIds();
  const int count = static_cast<int>(ids.size());
  // Saved positions past the list, and repeats, are dropped: they name nothing to leave out.
  std::vector<int> drawn;
  for (int position : save->DailyQuests().GetCompletedQuestsIds())
    if (position >= 0 && position < count &&
        std::find(drawn.begin(), drawn.end(), position) == drawn.end())
      drawn.push_back(position);
  std::vector<std::string> candidates = ids;
  // Positions in `drawn` are unique and in range, so a shorter `drawn` means at least one
  // candidate remains. With 3 quests and 0 and 2 drawn, only position 1 is left.
  if (drawn.size() < candidates.size()) {
    std::set<int, std::greater<int>> descending(drawn.begin(), drawn.end());
    // Going from the highest position down, each erase leaves the positions still to be removed
    // unshifted.
    for (int position : descending) candidates.erase(candidates.begin() + position);
  } else {
    // Every quest has had its turn, so a new round starts with the full list, in which the quest
    // just finished can come up again.
    drawn.clear();
  }
  // Reached only with an empty configured list, where Index would have nothing to choose from.
  if (candidates.empty()) {
    SetCurrent(nullptr);
    DailyQuestsChanged.Raise();
    return;
  }
  const std::string id = candidates[Base::Random::Default().Index(candidates.size())];
  const int position = static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
  // The new quest counts as drawn from the moment it is picked, not when it is completed.
  drawn.push_back(position);
  save->DailyQuests().SetNewQuest(drawn, position);
  // A quest drawn in an earlier round still has its old progress in the save; it is cleared before
  // the new object is built, so counting starts afresh.
  save->Achievements().ClearData(id);
  auto data = config->GetDailyQuestData(id);
  SetCurrent(data ? std::make_shared<DailyQuest>(*data, *this, context) : nullptr);
  DailyQuestsChanged.Raise();
}

void DailyQuestsSubmodule::CompleteCurrentQuest() {
  Save::SaveData* save = Save::Current();
  if (!save || !current) return;
  // The count of the day, the reward and the next quest reach the disk together.
  const Tarvello::Data::SaveTransaction whole;
  // Counted before the claim, so handlers of the reward already see the new number. It also
  // decides below whether another quest follows: at 3 a day, completing the third leaves none.
  save->DailyQuests().SetQuestsCompletedToday(QuestsCompletedToday() + 1);
  // The result is not consulted: the day's count and the next draw go ahead either way, which lets
  // the debug call skip a quest that is not ready to claim.
  current->TryClaimReward();
  if (QuestsCompletedToday() < QuestsPerDay) {
    DrawNewQuest();
    return;
  }
  current->StopTracking();
  SetCurrent(nullptr);
  DailyQuestsChanged.Raise();
}

bool DailyQuestsSubmodule::TryCompleteCurrentQuest() {
  // This check keeps an unfinished quest from using up one of the day's places.
  if (!CurrentDailyQuestWaitForClaim()) return false;
  CompleteCurrentQuest();
  return true;
}

void DailyQuestsSubmodule::DebugCompleteDailyQuest() {
  if (current) CompleteCurrentQuest();
}

void DailyQuestsSubmodule::DebugResetCurrentDailyQuest() {
  Save::SaveData* save = Save::Current();
  if (!save || !context.serverTime) return;
  // Follows the same steps as a change of date in Refresh, but without asking whether the quests
  // are unlocked.
  save->DailyQuests().SetNewDay(context.serverTime->ServerDate());
  DrawNewQuest();
}

void DailyQuestsSubmodule::InvokeAchievementStatusChanged(const std::string&) {
  // The id is dropped because only one quest is current; listeners read it from this submodule.
  AchievementStatusChanged.Raise();
}

void DailyQuestsSubmodule::InvokeAchievementMaxTierToClaimChanged() {
  AchievementMaxTierToClaimChanged.Raise();
}

void DailyQuestsSubmodule::InvokeAchievementRewardClaimed(const Data::Reward& reward) {
  AchievementRewardClaimed.Raise(reward);
}

}  // namespace Simmerak::Tracking
