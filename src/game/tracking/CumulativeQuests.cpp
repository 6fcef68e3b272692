/*
 * Derives the current quest from the server time, the configured schedule and the saved start date
 * and list position. Refresh is the hub: it runs when the server time becomes known, at each day's
 * end and on request, and it ends the quest, sets up a new cycle or resumes the saved quest.
 * MakeCurrent builds the quest and SetCurrent swaps it in. The quest reports back through the
 * Invoke methods, which pass its news on as signals.
 */
#include "game/tracking/CumulativeQuests.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/MainThread.h"
#include "base/Random.h"
#include "base/TimeSpan.h"
#include "game/addons/ExtensionMethods.h"
#include "game/config/Configuration.h"
#include "game/save/DailySections.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Tracking {
namespace {

Data::ICumulativeQuestsConfig* Config() {
  auto* configuration = Data::Configuration::Current();
  return configuration ? configuration->CumulativeQuests() : nullptr;
}

/// Whether the schedule can name a quest at all: a positive cycle and at least one quest.
bool ScheduleUsable(const Data::ICumulativeQuestsConfig& config) {
  // SetUpCurrentCycle divides by the cycle's hours and takes a remainder by the number of quests,
  // so neither may be zero.
  return config.CycleHoursDuration() > 0 && !config.CumulativeQuestsIds().empty();
}

}  // namespace

float CumulativeQuest::GetRawProgressToComplete(int tierIndex) const {
  return Objective()
             ? Objective()->GetRawProgressToComplete(tierIndex < 0 ? ActiveTier() : tierIndex)
             : 0.0f;
}

float CumulativeQuest::GetNormalizedProgressToComplete(int tierIndex) const {
  // A finished quest is full for whichever tier is asked, without consulting the objective.
  if (Status() == AchievementStatus::Finished) return 1.0f;
  return Objective() ? Objective()->GetNormalizedProgress(tierIndex < 0 ? ActiveTier() : tierIndex)
                     : 0.0f;
}

float CumulativeQuest::GetProgress() const {
  // With a last requirement of 100, a count of 120 is reported as 100.
  return std::min(static_cast<float>(Progress()), GetRawProgressToComplete(TierCount() - 1));
}

bool CumulativeQuest::IsCompleted() const {
  // The objective is tested first because a quest without one has a requirement of 0, which a
  // count of 0 would already meet.
  return Objective() && GetRawProgressToComplete(TierCount() - 1) <= static_cast<float>(Progress());
}

CumulativeQuestsSubmodule::CumulativeQuestsSubmodule(const TrackingContext& context)
    : context(context) {}

CumulativeQuestsSubmodule::~CumulativeQuestsSubmodule() = default;

void CumulativeQuestsSubmodule::Initialize(Callback callback) {
  if (context.serverTime) {
    // The callback can run after Deinitialize, so it holds a token and checks it before touching
    // this object.
    context.serverTime->ExecuteImmediateOnAvailable([this, token = handlers.GetToken()] {
      if (token.Alive()) Refresh();
    });
    context.serverTime->DayEnded.Connect(this, &CumulativeQuestsSubmodule::Refresh, handlers);
  }
  isInitialized = true;
  if (callback) callback(true);
}

void CumulativeQuestsSubmodule::Deinitialize() {
  isInitialized = false;
  handlers.Restart();
  if (current) current->StopTracking();
}

void CumulativeQuestsSubmodule::SetCurrent(std::shared_ptr<CumulativeQuest> quest) {
  if (current) {
    current->StopTracking();
    // The posted lambda owns the old quest until the pump, so code still running inside that
    // quest, such as a handler of its own notification, does not lose it midway.
    Base::MainThread::Post([old = std::move(current)] {});
  }
  current = std::move(quest);
  completedRaised = false;
}

std::string CumulativeQuestsSubmodule::CurrentCumulativeQuestTimeLeft() const {
  Save::SaveData* save = Save::Current();
  Data::ICumulativeQuestsConfig* config = Config();
  if (!current || !save || !config || !context.serverTime) return {};
  // With 48 active hours and a start 46 hours ago, two hours are left. A span of exactly zero is
  // still formatted.
  const Base::TimeSpan left =
      save->CumulativeQuests().GetQuestStartDate().AddHours(config->HoursDuration()) -
      context.serverTime->ServerDate();
  if (left < Base::TimeSpan::Zero()) return {};
  return Addons::ExtensionMethods::GetFormattedString(left);
}

std::string CumulativeQuestsSubmodule::CurrentQuestKey() const {
  Save::SaveData* save = Save::Current();
  if (!current || !save) return {};
  // The start date is part of the key, so the same quest gets a new key when the rotation returns
  // to it.
  return std::to_string(save->CumulativeQuests().GetQuestStartDate().Ticks()) + ":" +
         std::to_string(save->CumulativeQuests().GetLastQuestId());
}

void CumulativeQuestsSubmodule::Refresh() {
  Save::SaveData* save = Save::Current();
  Data::ICumulativeQuestsConfig* config = Config();
  if (!save || !config || !context.serverTime || !ScheduleUsable(*config)) return;
  const Base::DateTime now = context.serverTime->ServerDate();
  const Base::DateTime start = save->CumulativeQuests().GetQuestStartDate();
  const Base::DateTime activeEnd = start.AddHours(config->HoursDuration());
  // Take 48 active hours in a cycle of 72. A refresh at hour 50 ends the quest and then matches
  // neither branch below, which is the rest period; one at hour 72 sets up the next cycle. Ended
  // is raised before Started, and its handlers already see no current quest.
  if (now >= activeEnd && current) {
    SetCurrent(nullptr);
    CumulativeQuestEnded.Raise();
  }
  if (now >= start.AddHours(config->CycleHoursDuration()))
    SetUpCurrentCycle(now);
  else if (now < activeEnd)
    ContinueSavedQuest();
}

// Refresh has checked the save, the configuration and the schedule before calling, so they are
// used here without tests.
void CumulativeQuestsSubmodule::SetUpCurrentCycle(Base::DateTime now) {
  Save::SaveData* save = Save::Current();
  Data::ICumulativeQuestsConfig& config = *Config();
  // Before the schedule's start there is no cycle, hence no quest.
  if (now < config.StartDateTime()) return;
  const double cycleHours = static_cast<double>(config.CycleHoursDuration());
  // The cycle's number comes from the schedule and not from the save, so a player who was away for
  // several cycles lands on the running one. With 72-hour cycles, 150 hours after the start give
  // cycle 2, which began at hour 144.
  const auto cycle = static_cast<std::int64_t>(
      std::trunc((now - config.StartDateTime()).TotalHours() / cycleHours));
  const Base::DateTime cycleStart =
      config.StartDateTime().AddHours(static_cast<double>(cycle) * cycleHours);
  const auto& ids = config.CumulativeQuestsIds();
  // The rotation wraps around: with 5 quests, cycle 7 takes position 2.
  const int position = static_cast<int>(cycle % static_cast<std::int64_t>(ids.size()));
  if (cycleStart > save->CumulativeQuests().GetQuestStartDate())
    save->CumulativeQuests().UpdateData(cycleStart, {}, position);
  // The old quest must stop before the clear. If both share an id, as with a list of one quest,
  // its last count could otherwise land in the cleared data.
  if (current) current->StopTracking();
  save->Achievements().ClearData(ids[static_cast<std::size_t>(position)]);
  MakeCurrent(position);
  // A cycle first met in its rest hours, say at hour 60 with 48 active ones, is set up without
  // announcing a start.
  if (current && now < cycleStart.AddHours(config.HoursDuration())) CumulativeQuestStarted.Raise();
}

void CumulativeQuestsSubmodule::ContinueSavedQuest() {
  // Refresh comes here repeatedly during the active hours; a quest already running is neither
  // rebuilt nor announced again.
  if (current) return;
  Save::SaveData* save = Save::Current();
  const int position = save->CumulativeQuests().GetLastQuestId();
  // The saved position may lie outside the configured list, for instance after the list became
  // shorter.
  if (position < 0 || position >= static_cast<int>(Config()->CumulativeQuestsIds().size())) return;
  MakeCurrent(position);
  if (current) CumulativeQuestStarted.Raise();
}

void CumulativeQuestsSubmodule::MakeCurrent(int position) {
  const std::string& id = Config()->CumulativeQuestsIds()[static_cast<std::size_t>(position)];
  auto data = Config()->GetCumulativeQuestDataData(id);
  // An id without data leaves no current quest, which is why callers test `current` before raising
  // Started.
  SetCurrent(data ? std::make_shared<CumulativeQuest>(*data, *this, context) : nullptr);
}

void CumulativeQuestsSubmodule::DebugResetCumulativeQuest() {
  Save::SaveData* save = Save::Current();
  Data::ICumulativeQuestsConfig* config = Config();
  if (!current || !save || !config || !context.serverTime || !ScheduleUsable(*config)) return;
  const auto& ids = config->CumulativeQuestsIds();
  const int count = static_cast<int>(ids.size());
  std::vector<int> drawn;
  for (int position : save->CumulativeQuests().GetCompletedQuestsIds())
    if (position >= 0 && position < count &&
        std::find(drawn.begin(), drawn.end(), position) == drawn.end())
      drawn.push_back(position);
  std::vector<std::string> candidates = ids;
  if (drawn.size() < candidates.size()) {
    std::set<int, std::greater<int>> descending(drawn.begin(), drawn.end());
    // Erasing from the highest position down keeps the lower ones valid: from A, B, C, D with 1
    // and 3 drawn, D goes first, then B, leaving A and C.
    for (int position : descending) candidates.erase(candidates.begin() + position);
  } else {
    drawn.clear();
  }
  const std::string id = candidates[Base::Random::Default().Index(candidates.size())];
  const int position = static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
  drawn.push_back(position);
  // The start saved is now and not the cycle's own. After a reset at hour 10 of a 72-hour cycle,
  // Refresh sets up the next cycle from hour 82 on.
  save->CumulativeQuests().UpdateData(context.serverTime->ServerDate(), drawn, position);
  current->StopTracking();
  save->Achievements().ClearData(id);
  MakeCurrent(position);
  if (current) CumulativeQuestStarted.Raise();
}

void CumulativeQuestsSubmodule::InvokeAchievementStatusChanged(const std::string&) {
  CumulativeQuestStatusChanged.Raise();
  // Waiting to claim is not enough, since an earlier tier can be waiting too; the last requirement
  // must also be met.
  if (completedRaised || !current || current->Status() != AchievementStatus::WaitingToClaim ||
      !current->IsCompleted())
    return;
  // Set before raising, so a status change caused by a handler does not raise the signal a second
  // time.
  completedRaised = true;
  CumulativeQuestCompleted.Raise();
}

void CumulativeQuestsSubmodule::InvokeAchievementMaxTierToClaimChanged() {
  AchievementMaxTierToClaimChanged.Raise();
}

void CumulativeQuestsSubmodule::InvokeAchievementRewardClaimed(const Data::Reward& reward) {
  CumulativeQuestRewardClaimed.Raise(reward);
}

}  // namespace Simmerak::Tracking
