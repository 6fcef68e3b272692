/*
 * Steps a modal popup through the items of a paid reward, one for each press of the continue
 * button or back request. Claim signals and direct Show calls meet in OnRewardClaimed, which opens
 * the popup or queues the reward. CycleNextReward then shows the next item, moves on to the next
 * queued reward, or closes. Coin and gem totals grow over the whole run, and Close hands them to
 * the top bar as one sum before it runs the end callback.
 */
#include "game/ui/events/UIRewardClaimedPopUp.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/store/StoreConfig.h"
#include "game/modules/Modules.h"
#include "game/store/IStoreModule.h"
#include "game/tracking/Achievement.h"
#include "game/tracking/CumulativeQuests.h"
#include "game/tracking/DailyLogin.h"
#include "game/ui/city/LocalizedText.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/events/EventsSupport.h"

namespace Simmerak::UI {

void UIRewardClaimedPopUp::Initialize() {
  UIBaseModalPanel::Initialize();
  subscriptions.Restart();
  if (Tracking::DailyLogin* login = Events::DailyLogin())
    login->RewardClaimed.Connect([this](const Data::Reward& reward) { OnRewardClaimed(reward); },
                                 subscriptions);
  if (Tracking::ICumulativeQuestsSubmodule* quests = Events::CumulativeQuests())
    quests->CumulativeQuestRewardClaimed.Connect(this, &UIRewardClaimedPopUp::OnRewardClaimed,
                                                 subscriptions);
  if (Tracking::IAchievementSubmodule* achievements = Events::Achievements())
    achievements->AchievementRewardClaimed.Connect(this, &UIRewardClaimedPopUp::OnRewardClaimed,
                                                   subscriptions);
  if (continueButton)
    continueButton->Clicked.Connect(this, &UIRewardClaimedPopUp::CycleNextReward, subscriptions);
}

void UIRewardClaimedPopUp::Deinitialize() {
  UIBaseModalPanel::Deinitialize();
  subscriptions.Restart();
}

void UIRewardClaimedPopUp::Show(const Data::Reward& reward) { OnRewardClaimed(reward); }

void UIRewardClaimedPopUp::OnRewardClaimed(const Data::Reward& reward) {
  // A reward paid item by item raises one event per item: while one is on screen the next ones
  // wait, so that every item is shown and its currency reaches the top bar.
  if (open) {
    queued.push_back(reward);
    return;
  }
  open = true;
  // The totals restart here and not in UpdateControls, which also runs for queued rewards and must
  // add to what came before: 50 coins followed by a queued 30 end as softShown 80.
  softShown = 0;
  hardShown = 0;
  UpdateControls(reward);
  Tarvello::UI::UIElement::Show();
}

void UIRewardClaimedPopUp::UpdateControls(const Data::Reward& reward) {
  rewardToShow = reward;
  rewardCount = static_cast<int>(rewardToShow.Items().size());
  currentReward = 0;
  for (const Data::Item& item : rewardToShow.Items()) {
    if (item.Type() == Data::ItemType::SoftCurrency) softShown += item.Amount();
    if (item.Type() == Data::ItemType::HardCurrency) hardShown += item.Amount();
  }
  CycleNextReward();
}

void UIRewardClaimedPopUp::CycleNextReward() {
  // currentReward is the index of the item to show next, not of the one on screen. With two items,
  // the third call finds 2 equal to rewardCount and goes on to the queue.
  if (currentReward < rewardCount) {
    const std::string id = rewardToShow.GetItemId(currentReward);
    const int amount = rewardToShow.Items()[currentReward].Amount();
    std::string label = std::to_string(amount);
    if (amount < 2) {
      Store::IStoreModule* store = Modules::Modules::Store();
      auto item = store ? store->GetStoreItem(id) : nullptr;
      label = item ? LocalizedText(item->ItemNameLocaleKey()) : std::to_string(amount);
    }
    ShowReward(id, label);
    ++currentReward;
    return;
  }
  if (!queued.empty()) {
    Data::Reward next = std::move(queued.front());
    queued.pop_front();
    UpdateControls(next);
    return;
  }
  Close();
}

// Close clears `open` before it hides the panel, so a hide that comes from there returns early;
// one from elsewhere drops the queue and the item position.
void UIRewardClaimedPopUp::OnHidden() {
  UIBaseModalPanel::OnHidden();
  // Hidden from outside (a teardown): what was paid is kept, only its showing ends.
  if (!open) return;
  open = false;
  queued.clear();
  rewardCount = 0;
  currentReward = 0;
}

void UIRewardClaimedPopUp::Close() {
  open = false;
  rewardCount = 0;
  currentReward = 0;
  Tarvello::UI::UIElement::Hide();
  if (UIAnimationsManager* animations = Events::Animations()) {
    if (softShown > 0 || hardShown > 0)
      animations->PlayTopBarAnimation(softShown, hardShown, Events::LastUnlockedCityId());
    else
      animations->SetWaitForAnimation(false);  // no fly-in follows to release the counters
  }
  softShown = 0;
  hardShown = 0;
  if (endCallback) {
    // The member is emptied before the call, so the callback may set a new endCallback without
    // having it wiped afterwards.
    auto callback = std::move(endCallback);
    endCallback = nullptr;
    callback();
  }
}

void UIRewardClaimedPopUp::ShowReward(const std::string& id, const std::string& label) {
  // Everything goes off before the match goes on, so the previous item's look does not stay
  // behind. The first control with the id wins; an id without a control leaves the label as it
  // was.
  for (const RewardControl& control : rewardControls)
    Events::SetActive(control.rewardObject, false);
  for (const RewardControl& control : rewardControls) {
    if (control.rewardId != id) continue;
    Events::SetActive(control.rewardObject, true);
    if (rewardLabel) {
      rewardLabel->SetText(label);
      rewardLabel->color = control.textColor;
    }
    return;
  }
}

}  // namespace Simmerak::UI
