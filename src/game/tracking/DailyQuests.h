#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/modules/IAsyncInit.h"
#include "game/tracking/Achievement.h"

namespace Tarvello::States {
class IState;
}

namespace Simmerak::Tracking {

/// A one-tier goal of the day.
class DailyQuest final : public Achievement {
 public:
  DailyQuest(const Data::AchievementData& data, IAchievementNotifications& owner,
             const TrackingContext& context)
      : Achievement(data, owner, context, 1) {}
  std::string RewardSourceName() const override { return "dailyQuest"; }
  /// The requirement of `tierIndex`, or of the active tier for -1.
  float GetRawProgressToComplete(int tierIndex = -1) const;
  float GetProgress() const;
  bool IsCompleted() const;
};

class IDailyQuestsSubmodule {
 public:
  virtual ~IDailyQuestsSubmodule() = default;
  /// The current quest was set (resumed or drawn) or removed.
  Base::Signal<> DailyQuestsChanged;
  Base::Signal<> AchievementMaxTierToClaimChanged;
  Base::Signal<> AchievementStatusChanged;
  Base::Signal<const Data::Reward&> AchievementRewardClaimed;

  virtual DailyQuest* CurrentDailyQuest() const = 0;
  virtual int QuestsCompletedToday() const = 0;
  virtual bool CurrentDailyQuestWaitForClaim() const = 0;
  /// Whether enough levels of the first city are completed for daily quests.
  virtual bool IsRequirementMet() const = 0;
  virtual void DebugCompleteDailyQuest() = 0;
  virtual void DebugResetCurrentDailyQuest() = 0;
  /// Claims the current quest when it waits to be claimed, then draws the next one.
  virtual bool TryCompleteCurrentQuest() = 0;
};

/// Up to three one-tier quests per server day, one at a time, drawn at random without repeats
/// until every configured quest was drawn once; unlocked by progress in the first city.
class DailyQuestsSubmodule : public IDailyQuestsSubmodule,
                             public IAchievementNotifications,
                             public Modules::IAsyncInit {
 public:
  static constexpr int QuestsPerDay = 3;
  static constexpr int LevelsToUnlock = 20;

  explicit DailyQuestsSubmodule(const TrackingContext& context);
  /// The submodules its goals count; set before `Initialize`.
  void SetContext(const TrackingContext& value) { context = value; }
  ~DailyQuestsSubmodule() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  /// Detaches from the clock and the states and stops the current quest.
  void Deinitialize() override;

  DailyQuest* CurrentDailyQuest() const override { return current.get(); }
  int QuestsCompletedToday() const override;
  bool CurrentDailyQuestWaitForClaim() const override;
  bool IsRequirementMet() const override;
  void DebugCompleteDailyQuest() override;
  void DebugResetCurrentDailyQuest() override;
  bool TryCompleteCurrentQuest() override;

  void InvokeAchievementStatusChanged(const std::string& id) override;
  void InvokeAchievementMaxTierToClaimChanged() override;
  void InvokeAchievementRewardClaimed(const Data::Reward& reward) override;

 private:
  void Refresh();
  void DrawNewQuest();
  void CompleteCurrentQuest();
  /// Replaces the current quest; the old one is stopped and freed at the next pump, since the
  /// replacement may come from inside its own events.
  void SetCurrent(std::shared_ptr<DailyQuest> quest);
  void OnActiveStateChanged(Tarvello::States::IState* previous, Tarvello::States::IState* current);

  TrackingContext context;
  std::shared_ptr<DailyQuest> current;
  bool isInitialized = false;
  Base::Lifetime stateEvents;
  Base::Lifetime handlers;
};

}  // namespace Simmerak::Tracking
