#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/config/Reward.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Save {
class DailyLoginSave;
}

namespace Simmerak::Tracking {

class ServerTime;

/// The login streak and the daily login calendar: one login per server day, one calendar claim
/// per server day, the calendar advancing only by claims and wrapping after its last day.
class DailyLogin : public Modules::IAsyncInit {
 public:
  explicit DailyLogin(Tracking::ServerTime& serverTime);

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  Save::DailyLoginSave* DailyLoginData() const;
  int TotalLogins() const;
  int LoginStreak() const;
  bool IsRewardClaimed() const;
  int GetCurrentDayIndex() const;
  /// Claims today's calendar reward; false when it was claimed today, the server time is not
  /// known, the calendar has no day at the current index or no reward can be granted.
  bool TryClaimReward();
  void MarkGemsAsVisited();
  bool GemsAdVisitedToday() const;
  void MarkProgressiveAdsVisited(std::uint32_t seed);
  bool ProgressiveAdsCycleVisited() const;
  void InvokeProgressiveAdsReset() { ProgressiveAdsReset.Raise(); }

  /// One item of a claimed reward at a time.
  Base::Signal<Data::Reward> RewardClaimed;
  Base::Signal<> GemsAdVisited;
  Base::Signal<> ProgressiveAdsVisited;
  Base::Signal<> ProgressiveAdsReset;

 private:
  void RegisterLogin();

  Tracking::ServerTime& serverTime;
  bool isInitialized = false;
  Base::Lifetime handlers;
};

}  // namespace Simmerak::Tracking
