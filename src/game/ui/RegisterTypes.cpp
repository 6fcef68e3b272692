/*
 * Describes the game's UI classes to the reflection registry by name: windows, HUD controls,
 * widgets, the records they hold and their enums, with the fields and methods that can be reached
 * by name. RegisterTypes adds the UI module and then calls RegisterSceneComponents, which can also
 * be called alone and does its work once per registry. That function registers the framework's
 * window kinds, the level enums and the base panels, then runs four helpers for the widgets, the
 * level HUD, the level panels and the level window. Order matters: bases, records, enums and
 * component references go in ahead of the types that build on them.
 */
#include "game/ui/RegisterTypes.h"

#include "game/ui/common/Tooltip.h"

#include <memory>
#include <type_traits>

#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/effects/Effect.h"
#include "framework/localization/Label.h"
#include "framework/ui/UITypes.h"
#include "framework/ui/controls/Button.h"
#include "game/config/RegisterTypes.h"
#include "game/ui/common/ButtonWidgets.h"
#include "game/ui/common/MotionWidgets.h"
#include "game/ui/common/ScrollWidgets.h"
#include "game/ui/common/TextWidgets.h"
#include "game/ui/common/UIAnimationsPanel.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIGameVersionIndicator.h"
#include "game/ui/common/UIModule.h"
#include "game/ui/common/UIPanelChild.h"
#include "game/ui/common/UIProgressableValueControl.h"
#include "game/ui/level/RestaurantGoalAnimations.h"
#include "game/ui/level/UIBoosterSelection.h"
#include "game/ui/level/UIBuyBoostPanel.h"
#include "game/ui/level/UILevelInformationPresentation.h"
#include "game/ui/level/UILevelResultPanels.h"
#include "game/ui/level/UIOutOfLives.h"
#include "game/ui/level/UIPauseGamePanel.h"
#include "game/ui/level/UIRestartGameBoosterPanel.h"
#include "game/ui/level/UIRestaurantDishIcon.h"
#include "game/ui/level/UIRestaurantGameHUD.h"
#include "game/ui/level/UIRestaurantGameHudControls.h"
#include "game/ui/level/UIRestaurantPresentationPanel.h"

namespace Simmerak::UI {

namespace {

using ::Engine::SceneTypes::AddReference;
using ::Engine::SceneTypes::Component;
using ::Engine::SceneTypes::Reference;

// Registers one icon record, a struct that pairs a kind with the scene object of its icon. The
// records differ in the name and type of the kind's member, so the caller passes both the string
// and the member pointer, whose type `auto` deduces; T appears in no parameter and has to be named
// at the call. The other member must be called `iconSceneObject` in every record type, or the
// template doesn't compile.
template <typename T>
void IconRecord(Base::Registry& registry, std::string_view name, std::string_view typeField,
                auto typeMember) {
  Base::TypeBuilder<T>(registry)
      .Named(name)
      .Struct()
      .Field(typeField, typeMember)
      .Field("iconSceneObject", &T::iconSceneObject);
}

// Registers the HUD shown during a level from the inside out: first the small controls and icon
// records, then the top bar that links them, then the HUD window that links the top bar. A new
// control goes above the type that holds it, with its AddReference between the two.
void RegisterLevelHud(Base::Registry& registry) {
  Reference<::Engine::Animator>(registry, "Engine.AnimatorReference", "Engine.Animator");
  Base::TypeBuilder<RewardIconAnim>(registry)
      .Named("Simmerak.UI.RewardIconAnim")
      .Struct()
      .Field("transform", &RewardIconAnim::transform)
      .Field("animation", &RewardIconAnim::animation);
  Component<UIRewardAnimationValues, ::Engine::Component>(registry,
                                                          "Simmerak.UI.UIRewardAnimationValues")
      .Field("middlePoint", &UIRewardAnimationValues::middlePoint);
  // InvokeOnAnimationEnd is registered as a method so that it can be called by its name, without
  // the caller knowing the C++ type. The string stands apart from the member pointer: renaming the
  // function in C++ leaves the registered name as it was.
  Component<UIRewardAnimationEvent, ::Engine::Component>(registry,
                                                         "Simmerak.UI.UIRewardAnimationEvent")
      .Method("InvokeOnAnimationEnd", &UIRewardAnimationEvent::InvokeOnAnimationEnd);
  // UIBaseHUDPanel is registered in RegisterSceneComponents before this helper runs, so the panel
  // can name it as its base. The same holds for UIRestaurantGameHUD further down.
  Component<UIAnimationsPanel, UIBaseHUDPanel>(registry, "Simmerak.UI.UIAnimationsPanel")
      .Field("coins", &UIAnimationsPanel::coins)
      .Field("gems", &UIAnimationsPanel::gems)
      .Field("centerTransform", &UIAnimationsPanel::centerTransform)
      .Field("gemsTarget", &UIAnimationsPanel::gemsTarget);
  Component<UIProgressableValueControl, ::Engine::Component>(
      registry, "Simmerak.UI.UIProgressableValueControl")
      .Field("progressTransform", &UIProgressableValueControl::progressTransform)
      .Field("progressLabel", &UIProgressableValueControl::progressLabel)
      .Field("progressLabelFormat", &UIProgressableValueControl::progressLabelFormat)
      .Field("progressFillSpeed", &UIProgressableValueControl::progressFillSpeed);
  // The bar has to be linkable before UIRestaurantGameProgressControl below describes its
  // `progressableValueControl` field. Component registers the class itself; AddReference adds the
  // type of a link to it.
  AddReference<UIProgressableValueControl>(registry, "Simmerak.UI.UIProgressableValueControl");
  // The three icon records differ in their kind: here it is a fail condition, so the field is
  // `failConditionType`, where the next two calls pass `gameGoalType` and `gameRestrictionType`.
  // All three go in ahead of the types whose icon collections use them: the top bar for fail
  // conditions, the progress control for goals and the restriction control for restrictions.
  IconRecord<RestaurantGameFailConditionIconRecord>(
      registry, "Simmerak.UI.RestaurantGameFailConditionIconRecord", "failConditionType",
      &RestaurantGameFailConditionIconRecord::failConditionType);
  IconRecord<RestaurantGameGoalIconRecord>(registry, "Simmerak.UI.RestaurantGameGoalIconRecord",
                                           "gameGoalType",
                                           &RestaurantGameGoalIconRecord::gameGoalType);
  IconRecord<RestaurantGameRestrictionIconRecord>(
      registry, "Simmerak.UI.RestaurantGameRestrictionIconRecord", "gameRestrictionType",
      &RestaurantGameRestrictionIconRecord::gameRestrictionType);
  Component<UIRestaurantGameRestrictionControl, ::Engine::Component>(
      registry, "Simmerak.UI.UIRestaurantGameRestrictionControl")
      .Field("gameRestrictionLabelTimeFormat",
             &UIRestaurantGameRestrictionControl::gameRestrictionLabelTimeFormat)
      .Field("gameRestrictionLabel", &UIRestaurantGameRestrictionControl::gameRestrictionLabel)
      .Field("restaurantGameRestrictionIcons",
             &UIRestaurantGameRestrictionControl::restaurantGameRestrictionIcons);
  AddReference<UIRestaurantGameRestrictionControl>(
      registry, "Simmerak.UI.UIRestaurantGameRestrictionControl");
  Component<UIRestaurantGameProgressControl, ::Engine::Component>(
      registry, "Simmerak.UI.UIRestaurantGameProgressControl")
      .Field("progressableValueControl", &UIRestaurantGameProgressControl::progressableValueControl)
      .Field("animator", &UIRestaurantGameProgressControl::animator)
      .Field("particles", &UIRestaurantGameProgressControl::particles)
      .Field("restaurantGameGoalIconCollection",
             &UIRestaurantGameProgressControl::restaurantGameGoalIconCollection);
  AddReference<UIRestaurantGameProgressControl>(registry,
                                                "Simmerak.UI.UIRestaurantGameProgressControl");
  Base::TypeBuilder<RestaurantDishIconRecord>(registry)
      .Named("Simmerak.UI.RestaurantDishIconRecord")
      .Struct()
      .Field("restaurantId", &RestaurantDishIconRecord::restaurantId)
      .Field("sprite", &RestaurantDishIconRecord::sprite);
  Component<UIRestaurantDishIcon, ::Engine::Component>(registry, "Simmerak.UI.UIRestaurantDishIcon")
      .Field("image", &UIRestaurantDishIcon::image)
      .Field("restaurantDishIcons", &UIRestaurantDishIcon::restaurantDishIcons);
  // Four of these fields are links that need their reference types first. Those for the
  // restriction and progress controls are added just above; those for `gameComboControl` and
  // `specialCustomerBonusControl` are added in RegisterSceneComponents, which therefore has to do
  // so before it calls this helper.
  Component<UIRestaurantGameHUDTopBar, ::Engine::Component>(registry,
                                                            "Simmerak.UI.UIRestaurantGameHUDTopBar")
      .Field("gameRestrictionControl", &UIRestaurantGameHUDTopBar::gameRestrictionControl)
      .Field("gameProgressControl", &UIRestaurantGameHUDTopBar::gameProgressControl)
      .Field("gameComboControl", &UIRestaurantGameHUDTopBar::gameComboControl)
      .Field("restaurantGameFailConditionIcons",
             &UIRestaurantGameHUDTopBar::restaurantGameFailConditionIcons)
      .Field("specialCustomerBonusControl",
             &UIRestaurantGameHUDTopBar::specialCustomerBonusControl);
  AddReference<UIRestaurantGameHUDTopBar>(registry, "Simmerak.UI.UIRestaurantGameHUDTopBar");
  Component<UIRestaurantGameHUD, UIBaseHUDPanel>(registry, "Simmerak.UI.UIRestaurantGameHUD")
      .Field("pauseGameButton", &UIRestaurantGameHUD::pauseGameButton)
      .Field("activeGameplayHelperBonusLabel", &UIRestaurantGameHUD::activeGameplayHelperBonusLabel)
      .Field("activeEarningBoosterBonusLabel", &UIRestaurantGameHUD::activeEarningBoosterBonusLabel)
      .Field("hudTopBar", &UIRestaurantGameHUD::hudTopBar)
      .Field("inGameBoostsNode", &UIRestaurantGameHUD::inGameBoostsNode)
      .Field("newItemParticles", &UIRestaurantGameHUD::newItemParticles)
      .Field("newItemParticlesHolder", &UIRestaurantGameHUD::newItemParticlesHolder)
      .Method("ShowPauseGamePanel", &UIRestaurantGameHUD::ShowPauseGamePanel)
      .Method("PlayParticles", &UIRestaurantGameHUD::PlayParticles);
}

// Registers the modal windows around a level: the booster offer, the restart and pause panels, and
// the success and fail results. The booster selection and the amount badge come first because the
// panels are built from them. All five windows name UIBaseModalPanel as their base, where the two
// audio fields are registered, and list only what is their own.
void RegisterLevelPanels(Base::Registry& registry) {
  Component<UIBoosterSelection, UIPanelChild>(registry, "Simmerak.UI.UIBoosterSelection")
      .Field("boosterId", &UIBoosterSelection::boosterId)
      .Field("boosterSelectedObject", &UIBoosterSelection::boosterSelectedObject)
      .Field("boosterUseButton", &UIBoosterSelection::boosterUseButton)
      .Field("boosterBuyButton", &UIBoosterSelection::boosterBuyButton)
      .Field("boosterCancelButton", &UIBoosterSelection::boosterCancelButton)
      .Field("priceLabel", &UIBoosterSelection::priceLabel)
      .Field("oldSelectionType", &UIBoosterSelection::oldSelectionType)
      .Field("boosterActiveLabel", &UIBoosterSelection::boosterActiveLabel);
  // Needed by the badge right below, which links a selection through `boosterSelection`, and by
  // the restart and pause panels, which hold collections of selections.
  AddReference<UIBoosterSelection>(registry, "Simmerak.UI.UIBoosterSelection");
  Component<UIBoostAmountDisplay, UIPanelChild>(registry, "Simmerak.UI.UIBoostAmountDisplay")
      .Field("boosterId", &UIBoostAmountDisplay::boosterId)
      .Field("label", &UIBoostAmountDisplay::label)
      .Field("background", &UIBoostAmountDisplay::background)
      .Field("boosterSelection", &UIBoostAmountDisplay::boosterSelection);
  AddReference<UIBoostAmountDisplay>(registry, "Simmerak.UI.UIBoostAmountDisplay");
  // The offer's records hold badges, so they come once the badge can be referred to.
  Base::TypeBuilder<BoostUI>(registry)
      .Named("Simmerak.UI.BoostUI")
      .Struct()
      .Field("uiBoostAmountDisplay", &BoostUI::uiBoostAmountDisplay);
  // The end of a chain in which each part needs the one before it: selection, badge, BoostUI
  // record, then this panel with its `boostUI` field. The three click handlers are registered next
  // to the buttons, so that a click can be bound to them by name.
  Component<UIBuyBoostPanel, UIBaseModalPanel>(registry, "Simmerak.UI.UIBuyBoostPanel")
      .Field("boostUI", &UIBuyBoostPanel::boostUI)
      .Field("windowTitle", &UIBuyBoostPanel::windowTitle)
      .Field("preFailedQuestion", &UIBuyBoostPanel::preFailedQuestion)
      .Field("useButton", &UIBuyBoostPanel::useButton)
      .Field("buyButton", &UIBuyBoostPanel::buyButton)
      .Field("buyButtonText", &UIBuyBoostPanel::buyButtonText)
      .Field("closeButton", &UIBuyBoostPanel::closeButton)
      .Method("UseButtonClicked", &UIBuyBoostPanel::UseButtonClicked)
      .Method("BuyButtonClicked", &UIBuyBoostPanel::BuyButtonClicked)
      .Method("ExitButtonClicked", &UIBuyBoostPanel::ExitButtonClicked);
  // Goals and rules are single fields here, not collections as in UILevelInformationPresentation.
  // Each of the four goals has a pair, its object and its amount, such as `levelGoalServeDishes`
  // and `levelGoalServeDishesAmount`; the three rules have an object only, as they carry no
  // number. A new kind of goal would need its own pair of lines.
  Component<UIRestartGameBoosterPanel, UIBaseModalPanel>(registry,
                                                         "Simmerak.UI.UIRestartGameBoosterPanel")
      .Field("levelLabelLocalizationKey", &UIRestartGameBoosterPanel::levelLabelLocalizationKey)
      .Field("currentLevelLabel", &UIRestartGameBoosterPanel::currentLevelLabel)
      .Field("uiBoosterRestartSelections", &UIRestartGameBoosterPanel::uiBoosterRestartSelections)
      .Field("levelGoalServeCustomers", &UIRestartGameBoosterPanel::levelGoalServeCustomers)
      .Field("levelGoalCollectMoney", &UIRestartGameBoosterPanel::levelGoalCollectMoney)
      .Field("levelGoalServeDishes", &UIRestartGameBoosterPanel::levelGoalServeDishes)
      .Field("levelGoalCollectLikes", &UIRestartGameBoosterPanel::levelGoalCollectLikes)
      .Field("levelGoalServeCustomersAmount",
             &UIRestartGameBoosterPanel::levelGoalServeCustomersAmount)
      .Field("levelGoalCollectMoneyAmount", &UIRestartGameBoosterPanel::levelGoalCollectMoneyAmount)
      .Field("levelGoalServeDishesAmount", &UIRestartGameBoosterPanel::levelGoalServeDishesAmount)
      .Field("levelGoalCollectLikesAmount", &UIRestartGameBoosterPanel::levelGoalCollectLikesAmount)
      .Field("levelDontGoalNoCanceledOrders",
             &UIRestartGameBoosterPanel::levelDontGoalNoCanceledOrders)
      .Field("levelDontGoalDontBin", &UIRestartGameBoosterPanel::levelDontGoalDontBin)
      .Field("levelDontGoalDontBurn", &UIRestartGameBoosterPanel::levelDontGoalDontBurn)
      .Field("startButton", &UIRestartGameBoosterPanel::startButton)
      .Method("ConfirmBoostStart", &UIRestartGameBoosterPanel::ConfirmBoostStart);
  // The window has two views, the main one and the quit confirmation, and two layouts, wide and
  // tight; each has its own collection, and each layout its own level label. The two mute fields
  // link toggles, whose reference type RegisterSceneComponents makes sure of before it calls this
  // helper.
  Component<UIPauseGamePanel, UIBaseModalPanel>(registry, "Simmerak.UI.UIPauseGamePanel")
      .Field("levelLabelLocalizationKey", &UIPauseGamePanel::levelLabelLocalizationKey)
      .Field("currentLevelLabelTight", &UIPauseGamePanel::currentLevelLabelTight)
      .Field("currentLevelLabelWide", &UIPauseGamePanel::currentLevelLabelWide)
      .Field("quitConfirmationObjects", &UIPauseGamePanel::quitConfirmationObjects)
      .Field("mainViewObjects", &UIPauseGamePanel::mainViewObjects)
      .Field("uiBoosterSelectionsHolder", &UIPauseGamePanel::uiBoosterSelectionsHolder)
      .Field("uiBoosterSelections", &UIPauseGamePanel::uiBoosterSelections)
      .Field("wideWindowElements", &UIPauseGamePanel::wideWindowElements)
      .Field("tightWindowElements", &UIPauseGamePanel::tightWindowElements)
      .Field("muteSfxToggle", &UIPauseGamePanel::muteSfxToggle)
      .Field("muteMusicToggle", &UIPauseGamePanel::muteMusicToggle)
      .Field("continueButton", &UIPauseGamePanel::continueButton)
      .Field("cancelButton", &UIPauseGamePanel::cancelButton)
      .Field("quitButton", &UIPauseGamePanel::quitButton)
      .Field("backToMainButton", &UIPauseGamePanel::backToMainButton)
      .Field("exitButton", &UIPauseGamePanel::exitButton)
      .Field("mainViewVisibilityEffects", &UIPauseGamePanel::mainViewVisibilityEffects)
      .Field("quitConfirmationViewVisibilityEffects",
             &UIPauseGamePanel::quitConfirmationViewVisibilityEffects);
  // `titleLabelWarp` links a WarpText, so RegisterWidgets has to have run before this panel is
  // described.
  Component<UILevelSuccessPanel, UIBaseModalPanel>(registry, "Simmerak.UI.UILevelSuccessPanel")
      .Field("softCurrencyComboLabelFormat", &UILevelSuccessPanel::softCurrencyComboLabelFormat)
      .Field("subscriptionLabelFormat", &UILevelSuccessPanel::subscriptionLabelFormat)
      .Field("softCurrencyLabel", &UILevelSuccessPanel::softCurrencyLabel)
      .Field("softCurrencyFromComboLabel", &UILevelSuccessPanel::softCurrencyFromComboLabel)
      .Field("hardCurrencyLabel", &UILevelSuccessPanel::hardCurrencyLabel)
      .Field("subscriptionLabel", &UILevelSuccessPanel::subscriptionLabel)
      .Field("hardCurrencyObject", &UILevelSuccessPanel::hardCurrencyObject)
      .Field("normalLevelObject", &UILevelSuccessPanel::normalLevelObject)
      .Field("animatedChefObject", &UILevelSuccessPanel::animatedChefObject)
      .Field("doubleCoinsButton", &UILevelSuccessPanel::doubleCoinsButton)
      .Field("subscriptionObject", &UILevelSuccessPanel::subscriptionObject)
      .Field("doubleCoinsZoomAnimation", &UILevelSuccessPanel::doubleCoinsZoomAnimation)
      .Field("doubleCoinsShakeAnimation", &UILevelSuccessPanel::doubleCoinsShakeAnimation)
      .Field("titleLabelWarp", &UILevelSuccessPanel::titleLabelWarp)
      .Field("buttonsWithAd", &UILevelSuccessPanel::buttonsWithAd)
      .Field("buttonsWithoutAd", &UILevelSuccessPanel::buttonsWithoutAd)
      .Field("continueButtons", &UILevelSuccessPanel::continueButtons)
      .Field("watchAdButton", &UILevelSuccessPanel::watchAdButton);
  // Three parts for one goal: its kind, its object and the object for a goal that was missed. The
  // fail condition record below has the same shape but the opposite sense: its third field is for
  // a condition that was fulfilled, and there fulfilment is the bad outcome. Keep the two apart
  // when copying lines between them.
  Base::TypeBuilder<UILevelFailGameGoalControl>(registry)
      .Named("Simmerak.UI.UILevelFailGameGoalControl")
      .Struct()
      .Field("gameGoalType", &UILevelFailGameGoalControl::gameGoalType)
      .Field("gameGoalSceneObject", &UILevelFailGameGoalControl::gameGoalSceneObject)
      .Field("gameGoalNotCompletedSceneObject",
             &UILevelFailGameGoalControl::gameGoalNotCompletedSceneObject);
  Base::TypeBuilder<UILevelFailGameFailConditionControl>(registry)
      .Named("Simmerak.UI.UILevelFailGameFailConditionControl")
      .Struct()
      .Field("gameFailCondition", &UILevelFailGameFailConditionControl::gameFailCondition)
      .Field("gameFailConditionSceneObject",
             &UILevelFailGameFailConditionControl::gameFailConditionSceneObject)
      .Field("gameFailConditionFulfilledSceneObject",
             &UILevelFailGameFailConditionControl::gameFailConditionFulfilledSceneObject);
  // Its two collections are made of the records above, which is why those come first.
  // `progressSlider` needs the slider reference that RegisterSceneComponents adds when the
  // registry has none.
  Component<UILevelFailPanel, UIBaseModalPanel>(registry, "Simmerak.UI.UILevelFailPanel")
      .Field("gameGoalControls", &UILevelFailPanel::gameGoalControls)
      .Field("gameFailConditionControls", &UILevelFailPanel::gameFailConditionControls)
      .Field("progressLabelFormat", &UILevelFailPanel::progressLabelFormat)
      .Field("progressLabel", &UILevelFailPanel::progressLabel)
      .Field("progressSlider", &UILevelFailPanel::progressSlider)
      .Field("restartButton", &UILevelFailPanel::restartButton)
      .Field("exitButton", &UILevelFailPanel::exitButton);
}

// Registers the level window from its smallest parts up: the kinds of restriction, rule and goal,
// a control for each, the information view that collects the controls, the level list with its
// elements, and last the panel that links both the view and the list. Local aliases keep the long
// class names out of the field lists; the registered names stay the full ones.
void RegisterLevelSelect(Base::Registry& registry) {
  // An enum can't have member functions to describe itself with, so its description is passed as a
  // lambda, while `Add<UIModule>()` takes no argument. Only the enumerators listed here get a
  // name: one added to the enum needs its own Value line.
  registry.Add<LevelRestrictionType>([](Base::TypeBuilder<LevelRestrictionType> type) {
    type.Named("Simmerak.UI.LevelRestrictionType")
        .Value("CUSTOMER_COUNT", LevelRestrictionType::CUSTOMER_COUNT)
        .Value("TIME", LevelRestrictionType::TIME);
  });
  // What a level forbids, as against the goals it sets. The restart panel has a field for each of
  // the three: `levelDontGoalDontBurn`, `levelDontGoalDontBin` and
  // `levelDontGoalNoCanceledOrders`.
  registry.Add<LevelDontGoalType>([](Base::TypeBuilder<LevelDontGoalType> type) {
    type.Named("Simmerak.UI.LevelDontGoalType")
        .Value("DONT_BURN", LevelDontGoalType::DONT_BURN)
        .Value("DONT_BIN", LevelDontGoalType::DONT_BIN)
        .Value("DONT_CANCEL_ORDER", LevelDontGoalType::DONT_CANCEL_ORDER);
  });
  // The same four goals appear in the restart panel under other names: CASH_COLLECT is
  // `levelGoalCollectMoney` there, LIKE_COLLECT is `levelGoalCollectLikes`, CUSTOMER_SERVE is
  // `levelGoalServeCustomers` and DISH_SERVE is `levelGoalServeDishes`. A fifth kind touches both
  // places.
  registry.Add<LevelGoalType>([](Base::TypeBuilder<LevelGoalType> type) {
    type.Named("Simmerak.UI.LevelGoalType")
        .Value("CASH_COLLECT", LevelGoalType::CASH_COLLECT)
        .Value("LIKE_COLLECT", LevelGoalType::LIKE_COLLECT)
        .Value("CUSTOMER_SERVE", LevelGoalType::CUSTOMER_SERVE)
        .Value("DISH_SERVE", LevelGoalType::DISH_SERVE);
  });
  using Goal = UILevelInformationPresentationGoalControl;
  Component<Goal, ::Engine::Component>(registry,
                                       "Simmerak.UI.UILevelInformationPresentationGoalControl")
      .Field("typeOfLevelGoal", &Goal::typeOfLevelGoal)
      .Field("goalSceneObject", &Goal::goalSceneObject)
      .Field("goalCountLabel", &Goal::goalCountLabel)
      .Field("goalTooltipLabel", &Goal::goalTooltipLabel);
  AddReference<Goal>(registry, "Simmerak.UI.UILevelInformationPresentationGoalControl");
  using Restriction = UILevelInformationPresentationRestrictionControl;
  // Has the fields of the goal control, with its own kind, and one more: `countValueIsTime` tells
  // a time from a plain count, the same two cases as TIME and CUSTOMER_COUNT.
  Component<Restriction, ::Engine::Component>(
      registry, "Simmerak.UI.UILevelInformationPresentationRestrictionControl")
      .Field("countValueIsTime", &Restriction::countValueIsTime)
      .Field("typeOfLevelRestriction", &Restriction::typeOfLevelRestriction)
      .Field("goalSceneObject", &Restriction::goalSceneObject)
      .Field("goalCountLabel", &Restriction::goalCountLabel)
      .Field("goalTooltipLabel", &Restriction::goalTooltipLabel);
  AddReference<Restriction>(registry,
                            "Simmerak.UI.UILevelInformationPresentationRestrictionControl");
  using Rule = UILevelInformationPresentationDontGoalControl;
  Component<Rule, ::Engine::Component>(registry,
                                       "Simmerak.UI.UILevelInformationPresentationDontGoalControl")
      .Field("typeOfLevelDontGoal", &Rule::typeOfLevelDontGoal)
      .Field("goalSceneObject", &Rule::goalSceneObject)
      .Field("positionRectTransform", &Rule::positionRectTransform);
  AddReference<Rule>(registry, "Simmerak.UI.UILevelInformationPresentationDontGoalControl");
  // Pairs a number of rules with the places for that number: an entry whose `levelDontGoalCount`
  // is 2 holds the layout for two rules in `levelDontGoalPositionCollection`.
  Base::TypeBuilder<LevelDontGoalPositionSetup>(registry)
      .Named("Simmerak.UI.LevelDontGoalPositionSetup")
      .Struct()
      .Field("levelDontGoalCount", &LevelDontGoalPositionSetup::levelDontGoalCount)
      .Field("levelDontGoalPositionCollection",
             &LevelDontGoalPositionSetup::levelDontGoalPositionCollection);
  // The information view comes after all it collects: the references to the three controls and the
  // position setup record. Moved above one of them, it would describe a collection whose element
  // type isn't registered yet.
  Component<UILevelInformationPresentation, ::Engine::Component>(
      registry, "Simmerak.UI.UILevelInformationPresentation")
      .Field("dontGoalsHolder", &UILevelInformationPresentation::dontGoalsHolder)
      .Field("levelRestrictionControlCollection",
             &UILevelInformationPresentation::levelRestrictionControlCollection)
      .Field("levelGoalControlCollection",
             &UILevelInformationPresentation::levelGoalControlCollection)
      .Field("levelDontGoalControlCollection",
             &UILevelInformationPresentation::levelDontGoalControlCollection)
      .Field("levelDontGoalPositionSetupCollection",
             &UILevelInformationPresentation::levelDontGoalPositionSetupCollection);
  AddReference<UILevelInformationPresentation>(registry,
                                               "Simmerak.UI.UILevelInformationPresentation");
  using Element = UIRestaurantLevelListElementPresentation;
  // One entry of the level list, with a sprite for each of its normal, selected and locked looks.
  // `selectedUISinScaler` links a UISinScaler, so the widgets have to be registered before this
  // helper runs.
  Component<Element, ::Engine::Component>(registry,
                                          "Simmerak.UI.UIRestaurantLevelListElementPresentation")
      .Field("levelNumberLabel", &Element::levelNumberLabel)
      .Field("selectionButton", &Element::selectionButton)
      .Field("normalSprite", &Element::normalSprite)
      .Field("selectedSprite", &Element::selectedSprite)
      .Field("lockedSprite", &Element::lockedSprite)
      .Field("elementBackgroundImage", &Element::elementBackgroundImage)
      .Field("starIcon", &Element::starIcon)
      .Field("extraJobIcon", &Element::extraJobIcon)
      .Field("stageDots", &Element::stageDots)
      .Field("isLockedObjectsToDisable", &Element::isLockedObjectsToDisable)
      .Field("selectedParticleSystem", &Element::selectedParticleSystem)
      .Field("selectedShinyEffect", &Element::selectedShinyEffect)
      .Field("selectedUISinScaler", &Element::selectedUISinScaler);
  // The list right below needs this for `levelListElementTemplate`: it registers one template and
  // a parent, not a collection of entries.
  AddReference<Element>(registry, "Simmerak.UI.UIRestaurantLevelListElementPresentation");
  using List = UIRestaurantLevelListPresentation;
  Component<List, ::Engine::Component>(registry, "Simmerak.UI.UIRestaurantLevelListPresentation")
      .Field("levelListElementTemplate", &List::levelListElementTemplate)
      .Field("levelListParent", &List::levelListParent);
  AddReference<List>(registry, "Simmerak.UI.UIRestaurantLevelListPresentation");
  using Panel = UIRestaurantPresentationPanel;
  // The top of the chain, linking the list and the information view whose references were added
  // above. Unlike the level's modal panels it derives from UIBaseStandardPanel, so
  // `hideUnderlyingHUDPanels` applies to it. No methods are registered, so by name its buttons can
  // be reached only as fields.
  Component<Panel, UIBaseStandardPanel>(registry, "Simmerak.UI.UIRestaurantPresentationPanel")
      .Field("upgradesHolder", &Panel::upgradesHolder)
      .Field("upgradesIndicator", &Panel::upgradesIndicator)
      .Field("gemsIcon", &Panel::gemsIcon)
      .Field("showRestaurantUpgradesButton", &Panel::showRestaurantUpgradesButton)
      .Field("playButton", &Panel::playButton)
      .Field("nextButton", &Panel::nextButton)
      .Field("previousButton", &Panel::previousButton)
      .Field("closeButton", &Panel::closeButton)
      .Field("restaurantLevelListPresentation", &Panel::restaurantLevelListPresentation)
      .Field("restaurantLevelInformationPresentation",
             &Panel::restaurantLevelInformationPresentation)
      .Field("restaurantStarCountFormat", &Panel::restaurantStarCountFormat)
      .Field("levelLocaleKey", &Panel::levelLocaleKey)
      .Field("restaurantNameLabel", &Panel::restaurantNameLabel)
      .Field("restaurantStarCountLabel", &Panel::restaurantStarCountLabel)
      .Field("hardCurrencyRewardLabel", &Panel::hardCurrencyRewardLabel)
      .Field("upgradesProgressLabel", &Panel::upgradesProgressLabel)
      .Field("upgradesIndicatorLabel", &Panel::upgradesIndicatorLabel)
      .Field("levelNumberLabel", &Panel::levelNumberLabel)
      .Field("upgradesProgressFill", &Panel::upgradesProgressFill)
      .Field("upgradeShinyUIEffect", &Panel::upgradeShinyUIEffect);
}

/// The widgets the windows place on their labels, lists and buttons.
void RegisterWidgets(Base::Registry& registry) {
  // The widgets link engine and framework classes that are not registered as components here, so
  // only the types of the links are added. The one for ScrollRect, for example, serves the
  // `targetScrollRect` field of two widgets below.
  AddReference<::Engine::ScrollRect>(registry, "Engine.ScrollRect");
  AddReference<::Engine::Animator>(registry, "Engine.Animator");
  AddReference<Tarvello::Effects::Effect>(registry, "Tarvello.Effects.Effect");
  AddReference<Tarvello::Localization::Label>(registry, "Tarvello.Localization.Label");
  AddReference<Tarvello::UI::Window>(registry, "Tarvello.UI.Window");

  // The plus sign in the registered name marks a type nested in another, as for the event type of
  // UISetScrollRectParameters below; other names here use dots alone. The mode goes in before
  // TextSizer, whose `ControlAxes` uses it.
  registry.Add<TextSizer::Mode>([](Base::TypeBuilder<TextSizer::Mode> type) {
    type.Named("Simmerak.UI.TextSizer+Mode")
        .Value("None", TextSizer::Mode::None)
        .Value("Horizontal", TextSizer::Mode::Horizontal)
        .Value("Vertical", TextSizer::Mode::Vertical)
        .Value("Both", TextSizer::Mode::Both);
  });
  Component<TextSizer, ::Engine::Component>(registry, "Simmerak.UI.TextSizer")
      .Field("Text", &TextSizer::Text)
      .Field("ResizeTextObject", &TextSizer::ResizeTextObject)
      .Field("Padding", &TextSizer::Padding)
      .Field("MaxSize", &TextSizer::MaxSize)
      .Field("MinSize", &TextSizer::MinSize)
      .Field("ControlAxes", &TextSizer::ControlAxes);
  Component<WarpText, ::Engine::Component>(registry, "Simmerak.UI.WarpText")
      .Field("VertexCurve", &WarpText::VertexCurve)
      .Field("CurveScale", &WarpText::CurveScale);
  // WarpText gets a reference because another type links it, the success panel. TextSizer and
  // UnifyTextSize on either side have none; a field that links one of them would need it added
  // first.
  AddReference<WarpText>(registry, "Simmerak.UI.WarpText");
  Component<UnifyTextSize, ::Engine::Component>(registry, "Simmerak.UI.UnifyTextSize")
      .Field("labels", &UnifyTextSize::labels)
      .Field("autoSizeMinMax", &UnifyTextSize::autoSizeMinMax)
      .Field("fontSizeMin", &UnifyTextSize::fontSizeMin)
      .Field("fontSizeMax", &UnifyTextSize::fontSizeMax);
  registry.Add<TooltipParameterType>([](Base::TypeBuilder<TooltipParameterType> type) {
    type.Named("Simmerak.UI.TooltipParameterType")
        .Value("DontChange", TooltipParameterType::DontChange)
        .Value("CurrentCityLocaleKey", TooltipParameterType::CurrentCityLocaleKey)
        .Value("NextCityLocaleKey", TooltipParameterType::NextCityLocaleKey);
  });
  Component<SetLocaleTextParameters, ::Engine::Component>(registry,
                                                          "Simmerak.UI.SetLocaleTextParameters")
      .Field("localeTextSetter", &SetLocaleTextParameters::localeTextSetter)
      .Field("parameters", &SetLocaleTextParameters::parameters);

  Component<UISinScaler, ::Engine::Component>(registry, "Simmerak.UI.UISinScaler")
      .Field("percentage", &UISinScaler::percentage)
      .Field("cycleDuration", &UISinScaler::cycleDuration)
      .Field("originalDefaultScale", &UISinScaler::originalDefaultScale)
      .Field("originalActiveScale", &UISinScaler::originalActiveScale)
      .Field("startOnAwake", &UISinScaler::startOnAwake);
  AddReference<UISinScaler>(registry, "Simmerak.UI.UISinScaler");
  // Each animated property takes two fields: a switch such as `animateAlpha` and its course over
  // the animation's time, such as `alphaOverAnimationTimeProgress`. A property added to the widget
  // needs both lines here.
  Component<UISimpleAnimatedObject, ::Engine::Component>(registry,
                                                         "Simmerak.UI.UISimpleAnimatedObject")
      .Field("animationTime", &UISimpleAnimatedObject::animationTime)
      .Field("initialAnimationTimeOffset", &UISimpleAnimatedObject::initialAnimationTimeOffset)
      .Field("animateAlpha", &UISimpleAnimatedObject::animateAlpha)
      .Field("animateScale", &UISimpleAnimatedObject::animateScale)
      .Field("animateRollRotation", &UISimpleAnimatedObject::animateRollRotation)
      .Field("alphaOverAnimationTimeProgress",
             &UISimpleAnimatedObject::alphaOverAnimationTimeProgress)
      .Field("scaleOverAnimationTimeProgress",
             &UISimpleAnimatedObject::scaleOverAnimationTimeProgress)
      .Field("rollRotationOverAnimationTimeProgress",
             &UISimpleAnimatedObject::rollRotationOverAnimationTimeProgress)
      .Field("targetImage", &UISimpleAnimatedObject::targetImage);
  Component<UIRotateObject, ::Engine::Component>(registry, "Simmerak.UI.UIRotateObject")
      .Field("rotationSpeed", &UIRotateObject::rotationSpeed);
  Base::TypeBuilder<UIActiveImageControl>(registry)
      .Named("Simmerak.UI.UIActiveImageControl")
      .Struct()
      .Field("targetImage", &UIActiveImageControl::targetImage)
      .Field("activeSprite", &UIActiveImageControl::activeSprite)
      .Field("inactiveSprite", &UIActiveImageControl::inactiveSprite);
  Component<UIScrollRectFocusOnObject, ::Engine::Component>(registry,
                                                            "Simmerak.UI.UIScrollRectFocusOnObject")
      .Field("targetScrollRect", &UIScrollRectFocusOnObject::targetScrollRect)
      .Field("scrollSmoothTime", &UIScrollRectFocusOnObject::scrollSmoothTime);
  using ScrollEvent = UISetScrollRectParameters::ActivationEventType;
  // The alias is only for this function; the registered name keeps the outer class. OnVisible is
  // the value that goes with the `onVisibleParentWindow` field below, as it needs a window to
  // watch.
  registry.Add<ScrollEvent>([](Base::TypeBuilder<ScrollEvent> type) {
    type.Named("Simmerak.UI.UISetScrollRectParameters+ActivationEventType")
        .Value("Awake", ScrollEvent::Awake)
        .Value("OnEnable", ScrollEvent::OnEnable)
        .Value("OnVisible", ScrollEvent::OnVisible)
        .Value("Start", ScrollEvent::Start);
  });
  // Each axis has a switch and a value, so that one axis can be set while the other stays where it
  // is. `onVisibleParentWindow` links a window, which is why Tarvello.UI.Window gets a reference
  // at the top of this helper.
  Component<UISetScrollRectParameters, ::Engine::Component>(registry,
                                                            "Simmerak.UI.UISetScrollRectParameters")
      .Field("activationEvent", &UISetScrollRectParameters::activationEvent)
      .Field("onVisibleParentWindow", &UISetScrollRectParameters::onVisibleParentWindow)
      .Field("setNormalizedHorizontalPosition",
             &UISetScrollRectParameters::setNormalizedHorizontalPosition)
      .Field("normalizedHorizontalPositionToSet",
             &UISetScrollRectParameters::normalizedHorizontalPositionToSet)
      .Field("setNormalizedVerticalPosition",
             &UISetScrollRectParameters::setNormalizedVerticalPosition)
      .Field("normalizedVerticalPositionToSet",
             &UISetScrollRectParameters::normalizedVerticalPositionToSet)
      .Field("targetScrollRect", &UISetScrollRectParameters::targetScrollRect);
  // This button and the next derive from the framework's button and not straight from
  // Engine::Component, so each lists just the one field it adds.
  Component<ButtonMultiTint, Tarvello::UI::Button>(registry, "Simmerak.UI.ButtonMultiTint")
      .Field("additionalGraphics", &ButtonMultiTint::additionalGraphics);
  Component<ButtonPlayEffect, Tarvello::UI::Button>(registry, "Simmerak.UI.ButtonPlayEffect")
      .Field("effect", &ButtonPlayEffect::effect);
  // There are no fields to list, yet the class has to be registered for its name to be found. The
  // same goes for UIGameVersionIndicator below.
  Component<NonDrawingGraphic, ::Engine::Graphic>(registry, "Simmerak.UI.NonDrawingGraphic");
  Component<FitRectToScreen, ::Engine::Component>(registry, "Simmerak.UI.FitRectToScreen")
      .Field("xAxis", &FitRectToScreen::xAxis)
      .Field("yAxis", &FitRectToScreen::yAxis)
      .Field("useMinWidth", &FitRectToScreen::useMinWidth)
      .Field("minWidth", &FitRectToScreen::minWidth);
  Component<UIGameVersionIndicator, ::Engine::Component>(registry,
                                                         "Simmerak.UI.UIGameVersionIndicator");
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  registry.Add<UIModule>();
  RegisterSceneComponents(registry);
}

// Registers what scenes can hold of the UI, in order of dependence. It may be called again on the
// same registry, as the check below turns a later call into nothing. The four helpers have no such
// check of their own and rely on this one, so call them from here only.
void RegisterSceneComponents(Base::Registry& registry) {
  // UIPanelChild stands for the whole set. A registry that holds this name is taken as complete,
  // so registering the class on its own somewhere else would make this function skip all the rest.
  if (registry.Find("Simmerak.UI.UIPanelChild")) return;
  // The windows build on the framework's window kinds, which a bare registry lacks, and name a
  // level's goals and rules.
  Tarvello::UI::RegisterSceneComponents(registry);
  // Goes ahead of the icon records and the fail panel's records, whose kind fields use the level's
  // enums. The three enums in RegisterLevelSelect are the UI's own and are added there.
  Data::RegisterLevelEnums(registry);
  // Has no fields; it serves as the base of the booster parts and the goal animations, and its
  // name is the mark that the check above looks for.
  Component<UIPanelChild, ::Engine::Component>(registry, "Simmerak.UI.UIPanelChild");
  // The three base panels each build on one of the framework's window kinds: standard, modal and
  // HUD. The first two have sounds for being enabled and for hiding, only the standard one has
  // `hideUnderlyingHUDPanels`, and the HUD one adds nothing. A field that all windows of a kind
  // should share belongs here and not in the single panels.
  Component<UIBaseStandardPanel, Tarvello::UI::StandardWindow>(registry,
                                                               "Simmerak.UI.UIBaseStandardPanel")
      .Field("hideUnderlyingHUDPanels", &UIBaseStandardPanel::hideUnderlyingHUDPanels)
      .Field("audioOnEnabled", &UIBaseStandardPanel::audioOnEnabled)
      .Field("audioOnWillHide", &UIBaseStandardPanel::audioOnWillHide);
  Component<UIBaseModalPanel, Tarvello::UI::ModalWindow>(registry, "Simmerak.UI.UIBaseModalPanel")
      .Field("audioOnEnabled", &UIBaseModalPanel::audioOnEnabled)
      .Field("audioOnWillHide", &UIBaseModalPanel::audioOnWillHide);
  Component<UIBaseHUDPanel, Tarvello::UI::HudWindow>(registry, "Simmerak.UI.UIBaseHUDPanel");
  Component<Tooltip, ::Engine::Component>(registry, "Simmerak.UI.Tooltip")
      .Field("TooltipObject", &Tooltip::TooltipObject)
      .Field("clickAudio", &Tooltip::clickAudio);
  Component<UpgradeScreenTooltip, Tooltip>(registry, "Simmerak.UI.UpgradeScreenTooltip")
      .Field("timeWhenClicked", &UpgradeScreenTooltip::timeWhenClicked);
  Component<UIOutOfLives, UIBaseModalPanel>(registry, "Simmerak.UI.UIOutOfLives")
      .Field("restoreCount", &UIOutOfLives::restoreCount)
      .Field("adsButton", &UIOutOfLives::adsButton)
      .Field("refillButton", &UIOutOfLives::refillButton)
      .Field("closeButton", &UIOutOfLives::closeButton)
      .Method("RestoreLifeWithGems", &UIOutOfLives::RestoreLifeWithGems)
      .Method("RestoreLifeWithAds", &UIOutOfLives::RestoreLifeWithAds)
      .Method("ExitButtonClicked", &UIOutOfLives::ExitButtonClicked);
  AddReference<::Engine::CanvasGroup>(registry, "Engine.CanvasGroup");
  Base::TypeBuilder<GoalAnimationSet>(registry)
      .Named("Simmerak.UI.GoalAnimationSet")
      .Struct()
      .Field("sceneObject", &GoalAnimationSet::sceneObject)
      .Field("transform", &GoalAnimationSet::transform)
      .Field("animation", &GoalAnimationSet::animation)
      .Field("initialPosX", &GoalAnimationSet::initialPosX)
      .Field("initialPosY", &GoalAnimationSet::initialPosY);
  // Registers no fields, not even `goalAnimationSets`: each of the three kinds below lists that
  // one itself, and a fourth would have to do the same. The dish kind alone has a second field,
  // `coinEarnedType`.
  Component<RestaurantGoalAnimationBase, UIPanelChild>(registry,
                                                       "Simmerak.UI.RestaurantGoalAnimationBase");
  Component<RestaurantGoalAnimationCustomer, RestaurantGoalAnimationBase>(
      registry, "Simmerak.UI.RestaurantGoalAnimationCustomer")
      .Field("goalAnimationSets", &RestaurantGoalAnimationCustomer::goalAnimationSets);
  Component<RestaurantGoalAnimationLike, RestaurantGoalAnimationBase>(
      registry, "Simmerak.UI.RestaurantGoalAnimationLike")
      .Field("goalAnimationSets", &RestaurantGoalAnimationLike::goalAnimationSets);
  Component<RestaurantGoalAnimationDish, RestaurantGoalAnimationBase>(
      registry, "Simmerak.UI.RestaurantGoalAnimationDish")
      .Field("goalAnimationSets", &RestaurantGoalAnimationDish::goalAnimationSets)
      .Field("coinEarnedType", &RestaurantGoalAnimationDish::coinEarnedType);
  Component<MoneyGainPrompt, ::Engine::Component>(registry, "Simmerak.UI.MoneyGainPrompt")
      .Field("label", &MoneyGainPrompt::label)
      .Field("canvasGroup", &MoneyGainPrompt::canvasGroup);
  AddReference<MoneyGainPrompt>(registry, "Simmerak.UI.MoneyGainPrompt");
  Component<UIRestaurantGameComboControl, ::Engine::Component>(
      registry, "Simmerak.UI.UIRestaurantGameComboControl")
      .Field("comboLevelBars", &UIRestaurantGameComboControl::comboLevelBars)
      .Field("comboTimerFillImage", &UIRestaurantGameComboControl::comboTimerFillImage)
      .Field("moneyGainPrompt", &UIRestaurantGameComboControl::moneyGainPrompt);
  // Holder, then the reference to it, then the control whose `bonuses` collect holders: the order
  // can't be changed. The money prompt and the combo control above follow the same pattern.
  Component<UIRestaurantGameSpecialCustomerBonusHolder, ::Engine::Component>(
      registry, "Simmerak.UI.UIRestaurantGameSpecialCustomerBonusHolder")
      .Field("valueLabel", &UIRestaurantGameSpecialCustomerBonusHolder::valueLabel);
  AddReference<UIRestaurantGameSpecialCustomerBonusHolder>(
      registry, "Simmerak.UI.UIRestaurantGameSpecialCustomerBonusHolder");
  Component<UIRestaurantGameSpecialCustomerBonusControl, ::Engine::Component>(
      registry, "Simmerak.UI.UIRestaurantGameSpecialCustomerBonusControl")
      .Field("canvasGroup", &UIRestaurantGameSpecialCustomerBonusControl::canvasGroup)
      .Field("visualHolder", &UIRestaurantGameSpecialCustomerBonusControl::visualHolder)
      .Field("bonuses", &UIRestaurantGameSpecialCustomerBonusControl::bonuses);
  // The engine names references to the controls it links most; the level windows also link
  // switches and sliders.
  if (!registry.Find("Engine.ToggleReference"))
    AddReference<::Engine::Toggle>(registry, "Engine.Toggle");
  // The check looks for the name of the reference, which is the class name with "Reference" added:
  // AddReference given "Engine.Slider" accounts for "Engine.SliderReference". A registry that
  // already has it keeps its own, and the type isn't added twice.
  if (!registry.Find("Engine.SliderReference"))
    AddReference<::Engine::Slider>(registry, "Engine.Slider");
  AddReference<UIRestaurantGameComboControl>(registry, "Simmerak.UI.UIRestaurantGameComboControl");
  AddReference<UIRestaurantGameSpecialCustomerBonusControl>(
      registry, "Simmerak.UI.UIRestaurantGameSpecialCustomerBonusControl");
  // The widgets go first: the success panel links WarpText and the level list's entries link
  // UISinScaler. RegisterLevelHud has to stay below the two references just added, since the top
  // bar links both controls.
  RegisterWidgets(registry);
  RegisterLevelHud(registry);
  RegisterLevelPanels(registry);
  RegisterLevelSelect(registry);
}

}  // namespace Simmerak::UI
