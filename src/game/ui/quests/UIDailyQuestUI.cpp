/*
 * Feeds daily quest state into the map card, the claim and expand button, the reward popup and the
 * info window. The refresh methods fetch the submodule anew through DailyQuests() and leave the
 * widgets alone when it is null. Submodule signals and a repeating timer push changes into the
 * card, a press on the button goes back through TryCompleteCurrentQuest(), and
 * AchievementRewardClaimed opens the popup. Signal connections are tied to a Lifetime, so
 * restarting it is what cuts a widget off from its sources.
 */
#include "game/ui/quests/UIDailyQuestUI.h"

#include "base/Number.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/effects/Effect.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "game/addons/ExtensionMethods.h"
#include "game/addons/ITimer.h"
#include "game/config/Reward.h"
#include "game/modules/Modules.h"
#include "game/tracking/DailyQuests.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/UIAnimationsManager.h"

namespace Simmerak::UI {

namespace {

constexpr int PrimaryPointer = 0;

// An unset handle is skipped, so callers need not check which objects a scene has wired.
void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// Visits every control instead of stopping at a match, because the icons of other quests must be
// hidden too. An id found in no control hides them all, and controls sharing an id are shown
// together.
void ShowGoalIcons(const std::vector<UIQuestGoalControl>& controls, const std::string& questId) {
  for (const UIQuestGoalControl& control : controls)
    SetActive(control.iconSceneObject, control.questId == questId);
}

std::string QuestNumberText(float value) { return Base::FormatNumber(value); }

Tracking::IDailyQuestsSubmodule* DailyQuests() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->DailyQuestsSubmodule() : nullptr;
}

// The restart comes first so that a repeated call replaces the old connections instead of doubling
// them. The timer is only created here; RefreshAll starts it.
void UIDailyQuestIndicator::Initialize() {
  lifetime.Restart();
  UpdateTimer = Tracking::CreateTimer();
  Tracking::IDailyQuestsSubmodule* quests = DailyQuests();
  if (!quests) return;
  quests->DailyQuestsChanged.Connect(this, &UIDailyQuestIndicator::OnQuestsChanged, lifetime);
  quests->AchievementStatusChanged.Connect(this, &UIDailyQuestIndicator::OnQuestsChanged, lifetime);
  quests->AchievementMaxTierToClaimChanged.Connect(this, &UIDailyQuestIndicator::RefreshAll,
                                                   lifetime);
  // The card's words are set as the quest changes; a language chosen over the map would leave
  // them in the language before.
  if (auto* localization = Tarvello::Core::Localization())
    localization->LanguageChanged.Connect(
        [this](const Tarvello::Localization::ILanguage*) { RefreshQuestDisplay(); }, lifetime);
  // While locked, the unlock hint replaces the countdown and the button takes no taps. The card
  // itself stays visible, since RefreshAll counts the lock as a reason to show the container.
  const bool locked = !quests->IsRequirementMet();
  SetActive(requiredSceneObject, locked);
  if (remainingTimeLabel) remainingTimeLabel->Object().SetActive(!locked);
  if (indicatorButton) indicatorButton->SetInteractable(!locked);
}

// Can run twice, once directly and again from OnDestroy: the second pass finds the timer already
// reset and skips it.
void UIDailyQuestIndicator::Deinitialize() {
  lifetime.Restart();
  if (UpdateTimer) UpdateTimer->Stop();
  UpdateTimer.reset();
}

void UIDailyQuestIndicator::OnDestroy() { Deinitialize(); }

void UIDailyQuestIndicator::Refresh() {
  if (DailyQuests()) RefreshAll();
}

bool UIDailyQuestIndicator::TimerRunning() const { return UpdateTimer && UpdateTimer->IsActive(); }

void UIDailyQuestIndicator::RefreshAll() {
  Tracking::IDailyQuestsSubmodule* quests = DailyQuests();
  if (!quests) return;
  // No quest and requirement met hides the card; no quest but still locked keeps it up for the
  // hint.
  SetActive(container, quests->CurrentDailyQuest() || !quests->IsRequirementMet());
  RefreshTimeLabel();
  // The kinds that count inside a level hand their count over as the kitchen closes, after the
  // map's widgets have been refreshed and without an event of the quests: the tick shows it.
  if (UpdateTimer)
    UpdateTimer->Start(
        TIME_LABEL_SECONDS_UPDATE_INTERVAL,
        [this, token = lifetime.GetToken()] {
          // The token was taken when the timer started. Once the lifetime restarts it is dead, and
          // the callback must return before it touches the widget through its captured pointer.
          if (!token.Alive()) return;
          RefreshTimeLabel();
          RefreshProgressLabel();
        },
        true);
  RefreshStars();
  RefreshQuestDisplay();
}

void UIDailyQuestIndicator::RefreshTimeLabel() {
  // The countdown runs on the tracking module's server time, so the device clock does not decide
  // when the day ends.
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  if (!DailyQuests() || !tracking || !remainingTimeLabel) return;
  remainingTimeLabel->SetText(
      Addons::ExtensionMethods::GetFormattedString(tracking->ServerTime().DayEndTimeRemaining()));
}

void UIDailyQuestIndicator::RefreshStars() {
  Tracking::IDailyQuestsSubmodule* quests = DailyQuests();
  if (!quests) return;
  // A finished quest earns its star before it is claimed: 2 completed and 1 waiting gives 3, which
  // lights indices 0, 1 and 2 and turns the rest off.
  const int shown =
      quests->QuestsCompletedToday() + (quests->CurrentDailyQuestWaitForClaim() ? 1 : 0);
  for (std::size_t i = 0; i < stars.size(); ++i) SetActive(stars[i], static_cast<int>(i) < shown);
}

void UIDailyQuestIndicator::RefreshProgressLabel() {
  Tracking::IDailyQuestsSubmodule* quests = DailyQuests();
  Tracking::DailyQuest* quest = quests ? quests->CurrentDailyQuest() : nullptr;
  if (!quest || !progressLabel) return;
  // The target is that of the active tier, so it can change while the progress stays. Progress 3
  // of 10 reads "3/10".
  progressLabel->SetText(QuestNumberText(quest->GetProgress()) + "/" +
                         QuestNumberText(quest->GetRawProgressToComplete(quest->ActiveTier())));
}

void UIDailyQuestIndicator::RefreshQuestDisplay() {
  Tracking::IDailyQuestsSubmodule* quests = DailyQuests();
  Tracking::DailyQuest* quest = quests ? quests->CurrentDailyQuest() : nullptr;
  // Without a quest the old texts and icons stay as they are.
  if (!quest) return;
  RefreshProgressLabel();
  if (descriptionLabel) descriptionLabel->SetText(quest->Description());
  ShowGoalIcons(dailyQuestsGoalControls, quest->Id());
}

void UIDailyQuestIndicator::OnQuestsChanged() {
  Tracking::IDailyQuestsSubmodule* quests = DailyQuests();
  if (quests && quests->CurrentDailyQuest()) {
    SetActive(container, true);
    RefreshAll();
    return;
  }
  SetActive(container, false);
  // The timer is stopped but kept, so the next RefreshAll can start it again when a new quest
  // arrives.
  if (UpdateTimer) UpdateTimer->Stop();
}

void UIDailyQuestButton::Awake() {
  if (Tracking::IDailyQuestsSubmodule* quests = DailyQuests())
    quests->AchievementStatusChanged.Connect(this, &UIDailyQuestButton::RefreshClaimState,
                                             lifetime);
  if (button) button->Clicked.Connect(this, &UIDailyQuestButton::DailyQuestButtonPressed, lifetime);
}

// The signal connected in Awake reports changes only, so the state at startup has to be read once
// here.
void UIDailyQuestButton::Start() { RefreshClaimState(); }

void UIDailyQuestButton::OnDestroy() { lifetime.Restart(); }

void UIDailyQuestButton::RefreshClaimState() {
  Tracking::IDailyQuestsSubmodule* quests = DailyQuests();
  isWaitingForClaim = quests && quests->CurrentDailyQuestWaitForClaim();
  SetActive(waitForClaimIcon, isWaitingForClaim);
}

// A press claims first and toggles otherwise. The frame mark is set before anything else so that
// LateUpdate does not collapse the display this same press has just expanded.
void UIDailyQuestButton::DailyQuestButtonPressed() {
  pressedAtCurrentFrame = true;
  if (isWaitingForClaim) {
    Tracking::IDailyQuestsSubmodule* quests = DailyQuests();
    if (quests && quests->TryCompleteCurrentQuest()) {
      Shrink();
      isWaitingForClaim = false;
      SetActive(waitForClaimIcon, false);
      return;
    }
    // Gets here when the cached flag says claimable but the submodule is gone or refuses. After
    // logging, the press still acts as a plain toggle.
    Tarvello::Log::Error(
        "Daily quest is null or it is not in WaitingForClaim state but indicator expects reward "
        "to be claimed");
  }
  if (isExpanded)
    Shrink();
  else
    Expand();
}

void UIDailyQuestButton::Expand() {
  if (isExpanded) return;
  // Raised before the flag changes, so listeners still see IsExpanded() as false.
  onExpand.Raise();
  isExpanded = true;
  if (expandEffect) expandEffect->Play();
}

void UIDailyQuestButton::Shrink() {
  if (!isExpanded) return;
  isExpanded = false;
  if (expandEffect) expandEffect->PlayReverse();
}

void UIDailyQuestButton::LateUpdate() {
  ::Engine::Input* input = Tarvello::Engine::EngineContext::GetInput();
  // A release in a frame without a button press counts as a tap elsewhere. The mark is cleared
  // afterwards each frame, so one press shields the display for that frame alone.
  if (input && input->GetMouseButtonUp(PrimaryPointer) && !pressedAtCurrentFrame) Shrink();
  pressedAtCurrentFrame = false;
}

// Listens from initialization on, not from showing, because the claim signal is itself what shows
// the panel.
void UIDailyQuestCompletedPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  if (Tracking::IDailyQuestsSubmodule* quests = DailyQuests())
    quests->AchievementRewardClaimed.Connect(this, &UIDailyQuestCompletedPanel::OnRewardClaimed,
                                             lifetime);
  if (closeButton)
    closeButton->Clicked.Connect(this, &UIDailyQuestCompletedPanel::HideAndPlayAnimation, lifetime);
}

void UIDailyQuestCompletedPanel::Deinitialize() {
  UIBaseStandardPanel::Deinitialize();
  lifetime.Restart();
}

// Only the first item counts: amounts 5 and 20 show 5. The amount is kept because the closing
// animation needs it later.
void UIDailyQuestCompletedPanel::OnRewardClaimed(const Data::Reward& reward) {
  // A reward without items pays nothing to show.
  rewardAmount = reward.Items().empty() ? 0 : reward.Items().front().Amount();
  if (rewardQuantityText) rewardQuantityText->SetText(std::to_string(rewardAmount));
  Tarvello::UI::UIElement::Show();
}

// The panel hides even when there is no animations manager to play the flight.
void UIDailyQuestCompletedPanel::HideAndPlayAnimation() {
  if (IUIModule* ui = Modules::Modules::UI(); ui && ui->AnimationsManager())
    ui->AnimationsManager()->PlayTopBarAnimation(0, rewardAmount, 0, true);
  Tarvello::UI::UIElement::Hide();
}

void UIDailyQuestInfoPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
}

// Fills the texts before showing, so the previous quest's content is not seen. Without a
// localization service, 3 of 10 falls back to "3/10".
void UIDailyQuestInfoPanel::ShowContent(const IDailyQuestData& data) {
  if (description) description->SetText(data.GetDescription());
  if (progressText) {
    const std::vector<std::string> values{std::to_string(data.CurrentProgress()),
                                          std::to_string(data.GoalProgress())};
    Tarvello::Localization::ILocalizationService* localization = Tarvello::Core::Localization();
    progressText->SetText(localization ? localization->GetStringFormat(progressFormatKey, values)
                                       : values[0] + "/" + values[1]);
  }
  Tarvello::UI::UIElement::Show();
}

}  // namespace Simmerak::UI
