#pragma once

#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/modules/IAsyncInit.h"
#include "game/tracking/Achievement.h"

namespace Simmerak::Tracking {

/// A three-tier goal of one cycle of the shared cumulative-quest schedule.
class CumulativeQuest final : public Achievement {
 public:
  CumulativeQuest(const Data::AchievementData& data, IAchievementNotifications& owner,
                  const TrackingContext& context)
      : Achievement(data, owner, context, 3) {}
  std::string RewardSourceName() const override { return "cumulativeQuest"; }
  /// The requirement of `tierIndex`, or of the active tier for -1.
  float GetRawProgressToComplete(int tierIndex = -1) const;
  float GetNormalizedProgressToComplete(int tierIndex = -1) const;
  /// `Progress`, at most the last tier's requirement.
  float GetProgress() const;
  bool IsCompleted() const;
};

class ICumulativeQuestsSubmodule {
 public:
  virtual ~ICumulativeQuestsSubmodule() = default;
  /// A quest became current and is active.
  Base::Signal<> CumulativeQuestStarted;
  /// The current quest's active hours are over.
  Base::Signal<> CumulativeQuestEnded;
  Base::Signal<const Data::Reward&> CumulativeQuestRewardClaimed;
  Base::Signal<> CumulativeQuestStatusChanged;
  Base::Signal<> AchievementMaxTierToClaimChanged;
  /// The current quest reached its last requirement; raised once per quest.
  Base::Signal<> CumulativeQuestCompleted;

  virtual CumulativeQuest* CurrentCumulativeQuest() const = 0;
  /// The localized time left in the quest's active hours; empty without a quest or after them.
  virtual std::string CurrentCumulativeQuestTimeLeft() const = 0;
  /// Names the current quest's cycle; empty without a quest.
  virtual std::string CurrentQuestKey() const = 0;
  virtual void CallRefreshCumulativeQuest() = 0;
  virtual void DebugToggleCumulativeQuest() = 0;
  virtual void DebugResetCumulativeQuest() = 0;
};

/// The cumulative quests: a schedule shared by all players that starts at a configured time
/// and repeats every cycle; the cycle's quest, chosen by the cycle's number in rotation, is
/// active for the first hours of the cycle and then rests until the next one.
class CumulativeQuestsSubmodule : public ICumulativeQuestsSubmodule,
                                  public IAchievementNotifications,
                                  public Modules::IAsyncInit {
 public:
  explicit CumulativeQuestsSubmodule(const TrackingContext& context);
  /// The submodules its goals count; set before `Initialize`.
  void SetContext(const TrackingContext& value) { context = value; }
  ~CumulativeQuestsSubmodule() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  /// Detaches from the clock and stops the current quest.
  void Deinitialize() override;

  CumulativeQuest* CurrentCumulativeQuest() const override { return current.get(); }
  std::string CurrentCumulativeQuestTimeLeft() const override;
  std::string CurrentQuestKey() const override;
  void CallRefreshCumulativeQuest() override { Refresh(); }
  void DebugToggleCumulativeQuest() override { Refresh(); }
  void DebugResetCumulativeQuest() override;

  void InvokeAchievementStatusChanged(const std::string& id) override;
  void InvokeAchievementMaxTierToClaimChanged() override;
  void InvokeAchievementRewardClaimed(const Data::Reward& reward) override;

 private:
  void Refresh();
  void SetUpCurrentCycle(Base::DateTime now);
  void ContinueSavedQuest();
  void MakeCurrent(int position);
  /// Replaces the current quest; the old one stops at once and is freed at the next pump.
  void SetCurrent(std::shared_ptr<CumulativeQuest> quest);

  TrackingContext context;
  std::shared_ptr<CumulativeQuest> current;
  bool completedRaised = false;  // for the current quest
  bool isInitialized = false;
  Base::Lifetime handlers;
};

}  // namespace Simmerak::Tracking
