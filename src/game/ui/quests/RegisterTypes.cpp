/*
 * Describes the quest widgets and windows to a reflection registry, so that their fields and
 * methods can be reached by string name. RegisterQuestTypes is the entry point and runs the daily
 * group before the cumulative one. Within a group, small plain structs go in through TypeBuilder
 * and scene components through the Component helper, which also takes the type they build on. The
 * strings are separate from the C++ names: the compiler checks the member pointers but not the
 * text beside them.
 */
#include "game/ui/quests/RegisterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effect.h"
#include "game/ui/quests/UICumulativeQuestUI.h"
#include "game/ui/quests/UIDailyQuestUI.h"

namespace Simmerak::UI {

namespace {

using ::Engine::SceneTypes::Component;

void RegisterDailyQuestUI(Base::Registry& registry) {
  // This name doubles as the marker that RegisterQuestTypes looks for. Renaming it here alone
  // would make that lookup miss, and a second call would then register the whole set again.
  Base::TypeBuilder<UIQuestGoalControl>(registry)
      .Named("Simmerak.UI.UIQuestGoalControl")
      .Struct()
      .Field("questId", &UIQuestGoalControl::questId)
      .Field("iconSceneObject", &UIQuestGoalControl::iconSceneObject);
  Component<UIDailyQuestIndicator, UIPanelChild>(registry, "Simmerak.UI.UIDailyQuestIndicator")
      .Field("remainingTimeLabel", &UIDailyQuestIndicator::remainingTimeLabel)
      .Field("progressLabel", &UIDailyQuestIndicator::progressLabel)
      .Field("descriptionLabel", &UIDailyQuestIndicator::descriptionLabel)
      .Field("container", &UIDailyQuestIndicator::container)
      .Field("stars", &UIDailyQuestIndicator::stars)
      .Field("dailyQuestsGoalControls", &UIDailyQuestIndicator::dailyQuestsGoalControls)
      .Field("requiredSceneObject", &UIDailyQuestIndicator::requiredSceneObject)
      .Field("indicatorButton", &UIDailyQuestIndicator::indicatorButton);
  ::Engine::SceneTypes::Reference<Tarvello::Effects::Effect>(
      registry, "Tarvello.Effects.EffectReference", "Tarvello.Effects.Effect");
  // The listed methods can be found by name as well as called from C++, so renaming one in C++
  // leaves its string as it was.
  Component<UIDailyQuestButton, ::Engine::Component>(registry, "Simmerak.UI.UIDailyQuestButton")
      .Field("expandEffect", &UIDailyQuestButton::expandEffect)
      .Field("waitForClaimIcon", &UIDailyQuestButton::waitForClaimIcon)
      .Field("button", &UIDailyQuestButton::button)
      .Method("DailyQuestButtonPressed", &UIDailyQuestButton::DailyQuestButtonPressed)
      .Method("Expand", &UIDailyQuestButton::Expand)
      .Method("Shrink", &UIDailyQuestButton::Shrink);
  Component<UIDailyQuestCompletedPanel, UIBaseStandardPanel>(
      registry, "Simmerak.UI.UIDailyQuestCompletedPanel")
      .Field("rewardQuantityText", &UIDailyQuestCompletedPanel::rewardQuantityText)
      .Field("closeButton", &UIDailyQuestCompletedPanel::closeButton)
      .Method("HideAndPlayAnimation", &UIDailyQuestCompletedPanel::HideAndPlayAnimation);
  Component<UIDailyQuestInfoPanel, UIBaseModalPanel>(registry, "Simmerak.UI.UIDailyQuestInfoPanel")
      .Field("progressFormatKey", &UIDailyQuestInfoPanel::progressFormatKey)
      .Field("description", &UIDailyQuestInfoPanel::description)
      .Field("progressText", &UIDailyQuestInfoPanel::progressText)
      .Field("icon", &UIDailyQuestInfoPanel::icon)
      .Field("closeButton", &UIDailyQuestInfoPanel::closeButton);
}

// Inner types come before the types that hold them: the reward icon, then the tier control with
// its icons, then the panel with its list of tier controls.
void RegisterCumulativeQuestUI(Base::Registry& registry) {
  // The timer and the lifetime that the indicator uses at run time are not listed; Initialize sets
  // them up.
  Component<UICumulativeQuestIndicator, UIPanelChild>(registry,
                                                      "Simmerak.UI.UICumulativeQuestIndicator")
      .Field("remainingTimeLabel", &UICumulativeQuestIndicator::remainingTimeLabel)
      .Field("container", &UICumulativeQuestIndicator::container)
      .Field("stars", &UICumulativeQuestIndicator::stars)
      .Field("claimIndicator", &UICumulativeQuestIndicator::claimIndicator)
      .Field("indicatorButton", &UICumulativeQuestIndicator::indicatorButton)
      .Method("ShowCumulativeQuestPanel", &UICumulativeQuestIndicator::ShowCumulativeQuestPanel);
  // rewardId is compared with the result of TierRewardIconId, so an icon appears for Gems, Coins,
  // RandomBoost or the parameter of a store item, spelled exactly so.
  Base::TypeBuilder<CumulativeQuestRewardIcon>(registry)
      .Named("Simmerak.UI.CumulativeQuestRewardIcon")
      .Struct()
      .Field("rewardId", &CumulativeQuestRewardIcon::rewardId)
      .Field("iconSceneObject", &CumulativeQuestRewardIcon::iconSceneObject);
  // No tier number is registered. The place of a control in cumulativeQuestTierControls is its
  // tier, so the first entry shows tier 0, and reordering the list moves requirements and rewards
  // to other markers.
  Base::TypeBuilder<CumulativeQuestTierControl>(registry)
      .Named("Simmerak.UI.CumulativeQuestTierControl")
      .Struct()
      .Field("tierRectTransform", &CumulativeQuestTierControl::tierRectTransform)
      .Field("tierUnlockProgressLabel", &CumulativeQuestTierControl::tierUnlockProgressLabel)
      .Field("collectRewardButton", &CumulativeQuestTierControl::collectRewardButton)
      .Field("collectRewardAvailableObject",
             &CumulativeQuestTierControl::collectRewardAvailableObject)
      .Field("rewardCollectedObject", &CumulativeQuestTierControl::rewardCollectedObject)
      .Field("rewardCollectedIcon", &CumulativeQuestTierControl::rewardCollectedIcon)
      .Field("rewardIcons", &CumulativeQuestTierControl::rewardIcons);
  // For progressBarInitialWidth, zero or less has a meaning: the panel then measures the bar
  // itself when it refreshes the tiers. A positive value set through this field, say 400, is taken
  // as the full width as it stands.
  Component<UICumulativeQuestPanel, UIBaseStandardPanel>(registry,
                                                         "Simmerak.UI.UICumulativeQuestPanel")
      .Field("remainingTimeLabel", &UICumulativeQuestPanel::remainingTimeLabel)
      .Field("goalTitleLabel", &UICumulativeQuestPanel::goalTitleLabel)
      .Field("goalDescriptionLabel", &UICumulativeQuestPanel::goalDescriptionLabel)
      .Field("progressLabel", &UICumulativeQuestPanel::progressLabel)
      .Field("progressBar", &UICumulativeQuestPanel::progressBar)
      .Field("progressTracker", &UICumulativeQuestPanel::progressTracker)
      .Field("playButton", &UICumulativeQuestPanel::playButton)
      .Field("claimButton", &UICumulativeQuestPanel::claimButton)
      .Field("buttonDecorations", &UICumulativeQuestPanel::buttonDecorations)
      .Field("completedLabel", &UICumulativeQuestPanel::completedLabel)
      .Field("cumulativeQuestGoalControls", &UICumulativeQuestPanel::cumulativeQuestGoalControls)
      .Field("cumulativeQuestTierControls", &UICumulativeQuestPanel::cumulativeQuestTierControls)
      .Field("progressBarInitialWidth", &UICumulativeQuestPanel::progressBarInitialWidth)
      .Field("closeButton", &UICumulativeQuestPanel::closeButton)
      .Method("CollectCurrentTierReward", &UICumulativeQuestPanel::CollectCurrentTierReward)
      .Method("ShowLatestRestaurant", &UICumulativeQuestPanel::ShowLatestRestaurant);
}

}  // namespace

void RegisterQuestTypes(Base::Registry& registry) {
  // One name stands for the whole set. It is the first of these types to be registered, so a
  // registry that has it returns before either group is touched, and a second call adds nothing.
  if (registry.Find("Simmerak.UI.UIQuestGoalControl")) return;
  RegisterDailyQuestUI(registry);
  RegisterCumulativeQuestUI(registry);
}

}  // namespace Simmerak::UI
