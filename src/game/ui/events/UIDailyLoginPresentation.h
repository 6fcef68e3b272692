#pragma once

#include <vector>

#include "game/config/Reward.h"

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Simmerak::Data {
class Reward;
}

namespace Simmerak::UI {

class UISetScrollRectParameters;

/// One day of the daily login row in one of three looks: not reached yet, claimable now (with
/// its call to action and an interactable button), or claimed.
class UIDailyLoginRewardControl : public UIPanelChild {
 public:
  Base::Handle<::Engine::GameObject> claimRewardButton;
  Base::Handle<::Engine::GameObject> normalObject;
  Base::Handle<::Engine::GameObject> rewardClaimPossibleObject;
  Base::Handle<::Engine::GameObject> rewardClaimedObject;
  Base::Handle<::Engine::Button> claimButton;

  void Initialize() override { SetToNormal(); }
  void Deinitialize() override {}
  void Refresh() override {}

  void SetToNormal();
  void SetToClaimPossible();
  void SetToClaimed();

 private:
  void DisableAll();
};

/// The row of daily login rewards, a control per day of the calendar: the days claimed so far
/// are marked, today's offers its claim, and the claim goes to the tracking module's daily
/// login. It redraws after each paid item and at server midnight.
class UIDailyLoginPresentation : public UIPanelChild {
 public:
  std::vector<Base::Handle<UIDailyLoginRewardControl>> dailyLoginRewardsControls;
  Base::Handle<::Engine::GameObject> presentationGroup;
  /// Re-applies the row's configured scroll position at every refresh (optional).
  Base::Handle<UISetScrollRectParameters> setScrollParameter;

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override;
  void ClaimCurrentReward();

 private:
  void DailyLoginOnRewardClaimed(Data::Reward reward);

  Base::Lifetime subscriptions;  // last member, so it ends first
};

}  // namespace Simmerak::UI

namespace Simmerak::UI {

/// The popup that holds the daily login row: it greets a player whose reward of the day waits
/// when the game starts, and closes by its button or the back key.
class UIDailyLoginPanel : public UIBaseModalPanel {
 public:
  Base::Handle<::Engine::Button> closeButton;

  /// Whether today's reward has not been claimed yet.
  static bool IsRewardWaiting();
  /// Shows the popup when today's reward has not been claimed; whether it showed.
  bool ShowIfRewardWaiting();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
