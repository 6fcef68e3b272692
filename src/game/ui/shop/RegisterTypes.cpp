/*
 * Describes the shop's windows, cards, offers and subscription views to the reflection registry,
 * pairing a text name with a C++ member for each field and method. RegisterShopTypes drives it: it
 * leaves at once when the shop is already registered, runs the shared registrations, then five
 * steps, one per area of the shop. Within a step, base types are registered ahead of the types
 * derived from them, and small templates add the fields that several types share. The compiler
 * checks the member pointers but not the strings, so a mistyped or outdated name still builds.
 */
#include "game/ui/shop/RegisterTypes.h"

#include <string>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/localization/Label.h"
#include "game/ui/RegisterTypes.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/events/RegisterTypes.h"
#include "game/ui/events/UIFoodFestivalRewardObject.h"
#include "game/ui/shop/BoosterUnlockHint.h"
#include "game/ui/shop/SpecialOffers.h"
#include "game/ui/shop/SubscriptionInfo.h"
#include "game/ui/shop/UIAdditionalShopPanel.h"
#include "game/ui/shop/UIShopItems.h"
#include "game/ui/shop/UIShopPanelController.h"
#include "game/ui/shop/UISubscription.h"
#include "game/ui/shop/UITimedBundlePack.h"

namespace Simmerak::UI {

namespace {

using ::Engine::SceneTypes::AddReference;
using ::Engine::SceneTypes::Component;

// Adds the three fields common to the shop items. The registry gets them on each item type
// separately, so a new item type that skips this helper has no id, price or shopButton in its own
// entry. Where a member is inherited, &T::id has the type of a pointer into the declaring class,
// not into T, so Field has to accept both forms.
template <typename T>
Base::TypeBuilder<T> ShopItemFields(Base::TypeBuilder<T> type) {
  // The builder comes in and goes back by value; the caller must chain further fields on the
  // returned one, as UIShopBooster does with titleLabel.
  return type.Field("id", &T::id).Field("price", &T::price).Field("shopButton", &T::shopButton);
}

// Goes from the small types to the window: the view names, the tab, the tab switcher, the coins
// tab and last the controller, which has fields and methods for all four views.
void RegisterShopPanel(Base::Registry& registry) {
  // Each name is tied to its enumerator, not to a number, so reordering ShopViewType keeps the
  // pairs right. A new view stays unnamed in the registry until it gets its own Value line here.
  registry.Add<ShopViewType>([](Base::TypeBuilder<ShopViewType> type) {
    type.Named("Simmerak.UI.ShopViewType")
        .Value("BundlesView", ShopViewType::BundlesView)
        .Value("BoostsView", ShopViewType::BoostsView)
        .Value("GemsView", ShopViewType::GemsView)
        .Value("GoldView", ShopViewType::GoldView);
  });
  // A tab is marked as a struct and built directly, without a base type, because it is a plain
  // value and not a component with a place of its own in the scene.
  Base::TypeBuilder<UIShopTab>(registry)
      .Named("Simmerak.UI.UIShopTab")
      .Struct()
      .Field("type", &UIShopTab::type)
      .Field("background", &UIShopTab::background)
      .Field("label", &UIShopTab::label)
      .Field("button", &UIShopTab::button);
  Component<UIShopTabSwitcher, ::Engine::Component>(registry, "Simmerak.UI.UIShopTabSwitcher")
      .Field("shopTabs", &UIShopTabSwitcher::shopTabs)
      .Field("activeTabBackground", &UIShopTabSwitcher::activeTabBackground)
      .Field("inactiveTabBackground", &UIShopTabSwitcher::inactiveTabBackground)
      .Field("activeTabLabelMat", &UIShopTabSwitcher::activeTabLabelMat)
      .Field("inactiveTabLabelMat", &UIShopTabSwitcher::inactiveTabLabelMat)
      .Field("activeTabLabelFont", &UIShopTabSwitcher::activeTabLabelFont)
      .Field("inactiveTabLabelFont", &UIShopTabSwitcher::inactiveTabLabelFont)
      .Field("fontSizeMin", &UIShopTabSwitcher::fontSizeMin)
      .Field("fontSizeMax", &UIShopTabSwitcher::fontSizeMax);
  // A reference is a separate entry beside the component's own, and "Reference" is added to the
  // name given here. RegisterTimedBundlePacks shows the rule: it looks for
  // "Tarvello.Localization.LabelReference" and, without it, passes "Tarvello.Localization.Label".
  // This call therefore makes "Simmerak.UI.UIShopTabSwitcherReference". Pass the bare component
  // name, or the ending appears twice.
  AddReference<UIShopTabSwitcher>(registry, "Simmerak.UI.UIShopTabSwitcher");
  Component<UICoinsTabPanel, ::Engine::Component>(registry, "Simmerak.UI.UICoinsTabPanel")
      .Field("specialCoinsPack", &UICoinsTabPanel::specialCoinsPack)
      .Method("SetSpecialCoinsPackBought", &UICoinsTabPanel::SetSpecialCoinsPackBought);
  AddReference<UICoinsTabPanel>(registry, "Simmerak.UI.UICoinsTabPanel");
  // The three template fields are the ones WithOfferLook chooses between by a group's visual. A
  // further look needs its template listed here, its card and popup in RegisterSpecialOffers and a
  // branch in WithOfferLook; the compiler notices none of these if they are left out. The Show
  // methods are listed by name as well, one for the default and one for each of the four views.
  Component<UIShopPanelController, UIBaseModalPanel>(registry, "Simmerak.UI.UIShopPanelController")
      .Field("defaultShopView", &UIShopPanelController::defaultShopView)
      .Field("bundlesSceneObject", &UIShopPanelController::bundlesSceneObject)
      .Field("boostsSceneObject", &UIShopPanelController::boostsSceneObject)
      .Field("gemsSceneObject", &UIShopPanelController::gemsSceneObject)
      .Field("goldSceneObject", &UIShopPanelController::goldSceneObject)
      .Field("shopFadeSceneObject", &UIShopPanelController::shopFadeSceneObject)
      .Field("specialOffersSceneObject", &UIShopPanelController::specialOffersSceneObject)
      .Field("specialOfferCyclicTemplateSceneObject",
             &UIShopPanelController::specialOfferCyclicTemplateSceneObject)
      .Field("specialOfferProgressTemplateSceneObject",
             &UIShopPanelController::specialOfferProgressTemplateSceneObject)
      .Field("specialOfferStarterPackTemplateSceneObject",
             &UIShopPanelController::specialOfferStarterPackTemplateSceneObject)
      .Field("tabSwitcher", &UIShopPanelController::tabSwitcher)
      .Field("particleMaterialToHide", &UIShopPanelController::particleMaterialToHide)
      .Field("subscriptionBanner", &UIShopPanelController::subscriptionBanner)
      .Field("closeButton", &UIShopPanelController::closeButton)
      .Field("bundlesButton", &UIShopPanelController::bundlesButton)
      .Field("boostsButton", &UIShopPanelController::boostsButton)
      .Field("gemsButton", &UIShopPanelController::gemsButton)
      .Field("goldButton", &UIShopPanelController::goldButton)
      .Field("subscriptionButton", &UIShopPanelController::subscriptionButton)
      .Method("ShowDefault", &UIShopPanelController::ShowDefault)
      .Method("ShowBundlesView", &UIShopPanelController::ShowBundlesView)
      .Method("ShowBoostsView", &UIShopPanelController::ShowBoostsView)
      .Method("ShowGemsView", &UIShopPanelController::ShowGemsView)
      .Method("ShowGoldView", &UIShopPanelController::ShowGoldView);
}

// UIShopItem leads because the booster, bundle and currency cards name it as their base. The
// additional shop window closes the step, after the cards.
void RegisterShopItems(Base::Registry& registry) {
  ShopItemFields(Component<UIShopItem, UIPanelChild>(registry, "Simmerak.UI.UIShopItem"));
  // ShopItemFields wraps the Component call, so the card's entry starts with id, price and
  // shopButton and the card's own fields follow.
  ShopItemFields(Component<UIShopBooster, UIShopItem>(registry, "Simmerak.UI.UIShopBooster"))
      .Field("titleLabel", &UIShopBooster::titleLabel)
      .Field("currentlyOwnedLabel", &UIShopBooster::currentlyOwnedLabel)
      .Field("howManyInOnePackLabel", &UIShopBooster::howManyInOnePackLabel)
      .Field("tooltipLabel", &UIShopBooster::tooltipLabel)
      .Field("buyBoosterCountLocalizationKey", &UIShopBooster::buyBoosterCountLocalizationKey)
      .Field("ownedBoosterCountLocalizationKey", &UIShopBooster::ownedBoosterCountLocalizationKey)
      .Field("lockedObjects", &UIShopBooster::lockedObjects)
      .Field("boosterIcon", &UIShopBooster::boosterIcon);
  // Only the two text keys are fields. The label and the card need none, since OnEnable looks them
  // up from the hint's own object; the header's default keys hold for a hint that sets neither.
  Component<BoosterUnlockHint, ::Engine::Component>(registry, "Simmerak.UI.BoosterUnlockHint")
      .Field("unlocksAtKey", &BoosterUnlockHint::unlocksAtKey)
      .Field("lockedKey", &BoosterUnlockHint::lockedKey);
  // The plus sign joins a nested type to its owner: UIShopBundle::UIBooster becomes
  // "UIShopBundle+UIBooster", while dots separate the namespaces. It is registered ahead of
  // UIShopBundle, whose entry follows.
  Base::TypeBuilder<UIShopBundle::UIBooster>(registry)
      .Named("Simmerak.UI.UIShopBundle+UIBooster")
      .Struct()
      .Field("boosterId", &UIShopBundle::UIBooster::boosterId)
      .Field("boostContainer", &UIShopBundle::UIBooster::boostContainer)
      .Field("countText", &UIShopBundle::UIBooster::countText);
  ShopItemFields(Component<UIShopBundle, UIShopItem>(registry, "Simmerak.UI.UIShopBundle"))
      .Field("hardCurrencyCount", &UIShopBundle::hardCurrencyCount)
      .Field("bundleName", &UIShopBundle::bundleName)
      .Field("uIBoosts", &UIShopBundle::uIBoosts);
  ShopItemFields(Component<UIShopCurrency, UIShopItem>(registry, "Simmerak.UI.UIShopCurrency"))
      .Field("count", &UIShopCurrency::count)
      .Field("image", &UIShopCurrency::image);
  // Of the four item types in this step, this is the one that also gets a reference entry.
  AddReference<UIShopCurrency>(registry, "Simmerak.UI.UIShopCurrency");
  Component<UIAdditionalShopPanel, UIBaseModalPanel>(registry, "Simmerak.UI.UIAdditionalShopPanel")
      .Field("gemsPacksIds", &UIAdditionalShopPanel::gemsPacksIds)
      .Field("gemsPacksSprites", &UIAdditionalShopPanel::gemsPacksSprites)
      .Field("primaryOffer", &UIAdditionalShopPanel::primaryOffer)
      .Field("secondaryOffer", &UIAdditionalShopPanel::secondaryOffer)
      .Field("closeButton", &UIAdditionalShopPanel::closeButton);
}

// Adds the timer label and the list of offers to one offer card. SpecialOfferGroupObject is
// registered without fields, so each card type has to pass through here to have these two; a new
// card registered with Component alone would lack them.
template <typename T>
Base::TypeBuilder<T> GroupCardFields(Base::TypeBuilder<T> type) {
  return type.Field("timerLabel", &T::timerLabel).Field("offerObjects", &T::offerObjects);
}

// Registers a popup that adds nothing to the fields of UISpecialOfferPanel. It returns no builder,
// so a popup that needs a field or method of its own has to call Component directly instead.
template <typename T>
void OfferPanel(Base::Registry& registry, std::string_view name) {
  Component<T, UISpecialOfferPanel>(registry, name);
}

// Builds up from the parts to the popups: a reward, an offer holding rewards, the group base, the
// three cards, the popup base and its three popups. Keep each base ahead of the types that name
// it.
void RegisterSpecialOffers(Base::Registry& registry) {
  // Unlike the entries around it, this one is given neither a name nor any members at the call; to
  // change what is registered for it, look at the type and not at this function.
  registry.Add<CommonDataHolder>();
  Component<OfferRewardObject, ::Engine::Component>(registry, "Simmerak.UI.OfferRewardObject")
      .Field("rewardId", &OfferRewardObject::rewardId)
      .Field("iconImage", &OfferRewardObject::iconImage)
      .Field("counter", &OfferRewardObject::counter);
  AddReference<OfferRewardObject>(registry, "Simmerak.UI.OfferRewardObject");
  Component<OfferObject, ::Engine::Component>(registry, "Simmerak.UI.OfferObject")
      .Field("valueSceneObject", &OfferObject::valueSceneObject)
      .Field("valueLabel", &OfferObject::valueLabel)
      .Field("offerName", &OfferObject::offerName)
      .Field("purchaseButtonObject", &OfferObject::purchaseButtonObject)
      .Field("priceLabel", &OfferObject::priceLabel)
      .Field("priceHardCurrencyImage", &OfferObject::priceHardCurrencyImage)
      .Field("purchasedObject", &OfferObject::purchasedObject)
      .Field("backgroundImage", &OfferObject::backgroundImage)
      .Field("rewardObjects", &OfferObject::rewardObjects)
      .Field("currencyObject", &OfferObject::currencyObject)
      .Field("otherObject", &OfferObject::otherObject)
      .Method("BuyOffer", &OfferObject::BuyOffer);
  AddReference<OfferObject>(registry, "Simmerak.UI.OfferObject");
  // Has no fields of its own in the registry and serves as the common base of the three cards
  // below, next to its own reference entry.
  Component<SpecialOfferGroupObject, ::Engine::Component>(registry,
                                                          "Simmerak.UI.SpecialOfferGroupObject");
  AddReference<SpecialOfferGroupObject>(registry, "Simmerak.UI.SpecialOfferGroupObject");
  GroupCardFields(Component<SpecialOfferCyclicObject, SpecialOfferGroupObject>(
                      registry, "Simmerak.UI.SpecialOfferCyclicObject"))
      .Field("offerNameLabel", &SpecialOfferCyclicObject::offerNameLabel)
      .Field("backgroundImage", &SpecialOfferCyclicObject::backgroundImage)
      .Field("characterImage", &SpecialOfferCyclicObject::characterImage)
      .Field("offerRibbonImage", &SpecialOfferCyclicObject::offerRibbonImage)
      .Field("colorScheme", &SpecialOfferCyclicObject::colorScheme);
  GroupCardFields(Component<SpecialOfferProgressObject, SpecialOfferGroupObject>(
                      registry, "Simmerak.UI.SpecialOfferProgressObject"))
      .Field("offerNameLabel", &SpecialOfferProgressObject::offerNameLabel)
      .Field("backgroundImage", &SpecialOfferProgressObject::backgroundImage)
      .Field("restaurantImage", &SpecialOfferProgressObject::restaurantImage)
      .Field("offerRibbonImage", &SpecialOfferProgressObject::offerRibbonImage)
      .Field("congratulationsSceneObject", &SpecialOfferProgressObject::congratulationsSceneObject);
  // The starter pack card stops at the two shared fields, whereas the cyclic and progress cards go
  // on to list a name label and their pictures.
  GroupCardFields(Component<SpecialOfferStarterPackObject, SpecialOfferGroupObject>(
      registry, "Simmerak.UI.SpecialOfferStarterPackObject"));
  // offerGroupObject and closeButton are listed once, on the base popup. The three popups below do
  // not repeat them, unlike the shop items, which list their shared fields on each type.
  Component<UISpecialOfferPanel, UIBaseStandardPanel>(registry, "Simmerak.UI.UISpecialOfferPanel")
      .Field("offerGroupObject", &UISpecialOfferPanel::offerGroupObject)
      .Field("closeButton", &UISpecialOfferPanel::closeButton);
  OfferPanel<UISpecialOfferCyclicPanel>(registry, "Simmerak.UI.UISpecialOfferCyclicPanel");
  OfferPanel<UISpecialOfferProgressPanel>(registry, "Simmerak.UI.UISpecialOfferProgressPanel");
  OfferPanel<UISpecialOfferStarterPackPanel>(registry,
                                             "Simmerak.UI.UISpecialOfferStarterPackPanel");
}

// Covers the indicator, the presentation of one bundle, the panel and the button for timed packs.
// The indicator and the panel each list their own three time formats, so a value set on one does
// not reach the other.
void RegisterTimedBundlePacks(Base::Registry& registry) {
  // The label belongs to the localization framework, so its reference may already be registered by
  // someone else; the search keeps this step from adding it a second time. The name searched for
  // has the "Reference" ending, the name passed on does not.
  if (!registry.Find("Tarvello.Localization.LabelReference"))
    AddReference<Tarvello::Localization::Label>(registry, "Tarvello.Localization.Label");
  Component<UITimedBundlePackIndicator, UIPanelChild>(registry,
                                                      "Simmerak.UI.UITimedBundlePackIndicator")
      .Field("targetTimedBundlePackID", &UITimedBundlePackIndicator::targetTimedBundlePackID)
      .Field("timeLabel", &UITimedBundlePackIndicator::timeLabel)
      .Field("container", &UITimedBundlePackIndicator::container)
      .Field("daysHoursTimeLabelFormat", &UITimedBundlePackIndicator::daysHoursTimeLabelFormat)
      .Field("hoursMinutesTimeLabelFormat",
             &UITimedBundlePackIndicator::hoursMinutesTimeLabelFormat)
      .Field("minutesSecondsTimeLabelFormat",
             &UITimedBundlePackIndicator::minutesSecondsTimeLabelFormat)
      .Method("ShowStarterPackPanel", &UITimedBundlePackIndicator::ShowStarterPackPanel);
  // This entry takes two ids, one for the pack and one for an item, while the indicator and the
  // button take a pack id alone.
  Component<UITimedBundlePackPresentation, ::Engine::Component>(
      registry, "Simmerak.UI.UITimedBundlePackPresentation")
      .Field("targetTimedBundlePackID", &UITimedBundlePackPresentation::targetTimedBundlePackID)
      .Field("targetTimedBundleItemID", &UITimedBundlePackPresentation::targetTimedBundleItemID)
      .Field("bundleName", &UITimedBundlePackPresentation::bundleName)
      .Field("purchaseButton", &UITimedBundlePackPresentation::purchaseButton)
      .Field("bundlePriceLabel", &UITimedBundlePackPresentation::bundlePriceLabel)
      .Field("gemsLabel", &UITimedBundlePackPresentation::gemsLabel)
      .Field("boostersLabel", &UITimedBundlePackPresentation::boostersLabel)
      .Field("bundleOwnedSceneObject", &UITimedBundlePackPresentation::bundleOwnedSceneObject)
      .Method("BuyBundle", &UITimedBundlePackPresentation::BuyBundle);
  AddReference<UITimedBundlePackPresentation>(registry,
                                              "Simmerak.UI.UITimedBundlePackPresentation");
  Component<UITimedBundlePackPanel, UIBaseStandardPanel>(registry,
                                                         "Simmerak.UI.UITimedBundlePackPanel")
      .Field("starterPackTimeLabel", &UITimedBundlePackPanel::starterPackTimeLabel)
      .Field("uiPackBundle", &UITimedBundlePackPanel::uiPackBundle)
      .Field("daysHoursTimeLabelFormat", &UITimedBundlePackPanel::daysHoursTimeLabelFormat)
      .Field("hoursMinutesTimeLabelFormat", &UITimedBundlePackPanel::hoursMinutesTimeLabelFormat)
      .Field("minutesSecondsTimeLabelFormat",
             &UITimedBundlePackPanel::minutesSecondsTimeLabelFormat)
      .Field("closeButton", &UITimedBundlePackPanel::closeButton);
  Component<UITimedBundlePackButton, ::Engine::Component>(registry,
                                                          "Simmerak.UI.UITimedBundlePackButton")
      .Field("timedBundlePackID", &UITimedBundlePackButton::timedBundlePackID)
      .Field("button", &UITimedBundlePackButton::button);
}

// The reward object and its reference come first, ahead of the windows that list rewardObjects.
void RegisterSubscription(Base::Registry& registry) {
  Component<SubscriptionPanelRewardObject, ::Engine::Component>(
      registry, "Simmerak.UI.SubscriptionPanelRewardObject")
      .Field("rewardLabel", &SubscriptionPanelRewardObject::rewardLabel)
      .Field("itemType", &SubscriptionPanelRewardObject::itemType)
      .Field("nonItemType", &SubscriptionPanelRewardObject::nonItemType);
  AddReference<SubscriptionPanelRewardObject>(registry,
                                              "Simmerak.UI.SubscriptionPanelRewardObject");
  // The two page addresses are fields of the window, so they can be set as data without touching
  // the code. The buttons are fields too, while buying and cancelling are listed as methods.
  Component<UISubscriptionWindow, UIBaseModalPanel>(registry, "Simmerak.UI.UISubscriptionWindow")
      .Field("trialPanel", &UISubscriptionWindow::trialPanel)
      .Field("startButton", &UISubscriptionWindow::startButton)
      .Field("termsPanel", &UISubscriptionWindow::termsPanel)
      .Field("infoTermButton", &UISubscriptionWindow::infoTermButton)
      .Field("infoTermCloseButton", &UISubscriptionWindow::infoTermCloseButton)
      .Field("subscriptionTermsInfoLabel", &UISubscriptionWindow::subscriptionTermsInfoLabel)
      .Field("rewardObjects", &UISubscriptionWindow::rewardObjects)
      .Field("priceLabel", &UISubscriptionWindow::priceLabel)
      .Field("priceLabelTextSetter", &UISubscriptionWindow::priceLabelTextSetter)
      .Field("okButton", &UISubscriptionWindow::okButton)
      .Field("subscriptionBenefitsLabel", &UISubscriptionWindow::subscriptionBenefitsLabel)
      .Field("subscriptionTimeLeftLabel", &UISubscriptionWindow::subscriptionTimeLeftLabel)
      .Field("nextRewardLabel", &UISubscriptionWindow::nextRewardLabel)
      .Field("privacyPolicyUrl", &UISubscriptionWindow::privacyPolicyUrl)
      .Field("termsOfServiceUrl", &UISubscriptionWindow::termsOfServiceUrl)
      .Field("closeButton", &UISubscriptionWindow::closeButton)
      .Field("privacyPolicyButton", &UISubscriptionWindow::privacyPolicyButton)
      .Field("termsOfServiceButton", &UISubscriptionWindow::termsOfServiceButton)
      .Method("BuySubscription", &UISubscriptionWindow::BuySubscription)
      .Method("CancelButton", &UISubscriptionWindow::CancelButton);
  Component<UISubscriptionsReceivePanel, UIBaseModalPanel>(
      registry, "Simmerak.UI.UISubscriptionsReceivePanel")
      .Field("rewardObjects", &UISubscriptionsReceivePanel::rewardObjects)
      .Field("claimButton", &UISubscriptionsReceivePanel::claimButton)
      .Method("OnClaimButton", &UISubscriptionsReceivePanel::OnClaimButton);
  // The registered name begins with "Subscriptions." and not with the "Simmerak.UI." that the
  // other shop entries carry, so a search by that prefix misses this type.
  Component<Subscriptions::SubscriptionInfo, ::Engine::Component>(registry,
                                                                  "Subscriptions.SubscriptionInfo")
      .Field("headerLabels", &Subscriptions::SubscriptionInfo::headerLabels)
      .Field("buyButton", &Subscriptions::SubscriptionInfo::buyButton)
      .Field("rewardObjects", &Subscriptions::SubscriptionInfo::rewardObjects)
      .Field("priceLabel", &Subscriptions::SubscriptionInfo::priceLabel)
      .Field("priceLabelTextSetter", &Subscriptions::SubscriptionInfo::priceLabelTextSetter)
      .Field("claimButton", &Subscriptions::SubscriptionInfo::claimButton)
      .Field("nextRewardsLabelSetter", &Subscriptions::SubscriptionInfo::nextRewardsLabelSetter)
      .Method("ClaimRewards", &Subscriptions::SubscriptionInfo::ClaimRewards)
      .Method("ShowSubscription", &Subscriptions::SubscriptionInfo::ShowSubscription);
  Component<UIBoostInfinityLifeTimeSetter, ::Engine::Component>(
      registry, "Simmerak.UI.UIBoostInfinityLifeTimeSetter")
      .Field("boosterId", &UIBoostInfinityLifeTimeSetter::boosterId);
}

}  // namespace

// May be called repeatedly on the same registry: the first call does the work and later ones
// change nothing.
void RegisterShopTypes(Base::Registry& registry) {
  // The controller stands for the whole shop here. RegisterShopPanel adds it under exactly this
  // name; if the name changed there alone, this test would never match and a second call would
  // register everything again.
  if (registry.Find("Simmerak.UI.UIShopPanelController")) return;
  // The shared registrations run ahead of the shop's own steps, whose components name bases such
  // as UIPanelChild, UIBaseModalPanel and UIBaseStandardPanel that none of the five steps
  // registers.
  RegisterSceneComponents(registry);
  // The subscription's gift list shows its gifts with the festival windows' reward objects.
  RegisterEventTypes(registry);
  // This step adds the name tested above, so from here on a further call returns early, even
  // though the other four steps are still to come.
  RegisterShopPanel(registry);
  RegisterShopItems(registry);
  RegisterSpecialOffers(registry);
  RegisterTimedBundlePacks(registry);
  RegisterSubscription(registry);
}

}  // namespace Simmerak::UI
