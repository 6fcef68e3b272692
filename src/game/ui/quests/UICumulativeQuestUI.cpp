/*
 * Shows the current cumulative quest in two places: a small indicator with time left and stars,
 * and a panel with progress, tiers and claiming. Both ask the tracking submodule for the quest at
 * each refresh and keep no copy, so quest signals and a timer are enough to keep them current. A
 * click on the indicator opens the panel, and claims go from the panel to the quest itself.
 * Connections and timer callbacks are bound to lifetimes, and restarting a lifetime cuts off what
 * was bound to it before.
 */
#include "game/ui/quests/UICumulativeQuestUI.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/addons/ITimer.h"
#include "game/config/Reward.h"
#include "game/modules/Modules.h"
#include "game/tracking/CumulativeQuests.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/ui/IUIModule.h"
#include "game/ui/city/LocalizedText.h"

namespace Simmerak::UI {

namespace {

using Tracking::AchievementStatus;

/// The last tier's index: the bar is full when it is completed.
constexpr int LastTier = 2;

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const Base::Handle<::Engine::Label>& label, bool active) {
  if (label) label->Object().SetActive(active);
}

// Gives an empty handle when the object is missing, which the panel's wiring then skips.
Base::Handle<::Engine::Button> ButtonOf(const Base::Handle<::Engine::GameObject>& object) {
  return object ? object->GetComponent<::Engine::Button>() : nullptr;
}

// The callback keeps a token, not the lifetime, and checks it before the action touches its
// captured this. A tick that arrives after the lifetime was restarted therefore does nothing.
std::function<void()> Guarded(Base::Lifetime& lifetime, std::function<void()> action) {
  return [token = lifetime.GetToken(), action = std::move(action)] {
    if (token.Alive()) action();
  };
}

}  // namespace

// Picks the icon for a reward from its first item alone. Direct items win; without them the
// predefined sets are tried in order until one resolves to something. With sets A and B, where A
// resolves to nothing and B starts with soft currency, the result is Coins.
std::string TierRewardIconId(const Data::Reward& definition) {
  std::vector<Data::Item> items = definition.items;
  if (items.empty()) {
    const auto resolver = Data::Reward::Resolver();
    for (const std::string& set : definition.predefinedItems) {
      if (resolver && resolver->TryGetPredefinedItems(set, items) && !items.empty()) break;
      // Drops whatever a failed lookup may have left, so it can't pass for a result after the
      // loop.
      items.clear();
    }
  }
  if (items.empty()) return "";
  switch (items.front().Type()) {
    case Data::ItemType::HardCurrency:
      return "Gems";
    case Data::ItemType::SoftCurrency:
      return "Coins";
    case Data::ItemType::StoreItem:
      return items.front().Parameter();
    case Data::ItemType::RandomBoost:
      return "RandomBoost";
  }
  return "";
}

// Null without a tracking module, so callers check the result before use.
Tracking::ICumulativeQuestsSubmodule* CumulativeQuests() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->CumulativeQuestsSubmodule() : nullptr;
}

void UICumulativeQuestIndicator::Initialize() {
  // Drops the connections of an earlier Initialize, so a repeated call doesn't make one click or
  // signal run its handler twice.
  lifetime.Restart();
  UpdateTimer = Tracking::CreateTimer();
  if (indicatorButton)
    indicatorButton->Clicked.Connect(this, &UICumulativeQuestIndicator::ShowCumulativeQuestPanel,
                                     lifetime);
  Tracking::ICumulativeQuestsSubmodule* quests = CumulativeQuests();
  // The button is connected by now, so it still opens the panel without the submodule; the timer,
  // however, is never started on this path.
  if (!quests) return;
  quests->CumulativeQuestStarted.Connect(this, &UICumulativeQuestIndicator::OnStarted, lifetime);
  quests->CumulativeQuestEnded.Connect(this, &UICumulativeQuestIndicator::OnEnded, lifetime);
  quests->CumulativeQuestStatusChanged.Connect(this, &UICumulativeQuestIndicator::RefreshStars,
                                               lifetime);
  quests->AchievementMaxTierToClaimChanged.Connect(this, &UICumulativeQuestIndicator::RefreshStars,
                                                   lifetime);
  // Comes after the connections, because the refresh may ask the submodule for a new quest and
  // OnStarted has to be listening by then.
  RefreshAll();
}

// Can run twice, as it may when OnDestroy follows an explicit call: the second pass finds no timer
// and restarts an empty lifetime.
void UICumulativeQuestIndicator::Deinitialize() {
  lifetime.Restart();
  if (UpdateTimer) UpdateTimer->Stop();
  UpdateTimer.reset();
}

void UICumulativeQuestIndicator::OnDestroy() { Deinitialize(); }

bool UICumulativeQuestIndicator::TimerRunning() const {
  return UpdateTimer && UpdateTimer->IsActive();
}

void UICumulativeQuestIndicator::RefreshAll() {
  RefreshTimeLabel();
  RefreshStars();
  // Label and stars are already up to date here, so nothing waits for the first tick. The callback
  // takes its token from the present lifetime.
  if (UpdateTimer)
    UpdateTimer->Start(TIME_LABEL_SECONDS_UPDATE_INTERVAL,
                       Guarded(lifetime, [this] { RefreshTimeLabel(); }), true);
}

void UICumulativeQuestIndicator::RefreshTimeLabel() {
  Tracking::ICumulativeQuestsSubmodule* quests = CumulativeQuests();
  if (!quests) return;
  const std::string left = quests->CurrentCumulativeQuestTimeLeft();
  if (left.empty()) {
    // Empty text means there is no time to show. Hiding comes before the request, since a quest
    // started during that call would show the container through OnStarted and a later hide would
    // undo it. The timer is left running, so a later tick can ask again.
    SetActive(container, false);
    quests->CallRefreshCumulativeQuest();
    return;
  }
  if (remainingTimeLabel) remainingTimeLabel->SetText(left);
  SetActive(container, true);
}

void UICumulativeQuestIndicator::RefreshStars() {
  Tracking::ICumulativeQuestsSubmodule* quests = CumulativeQuests();
  Tracking::CumulativeQuest* quest = quests ? quests->CurrentCumulativeQuest() : nullptr;
  if (!quest) return;
  // Tiers count from 0: with CompletedTier at 1, stars 0 and 1 light and star 2 stays dark. The
  // cast keeps the comparison signed; against an unsigned index a tier of -1 would turn into a
  // huge number and light them all.
  for (std::size_t i = 0; i < stars.size(); ++i)
    SetActive(stars[i], quest->CompletedTier() >= static_cast<int>(i) || quest->IsCompleted());
  // Waiting alone isn't enough: when the active tier is also the last one claimed, the mark stays
  // hidden.
  SetActive(claimIndicator, quest->Status() == AchievementStatus::WaitingToClaim &&
                                quest->ActiveTier() != quest->LastClaimedTier());
}

// RefreshAll also starts the timer again after OnEnded stopped it, and may hide the container once
// more if there is no time left to show.
void UICumulativeQuestIndicator::OnStarted() {
  SetActive(container, true);
  RefreshAll();
}

void UICumulativeQuestIndicator::OnEnded() {
  SetActive(container, false);
  if (UpdateTimer) UpdateTimer->Stop();
}

void UICumulativeQuestIndicator::ShowCumulativeQuestPanel() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  // The qualified call runs UIElement's own Show, without virtual dispatch and whatever a class
  // nearer to the panel declares under that name.
  if (auto* panel = ui ? ui->GetWindow<UICumulativeQuestPanel>() : nullptr)
    panel->Tarvello::UI::UIElement::Show();
}

void UICumulativeQuestPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  UpdateTimer = Tracking::CreateTimer();
  // Clicks are bound to buttons, which lasts until Deinitialize, while quest signals and ticks are
  // bound to shown, which ends at each hide.
  buttons.Restart();
  auto wire = [this](const Base::Handle<::Engine::Button>& button,
                     void (UICumulativeQuestPanel::*method)()) {
    if (button) button->Clicked.Connect(this, method, buttons);
  };
  wire(ButtonOf(claimButton), &UICumulativeQuestPanel::CollectCurrentTierReward);
  wire(ButtonOf(playButton), &UICumulativeQuestPanel::ShowLatestRestaurant);
  // The tier buttons share one handler that takes no tier: the quest decides what is claimed, and
  // UpdateTier leaves a button interactable only while its tier waits.
  for (const CumulativeQuestTierControl& tier : cumulativeQuestTierControls)
    wire(tier.collectRewardButton, &UICumulativeQuestPanel::CollectCurrentTierReward);
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, buttons);
}

void UICumulativeQuestPanel::Deinitialize() {
  UIBaseStandardPanel::Deinitialize();
  buttons.Restart();
  shown.Restart();
  if (UpdateTimer) UpdateTimer->Stop();
  UpdateTimer.reset();
}

void UICumulativeQuestPanel::OnWillShow() {
  UIBaseStandardPanel::OnWillShow();
  // Showing again without a hide in between would otherwise connect the quest signals a second
  // time.
  shown.Restart();
  if (UpdateTimer)
    UpdateTimer->Start(TIME_LABEL_SECONDS_UPDATE_INTERVAL,
                       Guarded(shown, [this] { RefreshTimeLabel(); }), true);
  if (Tracking::ICumulativeQuestsSubmodule* quests = CumulativeQuests()) {
    quests->CumulativeQuestStatusChanged.Connect(this, &UICumulativeQuestPanel::Refresh, shown);
    quests->CumulativeQuestEnded.Connect(this, &UICumulativeQuestPanel::OnQuestEnded, shown);
  }
  // Catches up on changes made while the panel was hidden and not connected.
  Refresh();
}

void UICumulativeQuestPanel::OnWillHide() {
  UIBaseStandardPanel::OnWillHide();
  if (UpdateTimer) UpdateTimer->Stop();
  shown.Restart();
}

void UICumulativeQuestPanel::OnQuestEnded() { Tarvello::UI::UIElement::Hide(); }

void UICumulativeQuestPanel::Refresh() {
  Tracking::ICumulativeQuestsSubmodule* quests = CumulativeQuests();
  Tracking::CumulativeQuest* quest = quests ? quests->CurrentCumulativeQuest() : nullptr;
  // Runs before the quest check, so the time is updated even without a quest, while the rest keeps
  // its last content.
  RefreshTimeLabel();
  if (!quest) return;
  RefreshLabels(*quest);
  ShowGoalIcons(cumulativeQuestGoalControls, quest->Id());
  RefreshTiers(*quest);
}

// Unlike the indicator, writes empty text as it is and neither hides anything nor asks for a new
// quest.
void UICumulativeQuestPanel::RefreshTimeLabel() {
  Tracking::ICumulativeQuestsSubmodule* quests = CumulativeQuests();
  if (remainingTimeLabel && quests)
    remainingTimeLabel->SetText(quests->CurrentCumulativeQuestTimeLeft());
}

void UICumulativeQuestPanel::RefreshLabels(const Tracking::CumulativeQuest& quest) {
  if (goalTitleLabel)
    goalTitleLabel->SetText(LocalizedText("UICumulativeEventGoal") + " " + quest.Title());
  if (goalDescriptionLabel) goalDescriptionLabel->SetText(quest.Description());
}

void UICumulativeQuestPanel::RefreshTiers(const Tracking::CumulativeQuest& quest) {
  // Has to be read before the bar is resized below. Measured later, a bar shrunk to 100 of 400
  // would count as full at 100. The stored width is kept once it is positive.
  if (progressBar && progressBarInitialWidth <= 0) progressBarInitialWidth = progressBar->Size().x;
  const int count = std::min<int>(MaxTiers, static_cast<int>(cumulativeQuestTierControls.size()));
  const int last = count - 1;
  const float full = last >= 0 ? quest.GetRawProgressToComplete(last) : 0;
  // The width follows progress towards the last tier shown: 0.25 of 400 gives 100. Completing
  // LastTier fills the bar whatever the progress says. Without controls last is -1, and the
  // maximum turns that into tier 0.
  const float width =
      quest.CompletedTier() == LastTier
          ? progressBarInitialWidth
          : progressBarInitialWidth * quest.GetNormalizedProgressToComplete(std::max(last, 0));
  // Both rects get the same width and the bar's height; the tracker keeps its own height only when
  // there is no bar. The height is read first and set again after the width.
  for (const auto& rect : {progressTracker, progressBar}) {
    if (!rect) continue;
    const float height = progressBar ? progressBar->Size().y : rect->Size().y;
    rect->SetSizeWithCurrentAnchors(::Engine::RectTransform::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(::Engine::RectTransform::Axis::Vertical, height);
  }
  if (progressLabel) progressLabel->SetText(QuestNumberText(quest.GetProgress()));
  const bool complete = quest.IsCompleted();
  if (progressTracker)
    progressTracker->Object().SetActive(quest.Status() != AchievementStatus::Finished &&
                                        quest.CompletedTier() < LastTier);
  SetActive(playButton, !complete);
  SetActive(completedLabel, complete);
  bool anyClaimable = false;
  for (int i = 0; i < count; ++i) {
    // Requirements of zero (a broken configuration) put every marker at the start.
    const float ratio = full > 0 ? quest.GetRawProgressToComplete(i) / full : 0;
    // UpdateTier stands left of the or on purpose of evaluation: the other way round, the first
    // claimable tier would short-circuit the calls for the tiers after it and leave them stale.
    anyClaimable =
        UpdateTier(cumulativeQuestTierControls[static_cast<std::size_t>(i)], i, ratio, quest) ||
        anyClaimable;
  }
  SetActive(claimButton, anyClaimable);
  // Stays while either the claim or the play button is shown, and goes once the quest is complete
  // with nothing to claim.
  SetActive(buttonDecorations, anyClaimable || !complete);
}

// Draws one tier and returns whether its reward waits to be claimed. The ratio is its requirement
// over that of the last tier shown: requirements of 10, 30 and 60 put the second marker at 0.5.
bool UICumulativeQuestPanel::UpdateTier(const CumulativeQuestTierControl& control, int tier,
                                        float ratio, const Tracking::CumulativeQuest& quest) {
  if (::Engine::RectTransform* marker = control.tierRectTransform.Get()) {
    // Equal x anchors pin the marker to one point along the bar, and the zero x position puts it
    // right there; the vertical layout is kept.
    marker->SetAnchors({ratio, marker->AnchorMin().y}, {ratio, marker->AnchorMax().y});
    marker->SetAnchoredPosition({0, marker->AnchoredPosition().y});
  }
  if (control.tierUnlockProgressLabel)
    control.tierUnlockProgressLabel->SetText(QuestNumberText(quest.GetRawProgressToComplete(tier)));
  // The quest has a single status, which belongs to the active tier. With tier 1 active and
  // waiting, tier 0 is Finished, tier 1 WaitingToClaim and tier 2 InProgress.
  AchievementStatus state = AchievementStatus::InProgress;
  if (tier < quest.ActiveTier())
    state = AchievementStatus::Finished;
  else if (tier == quest.ActiveTier())
    state = quest.Status();
  const bool finished = state == AchievementStatus::Finished;
  const bool waiting = state == AchievementStatus::WaitingToClaim;
  // A tier still in progress shows its button but doesn't take clicks.
  if (control.collectRewardButton) {
    control.collectRewardButton->Object().SetActive(!finished &&
                                                    state != AchievementStatus::Corrupted);
    control.collectRewardButton->SetInteractable(waiting);
  }
  SetActive(control.collectRewardAvailableObject, waiting);
  SetActive(control.tierUnlockProgressLabel, !finished);
  SetActive(control.rewardCollectedObject, finished);
  SetActive(control.rewardCollectedIcon, finished);
  const auto& tiers = quest.Data().tiers;
  // There may be more controls than configured tiers; those beyond the end get an empty reward id
  // instead of reading past the list.
  const std::string reward =
      tier < static_cast<int>(tiers.size())
          ? TierRewardIconId(tiers[static_cast<std::size_t>(tier)].tierReward)
          : std::string();
  for (const CumulativeQuestRewardIcon& icon : control.rewardIcons)
    SetActive(icon.iconSceneObject, icon.rewardId == reward);
  return waiting;
}

// Doesn't redraw anything itself: the panel refreshes when the quest's status change is signalled.
void UICumulativeQuestPanel::CollectCurrentTierReward() {
  Tracking::ICumulativeQuestsSubmodule* quests = CumulativeQuests();
  if (Tracking::CumulativeQuest* quest = quests ? quests->CurrentCumulativeQuest() : nullptr)
    quest->TryClaimReward();
}

void UICumulativeQuestPanel::ShowLatestRestaurant() {
  if (IUIModule* ui = Modules::Modules::UI()) ui->ShowLatestRestaurantInCurrentCity();
}

}  // namespace Simmerak::UI
