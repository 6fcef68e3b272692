/*
 * Runs goals with tiers, from the counting objective to the paid reward. A goal restores its tiers
 * from the save, builds its objective and listens for reached tiers, which it records in the save
 * and reports to its owner. A claim pays the active tier, moves on to the next one and saves both
 * in one transaction. The submodule builds the goals from the configuration, keeps them in a map
 * for lookup and in a list for order, and turns their reports into signals for the rest of the
 * game.
 */
#include "game/tracking/Achievement.h"

#include <algorithm>

#include "base/Console.h"
#include "base/Format.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "game/config/Configuration.h"
#include "game/modules/Modules.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/store/IStoreModule.h"
#include "game/store/RewardManager.h"

namespace Simmerak::Tracking {
namespace {

std::string Localized(const std::string& key) {
  auto* localization = Tarvello::Core::Localization();
  // Without a localization service the key itself is shown.
  return localization ? localization->GetString(key) : key;
}

}  // namespace

// The result matters to the caller: `TryClaimReward` marks a tier as claimed only after true.
bool ApplyGoalReward(const Data::Reward& reward, const std::string& source) {
  Store::IStoreModule* store = Modules::Modules::Store();
  if (!store) {
    Base::Console::Error("Reward of " + source + " cannot be granted: no store module");
    return false;
  }
  store->RewardManager().ApplyReward(reward, source, false, 1);
  return true;
}

Achievement::Achievement(const Data::AchievementData& record, IAchievementNotifications& owner,
                         const TrackingContext& context, int tierCount)
    : data(record), owner(owner), context(context), tierCount(tierCount) {
  // Without a save the goal starts fresh: tier 0 active, none completed or claimed (-1).
  if (Save::SaveData* save = Save::Current()) {
    const Data::AchievementProgressData saved = save->Achievements().GetProgressData(data.id);
    activeTier = saved.activeTier;
    lastClaimedTier = saved.lastClaimedTier;
    completedTier = saved.completedTier;
  }
  objective = ObjectiveRegistry::Instance().Create(data.objectiveTypeName);
  if (!objective || data.tiers.empty()) {
    Base::Console::Error("Corrupted data for achievement " + data.id +
                         " - unable to create necessary instances.");
    // A goal without tiers may still have got an objective. Dropping it lets one null check cover
    // both kinds of corruption in the progress getters and `StartTracking`.
    objective.reset();
    status = AchievementStatus::Corrupted;
    return;
  }
  // A saved tier beyond the configured ones (a shorter record after an update) would index
  // past the tiers; hold it at the last one.
  activeTier = std::clamp(activeTier, 0, TierCount() - 1);
  // Done for finished goals too, since `FormattedProgress` still asks their objective.
  objective->Initialize(data, context);
  // With 3 tiers, a last claimed tier of 2 gives 3 >= 3: finished, so the objective is never
  // started.
  if (lastClaimedTier + 1 >= TierCount()) {
    status = AchievementStatus::Finished;
    return;
  }
  StartTracking();
  // Comes after tracking has started, so a tier completed during the start is already in
  // `completedTier`.
  ResolveStatus();
}

Achievement::~Achievement() { StopTracking(); }

int Achievement::Requirement(int tier) const {
  // The bound is the number of configured tiers, not `TierCount()`, which is handed to the
  // constructor separately.
  if (tier < 0 || tier >= static_cast<int>(data.tiers.size())) return 0;
  return data.tiers[static_cast<std::size_t>(tier)].tierRequirement;
}

std::string Achievement::Title() const { return Localized(data.titleLocaleKey); }

std::string Achievement::Description() const {
  return Base::Format(Localized(data.titleDescriptionKey), std::to_string(Requirement(activeTier)));
}

int Achievement::Progress() const {
  if (!objective) return 0;
  // A finished goal no longer tracks, so its progress is fixed at the last requirement: tiers of
  // 10, 50 and 100 show 100.
  if (status == AchievementStatus::Finished) return Requirement(TierCount() - 1);
  return objective->Progress();
}

float Achievement::NormalizedProgress() const {
  if (status == AchievementStatus::Finished) return 1.0f;
  return objective ? objective->GetNormalizedProgress(activeTier) : 0.0f;
}

std::string Achievement::FormattedProgress() const {
  return objective ? objective->GetFormattedProgress(activeTier) : std::string();
}

void Achievement::StartTracking() {
  // A second call must not connect again, or each completed tier would be handled twice.
  if (tracking || !objective) return;
  tracking = true;
  // Connected before the objective starts, so tiers it completes while starting are not missed.
  objective->TierCompleted.Connect(this, &Achievement::OnTierCompleted, lifetime);
  objective->StartTracking();
}

void Achievement::StopTracking() {
  // `tracking` is set only with an objective present, so this check also covers corrupted goals.
  // Repeated calls, such as the destructor's after `Deinitialize`, do nothing.
  if (!tracking) return;
  tracking = false;
  // Cuts the connection first, so nothing the objective raises while stopping reaches this goal.
  lifetime.Restart();
  objective->StopTracking();
}

void Achievement::ResolveStatus() {
  // A recorded tier counts even if the objective now shows less. With tier 1 active, a completed
  // tier of 1 waits to be claimed at once; a completed tier of 0 leaves the answer to the
  // objective. Needs a live objective.
  status = completedTier >= activeTier || objective->IsTierRequirementMet(activeTier)
               ? AchievementStatus::WaitingToClaim
               : AchievementStatus::InProgress;
}

void Achievement::OnTierCompleted(int tier) {
  // The completed tier only rises, and only a rise is saved. If tier 1 is reported while tier 0 is
  // active, it is recorded without touching the status; once tier 0 is claimed, `ResolveStatus`
  // finds it.
  if (completedTier < tier) {
    completedTier = tier;
    if (Save::SaveData* save = Save::Current())
      save->Achievements().UpdateAchievedTierCount(data.id, completedTier);
  }
  owner.InvokeAchievementMaxTierToClaimChanged();
  if (tier == activeTier) {
    status = AchievementStatus::WaitingToClaim;
    owner.InvokeAchievementStatusChanged(data.id);
  }
}

void Achievement::TryClaimReward() {
  if (status != AchievementStatus::WaitingToClaim) return;
  // The status may date from an earlier look at the objective, so a tier not recorded as completed
  // is checked again before it is paid.
  if (completedTier < activeTier && !objective->IsTierRequirementMet(activeTier)) return;
  // Works on a copy, so resolving the items leaves the definition in `data` unchanged.
  Data::Reward reward =
      Data::Reward::CopyDefinition(data.tiers[static_cast<std::size_t>(activeTier)].tierReward);
  if (!reward.IsResolved()) reward.InitRewardItems();
  {
    // The reward and the claimed tier reach the disk together: a game killed at any moment has
    // paid the tier once, or not yet.
    const Tarvello::Data::SaveTransaction whole;
    // Nothing is marked claimed unless the reward was granted.
    if (!ApplyGoalReward(reward, RewardSourceName())) return;
    lastClaimedTier = activeTier;
    // With 3 tiers, claiming tier 1 gives 2 < 3 and moves on to tier 2. Claiming tier 2 finishes
    // the goal, and `activeTier` stays at 2, a valid index.
    if (activeTier + 1 >= TierCount()) {
      StopTracking();
      status = AchievementStatus::Finished;
    } else {
      ++activeTier;
      ResolveStatus();
    }
    // Saved after the step, so the next load resumes at the new tier. `Progress` then gives the
    // last requirement for a goal just finished.
    if (Save::SaveData* save = Save::Current())
      save->Achievements().UpdateData(data.id, activeTier, lastClaimedTier, Progress());
  }
  // Listeners are told after the transaction has closed, with tier and status already updated.
  owner.InvokeAchievementStatusChanged(data.id);
  owner.InvokeAchievementRewardClaimed(reward);
}

AchievementSubmodule::AchievementSubmodule(const TrackingContext& context) : context(context) {}

AchievementSubmodule::~AchievementSubmodule() = default;

void AchievementSubmodule::Initialize(Callback callback) {
  // The list holds plain pointers into the map, so both are emptied together. Emptying the map
  // destroys the old goals, which stops their tracking before new ones are built.
  achievements.clear();
  achievementsDict.clear();
  auto* configuration = Data::Configuration::Current();
  if (auto* config = configuration ? configuration->Achievements() : nullptr) {
    for (const std::string& id : config->AchievementsIds()) {
      auto record = config->GetAchievementData(id);
      // An id listed twice keeps its first goal; an id without a record is passed over. Neither
      // makes the initialization fail.
      if (!record || achievementsDict.contains(id)) continue;
      auto achievement = std::make_unique<Achievement>(*record, *this, context);
      // Taken before the move empties `achievement`; the object itself stays at the same address.
      Achievement* added = achievement.get();
      achievementsDict[id] = std::move(achievement);
      // Appended only once built, so an objective that counts the list sees the earlier ones.
      achievements.push_back(added);
    }
  }
  isInitialized = true;
  if (callback) callback(true);
}

void AchievementSubmodule::Deinitialize() {
  // The goals are kept, so their status and progress can still be read after this.
  for (Achievement* achievement : achievements) achievement->StopTracking();
  isInitialized = false;
}

bool AchievementSubmodule::IsAnyAchievementAwaitingClaim() const {
  return std::any_of(achievements.begin(), achievements.end(), [](const Achievement* a) {
    return a->Status() == AchievementStatus::WaitingToClaim;
  });
}

Achievement* AchievementSubmodule::GetAchievement(const std::string& id) const {
  auto found = achievementsDict.find(id);
  if (found == achievementsDict.end()) {
    Base::Console::Error("No achievement with ID " + id + " found.");
    return nullptr;
  }
  return found->second.get();
}

void AchievementSubmodule::InvokeAchievementStatusChanged(const std::string& id) {
  // Listeners thus receive only ids that `GetAchievement` can find.
  if (!achievementsDict.contains(id)) {
    Base::Console::Error("Cannot invoke status changed event for achievement with ID " + id +
                         " - achievement with this ID does not exist.");
    return;
  }
  AchievementStatusChanged.Raise(id);
}

void AchievementSubmodule::InvokeAchievementMaxTierToClaimChanged() {
  AchievementMaxTierToClaimChanged.Raise();
}

void AchievementSubmodule::InvokeAchievementRewardClaimed(const Data::Reward& reward) {
  // Passed by reference to a local of `TryClaimReward`, so a listener that needs the reward later
  // has to copy it.
  AchievementRewardClaimed.Raise(reward);
}

}  // namespace Simmerak::Tracking
