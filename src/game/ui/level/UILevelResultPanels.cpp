/*
 * Shows the outcome of a level, with one window for success and one for failure. The success
 * window displays the coins and gems from the level summary, credits a subscription bonus and can
 * double the coins in return for a video. A finished video credits the coins at once but only
 * marks the animation as due; the figures change when the window has the focus and the animation
 * plays. The failure window shows the goal, the broken conditions and the progress. In both, a
 * button takes its callback out of the member, hides the window and then calls it.
 */
#include "game/ui/level/UILevelResultPanels.h"

#include "base/Routine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/addons/Adverts.h"
#include "game/addons/IAddonsModule.h"
#include "game/addons/VideoPlaybackResult.h"
#include "game/config/ContentState.h"
#include "game/config/LevelData.h"
#include "game/config/LevelSummaryData.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/IStoreModule.h"
#include "game/store/SubscriptionModule.h"
#include "game/tracking/EventTracker.h"
#include "game/tracking/ITrackingModule.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/LayoutText.h"
#include "game/ui/common/TextWidgets.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/level/UIBoosterSelection.h"
#include "game/ui/level/UIRestaurantDishIcon.h"

namespace Simmerak::UI {

namespace Enums = Data::Enums;

namespace {

constexpr int kPercent = 100;
// The double-coins animation: the zoom starts a moment after the focus comes back, the shake
// (and the doubled figures) when the zoom has grown the coins.
constexpr float kZoomDelay = 0.2f;
constexpr float kShakeDelay = 1.22f;
// Each name serves both as the clip's name and as the state to play, so PrepareAnimator and
// DoubleCoins have to use the same constants.
constexpr const char* kZoomState = "DoubleCoins";
constexpr const char* kShakeState = "CoinShake";

/// The coin figure grows and settles as it doubles.
::Engine::AnimationClip ZoomClip() {
  ::Engine::AnimationClip clip;
  clip.name = kZoomState;
  clip.length = 1.2f;
  // The scale peaks at 1.4, dips to 1.1 and ends at 1.2, so the coins stay larger than they began.
  // Both axes share the keys to keep the proportions.
  const std::vector<::Engine::Keyframe> keys = {{0, 1}, {0.5f, 1.4f}, {0.9f, 1.1f}, {1.2f, 1.2f}};
  clip.curves.push_back({"", "scale.x", ::Engine::AnimationCurve(keys)});
  clip.curves.push_back({"", "scale.y", ::Engine::AnimationCurve(keys)});
  return clip;
}

/// The coin shakes as the doubled figure lands.
::Engine::AnimationClip ShakeClip() {
  ::Engine::AnimationClip clip;
  clip.name = kShakeState;
  clip.length = 0.5f;
  // The swings shrink from 12 to -4 and end at 0, so the coin comes to rest upright.
  clip.curves.push_back({"", "rotation.z",
                         ::Engine::AnimationCurve(
                             {{0, 0}, {0.1f, 12}, {0.2f, -10}, {0.3f, 7}, {0.4f, -4}, {0.5f, 0}})});
  return clip;
}

/// An animator without the named clip gets the built one; it waits to be played, in real time.
void PrepareAnimator(const Base::Handle<::Engine::Animator>& animator,
                     ::Engine::AnimationClip clip) {
  if (!animator) return;
  // Playing on enable is turned off because DoubleCoins enables the animator and then starts the
  // state itself. Unscaled time keeps it moving while the level's time is stopped.
  animator->playOnEnable = false;
  animator->unscaled = true;
  if (!animator->HasClip(clip.name)) animator->AddClip(std::move(clip));
}

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Null when there is no data module, so callers check the result before crediting anything.
Save::SaveData* Save() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->SaveData() : nullptr;
}

void PlayTopBar(int coins, int gems) {
  UI::IUIModule* ui = Modules::Modules::UI();
  if (UIAnimationsManager* animations = ui ? ui->AnimationsManager() : nullptr)
    animations->PlayTopBarAnimation(coins, gems, 0, true);
}

bool IsDoubleCoinsVideoAvailable() {
  Addons::IAddonsModule* addons = Modules::Modules::Addons();
  Addons::Adverts* adverts = addons ? addons->Adverts() : nullptr;
  return adverts && adverts->IsVideoAvailable(UILevelSuccessPanel::DoubleCoinsVideo);
}

// Conditions are bit flags, and one common bit is enough. A set of 5 shares a bit with flag 4 but
// none with flag 2; a flag of 0 never matches.
bool Shares(Enums::RestaurantGameFailCondition set, Enums::RestaurantGameFailCondition flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

}  // namespace

void UILevelSuccessPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  // Restarting the lifetime before connecting keeps a repeated Initialize from answering one click
  // twice.
  lifetime.Restart();
  for (const auto& button : continueButtons)
    if (button) button->Clicked.Connect(this, &UILevelSuccessPanel::ExitGame, lifetime);
  if (watchAdButton)
    watchAdButton->Clicked.Connect(this, &UILevelSuccessPanel::WatchAdsForDoubleCoins, lifetime);
  // The window listens to its own focus signal, which is how the doubled figures wait for the
  // player's return from a video.
  Focused.Connect(this, &UILevelSuccessPanel::OnFocused, lifetime);
  PrepareAnimator(doubleCoinsZoomAnimation, ZoomClip());
  PrepareAnimator(doubleCoinsShakeAnimation, ShakeClip());
}

void UILevelSuccessPanel::Deinitialize() {
  lifetime.Restart();
  UIBaseModalPanel::Deinitialize();
}

void UILevelSuccessPanel::SetAnimatorsEnabled(bool enabled) {
  if (doubleCoinsZoomAnimation) doubleCoinsZoomAnimation->SetEnabled(enabled);
  if (doubleCoinsShakeAnimation) doubleCoinsShakeAnimation->SetEnabled(enabled);
}

// The animators start each showing switched off; DoubleCoins enables them when their moment comes.
void UILevelSuccessPanel::OnWillShow() {
  UIBaseModalPanel::OnWillShow();
  SetAnimatorsEnabled(false);
}

void UILevelSuccessPanel::OnEnabled() {
  UIBaseModalPanel::OnEnabled();
  // A routine is started only on an active and enabled window; OnFocused makes the same check.
  if (ActiveAndEnabled()) StartRoutine(RebuildTitle());
}

void UILevelSuccessPanel::OnFocused() {
  if (!ActiveAndEnabled()) return;
  StartRoutine(RebuildTitle());
  if (!showDoubleCoinsAnimations) return;
  // The flag is cleared before the routine starts, so gaining the focus again does not replay the
  // doubling.
  showDoubleCoinsAnimations = false;
  StartRoutine(DoubleCoins());
}

Base::Routine UILevelSuccessPanel::RebuildTitle() {
  // The curved title bends the final text, laid out at the end of this frame.
  if (!titleLabelWarp) co_return;
  titleLabelWarp->SetEnabled(false);
  co_await Base::EndOfFrame{};
  // The title is checked again because it may have gone during the wait. Switching the warp off
  // and on makes it work from the finished layout.
  if (titleLabelWarp) titleLabelWarp->SetEnabled(true);
}

Base::Routine UILevelSuccessPanel::DoubleCoins() {
  // Real seconds: the level's time is stopped behind the window.
  co_await Base::WaitForRealSeconds(kZoomDelay);
  // Each animator is checked only after the wait before it, since the window's parts can change in
  // between. A missing animator skips its movement, but the labels below are still updated.
  if (doubleCoinsZoomAnimation) {
    doubleCoinsZoomAnimation->SetEnabled(true);
    doubleCoinsZoomAnimation->Play(kZoomState, 0);
  }
  co_await Base::WaitForRealSeconds(kShakeDelay);
  if (doubleCoinsShakeAnimation) {
    doubleCoinsShakeAnimation->SetEnabled(true);
    doubleCoinsShakeAnimation->Play(kShakeState, 0);
  }
  // The multiplier was already raised when the video finished; only here do the visible figures
  // catch up.
  SetLabels(currentCoinsMultiplier);
  co_await Base::NextFrame{};
}

// The two button rows are alternatives, so one call always shows one and hides the other.
void UILevelSuccessPanel::SetAdRow(bool withAd) {
  SetActive(buttonsWithAd, withAd);
  SetActive(buttonsWithoutAd, !withAd);
}

void UILevelSuccessPanel::Show(Summary summary, Action exitGameCallback) {
  // A missing summary is replaced by a default one, so the code below can read it without checks.
  if (!summary) summary = std::make_shared<Data::LevelSummaryData>();
  SetAdRow(IsDoubleCoinsVideoAvailable());
  ExitGameCallback = std::move(exitGameCallback);
  levelSummary = std::move(summary);
  // Every showing begins undoubled; the multiplier of an earlier level must not carry over.
  currentCoinsMultiplier = 1;
  PlayButtonSound("EventPopUp");
  const int coins = levelSummary->SoftCurrency + levelSummary->SoftCurrencyFromCombo;
  PlayTopBar(coins, levelSummary->HardCurrency);
  subscriptionActive = Store::SubscriptionModule::IsSubscriptionActive();
  // The bonus is reset even without a subscription, because OnVideoResult adds it to the amount
  // unconditionally.
  subscriptionBonus = 0;
  if (subscriptionActive) {
    const int product =
        coins * Store::SubscriptionConfig::Instance().AdditionalSubscriptionsCoinsPercents;
    // Integer division drops the fraction: 250 coins at 15 percent give a product of 3750 and a
    // bonus of 37. A product below 100 would give a bonus of 0, so nothing is credited then.
    subscriptionBonus = product / kPercent;
    if (product >= kPercent)
      if (Save::SaveData* save = Save())
        save->Items().AddSoftCurrency(subscriptionBonus, "SubscriptionCoinsBonus");
  }
  const bool festival = levelSummary->IsFoodFestival;
  SetActive(animatedChefObject, !festival);
  // This object is reserved for the first stage (index 0) of a normal level, and it needs the
  // level data to know the stage.
  SetActive(normalLevelObject, !festival && levelSummary->InitLevelData &&
                                   levelSummary->InitLevelData->StageIndex() == 0);
  SetActive(subscriptionObject, subscriptionActive);
  // The labels read the summary, the subscription flag and the bonus, so they are filled after all
  // three are set and before the window appears.
  SetLabels(1);
  Tarvello::UI::UIElement::Show();
}

// `multiplier` applies to the coins, the combo coins and the subscription bonus, but only changes
// the text; the crediting happens elsewhere.
void UILevelSuccessPanel::SetLabels(int multiplier) {
  if (!levelSummary) return;
  SetLabel(softCurrencyLabel.Get(), std::to_string(multiplier * levelSummary->SoftCurrency));
  // Gems are never multiplied, and a level that credited none shows none.
  SetActive(hardCurrencyObject, levelSummary->HardCurrency >= 1);
  if (levelSummary->HardCurrency >= 1)
    SetLabel(hardCurrencyLabel.Get(), std::to_string(levelSummary->HardCurrency));
  if (softCurrencyFromComboLabel)
    softCurrencyFromComboLabel->SetText(
        LocalizedFormat(softCurrencyComboLabelFormat,
                        {std::to_string(multiplier * levelSummary->SoftCurrencyFromCombo)}));
  if (subscriptionActive && subscriptionLabel)
    subscriptionLabel->SetText(
        LocalizedFormat(subscriptionLabelFormat, {std::to_string(multiplier * subscriptionBonus)}));
}

void UILevelSuccessPanel::WatchAdsForDoubleCoins() {
  SetAnimatorsEnabled(false);
  Store::IStoreModule* store = Modules::Modules::Store();
  if (!store) return;
  // The video can outlast the window, so the callback goes through a handle and does nothing once
  // the panel is gone.
  Base::Handle<UILevelSuccessPanel> self(this);
  store->WatchAdvertForReward(DoubleCoinsVideo,
                              [self](std::string key, Addons::VideoPlaybackResult result) {
                                if (self) self->OnVideoResult(key, result);
                              });
}

void UILevelSuccessPanel::OnVideoResult(const std::string&, Addons::VideoPlaybackResult result) {
  // Only a video watched to its end pays; with any other result the ad row stays and the figures
  // do not change.
  if (result != Addons::VideoPlaybackResult::Finished || !levelSummary) return;
  const int amount =
      levelSummary->SoftCurrency + levelSummary->SoftCurrencyFromCombo + subscriptionBonus;
  if (Save::SaveData* save = Save())
    save->Items().AddSoftCurrency(currentCoinsMultiplier * amount, DoubleCoinsVideo);
  PlayTopBar(currentCoinsMultiplier * amount, 0);
  currentCoinsMultiplier *= 2;
  if (Tracking::ITrackingModule* tracking = Modules::Modules::Tracking())
    if (Tracking::EventTracker* tracker = tracking->EventTracker())
      tracker->AdView("finished", "double_coins", "coins", amount);
  // The doubled figures come with the animation when the window has the focus again; a
  // video that never took it away plays it now.
  showDoubleCoinsAnimations = true;
  // Hiding the ad row takes the offer away once it has been paid out.
  SetAdRow(false);
  if (IsFocused()) OnFocused();
}

void UILevelSuccessPanel::OnWillHide() {
  UIBaseModalPanel::OnWillHide();
  showDoubleCoinsAnimations = false;
  // Hiding by any route drops the callback, so it cannot fire for a later showing.
  ExitGameCallback = {};
}

void UILevelSuccessPanel::ExitGame() {
  // The callback is taken out before Hide, because OnWillHide empties the member. Calling it last
  // lets it open another window after this one has been hidden.
  Action callback = std::move(ExitGameCallback);
  ExitGameCallback = {};
  Tarvello::UI::UIElement::Hide();
  if (callback) callback();
}

void UILevelFailGameGoalControl::SetStateByGameGoal(Enums::RestaurantGameGoal goal,
                                                    bool completed) const {
  // A control for another goal is switched off entirely; the matching one also shows its failure
  // mark unless the target was reached.
  SetActive(gameGoalSceneObject, gameGoalType == goal);
  SetActive(gameGoalNotCompletedSceneObject, gameGoalType == goal && !completed);
}

// Unlike the goal, which is compared as a single value, several conditions can hold at once, so
// each control tests its own bit. The fulfilled mark appears only for a condition the level
// actually has.
void UILevelFailGameFailConditionControl::SetStateByGameFailConditions(
    Enums::RestaurantGameFailCondition failConditions,
    Enums::RestaurantGameFailCondition fulfilled) const {
  const bool has = Shares(failConditions, gameFailCondition);
  SetActive(gameFailConditionSceneObject, has);
  SetActive(gameFailConditionFulfilledSceneObject, has && Shares(fulfilled, gameFailCondition));
}

void UILevelFailPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  if (restartButton)
    restartButton->Clicked.Connect(this, &UILevelFailPanel::RestartGameInRestaurant, lifetime);
  if (exitButton) exitButton->Clicked.Connect(this, &UILevelFailPanel::ExitGame, lifetime);
}

void UILevelFailPanel::Show(Summary summary, Action restartGameCallback, Action exitGameCallback) {
  if (!summary) summary = std::make_shared<Data::LevelSummaryData>();
  RestartGameCallback = std::move(restartGameCallback);
  ExitGameCallback = std::move(exitGameCallback);
  // Reaching the target exactly counts as completed, so 20 of 20 is complete and 19 of 20 is not.
  const bool completed = summary->CurrentProgress >= summary->ProgressToWin;
  for (const auto& control : gameGoalControls)
    control.SetStateByGameGoal(summary->GameGoal, completed);
  ShowRestaurantDish(&Object(), Data::ContentState::Current().CurrentRestaurantId());
  for (const auto& control : gameFailConditionControls)
    control.SetStateByGameFailConditions(summary->GameFailConditions,
                                         summary->FulfilledGameFailConditions);
  SetLabel(progressLabel.Get(),
           LayoutFormat(progressLabelFormat, summary->CurrentProgress, summary->ProgressToWin));
  // Both numbers are cast to float, since integer division would turn 12 of 20 into 0 instead of
  // 0.6.
  if (progressSlider)
    // A level without a target shows an empty bar rather than a division by zero.
    progressSlider->SetValueWithoutNotify(
        summary->ProgressToWin > 0 ? float(summary->CurrentProgress) / float(summary->ProgressToWin)
                                   : 0.0f);
  Tarvello::UI::UIElement::Show();
}

void UILevelFailPanel::RestartGameInRestaurant() {
  Action callback = std::move(RestartGameCallback);
  RestartGameCallback = {};
  // Restart and exit exclude each other, so choosing one discards the callback of the other as
  // well.
  ExitGameCallback = {};
  Tarvello::UI::UIElement::Hide();
  if (callback) callback();
}

void UILevelFailPanel::ExitGame() {
  // Taken out before the members are cleared and the window hides; otherwise there would be
  // nothing left to call.
  Action callback = std::move(ExitGameCallback);
  RestartGameCallback = {};
  ExitGameCallback = {};
  Tarvello::UI::UIElement::Hide();
  if (callback) callback();
}

void UILevelFailPanel::OnWillHide() {
  UIBaseModalPanel::OnWillHide();
  RestartGameCallback = {};
  ExitGameCallback = {};
}

}  // namespace Simmerak::UI
