/*
 * Describes the city screens' windows, widgets and small value types to the registry, so that
 * they, their fields and their methods can be found by string name. RegisterCityTypes is the way
 * in: it returns at once if the registry already knows the HUD, and otherwise runs eight helpers,
 * one for each group of screens. Within a helper, a struct, enum or reference type is registered
 * ahead of the component that has a field for it, and a base control ahead of the controls derived
 * from it. The strings are stored names: a C++ member may be renamed on its own, its string only
 * together with the stored data.
 */
#include "game/ui/city/RegisterTypes.h"

#include <memory>
#include <type_traits>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/input/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/ui/city/DownloadingBundlesPopup.h"
#include "game/ui/city/InitializationErrorPopup.h"
#include "game/ui/city/UIBuildingIcon.h"
#include "game/ui/city/UIBuildingPopups.h"
#include "game/ui/city/UICityCompletedLevelsValueIndicator.h"
#include "game/ui/city/UICityHUD.h"
#include "game/ui/city/UICityProgressController.h"
#include "game/ui/city/UICitySelectionPanel.h"
#include "game/ui/city/UICityUnlockedPanel.h"
#include "game/ui/city/UICurrencyValueIndicators.h"
#include "game/ui/city/UIDishProcessorUpgradePanel.h"
#include "game/ui/city/UINoInternetAccessPopUp.h"
#include "game/ui/city/UIRestaurantUpgradePopups.h"
#include "game/ui/city/UIRestaurantUpgradesPanel.h"
#include "game/ui/city/UISpecialCustomersAlbumPanel.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/events/UIFoodFestivalPanels.h"

namespace Simmerak::UI {

namespace {

using ::Engine::SceneTypes::Component;
using ::Engine::SceneTypes::Reference;

// These three popups are based directly on the framework's ModalWindow, not on the game's own
// panel bases used further down. Members that only matter at run time, such as a kept callback or
// the lifetime of a click listener, are left out of the registration.
void RegisterStartupPopups(Base::Registry& registry) {
  // The same four handles appear in the popup's copy constructor and in RemapReferences. A handle
  // added to the class has to go into all three places: without the copy it is empty in the shown
  // popup, without the remap it still points at the prototype's object, and without a line here it
  // cannot be filled by name. No method is listed, because Show connects the button in code.
  Component<InitializationErrorPopup, Tarvello::UI::ModalWindow>(
      registry, "Simmerak.UI.InitializationErrorPopup")
      .Field("titleText", &InitializationErrorPopup::titleText)
      .Field("messageText", &InitializationErrorPopup::messageText)
      .Field("onButtonText", &InitializationErrorPopup::onButtonText)
      .Field("button", &InitializationErrorPopup::button);
  // RetryClicked is registered as a method and can therefore be reached by name, unlike the click
  // of the popup above.
  Component<UINoInternetAccessPopUp, Tarvello::UI::ModalWindow>(
      registry, "Simmerak.UI.UINoInternetAccessPopUp")
      .Field("retryButton", &UINoInternetAccessPopUp::retryButton)
      .Field("titleText", &UINoInternetAccessPopUp::titleText)
      .Field("titleKey", &UINoInternetAccessPopUp::titleKey)
      .Field("retryText", &UINoInternetAccessPopUp::retryText)
      .Method("RetryClicked", &UINoInternetAccessPopUp::RetryClicked);
  // The stored name has no UI part, in line with the class, which lives in Simmerak and not in
  // Simmerak::UI. The member and the string both spell progresSlider with a single s; a corrected
  // string would no longer match data stored under this one. The titleKey field holds a key and
  // not a text, which OnWillShow translates into titleText.
  Component<DownloadingBundlesPopup, Tarvello::UI::ModalWindow>(registry,
                                                                "Simmerak.DownloadingBundlesPopup")
      .Field("titleText", &DownloadingBundlesPopup::titleText)
      .Field("titleKey", &DownloadingBundlesPopup::titleKey)
      .Field("messageText", &DownloadingBundlesPopup::messageText)
      .Field("onProgressText", &DownloadingBundlesPopup::onProgressText)
      .Field("progresSlider", &DownloadingBundlesPopup::progresSlider)
      .Field("blackBackground", &DownloadingBundlesPopup::blackBackground);
}

// Two kinds of base meet here: the icon and the progress display are plain engine components,
// while the two popups build on UIBaseModalPanel.
void RegisterBuildingPopups(Base::Registry& registry) {
  // Makes the type of a handle to a transform, which is a different thing from the transform type
  // itself. The first string names the reference, the second the type it points to.
  Reference<::Engine::Transform>(registry, "Engine.TransformReference", "Engine.Transform");
  Component<UIBuildingIcon, ::Engine::Component>(registry, "Simmerak.UI.UIBuildingIcon")
      .Field("requireStarsLabel", &UIBuildingIcon::requireStarsLabel)
      .Field("restaurantBackgroundPanel", &UIBuildingIcon::restaurantBackgroundPanel)
      .Field("landmarkBackgroundPanel", &UIBuildingIcon::landmarkBackgroundPanel)
      .Method("ShowBuildingInfo", &UIBuildingIcon::ShowBuildingInfo);
  // The values fullScale and positionDivider are fields like the handles beside them, so they can
  // be stored with the scene instead of being fixed in code.
  Component<UICurrentRestaurantProgress, ::Engine::Component>(
      registry, "Simmerak.UI.UICurrentRestaurantProgress")
      .Field("progressBarTransform", &UICurrentRestaurantProgress::progressBarTransform)
      .Field("progressText", &UICurrentRestaurantProgress::progressText)
      .Field("fullScale", &UICurrentRestaurantProgress::fullScale)
      .Field("positionDivider", &UICurrentRestaurantProgress::positionDivider);
  Component<UIBuildingConstructionPopUp, UIBaseModalPanel>(
      registry, "Simmerak.UI.UIBuildingConstructionPopUp")
      .Field("messageLabelLocalizationKey",
             &UIBuildingConstructionPopUp::messageLabelLocalizationKey)
      .Field("titleLabel", &UIBuildingConstructionPopUp::titleLabel)
      .Field("messageLabel", &UIBuildingConstructionPopUp::messageLabel)
      .Field("backgroundImage", &UIBuildingConstructionPopUp::backgroundImage)
      .Field("closeButton", &UIBuildingConstructionPopUp::closeButton);
  // A value type and not a component, hence the direct use of TypeBuilder: Struct takes the place
  // of a base, and the type is just a group of fields. It stands before UILandmarkInfoPopUp
  // because of that popup's skillSpritePairs.
  Base::TypeBuilder<SkillSpritePair>(registry)
      .Named("Simmerak.UI.SkillSpritePair")
      .Struct()
      .Field("key", &SkillSpritePair::key)
      .Field("value", &SkillSpritePair::value);
  // No method is registered for this popup, so closeButton is known only as a field and no click
  // handler can be reached by name.
  Component<UILandmarkInfoPopUp, UIBaseModalPanel>(registry, "Simmerak.UI.UILandmarkInfoPopUp")
      .Field("buildingNameLabel", &UILandmarkInfoPopUp::buildingNameLabel)
      .Field("buildingLevelLabel", &UILandmarkInfoPopUp::buildingLevelLabel)
      .Field("customerImage", &UILandmarkInfoPopUp::customerImage)
      .Field("customerNameLabel", &UILandmarkInfoPopUp::customerNameLabel)
      .Field("customerBonusImage", &UILandmarkInfoPopUp::customerBonusImage)
      .Field("customerBonusLabel", &UILandmarkInfoPopUp::customerBonusLabel)
      .Field("starsForNextUpgradeLabel", &UILandmarkInfoPopUp::starsForNextUpgradeLabel)
      .Field("nextUpgrade", &UILandmarkInfoPopUp::nextUpgrade)
      .Field("maxUpgrade", &UILandmarkInfoPopUp::maxUpgrade)
      .Field("skillSpritePairs", &UILandmarkInfoPopUp::skillSpritePairs)
      .Field("closeButton", &UILandmarkInfoPopUp::closeButton);
}

// The order is: value indicators, reference types, the HUD, then the progress controls. The HUD
// can come before the controls it points to because a reference needs only the name of its target,
// not its description.
void RegisterHud(Base::Registry& registry) {
  // The city, the switch includeAllLevelsValue and both label formats are fields, so each placed
  // indicator can store its own.
  Component<UICityCompletedLevelsValueIndicator, UIPanelChild>(
      registry, "Simmerak.UI.UICityCompletedLevelsValueIndicator")
      .Field("targetCity", &UICityCompletedLevelsValueIndicator::targetCity)
      .Field("includeAllLevelsValue", &UICityCompletedLevelsValueIndicator::includeAllLevelsValue)
      .Field("levelsValueLabelFormat", &UICityCompletedLevelsValueIndicator::levelsValueLabelFormat)
      .Field("includingAllLevelsValueLabelFormat",
             &UICityCompletedLevelsValueIndicator::includingAllLevelsValueLabelFormat)
      .Field("cityLevelsValueLabel", &UICityCompletedLevelsValueIndicator::cityLevelsValueLabel);
  // The soft and hard currency indicators are separate types with one label each, and the label's
  // name differs with the currency. A stored softCurrencyValueLabel therefore has no counterpart
  // on the hard currency type, and the two cannot be exchanged by changing the type name alone.
  Component<UISoftCurrencyValueIndicator, UIPanelChild>(registry,
                                                        "Simmerak.UI.UISoftCurrencyValueIndicator")
      .Field("softCurrencyValueLabel", &UISoftCurrencyValueIndicator::softCurrencyValueLabel);
  Component<UIHardCurrencyValueIndicator, UIPanelChild>(registry,
                                                        "Simmerak.UI.UIHardCurrencyValueIndicator")
      .Field("hardCurrencyValueLabel", &UIHardCurrencyValueIndicator::hardCurrencyValueLabel);
  // Spellings such as infinityLifes and gainLive are kept as the members have them. A tidier
  // string here would be a different field name and would leave the stored value without a place
  // to go.
  Component<UIPlayerLiveValueIndicator, UIPanelChild>(registry,
                                                      "Simmerak.UI.UIPlayerLiveValueIndicator")
      .Field("secondsIntervalToUpdateTimeLabel",
             &UIPlayerLiveValueIndicator::secondsIntervalToUpdateTimeLabel)
      .Field("gainLiveRemainingTimeLabelFormat",
             &UIPlayerLiveValueIndicator::gainLiveRemainingTimeLabelFormat)
      .Field("gainLiveRemainingTimeParent",
             &UIPlayerLiveValueIndicator::gainLiveRemainingTimeParent)
      .Field("button", &UIPlayerLiveValueIndicator::button)
      .Field("noLiveParent", &UIPlayerLiveValueIndicator::noLiveParent)
      .Field("fullLiveParent", &UIPlayerLiveValueIndicator::fullLiveParent)
      .Field("playerLiveValueLabel", &UIPlayerLiveValueIndicator::playerLiveValueLabel)
      .Field("gainLiveRemainingTimeLabel", &UIPlayerLiveValueIndicator::gainLiveRemainingTimeLabel)
      .Field("infinityLifesIconObject", &UIPlayerLiveValueIndicator::infinityLifesIconObject)
      .Field("infinityLifesRemainingTimeLabel",
             &UIPlayerLiveValueIndicator::infinityLifesRemainingTimeLabel)
      .Method("ShowRestoreLivesPanel", &UIPlayerLiveValueIndicator::ShowRestoreLivesPanel);
  // The last string has to equal the name under which the target is registered, here by the
  // Component call at the end of this function. The compiler does not compare the two, so a change
  // to one must be made to the other by hand.
  Reference<UICityProgressController>(registry, "Simmerak.UI.UICityProgressControllerReference",
                                      "Simmerak.UI.UICityProgressController");
  // This target is described just above, whereas those of the neighbouring references come later;
  // a reference allows either order.
  Reference<UIPlayerLiveValueIndicator>(registry, "Simmerak.UI.UIPlayerLiveValueIndicatorReference",
                                        "Simmerak.UI.UIPlayerLiveValueIndicator");
  // The reference is to the shared base control. The restaurant and landmark controls derived from
  // it get no reference type of their own here, so a handle to either is described as one to the
  // base.
  Reference<UICityProgressBuildingUnlockControl>(
      registry, "Simmerak.UI.UICityProgressBuildingUnlockControlReference",
      "Simmerak.UI.UICityProgressBuildingUnlockControl");
  Reference<UICityProgressCityUnlockControl>(registry,
                                             "Simmerak.UI.UICityProgressCityUnlockControlReference",
                                             "Simmerak.UI.UICityProgressCityUnlockControl");
  // The festival entry's own type is described with the event windows, which register after the
  // city's; the reference to it is all the HUD's field needs, and whichever comes first makes it.
  Reference<UIFoodFestivalIndicator>(registry, "Simmerak.UI.UIFoodFestivalIndicatorReference",
                                     "Simmerak.UI.UIFoodFestivalIndicator");
  // RegisterCityTypes looks up this very name to tell whether the whole city set is present, so
  // the two strings must change together. The first three fields begin with a capital because
  // their members do: case is part of the name. Each string is paired with its member by hand, and
  // a line that was copied and only half edited would still compile while tying a name to the
  // wrong member.
  Component<UICityHUD, UIBaseHUDPanel>(registry, "Simmerak.UI.UICityHUD")
      .Field("ShopActionIndicator", &UICityHUD::ShopActionIndicator)
      .Field("AchievementsActionIndicator", &UICityHUD::AchievementsActionIndicator)
      .Field("ProgressiveAdsIndicator", &UICityHUD::ProgressiveAdsIndicator)
      .Field("nextLevelLabel", &UICityHUD::nextLevelLabel)
      .Field("cityProgressController", &UICityHUD::cityProgressController)
      .Field("playerLiveValueIndicator", &UICityHUD::playerLiveValueIndicator)
      .Field("shopButton", &UICityHUD::shopButton)
      .Field("achievementsButton", &UICityHUD::achievementsButton)
      .Field("progressiveAdsButton", &UICityHUD::progressiveAdsButton)
      .Field("foodFestivalIndicator", &UICityHUD::foodFestivalIndicator)
      .Field("nextCityLocalization", &UICityHUD::nextCityLocalization)
      .Field("topBar", &UICityHUD::topBar)
      .Field("settingsButton", &UICityHUD::settingsButton)
      .Field("specialCustomersButton", &UICityHUD::specialCustomersButton)
      .Field("citySelectionButton", &UICityHUD::citySelectionButton)
      .Field("latestRestaurantButton", &UICityHUD::latestRestaurantButton)
      .Field("coinAnimation", &UICityHUD::coinAnimation)
      .Field("gemAnimation", &UICityHUD::gemAnimation)
      .Field("coinAnimationTargetTransform", &UICityHUD::coinAnimationTargetTransform)
      .Field("changeCityAnimationTargetTransform", &UICityHUD::changeCityAnimationTargetTransform)
      .Method("ShowShopPanel", &UICityHUD::ShowShopPanel)
      .Method("ShowAchievementsPanel", &UICityHUD::ShowAchievementsPanel)
      .Method("ShowProgressiveAdsPanel", &UICityHUD::ShowProgressiveAdsPanel)
      .Method("ShowSettingsPanel", &UICityHUD::ShowSettingsPanel)
      .Method("ShowSpecialCustomersPanel", &UICityHUD::ShowSpecialCustomersPanel)
      .Method("ShowCitySelectionPanel", &UICityHUD::ShowCitySelectionPanel)
      .Method("ShowLatestRestaurant", &UICityHUD::ShowLatestRestaurant)
      .Method("SetNextLevelLabelSetter", &UICityHUD::SetNextLevelLabelSetter);

  // The base of the two controls that follow. It is registered before them, and they do not list
  // its four fields again.
  Component<UICityProgressBuildingUnlockControl, ::Engine::Component>(
      registry, "Simmerak.UI.UICityProgressBuildingUnlockControl")
      .Field("mainTransform", &UICityProgressBuildingUnlockControl::mainTransform)
      .Field("newLabel", &UICityProgressBuildingUnlockControl::newLabel)
      .Field("levelUpLabel", &UICityProgressBuildingUnlockControl::levelUpLabel)
      .Field("starsLabel", &UICityProgressBuildingUnlockControl::starsLabel);
  // Adds no field, yet needs its own entry: the registered name is what leads to this class, and
  // without it only the base control could be found.
  Component<UICityProgressRestaurantUnlockControl, UICityProgressBuildingUnlockControl>(
      registry, "Simmerak.UI.UICityProgressRestaurantUnlockControl");
  // Two tooltips come on top of the four fields of the base, which makes six for a landmark
  // control.
  Component<UICityProgressLandmarkUnlockControl, UICityProgressBuildingUnlockControl>(
      registry, "Simmerak.UI.UICityProgressLandmarkUnlockControl")
      .Field("newTooltip", &UICityProgressLandmarkUnlockControl::newTooltip)
      .Field("levelUpTooltip", &UICityProgressLandmarkUnlockControl::levelUpTooltip);
  // One record for one city. It comes before the control below, whose
  // cityUnlockPresentationDataCollection is a list of such records, so a further city is an
  // addition to the stored data and not to this code.
  Base::TypeBuilder<CityUnlockPresentationData>(registry)
      .Named("Simmerak.UI.CityUnlockPresentationData")
      .Struct()
      .Field("cityToUnlock", &CityUnlockPresentationData::cityToUnlock)
      .Field("cityNameLocalizationKey", &CityUnlockPresentationData::cityNameLocalizationKey)
      .Field("cityToUnlockSprite", &CityUnlockPresentationData::cityToUnlockSprite);
  // Based on the engine component and not on the building control above, although both have a
  // mainTransform. The two fields belong to unrelated types, which is why this one is listed here
  // again.
  Component<UICityProgressCityUnlockControl, ::Engine::Component>(
      registry, "Simmerak.UI.UICityProgressCityUnlockControl")
      .Field("unlockCityTooltipFormat", &UICityProgressCityUnlockControl::unlockCityTooltipFormat)
      .Field("unlockCityTooltipBaseLocalizationKey",
             &UICityProgressCityUnlockControl::unlockCityTooltipBaseLocalizationKey)
      .Field("mainTransform", &UICityProgressCityUnlockControl::mainTransform)
      .Field("nextCityImage", &UICityProgressCityUnlockControl::nextCityImage)
      .Field("nextCityStarCountLabel", &UICityProgressCityUnlockControl::nextCityStarCountLabel)
      .Field("cityUnlockPresentationDataCollection",
             &UICityProgressCityUnlockControl::cityUnlockPresentationDataCollection);
  // The HUD above already refers to this type, which is described only now. The reference types
  // for the unlock controls were made ahead of the HUD as well; they serve this controller's
  // fields, so they must not be removed just because the HUD has no field for them.
  Component<UICityProgressController, UIPanelChild>(registry,
                                                    "Simmerak.UI.UICityProgressController")
      .Field("barelyVisibleFillWidth", &UICityProgressController::barelyVisibleFillWidth)
      .Field("currentCityStarCountFormat", &UICityProgressController::currentCityStarCountFormat)
      .Field("cityProgressFill", &UICityProgressController::cityProgressFill)
      .Field("currentCityStarCountLabel", &UICityProgressController::currentCityStarCountLabel)
      .Field("restaurantProgressControl", &UICityProgressController::restaurantProgressControl)
      .Field("landmarkProgressControl", &UICityProgressController::landmarkProgressControl)
      .Field("cityUnlockControl", &UICityProgressController::cityUnlockControl)
      .Field("progressBarTransform", &UICityProgressController::progressBarTransform);
}

void RegisterCityUnlocked(Base::Registry& registry) {
  // In the stored name a plus sign joins the panel and the struct, as for a nested type, although
  // in C++ CityImage is used without the panel's scope. The name follows the stored data and not
  // the C++ nesting, so moving the struct in the code is no reason to change it.
  Base::TypeBuilder<CityImage>(registry)
      .Named("Simmerak.UI.UICityUnlockedPanel+CityImage")
      .Struct()
      .Field("cityId", &CityImage::cityId)
      .Field("cityImageObject", &CityImage::cityImageObject);
  // Each entry of cityImageCollection pairs a cityId with an object, so a new city needs another
  // entry in the scene and no new field here.
  Component<UICityUnlockedPanel, UIBaseStandardPanel>(registry, "Simmerak.UI.UICityUnlockedPanel")
      .Field("cityNameLocalizationKeyPrefix", &UICityUnlockedPanel::cityNameLocalizationKeyPrefix)
      .Field("cityNameLabel", &UICityUnlockedPanel::cityNameLabel)
      .Field("cityImageCollection", &UICityUnlockedPanel::cityImageCollection)
      .Field("okButton", &UICityUnlockedPanel::okButton)
      .Field("returnFromRestaurant", &UICityUnlockedPanel::returnFromRestaurant);
}

// Works from the inside out: the control for one city, the reference to it, the struct for a
// position, and last the panel with a list of each.
void RegisterCitySelection(Base::Registry& registry) {
  // The buttons and the actions are registered apart. The fields loadCityButton and
  // downloadCityButton hold the widgets, while LoadCity and DownloadCity are what can be called by
  // name.
  Component<UICitySelectionControl, UIPanelChild>(registry, "Simmerak.UI.UICitySelectionControl")
      .Field("cityId", &UICitySelectionControl::cityId)
      .Field("cityLockedSceneObject", &UICitySelectionControl::cityLockedSceneObject)
      .Field("cityUnlockedSceneObject", &UICitySelectionControl::cityUnlockedSceneObject)
      .Field("comingSoonSceneObject", &UICitySelectionControl::comingSoonSceneObject)
      .Field("loadCityButton", &UICitySelectionControl::loadCityButton)
      .Field("downloadCityButton", &UICitySelectionControl::downloadCityButton)
      .Field("collectedStarProgressSlider", &UICitySelectionControl::collectedStarProgressSlider)
      .Field("cityProgressLabel", &UICitySelectionControl::cityProgressLabel)
      .Field("trophyImage", &UICitySelectionControl::trophyImage)
      .Field("cityProgressStarsControl", &UICitySelectionControl::cityProgressStarsControl)
      .Method("LoadCity", &UICitySelectionControl::LoadCity)
      .Method("DownloadCity", &UICitySelectionControl::DownloadCity);
  // Needed besides the entry above: the panel's list holds handles to controls and not the
  // controls themselves, and a handle is a type of its own to the registry.
  Reference<UICitySelectionControl>(registry, "Simmerak.UI.UICitySelectionControlReference",
                                    "Simmerak.UI.UICitySelectionControl");
  // A position is a single coordinate here, tied to a city by id. There is no field for a vertical
  // one, so a stored posY would have nothing to fill.
  Base::TypeBuilder<FixedCityPosition>(registry)
      .Named("Simmerak.UI.FixedCityPosition")
      .Struct()
      .Field("id", &FixedCityPosition::id)
      .Field("posX", &FixedCityPosition::posX);
  // The string uiCitySelectionControls starts in lower case like its member, while the type names
  // start with UI; the two spellings must not be evened out.
  Component<UICitySelectionPanel, UIBaseStandardPanel>(registry, "Simmerak.UI.UICitySelectionPanel")
      .Field("uiCitySelectionControls", &UICitySelectionPanel::uiCitySelectionControls)
      .Field("content", &UICitySelectionPanel::content)
      .Field("fixedCityPositions", &UICitySelectionPanel::fixedCityPositions)
      .Field("closeButton", &UICitySelectionPanel::closeButton)
      .Field("titleText", &UICitySelectionPanel::titleText)
      .Field("titleKey", &UICitySelectionPanel::titleKey);
}

// Falls into two runs. The first goes from the label of one object up to the upgrade panel and its
// HUD, and the second from the indicator of one property to the popups about a purchase. The image
// filter stands between them and belongs to neither.
void RegisterRestaurantUpgrades(Base::Registry& registry) {
  // The states are separate object fields and not one value, so a new state takes both a new
  // member and a new line here.
  Component<UIRestaurantUpgradeLabel, ::Engine::Component>(registry,
                                                           "Simmerak.UI.UIRestaurantUpgradeLabel")
      .Field("label", &UIRestaurantUpgradeLabel::label)
      .Field("lockedObject", &UIRestaurantUpgradeLabel::lockedObject)
      .Field("completedObject", &UIRestaurantUpgradeLabel::completedObject)
      .Field("availableObject", &UIRestaurantUpgradeLabel::availableObject)
      .Field("debugNameObject", &UIRestaurantUpgradeLabel::debugNameObject)
      .Field("debugNameText", &UIRestaurantUpgradeLabel::debugNameText)
      .Field("affordableObject", &UIRestaurantUpgradeLabel::affordableObject)
      .Field("unaffordableObject", &UIRestaurantUpgradeLabel::unaffordableObject);
  Reference<UIRestaurantUpgradeLabel>(registry, "Simmerak.UI.UIRestaurantUpgradeLabelReference",
                                      "Simmerak.UI.UIRestaurantUpgradeLabel");
  // All levels share the one field levelRepresentations, so an object with more levels needs no
  // further registration. The locked look is not part of that list and has a field to itself.
  Component<UIRestaurantUpgradeObject, UIPanelChild>(registry,
                                                     "Simmerak.UI.UIRestaurantUpgradeObject")
      .Field("upgradedItemId", &UIRestaurantUpgradeObject::upgradedItemId)
      .Field("lockedRepresentation", &UIRestaurantUpgradeObject::lockedRepresentation)
      .Field("levelRepresentations", &UIRestaurantUpgradeObject::levelRepresentations)
      .Field("recommendedLabel", &UIRestaurantUpgradeObject::recommendedLabel)
      .Field("label", &UIRestaurantUpgradeObject::label);
  // The upgrade objects above are not among the panel's registered fields: the scene can store the
  // panel's restaurantId and closeButton, but no list of the objects.
  Component<UIRestaurantUpgradesPanel, UIBaseStandardPanel>(registry,
                                                            "Simmerak.UI.UIRestaurantUpgradesPanel")
      .Field("restaurantId", &UIRestaurantUpgradesPanel::restaurantId)
      .Field("closeButton", &UIRestaurantUpgradesPanel::closeButton);
  // Shares its base with UICityHUD and not with the upgrades panel above, so the fields registered
  // for the standard panel base do not apply to it.
  Component<UIRestaurantUpgradeHUD, UIBaseHUDPanel>(registry, "Simmerak.UI.UIRestaurantUpgradeHUD")
      .Field("backButton", &UIRestaurantUpgradeHUD::backButton)
      .Method("BackToCity", &UIRestaurantUpgradeHUD::BackToCity);
  // An engine type gets its reference type here, under an Engine name and not a Simmerak.UI one,
  // for the list of colliders in the filter below.
  Reference<::Engine::BoxCollider2D>(registry, "Engine.BoxCollider2DReference",
                                     "Engine.BoxCollider2D");
  // Based on the engine's Image, so what belongs to an ordinary image comes from that base and is
  // not listed again. Only the switch and the two lists of exceptions, one for rectangles and one
  // for colliders, are new.
  Component<FilteringImage, ::Engine::Image>(registry, "Simmerak.UI.FilteringImage")
      .Field("shouldScreenBeBlocked", &FilteringImage::shouldScreenBeBlocked)
      .Field("nonBlockedRectTransforms", &FilteringImage::nonBlockedRectTransforms)
      .Field("nonBlockedColliders2D", &FilteringImage::nonBlockedColliders2D);

  // The two sides are not symmetrical: the value after the upgrade has a parent object beside its
  // label, the value before it has a label only.
  Component<UIPropertyUpgradeIndicator, ::Engine::Component>(
      registry, "Simmerak.UI.UIPropertyUpgradeIndicator")
      .Field("postUpgradeParent", &UIPropertyUpgradeIndicator::postUpgradeParent)
      .Field("preUpgradeValueLabel", &UIPropertyUpgradeIndicator::preUpgradeValueLabel)
      .Field("postUpgradeValueLabel", &UIPropertyUpgradeIndicator::postUpgradeValueLabel);
  // One reference type serves three fields of the popup below: the indicators for coins, capacity
  // and time.
  Reference<UIPropertyUpgradeIndicator>(registry, "Simmerak.UI.UIPropertyUpgradeIndicatorReference",
                                        "Simmerak.UI.UIPropertyUpgradeIndicator");
  // The field closeButton and the method CloseButton differ only in the case of the first letter.
  // Both are needed, and a search and replace that ignores case would merge them.
  Component<UIRestaurantUpgradePopup, UIBaseModalPanel>(registry,
                                                        "Simmerak.UI.UIRestaurantUpgradePopup")
      .Field("nameLabel", &UIRestaurantUpgradePopup::nameLabel)
      .Field("baseCostCoinsLabel", &UIRestaurantUpgradePopup::baseCostCoinsLabel)
      .Field("alternativeCostParent", &UIRestaurantUpgradePopup::alternativeCostParent)
      .Field("alternativeCostCoinsLabel", &UIRestaurantUpgradePopup::alternativeCostCoinsLabel)
      .Field("alternativeCostGemsLabel", &UIRestaurantUpgradePopup::alternativeCostGemsLabel)
      .Field("coinsUpgradeIndicator", &UIRestaurantUpgradePopup::coinsUpgradeIndicator)
      .Field("capacityUpgradeIndicator", &UIRestaurantUpgradePopup::capacityUpgradeIndicator)
      .Field("timeUpgradeIndicator", &UIRestaurantUpgradePopup::timeUpgradeIndicator)
      .Field("upgradeButton", &UIRestaurantUpgradePopup::upgradeButton)
      .Field("closeButton", &UIRestaurantUpgradePopup::closeButton)
      .Method("Accept", &UIRestaurantUpgradePopup::Accept)
      .Method("CloseButton", &UIRestaurantUpgradePopup::CloseButton);
  // Accept is registered anew because this class is not derived from the popup above; the two
  // entries lead to different functions under the same name. Unlike that popup, this one registers
  // no method for its closeButton.
  Component<UIRestaurantUpgradeNoCoinsPopup, UIBaseModalPanel>(
      registry, "Simmerak.UI.UIRestaurantUpgradeNoCoinsPopup")
      .Field("priceCoins", &UIRestaurantUpgradeNoCoinsPopup::priceCoins)
      .Field("alternativePriceCoins", &UIRestaurantUpgradeNoCoinsPopup::alternativePriceCoins)
      .Field("alternativePriceGems", &UIRestaurantUpgradeNoCoinsPopup::alternativePriceGems)
      .Field("acceptButton", &UIRestaurantUpgradeNoCoinsPopup::acceptButton)
      .Field("closeButton", &UIRestaurantUpgradeNoCoinsPopup::closeButton)
      .Method("Accept", &UIRestaurantUpgradeNoCoinsPopup::Accept);
}

// Runs from one entry to the list, then to the detail view and the panel that has a field for each
// of the last two. The aliases Entry and Detail only shorten the C++; the registry sees the full
// names in the strings, so an alias can be renamed freely.
void RegisterAlbum(Base::Registry& registry) {
  using Entry = UISpecialCustomerListElementPresentation;
  Component<Entry, ::Engine::Component>(registry,
                                        "Simmerak.UI.UISpecialCustomerListElementPresentation")
      .Field("completedLevelsRequirementLocalizationKey",
             &Entry::completedLevelsRequirementLocalizationKey)
      .Field("specialCustomerNotUnlockedObject", &Entry::specialCustomerNotUnlockedObject)
      .Field("specialCustomerUnlockedObject", &Entry::specialCustomerUnlockedObject)
      .Field("selectionActiveObject", &Entry::selectionActiveObject)
      .Field("selectionInactiveObject", &Entry::selectionInactiveObject)
      .Field("specialCustomerPortraitImage", &Entry::specialCustomerPortraitImage)
      .Field("specialCustomerCompletedLevelsRequirementLabel",
             &Entry::specialCustomerCompletedLevelsRequirementLabel)
      .Field("selectButton", &Entry::selectButton);
  Reference<Entry>(registry, "Simmerak.UI.UISpecialCustomerListElementPresentationReference",
                   "Simmerak.UI.UISpecialCustomerListElementPresentation");
  // RegisterBuildingPopups asks for this type too. Whichever request comes first makes it, so with
  // this line the album does not depend on the other helper having run.
  Reference<::Engine::Transform>(registry, "Engine.TransformReference", "Engine.Transform");
  // What is stored is one template entry and one parent, not a list of entries, so the number of
  // entries is not fixed by the scene.
  Component<UISpecialCustomerListPresentation, UIPanelChild>(
      registry, "Simmerak.UI.UISpecialCustomerListPresentation")
      .Field("levelListElementTemplate",
             &UISpecialCustomerListPresentation::levelListElementTemplate)
      .Field("levelListParent", &UISpecialCustomerListPresentation::levelListParent);
  Reference<UISpecialCustomerListPresentation>(
      registry, "Simmerak.UI.UISpecialCustomerListPresentationReference",
      "Simmerak.UI.UISpecialCustomerListPresentation");
  using Detail = UISpecialCustomerPresentation;
  // Some names, such as specialCustomerPortraitImage, occur in Entry as well. A field name belongs
  // to its type, so the two do not collide, and a change to one leaves the other as it was.
  Component<Detail, ::Engine::Component>(registry, "Simmerak.UI.UISpecialCustomerPresentation")
      .Field("unlockedObject", &Detail::unlockedObject)
      .Field("lockedObject", &Detail::lockedObject)
      .Field("nextUpgradeInfo", &Detail::nextUpgradeInfo)
      .Field("specialCustomerNameLabel", &Detail::specialCustomerNameLabel)
      .Field("currentLevelLabel", &Detail::currentLevelLabel)
      .Field("bonusNameLabel", &Detail::bonusNameLabel)
      .Field("bonusDescriptionLabel", &Detail::bonusDescriptionLabel)
      .Field("starsForNextUpgradeLabel", &Detail::starsForNextUpgradeLabel)
      .Field("specialCustomerPortraitImage", &Detail::specialCustomerPortraitImage)
      .Field("bonusIconImage", &Detail::bonusIconImage);
  Reference<Detail>(registry, "Simmerak.UI.UISpecialCustomerPresentationReference",
                    "Simmerak.UI.UISpecialCustomerPresentation");
  // The list and the detail view are two fields of the panel, and each relies on one of the
  // reference types made above.
  Component<UISpecialCustomersAlbumPanel, UIBaseStandardPanel>(
      registry, "Simmerak.UI.UISpecialCustomersAlbumPanel")
      .Field("currentCityLabel", &UISpecialCustomersAlbumPanel::currentCityLabel)
      .Field("specialCustomerListPresentation",
             &UISpecialCustomersAlbumPanel::specialCustomerListPresentation)
      .Field("specialCustomerPresentation",
             &UISpecialCustomersAlbumPanel::specialCustomerPresentation)
      .Field("nextCityButton", &UISpecialCustomersAlbumPanel::nextCityButton)
      .Field("previousCityButton", &UISpecialCustomersAlbumPanel::previousCityButton)
      .Field("closeButton", &UISpecialCustomersAlbumPanel::closeButton)
      .Method("PresentForNextCity", &UISpecialCustomersAlbumPanel::PresentForNextCity)
      .Method("PresentForPreviousCity", &UISpecialCustomersAlbumPanel::PresentForPreviousCity);
}

// Covers two separate groups: the panel with its property rows, and the card of one dish processor
// with its price display. No registered field leads from one group to the other.
void RegisterDishProcessorUpgrades(Base::Registry& registry) {
  // An enum is described by Value instead of Field, and each name is tied to its constant.
  // Reordering the constants in C++ does not change which name means which, but a new constant
  // cannot be found by name until it has a line here.
  Base::TypeBuilder<PropertyType>(registry)
      .Named("Simmerak.UI.PropertyType")
      .Value("Count", PropertyType::Count)
      .Value("Money", PropertyType::Money)
      .Value("Time", PropertyType::Time);
  using Row = UIDishProcessorUpgradePropertyControl;
  // A row for money and a row for time are the same component with a different typeOfProperty, not
  // two classes. The enum is registered first because this field needs it.
  Component<Row, ::Engine::Component>(registry, "Simmerak.UI.UIDishProcessorUpgradePropertyControl")
      .Field("typeOfProperty", &Row::typeOfProperty)
      .Field("mainSceneObject", &Row::mainSceneObject)
      .Field("levelDifferenceSceneObject", &Row::levelDifferenceSceneObject)
      .Field("maximumLevelSceneObject", &Row::maximumLevelSceneObject)
      .Field("maximumValueLabel", &Row::maximumValueLabel)
      .Field("currentLevelValueLabel", &Row::currentLevelValueLabel)
      .Field("nextLevelValueLabel", &Row::nextLevelValueLabel);
  // The template argument may be the short alias, but the strings have to spell out the full name
  // used in the entry above.
  Reference<Row>(registry, "Simmerak.UI.UIDishProcessorUpgradePropertyControlReference",
                 "Simmerak.UI.UIDishProcessorUpgradePropertyControl");
  using Panel = UIDishProcessorUpgradePanel;
  // The two ways to pay are not alike: the base payment has a soft currency label only, the
  // alternative one has a soft and a hard one, which gives three labels for two payment objects.
  Component<Panel, UIBaseStandardPanel>(registry, "Simmerak.UI.UIDishProcessorUpgradePanel")
      .Field("basePaymentObject", &Panel::basePaymentObject)
      .Field("alternativePaymentObject", &Panel::alternativePaymentObject)
      .Field("upgradeButton", &Panel::upgradeButton)
      .Field("titleLabel", &Panel::titleLabel)
      .Field("basePaymentSoftCurrencyLabel", &Panel::basePaymentSoftCurrencyLabel)
      .Field("alternativePaymentSoftCurrencyLabel", &Panel::alternativePaymentSoftCurrencyLabel)
      .Field("alternativePaymentHardCurrencyLabel", &Panel::alternativePaymentHardCurrencyLabel)
      .Field("enoughCurrencyFontAsset", &Panel::enoughCurrencyFontAsset)
      .Field("notEnoughCurrencyFontAsset", &Panel::notEnoughCurrencyFontAsset)
      .Field("upgradeObjectFeatureControls", &Panel::upgradeObjectFeatureControls)
      .Field("layoutGroupsToRefresh", &Panel::layoutGroupsToRefresh)
      .Field("closeButton", &Panel::closeButton)
      .Method("ConfirmUpgradeOfCurrentObject", &Panel::ConfirmUpgradeOfCurrentObject);
  using Price = UIDishProcessorUpgradePricePresentation;
  // The doubled word in pricePriceLabel is in the member and the string alike, and is part of the
  // stored name.
  Component<Price, ::Engine::Component>(registry,
                                        "Simmerak.UI.UIDishProcessorUpgradePricePresentation")
      .Field("lockedSceneObject", &Price::lockedSceneObject)
      .Field("normalSceneObject", &Price::normalSceneObject)
      .Field("maximumLevelSceneObject", &Price::maximumLevelSceneObject)
      .Field("pricePriceLabel", &Price::pricePriceLabel)
      .Field("debugNameText", &Price::debugNameText);
  Reference<Price>(registry, "Simmerak.UI.UIDishProcessorUpgradePricePresentationReference",
                   "Simmerak.UI.UIDishProcessorUpgradePricePresentation");
  using Card = UIDishProcessorUpgradePresentation;
  // Here the struct is nested in C++ too, and the stored name shows it with a plus sign. It names
  // the outer class in full, since the alias Card means nothing to the registry.
  Base::TypeBuilder<Card::ObjectLevelPresentation>(registry)
      .Named("Simmerak.UI.UIDishProcessorUpgradePresentation+ObjectLevelPresentation")
      .Struct()
      .Field("objectLevel", &Card::ObjectLevelPresentation::objectLevel)
      .Field("targetSceneObject", &Card::ObjectLevelPresentation::targetSceneObject);
  // The string dishProcessorID ends in a capital ID, whereas cityId and restaurantId above do not;
  // each follows its own member.
  Component<Card, UIPanelChild>(registry, "Simmerak.UI.UIDishProcessorUpgradePresentation")
      .Field("dishProcessorID", &Card::dishProcessorID)
      .Field("targetButton", &Card::targetButton)
      .Field("uiDishProcessorUpgradePricePresentation",
             &Card::uiDishProcessorUpgradePricePresentation)
      .Field("lockedSceneObject", &Card::lockedSceneObject)
      .Field("objectLevelPresentationCollection", &Card::objectLevelPresentationCollection);
}

}  // namespace

// Can be called repeatedly on one registry, because the HUD's name stands for the whole set: if it
// is found, nothing is registered. This works only as long as no other code registers that name by
// itself, since the remaining city types would then be left out.
void RegisterCityTypes(Base::Registry& registry) {
  // The scene bake registers the city's windows beside the game's own registration.
  if (registry.Find("Simmerak.UI.UICityHUD")) return;
  // A new helper belongs in this list, after the check, so that it runs once together with the
  // others.
  RegisterStartupPopups(registry);
  RegisterBuildingPopups(registry);
  RegisterHud(registry);
  RegisterCityUnlocked(registry);
  RegisterCitySelection(registry);
  RegisterRestaurantUpgrades(registry);
  RegisterAlbum(registry);
  RegisterDishProcessorUpgrades(registry);
}

}  // namespace Simmerak::UI
