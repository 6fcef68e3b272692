#pragma once

#include <vector>

#include "base/DateTime.h"
#include "base/Handle.h"
#include "base/Lifetime.h"
#include "game/config/FoodFestivals.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/events/UIFoodFestivalRewardObject.h"

namespace Engine {
class Button;
}

namespace Simmerak::UI {

/// Greets a player who comes back after three days or more with a reward that grows with the
/// absence: tier 1 from 3 days, 2 from 7, 3 from 14 and 4 from 30. The claim pays it once and
/// forgets the leave date, so the next greeting needs a new absence.
class UIWelcomeBackPanel : public UIBaseStandardPanel {
 public:
  static constexpr double MinimumDaysAway = 3;

  std::vector<Base::Handle<UIFoodFestivalRewardObject>> rewardObjects;
  Base::Handle<::Engine::Button> claimButton;

  /// The tier for an absence of `days`; 0 below three days.
  static int TierForDaysAway(double days);

  /// Shows the panel when the player was away long enough; whether it showed.
  bool ShowIfPossible();
  void ShowContent(int tier);
  void OnClaimButton();

  int CurrentTier() const { return currentTier; }
  const std::vector<Data::FoodFestivalRewardsAmount>& CurrentRewards() const {
    return currentRewards;
  }

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  void SetCurrentRewards();
  Base::DateTime LeaveDate() const;

  int currentTier = 0;
  std::vector<Data::FoodFestivalRewardsAmount> currentRewards;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
