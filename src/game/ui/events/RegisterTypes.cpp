/*
 * Enters the event windows, their widgets and their nested structs into the reflection registry,
 * where fields and methods are listed by name. RegisterEventTypes is the one way in: it tests for
 * a marker type and then runs five group functions in a fixed order. The order matters where a
 * group's fields point at types whose references an earlier group added. Each entry ties a string
 * to a C++ member pointer, so renaming a member breaks the build here, while the string that
 * lookups depend on stays as it was.
 */
#include "game/ui/events/RegisterTypes.h"

#include <string>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/common/ScrollWidgets.h"
#include "game/ui/common/TextWidgets.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"
#include "game/ui/events/UIAchievementsPanel.h"
#include "game/ui/events/UIAdvertWatchControl.h"
#include "game/ui/events/UIDailyLoginPresentation.h"
#include "game/ui/events/UIFoodFestivalPanels.h"
#include "game/ui/events/UIFoodFestivalRewardObject.h"
#include "game/ui/events/UIProgressiveAdvertsPanel.h"
#include "game/ui/events/UIRewardClaimedPopUp.h"
#include "game/ui/events/UIWelcomeBackPanel.h"

namespace Simmerak::UI {

namespace {

using ::Engine::SceneTypes::AddReference;
using ::Engine::SceneTypes::Component;

// Works from the inside out: scroll reference, tier struct, row, reference to the row, and the
// panel at the end. The panel's name is also the one RegisterEventTypes tests for, so renaming it
// means changing that test too.
void RegisterAchievements(Base::Registry& registry) {
  // Added only when absent, since the registry is shared and other registration code may have put
  // it there. The name looked up is the type's name plus "Reference": "Engine.ScrollRect" is found
  // as "Engine.ScrollRectReference".
  if (!registry.Find("Engine.ScrollRectReference"))
    AddReference<::Engine::ScrollRect>(registry, "Engine.ScrollRect");
  using Row = UIAchievementPresentation;
  // A nested value struct has no component base, so it goes through TypeBuilder directly and is
  // marked with Struct. The plus sign joins the outer and the nested type name. It stands before
  // the row because the row has a tierIndicators field.
  Base::TypeBuilder<Row::TierIndicator>(registry)
      .Named("Simmerak.UI.UIAchievementPresentation+TierIndicator")
      .Struct()
      .Field("notCompletedObject", &Row::TierIndicator::notCompletedObject)
      .Field("completedObject", &Row::TierIndicator::completedObject);
  // The second template argument is the registered base. The row is a plain component and not a
  // UIPanelChild, so the automatic refresh of panel children is not what updates it.
  Component<Row, ::Engine::Component>(registry, "Simmerak.UI.UIAchievementPresentation")
      .Field("collectRewardParent", &Row::collectRewardParent)
      .Field("progressParent", &Row::progressParent)
      .Field("tierIndicators", &Row::tierIndicators)
      .Field("trophiesObjects", &Row::trophiesObjects)
      .Field("titleLabel", &Row::titleLabel)
      .Field("descriptionLabel", &Row::descriptionLabel)
      .Field("progressLabel", &Row::progressLabel)
      .Field("progressSlider", &Row::progressSlider)
      .Field("collectButton", &Row::collectButton)
      .Method("CollectReward", &Row::CollectReward);
  // Comes before the panel, whose achievementPresentationTemplate field points at a row.
  AddReference<Row>(registry, "Simmerak.UI.UIAchievementPresentation");
  Component<UIAchievementsPanel, UIBaseStandardPanel>(registry, "Simmerak.UI.UIAchievementsPanel")
      .Field("achievementsListParent", &UIAchievementsPanel::achievementsListParent)
      .Field("achievementPresentationTemplate",
             &UIAchievementsPanel::achievementPresentationTemplate)
      .Field("achievementsScrollView", &UIAchievementsPanel::achievementsScrollView)
      .Field("closeButton", &UIAchievementsPanel::closeButton);
}

// Registers the day control, then the presentation that lists such controls, then the window
// around them.
void RegisterDailyLogin(Base::Registry& registry) {
  using Day = UIDailyLoginRewardControl;
  // As a panel child the control is found by its window's PanelChildList: initialized with the
  // window and refreshed before each show.
  Component<Day, UIPanelChild>(registry, "Simmerak.UI.UIDailyLoginRewardControl")
      .Field("claimRewardButton", &Day::claimRewardButton)
      .Field("normalObject", &Day::normalObject)
      .Field("rewardClaimPossibleObject", &Day::rewardClaimPossibleObject)
      .Field("rewardClaimedObject", &Day::rewardClaimedObject)
      .Field("claimButton", &Day::claimButton);
  // Needed by the presentation's dailyLoginRewardsControls field below.
  AddReference<Day>(registry, "Simmerak.UI.UIDailyLoginRewardControl");
  // This scroll widget comes from the common headers and is not tied to daily login, so its
  // reference may exist already; the test avoids adding it twice. The setScrollParameter field
  // relies on it.
  if (!registry.Find("Simmerak.UI.UISetScrollRectParametersReference"))
    AddReference<UISetScrollRectParameters>(registry, "Simmerak.UI.UISetScrollRectParameters");
  // The presentation and its day controls are both panel children. The window collects them from
  // its whole hierarchy into one flat list, so it drives the day controls directly, and the
  // presentation need not pass the life cycle calls on.
  Component<UIDailyLoginPresentation, UIPanelChild>(registry,
                                                    "Simmerak.UI.UIDailyLoginPresentation")
      .Field("dailyLoginRewardsControls", &UIDailyLoginPresentation::dailyLoginRewardsControls)
      .Field("presentationGroup", &UIDailyLoginPresentation::presentationGroup)
      .Field("setScrollParameter", &UIDailyLoginPresentation::setScrollParameter)
      .Method("ClaimCurrentReward", &UIDailyLoginPresentation::ClaimCurrentReward);
  // Only the close button is a field of the window; its panel children are found in the hierarchy
  // at initialization and need no entry here.
  Component<UIDailyLoginPanel, UIBaseModalPanel>(registry, "Simmerak.UI.UIDailyLoginPanel")
      .Field("closeButton", &UIDailyLoginPanel::closeButton);
}

void RegisterRewardWindows(Base::Registry& registry) {
  Component<UIFoodFestivalRewardObject, ::Engine::Component>(
      registry, "Simmerak.UI.UIFoodFestivalRewardObject")
      .Field("rewardId", &UIFoodFestivalRewardObject::rewardId)
      .Field("counter", &UIFoodFestivalRewardObject::counter);
  // The welcome-back panel in this group and several festival windows registered later have
  // rewardObjects fields, so this reference has to be in place ahead of them.
  AddReference<UIFoodFestivalRewardObject>(registry, "Simmerak.UI.UIFoodFestivalRewardObject");
  using Popup = UIRewardClaimedPopUp;
  // Follows the same pattern as the achievement tiers: the struct goes in first, then the popup
  // whose rewardControls field is made of such entries.
  Base::TypeBuilder<Popup::RewardControl>(registry)
      .Named("Simmerak.UI.UIRewardClaimedPopUp+RewardControl")
      .Struct()
      .Field("rewardId", &Popup::RewardControl::rewardId)
      .Field("rewardObject", &Popup::RewardControl::rewardObject)
      .Field("textColor", &Popup::RewardControl::textColor);
  Component<Popup, UIBaseModalPanel>(registry, "Simmerak.UI.UIRewardClaimedPopUp")
      .Field("rewardLabel", &Popup::rewardLabel)
      .Field("rewardControls", &Popup::rewardControls)
      .Field("continueButton", &Popup::continueButton)
      .Method("CycleNextReward", &Popup::CycleNextReward);
  // The base is the standard panel, while the popup above is modal; the base given here has to
  // follow the class declaration.
  Component<UIWelcomeBackPanel, UIBaseStandardPanel>(registry, "Simmerak.UI.UIWelcomeBackPanel")
      .Field("rewardObjects", &UIWelcomeBackPanel::rewardObjects)
      .Field("claimButton", &UIWelcomeBackPanel::claimButton)
      .Method("OnClaimButton", &UIWelcomeBackPanel::OnClaimButton);
}

void RegisterAdverts(Base::Registry& registry) {
  // The slot and the panel refer to each other: the slot has an advertsPanel field, the panel has
  // freeReward and advertRewards. Adding the panel's reference before either component is
  // registered breaks that circle, so this line cannot simply move down to the panel.
  AddReference<UIProgressiveAdvertsPanel>(registry, "Simmerak.UI.UIProgressiveAdvertsPanel");
  using Slot = ProgressiveAdvertReward;
  Component<Slot, ::Engine::Component>(registry, "Simmerak.UI.ProgressiveAdvertReward")
      .Field("isNonAdvertise", &Slot::isNonAdvertise)
      .Field("iconSceneObjects", &Slot::iconSceneObjects)
      .Field("toWatchSceneObject", &Slot::toWatchSceneObject)
      .Field("watchedSceneObject", &Slot::watchedSceneObject)
      .Field("lockedSceneObject", &Slot::lockedSceneObject)
      .Field("rewardCounterText", &Slot::rewardCounterText)
      .Field("advertsPanel", &Slot::advertsPanel)
      .Field("actionButton", &Slot::actionButton)
      .Method("WatchAdvertise", &Slot::WatchAdvertise)
      .Method("ClaimReward", &Slot::ClaimReward);
  // The other half of the circle: with the slot registered, its reference is ready for the panel's
  // freeReward and advertRewards fields.
  AddReference<Slot>(registry, "Simmerak.UI.ProgressiveAdvertReward");
  using Panel = UIProgressiveAdvertsPanel;
  // Both time label formats are fields, so the layout of hours with minutes and of minutes with
  // seconds can be set through the registry without touching the panel's code.
  Component<Panel, UIBaseStandardPanel>(registry, "Simmerak.UI.UIProgressiveAdvertsPanel")
      .Field("watchedProgress", &Panel::watchedProgress)
      .Field("resetText", &Panel::resetText)
      .Field("freeReward", &Panel::freeReward)
      .Field("advertRewards", &Panel::advertRewards)
      .Field("hoursMinutesTimeLabelFormat", &Panel::hoursMinutesTimeLabelFormat)
      .Field("minutesSecondsTimeLabelFormat", &Panel::minutesSecondsTimeLabelFormat)
      .Field("closeButton", &Panel::closeButton)
      .Method("UpdateRewards", &Panel::UpdateRewards);
  Component<AnimatedDotsAdsButton, ::Engine::Component>(registry,
                                                        "Simmerak.UI.AnimatedDotsAdsButton")
      .Field("videoKey", &AnimatedDotsAdsButton::videoKey)
      .Field("advertButton", &AnimatedDotsAdsButton::advertButton)
      .Field("availableObject", &AnimatedDotsAdsButton::availableObject)
      .Field("dotsLabel", &AnimatedDotsAdsButton::dotsLabel);
  using Watch = UIAdvertWatchControl;
  // The advert id and the three translation keys are fields of the instance, so one class can
  // serve different adverts. Being a panel child, the control is refreshed whenever its window is
  // about to show.
  Component<Watch, UIPanelChild>(registry, "Simmerak.UI.UIAdvertWatchControl")
      .Field("advertId", &Watch::advertId)
      .Field("formatDaysTranslateKey", &Watch::formatDaysTranslateKey)
      .Field("formatHoursTranslateKey", &Watch::formatHoursTranslateKey)
      .Field("formatMinutesTranslateKey", &Watch::formatMinutesTranslateKey)
      .Field("showAdvertButton", &Watch::showAdvertButton)
      .Field("showAdvertObject", &Watch::showAdvertObject)
      .Field("advertLockRemainingTime", &Watch::advertLockRemainingTime)
      .Field("advertLockedTimerObject", &Watch::advertLockedTimerObject)
      .Field("rewardCount", &Watch::rewardCount);
}

// Runs last, as its windows use references added by earlier groups.
void RegisterFestival(Base::Registry& registry) {
  // The only panel child of this group; the other entries are windows. ShowFoodFestivalPanel is
  // listed by name beside the festivalButton field.
  Component<UIFoodFestivalIndicator, UIPanelChild>(registry, "Simmerak.UI.UIFoodFestivalIndicator")
      .Field("remainingTimeLabel", &UIFoodFestivalIndicator::remainingTimeLabel)
      .Field("requiredValueLabel", &UIFoodFestivalIndicator::requiredValueLabel)
      .Field("requiredSceneObject", &UIFoodFestivalIndicator::requiredSceneObject)
      .Field("festivalButton", &UIFoodFestivalIndicator::festivalButton)
      .Field("container", &UIFoodFestivalIndicator::container)
      .Field("iconImage", &UIFoodFestivalIndicator::iconImage)
      .Field("foodFestivalSprites", &UIFoodFestivalIndicator::foodFestivalSprites)
      .Method("ShowFoodFestivalPanel", &UIFoodFestivalIndicator::ShowFoodFestivalPanel);
  using Play = UIFoodFestivalPlayPanel;
  Component<Play, UIBaseStandardPanel>(registry, "Simmerak.UI.UIFoodFestivalPlayPanel")
      .Field("foodFestivalImageObjects", &Play::foodFestivalImageObjects)
      .Field("festivalNameText", &Play::festivalNameText)
      .Field("notNowSceneObject", &Play::notNowSceneObject)
      .Field("downloadSceneObject", &Play::downloadSceneObject)
      .Field("playSceneObject", &Play::playSceneObject)
      .Field("downloadButton", &Play::downloadButton)
      .Field("playButton", &Play::playButton)
      .Field("exitButtons", &Play::exitButtons);
  using Road = UIFoodFestivalPanel;
  // The scrollRect field uses the scroll reference that RegisterAchievements made sure of, one
  // reason for that group to run first.
  Component<Road, UIBaseStandardPanel>(registry, "Simmerak.UI.UIFoodFestivalPanel")
      .Field("levelInformationPresentation", &Road::levelInformationPresentation)
      .Field("levelButtons", &Road::levelButtons)
      .Field("roadElements", &Road::roadElements)
      .Field("uiBoosterSelections", &Road::uiBoosterSelections)
      .Field("scrollRect", &Road::scrollRect)
      .Field("boostersListToDisableForLvl1", &Road::boostersListToDisableForLvl1)
      .Field("playButton", &Road::playButton)
      .Field("closeButton", &Road::closeButton);
  // Modal, like the rewards and level success panels below, whereas the play, road, completed and
  // finished panels are standard windows. The difference decides which base life cycle they get,
  // so a class that changes its base needs the same change here.
  Component<UIFoodFestivalWelcomePanel, UIBaseModalPanel>(registry,
                                                          "Simmerak.UI.UIFoodFestivalWelcomePanel")
      .Field("festivalNameText", &UIFoodFestivalWelcomePanel::festivalNameText)
      .Field("festivalIconImages", &UIFoodFestivalWelcomePanel::festivalIconImages)
      .Field("rewardObjects", &UIFoodFestivalWelcomePanel::rewardObjects)
      .Field("okButton", &UIFoodFestivalWelcomePanel::okButton);
  Component<UIFoodFestivalRewardsPanel, UIBaseModalPanel>(registry,
                                                          "Simmerak.UI.UIFoodFestivalRewardsPanel")
      .Field("rewardObjects", &UIFoodFestivalRewardsPanel::rewardObjects)
      .Field("okButton", &UIFoodFestivalRewardsPanel::okButton);
  Component<UIFoodFestivalCompletedPanel, UIBaseStandardPanel>(
      registry, "Simmerak.UI.UIFoodFestivalCompletedPanel")
      .Field("rewardObjects", &UIFoodFestivalCompletedPanel::rewardObjects)
      .Field("okButton", &UIFoodFestivalCompletedPanel::okButton);
  Component<UIFoodFestivalFinishedPanel, UIBaseStandardPanel>(
      registry, "Simmerak.UI.UIFoodFestivalFinishedPanel")
      .Field("foodFestivalImageObjects", &UIFoodFestivalFinishedPanel::foodFestivalImageObjects)
      .Field("exitButton", &UIFoodFestivalFinishedPanel::exitButton);
  using Success = UIFoodFestivalLevelSuccessPanel;
  // ExitGame is listed by name; a method left out of the chain cannot be found through this entry.
  Component<Success, UIBaseModalPanel>(registry, "Simmerak.UI.UIFoodFestivalLevelSuccessPanel")
      .Field("foodFestivalLevelObject", &Success::foodFestivalLevelObject)
      .Field("foodFestivalRewardObject", &Success::foodFestivalRewardObject)
      .Field("completeText", &Success::completeText)
      .Field("rewardObjects", &Success::rewardObjects)
      .Field("titleLabelWarp", &Success::titleLabelWarp)
      .Field("particles", &Success::particles)
      .Field("continueButton", &Success::continueButton)
      .Method("ExitGame", &Success::ExitGame);
}

}  // namespace

void RegisterEventTypes(Base::Registry& registry) {
  // The scene bake registers these beside the game's own registration.
  if (registry.Find("Simmerak.UI.UIAchievementsPanel")) return;
  // Achievements add the scroll reference and the reward windows add the reward object reference,
  // both before the festival group that has fields for them. Keep those two ahead of
  // RegisterFestival when reordering.
  RegisterAchievements(registry);
  RegisterDailyLogin(registry);
  RegisterRewardWindows(registry);
  RegisterAdverts(registry);
  RegisterFestival(registry);
}

}  // namespace Simmerak::UI
