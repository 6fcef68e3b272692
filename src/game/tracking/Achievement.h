#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/config/AchievementsConfig.h"
#include "game/modules/IAsyncInit.h"
#include "game/tracking/ObjectiveBase.h"

namespace Simmerak::Tracking {

enum class AchievementStatus : std::int32_t {
  InProgress = 0,
  WaitingToClaim = 1,
  Finished = 2,
  Corrupted = 3,
};

/// Where an achievement or quest reports its changes: the submodule that owns it.
class IAchievementNotifications {
 public:
  virtual ~IAchievementNotifications() = default;
  virtual void InvokeAchievementStatusChanged(const std::string& id) = 0;
  virtual void InvokeAchievementMaxTierToClaimChanged() = 0;
  virtual void InvokeAchievementRewardClaimed(const Data::Reward& reward) = 0;
};

/// A goal with tiers: its objective counts toward each tier's requirement; a tier reached waits
/// to be claimed by hand, and the claim pays its reward and moves to the next tier, until the
/// last one is claimed and the goal is finished. Daily and cumulative quests derive from it.
class Achievement {
 public:
  /// Loads the saved tiers, builds the objective and starts it unless the goal is finished.
  Achievement(const Data::AchievementData& data, IAchievementNotifications& owner,
              const TrackingContext& context, int tierCount = 3);
  virtual ~Achievement();
  Achievement(const Achievement&) = delete;
  Achievement& operator=(const Achievement&) = delete;

  const std::string& Id() const { return data.id; }
  const Data::AchievementData& Data() const { return data; }
  std::string Title() const;
  /// The description with the active tier's requirement in place of `{0}`.
  std::string Description() const;
  AchievementStatus Status() const { return status; }
  int ActiveTier() const { return activeTier; }
  int LastClaimedTier() const { return lastClaimedTier; }
  int CompletedTier() const { return completedTier; }
  /// 0 for a corrupted goal, which has no objective.
  int Progress() const;
  float NormalizedProgress() const;
  /// Empty for a corrupted goal.
  std::string FormattedProgress() const;
  ObjectiveBase* Objective() const { return objective.get(); }

  int TierCount() const { return tierCount; }
  virtual std::string RewardSourceName() const { return "achievement"; }
  /// Pays the active tier when it waits to be claimed; nothing otherwise.
  virtual void TryClaimReward();
  /// Detaches the objective from its events for good; the goal then counts nothing.
  void StopTracking();

 protected:
  int Requirement(int tier) const;

  Data::AchievementData data;

 private:
  void StartTracking();
  void ResolveStatus();
  void OnTierCompleted(int tier);

  IAchievementNotifications& owner;
  TrackingContext context;
  int tierCount;
  std::unique_ptr<ObjectiveBase> objective;
  int activeTier = 0;
  int lastClaimedTier = -1;
  int completedTier = -1;
  AchievementStatus status = AchievementStatus::InProgress;
  bool tracking = false;
  Base::Lifetime lifetime;
};

/// The achievement submodule as the rest of the game sees it.
class IAchievementSubmodule {
 public:
  virtual ~IAchievementSubmodule() = default;
  Base::Signal<std::string> AchievementStatusChanged;
  Base::Signal<const Data::Reward&> AchievementRewardClaimed;
  Base::Signal<> AchievementMaxTierToClaimChanged;

  virtual bool IsAnyAchievementAwaitingClaim() const = 0;
  virtual const std::vector<Achievement*>& Achievements() const = 0;
  /// Null, with an error logged, for an unknown id.
  virtual Achievement* GetAchievement(const std::string& id) const = 0;
  virtual void InvokeAchievementStatusChanged(const std::string& id) = 0;
  virtual void InvokeAchievementMaxTierToClaimChanged() = 0;
  virtual void InvokeAchievementRewardClaimed(const Data::Reward& reward) = 0;
};

/// Owns the configured achievements, in configuration order.
class AchievementSubmodule : public IAchievementSubmodule,
                             public IAchievementNotifications,
                             public Modules::IAsyncInit {
 public:
  explicit AchievementSubmodule(const TrackingContext& context);
  /// The submodules its goals count; set before `Initialize`.
  void SetContext(const TrackingContext& value) { context = value; }
  ~AchievementSubmodule() override;

  bool IsInitialized() const override { return isInitialized; }
  /// Builds every configured achievement; never fails.
  void Initialize(Callback callback) override;
  /// Stops every achievement's objective, so nothing counts into the save any more.
  void Deinitialize() override;

  bool IsAnyAchievementAwaitingClaim() const override;
  const std::vector<Achievement*>& Achievements() const override { return achievements; }
  Achievement* GetAchievement(const std::string& id) const override;
  void InvokeAchievementStatusChanged(const std::string& id) override;
  void InvokeAchievementMaxTierToClaimChanged() override;
  void InvokeAchievementRewardClaimed(const Data::Reward& reward) override;

 private:
  TrackingContext context;
  std::map<std::string, std::unique_ptr<Achievement>> achievementsDict;
  std::vector<Achievement*> achievements;
  bool isInitialized = false;
};

/// Grants a goal's reward through the store's reward manager: soft currency to the last
/// unlocked city, multiplier 1. False, with an error logged, when there is no store module.
bool ApplyGoalReward(const Data::Reward& reward, const std::string& source);

}  // namespace Simmerak::Tracking
