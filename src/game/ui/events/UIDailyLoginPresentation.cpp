/*
 * Draws the daily login calendar and passes claims to the tracking module's daily login. Every
 * redraw goes through the row's Refresh, which reads the current day and its claim state and puts
 * each day control into one of its looks. A claim made here changes nothing on screen by itself;
 * the RewardClaimed event brings the redraw, and the end of the server day does the same. The
 * popup asks that same daily login whether a reward waits before it shows itself.
 */
#include "game/ui/events/UIDailyLoginPresentation.h"

#include "game/ui/common/ScrollWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/modules/Modules.h"
#include "game/save/DailySections.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/ui/events/EventsSupport.h"

namespace Simmerak::UI {

// Each look starts from here, so objects of the previous look cannot stay visible next to those of
// the new one.
void UIDailyLoginRewardControl::DisableAll() {
  Events::SetActive(claimRewardButton, false);
  Events::SetActive(normalObject, false);
  Events::SetActive(rewardClaimPossibleObject, false);
  Events::SetActive(rewardClaimedObject, false);
}

void UIDailyLoginRewardControl::SetToNormal() {
  DisableAll();
  Events::SetActive(normalObject, true);
  if (claimButton) claimButton->SetInteractable(false);
}

void UIDailyLoginRewardControl::SetToClaimPossible() {
  DisableAll();
  Events::SetActive(rewardClaimPossibleObject, true);
  Events::SetActive(claimRewardButton, true);
  if (claimButton) claimButton->SetInteractable(true);
}

void UIDailyLoginRewardControl::SetToClaimed() {
  DisableAll();
  Events::SetActive(rewardClaimedObject, true);
  if (claimButton) claimButton->SetInteractable(false);
}

// Connects the events but draws nothing, so the first Refresh has to come from the caller.
void UIDailyLoginPresentation::Initialize() {
  subscriptions.Restart();
  if (Tracking::DailyLogin* login = Events::DailyLogin())
    login->RewardClaimed.Connect(this, &UIDailyLoginPresentation::DailyLoginOnRewardClaimed,
                                 subscriptions);
  if (Tracking::ITrackingModule* tracking = Modules::Modules::Tracking())
    tracking->ServerTime().DayEnded.Connect(this, &UIDailyLoginPresentation::Refresh,
                                            subscriptions);
  // The buttons of all days lead to the same claim, which takes no day index. What ties a tap to
  // today is that Refresh leaves just today's button interactable.
  for (const auto& control : dailyLoginRewardsControls)
    if (control && control->claimButton)
      control->claimButton->Clicked.Connect(this, &UIDailyLoginPresentation::ClaimCurrentReward,
                                            subscriptions);
}

void UIDailyLoginPresentation::Deinitialize() { subscriptions.Restart(); }

void UIDailyLoginPresentation::DailyLoginOnRewardClaimed(Data::Reward) { Refresh(); }

void UIDailyLoginPresentation::ClaimCurrentReward() {
  Tracking::DailyLogin* login = Events::DailyLogin();
  // Tested again at the tap, because the reward may have been claimed since the last redraw.
  if (login && !login->IsRewardClaimed()) login->TryClaimReward();
}

void UIDailyLoginPresentation::Refresh() {
  Tracking::DailyLogin* login = Events::DailyLogin();
  // Without a daily login the day is 0 and nothing counts as claimed, so the controls all take the
  // normal look.
  const int today = login ? login->GetCurrentDayIndex() : 0;
  const bool claimed = login && login->IsRewardClaimed();
  Events::SetActive(presentationGroup, !claimed);
  if (setScrollParameter) setScrollParameter->RefreshScroll();
  // After today's claim the stored index already names the next day (past the end of the
  // calendar after its last day), so only the days before that index have been claimed.
  int claimedDays = today;
  if (claimed) {
    Save::DailyLoginSave* data = login->DailyLoginData();
    claimedDays = data ? data->LastClaimedIndex() : today;
  }
  // With day index 2 unclaimed, controls 0 and 1 show as claimed, 2 as claimable and the rest as
  // normal. After the claim the stored index is 3, so 0 to 2 show as claimed and 3 stays normal,
  // since claimed rules out the claimable look.
  for (int i = 0; i < static_cast<int>(dailyLoginRewardsControls.size()); ++i) {
    UIDailyLoginRewardControl* control = dailyLoginRewardsControls[i].Get();
    if (!control) continue;
    control->SetToNormal();
    if (i < claimedDays)
      control->SetToClaimed();
    else if (i == today && !claimed && login && !login->IsRewardClaimed())
      control->SetToClaimPossible();
  }
}

}  // namespace Simmerak::UI

namespace Simmerak::UI {

void UIDailyLoginPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
}

void UIDailyLoginPanel::Deinitialize() {
  lifetime.Restart();
  UIBaseModalPanel::Deinitialize();
}

bool UIDailyLoginPanel::IsRewardWaiting() {
  Tracking::DailyLogin* login = Events::DailyLogin();
  return login && !login->IsRewardClaimed();
}

// The caller can use the result to decide whether something else may be shown in its place.
bool UIDailyLoginPanel::ShowIfRewardWaiting() {
  if (!IsRewardWaiting()) return false;
  Tarvello::UI::UIElement::Show();
  return true;
}

}  // namespace Simmerak::UI
