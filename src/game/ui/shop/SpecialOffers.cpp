/*
 * Fills the special offer cards with a live offer group's prices, rewards and countdown, and opens
 * at most one window per city entry. A group card takes its group, passes offer i to card i, and
 * that card draws itself, buys through the live offers service and waits for the success or
 * failure signal. Buying raises a shared animation wait flag; a failure lowers it, a success hands
 * over to the top bar animation. A card needs its group before it is enabled, since the countdown
 * starts there. The city entry reads its facts first, then chooses, then shows and saves.
 */
#include "game/ui/shop/SpecialOffers.h"

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IDataService.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/localization/Label.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/offers/OfferContents.h"
#include "framework/offers/OffersGroup.h"
#include "framework/store/IStoreService.h"
#include "framework/store/StoreConfig.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/ConfigNodeBases.h"
#include "game/modules/Modules.h"
#include "game/modules/SmallModules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/IStoreModule.h"
#include "game/store/LiveOfferBindings.h"
#include "game/ui/events/UIDailyLoginPresentation.h"
#include "game/ui/shop/OfferLooks.h"
#include "game/ui/shop/ShopSupport.h"

namespace Simmerak::UI {

namespace {

using Tarvello::LiveOps::Offers::LabelConfiguration;
using Tarvello::LiveOps::Offers::Offer;
using Tarvello::LiveOps::Offers::OffersGroup;

constexpr const char* NameLabel = "name";
constexpr const char* ColorLabel = "color";
constexpr const char* RestaurantLabel = "prog_rest";
constexpr const char* StickerLabel = "stickerValue";
constexpr const char* DefaultTitleKey = "UITitleSpecialOffer";
constexpr const char* VisualKeyName = "visual";
constexpr const char* StickerFormatKey = "Value";
constexpr const char* TimeLeftKey = "UITimeLeft";
constexpr const char* NoBreakSpace = "\u00A0";
// Random boosters carry no identifier of their own here, so a reward slot has to use this id to
// show them.
constexpr const char* RandomBoosterId = "RandomBooster";
constexpr const char* BoostersKey = "UIBoosters";
constexpr const char* HardCurrencyId = "hardCurrency";
constexpr const char* SoftCurrencyId = "softCurrency";

// A missing label and a null entry both give null. The pointer is borrowed from the map and must
// not outlive it.
const LabelConfiguration* FindLabel(
    const Base::OrderedMap<std::string, std::shared_ptr<LabelConfiguration>>& labels,
    const std::string& name) {
  const auto* found = labels.TryGet(name);
  return found && *found ? found->get() : nullptr;
}

void SetText(const Base::Handle<::Engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

/// A label's value: as the first value of its localized text when it has one, else plain.
void SetLabelValue(::Engine::Label& label, const std::string& text) {
  if (auto* localized = label.Object().GetComponent<Tarvello::Localization::Label>())
    localized->SetParameter(0, text);
  else
    label.SetText(text);
}

}  // namespace

// Pictures.

void CommonDataHolder::Describe(Base::TypeBuilder<CommonDataHolder> type) {
  // A picture list added to the class needs its own line here to become part of the reflected
  // type.
  type.Named("Simmerak.UI.CommonDataHolder")
      .Inherits<Tarvello::ConfigNode>()
      .Field("gemsSprites", &CommonDataHolder::gemsSprites)
      .Field("coinsSprites", &CommonDataHolder::coinsSprites)
      .Field("ribbonsSprites", &CommonDataHolder::ribbonsSprites)
      .Field("groupOfferBackgroundSprites", &CommonDataHolder::groupOfferBackgroundSprites)
      .Field("offerBackgroundSprites", &CommonDataHolder::offerBackgroundSprites)
      .Field("charactersOffersSprites", &CommonDataHolder::charactersOffersSprites)
      .Field("restaurantsOffersSprites", &CommonDataHolder::restaurantsOffersSprites);
}

// The cards dereference the result without a check, so it must stay non-null even when the
// configuration has no such node.
std::shared_ptr<CommonDataHolder> CommonDataHolder::Current() {
  return Data::ConfigNodes::ReadNode<CommonDataHolder>(DefaultConfigKey);
}

namespace {

// Borrowed pointer to the sprite, or null. With three ids, 0 to 2 are looked up, while 3 and -1
// give null. `near` only serves to reach the scene's assets.
const ::Engine::Sprite* FindSprite(const ::Engine::Component& near,
                                   const std::vector<std::string>& ids, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= ids.size()) return nullptr;
  const auto& assets = near.Manager().Assets();
  // The look-up is a callable that may be unset; calling it unchecked would fail in a scene
  // without one.
  return assets.findSprite ? assets.findSprite(ids[static_cast<std::size_t>(index)]) : nullptr;
}

}  // namespace

bool SetSpriteFromList(const Base::Handle<::Engine::Image>& image,
                       const std::vector<std::string>& ids, int index) {
  // The image has to exist before the search, because the search goes through it to the scene's
  // assets.
  if (!image) return false;
  const ::Engine::Sprite* sprite = FindSprite(*image, ids, index);
  if (!sprite) return false;
  image->sprite = *sprite;
  return true;
}

// Rewards.

void OfferRewardObject::SetCount(const std::string& text) {
  if (counter) SetLabelValue(*counter, text);
}

// Only the handles assigned here pass through the map, so a new handle field needs its own line.
void OfferRewardObject::RemapReferences(const ::Engine::CloneMap& map) {
  iconImage = map.Remap(iconImage);
  counter = map.Remap(counter);
}

// An offer.

void OfferObject::Awake() {
  // Connected for the component's whole life, so the click is hooked up once, while the signals in
  // OnEnable are tied to the active time and connected again on each activation.
  if (auto* button =
          purchaseButtonObject ? purchaseButtonObject->GetComponent<::Engine::Button>() : nullptr)
    button->Clicked.Connect(this, &OfferObject::BuyOffer, Life());
}

void OfferObject::OnEnable() {
  if (RuvexStore::IStoreService* store = Tarvello::Core::Store())
    store->StoreInitializationSuccess.Connect(this, &OfferObject::OnStoreInitializationSuccess,
                                              ActiveLife());
  // An inactive card hears no purchase results; the connections end with its active life.
  if (auto* offers = Shop::LiveOffers()) {
    offers->PurchaseSuccess.Connect(this, &OfferObject::OfferPurchaseSuccess, ActiveLife());
    offers->PurchaseFailed.Connect(this, &OfferObject::OfferPurchaseFailed, ActiveLife());
  }
}

void OfferObject::Initialize(std::shared_ptr<Offer> offer, const ::Engine::Sprite* backgroundSprite,
                             bool fromPopup) {
  liveOpsOffer = std::move(offer);
  offerFromPopup = fromPopup;
  // A null background means the card keeps the picture it already has, which is how the progress
  // and starter pack groups call this.
  if (backgroundSprite && backgroundImage) backgroundImage->sprite = *backgroundSprite;
  SetupOffer();
}

// Linear search; with duplicate ids the first slot wins. Null when the card has no slot for the
// reward.
OfferRewardObject* OfferObject::GetOfferRewardObjectForId(const std::string& id) const {
  for (const auto& reward : rewardObjects)
    if (reward && reward->rewardId == id) return reward.Get();
  return nullptr;
}

// Redraws the whole card from the offer and can run repeatedly: on initialization, once the store
// is ready and after a purchase. Everything a former run switched on or added up is therefore
// reset before the contents are read.
void OfferObject::SetupOffer() {
  if (!liveOpsOffer) return;
  const Offer& offer = *liveOpsOffer;
  const auto& labels = offer.Presentation().labels;
  if (offer.CanBePurchased()) {
    const LabelConfiguration* sticker = FindLabel(labels, StickerLabel);
    Shop::SetActive(valueSceneObject, sticker != nullptr);
    // The sticker's localizationKey is not looked up but inserted as it stands: a label holding
    // "300%" puts "300%" into the format. The name label below, by contrast, is a real key.
    if (sticker)
      SetText(valueLabel, Shop::LocalizedFormat(StickerFormatKey, {sticker->localizationKey}));
    Shop::SetActive(purchaseButtonObject, true);
    Shop::SetActive(purchasedObject, false);
  } else {
    Shop::SetActive(valueSceneObject, false);
    Shop::SetActive(purchaseButtonObject, false);
    Shop::SetActive(purchasedObject, true);
  }
  if (const LabelConfiguration* name = FindLabel(labels, NameLabel))
    SetText(offerName, Shop::Localized(name->localizationKey));
  // All slots are hidden first, and the loop over the contents shows again just those the offer
  // grants.
  for (const auto& reward : rewardObjects)
    if (reward) reward->Object().SetActive(false);
  Shop::SetActive(currencyObject, false);
  Shop::SetActive(otherObject, false);
  // Without this reset a second run would double the totals: 50 gems would become 100 in the
  // purchase animation.
  softCurrencyAmount = 0;
  hardCurrencyAmount = 0;
  // The concrete type of an item decides its reward id and which of the two sections, currency or
  // other, becomes visible.
  for (const auto& item : offer.Contents().Items()) {
    std::string rewardId;
    int amount = 0;
    if (auto* currency =
            dynamic_cast<Tarvello::LiveOps::Offers::Presets::GameCurrency*>(item.get())) {
      rewardId = currency->identifier;
      amount = currency->amount;
      Shop::SetActive(currencyObject, true);
    } else if (auto* booster = dynamic_cast<LiveOps::GameBooster*>(item.get())) {
      rewardId = booster->identifier;
      amount = booster->amount;
      Shop::SetActive(otherObject, true);
    } else if (auto* random = dynamic_cast<LiveOps::RandomBooster*>(item.get())) {
      rewardId = RandomBoosterId;
      amount = random->amount;
      Shop::SetActive(otherObject, true);
    }
    OfferRewardObject* reward = GetOfferRewardObjectForId(rewardId);
    // An item without a slot is skipped before the totals below, so it adds nothing to the
    // animation either.
    if (!reward) continue;
    reward->Object().SetActive(true);
    if (rewardId == RandomBoosterId)
      reward->SetCount(std::to_string(amount) + " " + Shop::Localized(BoostersKey));
    else
      reward->SetCount(std::to_string(amount));
    // Totals for the top bar animation; items of the same currency add up, so 50 and 20 gems fly
    // as 70.
    if (rewardId == HardCurrencyId) hardCurrencyAmount += amount;
    if (rewardId == SoftCurrencyId) softCurrencyAmount += amount;
  }
  RefreshCurrencies();
}

// Draws the price in one of two forms: the store's formatted real-money price without the gem
// icon, or a plain number beside the icon. The layout element is on for the first form and off for
// the second.
void OfferObject::RefreshCurrencies() {
  if (!liveOpsOffer) return;
  Store::IStoreModule* store = Shop::StoreModule();
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(liveOpsOffer->Contents().InAppId());
  auto* layout =
      priceLabel ? priceLabel->Object().GetComponent<::Engine::LayoutElement>() : nullptr;
  if (item && item->isInapp) {
    Shop::SetActive(priceHardCurrencyImage, false);
    SetText(priceLabel, store ? store->GetInAppFormattedCost(item->itemID) : std::string());
    if (layout) layout->SetEnabled(true);
    return;
  }
  Shop::SetActive(priceHardCurrencyImage, true);
  // Only the first currency cost counts. A missing item, an empty cost list or a null first entry
  // gives 0.
  const int cost = item && !item->itemsCurrencyCosts.empty() && item->itemsCurrencyCosts[0]
                       ? item->itemsCurrencyCosts[0]->cost
                       : 0;
  SetText(priceLabel, std::to_string(cost));
  if (layout) layout->SetEnabled(false);
  // The icon and the layout element have just been switched, so the row around the price is laid
  // out again at once.
  if (::Engine::GameObject* parent = priceLabel ? priceLabel->Object().Parent() : nullptr)
    if (auto* rect = parent->GetComponent<::Engine::RectTransform>())
      ::Engine::Layout::Rebuild(*rect);
}

void OfferObject::BuyOffer() {
  if (!liveOpsOffer) return;
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(liveOpsOffer->Contents().InAppId());
  // The gem balance matters only for items bought with game currency; in-app items go straight to
  // the service.
  if (item && !item->isInapp) {
    const int cost = !item->itemsCurrencyCosts.empty() && item->itemsCurrencyCosts[0]
                         ? item->itemsCurrencyCosts[0]->cost
                         : 0;
    Save::SaveData* save = Save::Current();
    // Without a save the balance counts as 0, so any price above 0 ends in the not-enough-gems
    // branch.
    const int gems = save ? save->Items().HardCurrency() : 0;
    // A balance equal to the price is enough. With 20 gems and a price of 30 the store module
    // receives the full 30, not the missing 10, and no purchase starts.
    if (gems < cost) {
      if (Store::IStoreModule* store = Shop::StoreModule()) store->HandleNotEnoughGems(cost, {});
      return;
    }
  }
  auto* offers = Shop::LiveOffers();
  // Checked before the flag is raised: without a service no result would arrive to lower it again.
  if (!offers) return;
  // Raised before the request, so that a result arriving during the call can still lower it.
  // Raising it afterwards could leave the counters frozen.
  Shop::SetWaitForAnimation(true);
  offers->PurchaseOffer(*liveOpsOffer);
}

void OfferObject::OfferPurchaseSuccess(Offer& offer) {
  // Only the bought offer's card holds and then releases the top bar: a card that merely hears
  // of another offer's purchase would hold it with nothing to release it.
  if (!liveOpsOffer || &offer != liveOpsOffer.get()) return;
  Shop::SetWaitForAnimation(true);
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(offer.Contents().InAppId());
  const std::string placement = offerFromPopup ? "popup" : "store";
  if (Store::IStoreModule* store = Shop::StoreModule()) {
    if (item && item->isInapp)
      store->ReportOfferPurchase(offer, placement);
    else
      store->ReportOfferVirtualPurchase(offer, placement);
  }
  // Coins go first, gems second, both as added up by the last SetupOffer. The city id decides
  // whether the coins count as the current city's.
  Shop::PlayTopBarAnimationOrRelease(softCurrencyAmount, hardCurrencyAmount,
                                     Shop::LastUnlockedCityId());
  // Redrawn last, so the card changes to its bought state if the offer can no longer be purchased.
  SetupOffer();
}

// Does not compare the offer: after a failure there is no reward to animate, so the flag is
// lowered whichever offer it was.
void OfferObject::OfferPurchaseFailed(Offer&) { Shop::SetWaitForAnimation(false); }

void OfferObject::RemapReferences(const ::Engine::CloneMap& map) {
  valueSceneObject = map.Remap(valueSceneObject);
  valueLabel = map.Remap(valueLabel);
  offerName = map.Remap(offerName);
  purchaseButtonObject = map.Remap(purchaseButtonObject);
  priceLabel = map.Remap(priceLabel);
  priceHardCurrencyImage = map.Remap(priceHardCurrencyImage);
  purchasedObject = map.Remap(purchasedObject);
  backgroundImage = map.Remap(backgroundImage);
  for (auto& reward : rewardObjects) reward = map.Remap(reward);
  currencyObject = map.Remap(currencyObject);
  otherObject = map.Remap(otherObject);
}

// Group cards.

void SpecialOfferGroupObject::FillOffers(const ::Engine::Sprite* background, bool popup) {
  // Pairs by position and stops at the shorter list. With three cards and two offers the third
  // card is left untouched, and an empty card handle uses up its offer without showing it.
  if (!liveOpsOffersGroup) return;
  const auto& offers = liveOpsOffersGroup->Offers();
  for (std::size_t i = 0; i < offerObjects.size() && i < offers.size(); ++i)
    if (offerObjects[i]) offerObjects[i]->Initialize(offers[i], background, popup);
}

// Falls back to the generic title when the group, its name label or the label's key is missing.
std::string SpecialOfferGroupObject::GroupTitle() const {
  const LabelConfiguration* name =
      liveOpsOffersGroup ? FindLabel(liveOpsOffersGroup->Presentation().labels, NameLabel)
                         : nullptr;
  return Shop::Localized(name && !name->localizationKey.empty() ? name->localizationKey
                                                                : DefaultTitleKey);
}

// Reads the label's localizationKey as a number instead of translating it: "2" gives 2, "2a" gives
// none.
std::optional<int> SpecialOfferGroupObject::GroupLabelNumber(const std::string& label) const {
  const LabelConfiguration* found =
      liveOpsOffersGroup ? FindLabel(liveOpsOffersGroup->Presentation().labels, label) : nullptr;
  return found ? Shop::ParseInt(found->localizationKey) : std::nullopt;
}

std::string SpecialOfferGroupObject::TimerText(Base::TimeSpan remaining) const {
  std::string text =
      Shop::FormatRemaining(remaining, "UIMiscTimeDays", "UIMiscTimeHours", "UIMiscTimeMinutes");
  if (!PrefixTimeLeft()) return text;
  // A label that breaks the line breaks it after the words, never inside the time.
  std::string together;
  // Going byte by byte is fine for UTF-8, where a space byte never occurs inside a longer
  // character. A time such as "2d 5h" stays on one line, and the space added after the prefix
  // remains a possible break.
  for (char c : text) together += c == ' ' ? std::string(NoBreakSpace) : std::string(1, c);
  return Shop::Localized(TimeLeftKey) + " " + together;
}

void SpecialOfferGroupObject::OnEnable() {
  // A card enabled without a group starts no countdown, and setting the group later does not start
  // one either.
  if (!liveOpsOffersGroup) return;
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    TimerUpdateRoutineHandler = host->StartRoutine(
        RefreshTimer(Base::Handle<SpecialOfferGroupObject>(this)), {}, ActiveLife().GetToken());
}

void SpecialOfferGroupObject::OnDisable() { StopTimer(); }

void SpecialOfferGroupObject::StopTimer() {
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    host->StopRoutine(TimerUpdateRoutineHandler);
  // Cleared even without a host, so the card never keeps the handle of a former countdown.
  TimerUpdateRoutineHandler = {};
}

// Static and given a handle instead of `this`, because the card can be destroyed while the routine
// is suspended. Each pass reads the remaining time afresh, draws it and waits a second.
Base::Routine SpecialOfferGroupObject::RefreshTimer(Base::Handle<SpecialOfferGroupObject> card) {
  while (card && card->liveOpsOffersGroup) {
    std::optional<Base::TimeSpan> remaining =
        card->liveOpsOffersGroup->GetRemainingAvailabilityTime();
    // A group without an end, or timed from a first showing not yet made, has no time to
    // count: the timer hides until the service gives one.
    if (card->timerLabel)
      card->timerLabel->Object().SetActive(card->showTimer && remaining.has_value());
    // Without a remaining time the text stays as it was behind the hidden label, and the loop
    // keeps asking each second.
    if (remaining) SetText(card->timerLabel, card->TimerText(*remaining));
    co_await Base::WaitForSeconds{1.0f};
    // The card may have gone during the wait; this must come before it is touched again.
    if (!card) co_return;
    // Tests the time read before the wait. With half a second left, the next pass reads zero or
    // less, draws that, and one second later the label becomes "0" and the routine ends.
    if (remaining && remaining->Ticks() <= 0) {
      SetText(card->timerLabel, "0");
      co_return;
    }
  }
}

void SpecialOfferGroupObject::RemapReferences(const ::Engine::CloneMap& map) {
  timerLabel = map.Remap(timerLabel);
  for (auto& offer : offerObjects) offer = map.Remap(offer);
  // A copied handle would refer to the source card's routine, and stopping the clone's timer would
  // then stop that one.
  TimerUpdateRoutineHandler = {};
}

void SpecialOfferCyclicObject::InitializeForGroupOffer(std::shared_ptr<OffersGroup> offersGroup,
                                                       bool popup) {
  liveOpsOffersGroup = std::move(offersGroup);
  if (!liveOpsOffersGroup) return;
  SetText(offerNameLabel, GroupTitle());
  // Without a usable number the card keeps its current scheme, which is 0 unless set before.
  if (std::optional<int> scheme = GroupLabelNumber(ColorLabel)) colorScheme = *scheme;
  std::shared_ptr<CommonDataHolder> pictures = CommonDataHolder::Current();
  // A scheme outside the list yields a null background, and the offer cards then keep their own.
  FillOffers(FindSprite(*this, pictures->offerBackgroundSprites, colorScheme), popup);
  SetupScheme();
}

// Each list is indexed by the same scheme number, so their entries must be in the same order. A
// list that is too short leaves just its own picture unchanged.
void SpecialOfferCyclicObject::SetupScheme() {
  std::shared_ptr<CommonDataHolder> pictures = CommonDataHolder::Current();
  SetSpriteFromList(backgroundImage, pictures->groupOfferBackgroundSprites, colorScheme);
  SetSpriteFromList(characterImage, pictures->charactersOffersSprites, colorScheme);
  SetSpriteFromList(offerRibbonImage, pictures->ribbonsSprites, colorScheme);
}

void SpecialOfferCyclicObject::RemapReferences(const ::Engine::CloneMap& map) {
  SpecialOfferGroupObject::RemapReferences(map);
  offerNameLabel = map.Remap(offerNameLabel);
  backgroundImage = map.Remap(backgroundImage);
  characterImage = map.Remap(characterImage);
  offerRibbonImage = map.Remap(offerRibbonImage);
}

void SpecialOfferProgressObject::InitializeForGroupOffer(std::shared_ptr<OffersGroup> offersGroup,
                                                         bool popup) {
  liveOpsOffersGroup = std::move(offersGroup);
  if (!liveOpsOffersGroup) return;
  SetText(offerNameLabel, GroupTitle());
  if (std::optional<int> restaurant = GroupLabelNumber(RestaurantLabel))
    SetSpriteFromList(restaurantImage, CommonDataHolder::Current()->restaurantsOffersSprites,
                      *restaurant);
  // The flag has to be set as well as the label, because the countdown sets the label's visibility
  // again each second and would bring a label hidden only here back.
  showTimer = !popup;
  if (timerLabel) timerLabel->Object().SetActive(showTimer);
  Shop::SetActive(congratulationsSceneObject, popup);
  FillOffers(nullptr, popup);
}

void SpecialOfferProgressObject::RemapReferences(const ::Engine::CloneMap& map) {
  SpecialOfferGroupObject::RemapReferences(map);
  offerNameLabel = map.Remap(offerNameLabel);
  backgroundImage = map.Remap(backgroundImage);
  restaurantImage = map.Remap(restaurantImage);
  offerRibbonImage = map.Remap(offerRibbonImage);
  congratulationsSceneObject = map.Remap(congratulationsSceneObject);
}

// Has no title or pictures of its own to set. A null group is harmless, since FillOffers returns
// at once.
void SpecialOfferStarterPackObject::InitializeForGroupOffer(
    std::shared_ptr<OffersGroup> offersGroup, bool popup) {
  liveOpsOffersGroup = std::move(offersGroup);
  FillOffers(nullptr, popup);
}

// Popups.

void UISpecialOfferPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  // Tied to the button's life, so the connection lasts no longer than the button itself.
  if (closeButton)
    closeButton->Clicked.Connect(this, &UISpecialOfferPanel::Close, closeButton->Life());
}

void UISpecialOfferPanel::ShowForOffersGroup(std::shared_ptr<OffersGroup> offersGroup) {
  if (!offersGroup) return;
  // Marked before the card is filled and shown, so a group timed from its first showing can
  // already have a remaining time when the countdown starts.
  offersGroup->MarkAsPresented();
  // Must precede Show, as the card starts its countdown on being enabled and only if it has a
  // group.
  if (offerGroupObject) offerGroupObject->InitializeForGroupOffer(offersGroup, true);
  Tarvello::UI::UIElement::Show();
}

// The city entry's offer.

namespace {

constexpr const char* EveryPlacement = "ALL";

// Turns the visual's name into the matching panel type. Null without a UI service or when no look
// matches the name.
UISpecialOfferPanel* PopupFor(const std::string& visual) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui) return nullptr;
  UISpecialOfferPanel* popup = nullptr;
  WithOfferLook(visual,
                [&](auto look) { popup = ui->GetWindow<typename decltype(look)::Popup>(); });
  return popup;
}

/// The facts of the offer step as the game holds them now.
CityEntryOfferFacts ReadOfferFacts() {
  // The start-up and login fields keep their false defaults, so a choice made from these facts is
  // never the greeting.
  CityEntryOfferFacts facts;
  Modules::FlagsAccessModule* flags = Modules::Modules::FlagsAccess();
  // A missing flags module counts as purchases being allowed.
  facts.inAppPurchasesOff = flags && flags->IsIapDisabled();
  facts.offersVisible = Shop::SpecialOffersVisible();
  // Asking for the groups stamps the ones whose requirements are met: only when one may show.
  if (facts.inAppPurchasesOff || !facts.offersVisible) return facts;
  if (auto* offers = Shop::LiveOffers())
    facts.groups = offers->GetAvailableOffersGroupsForPlacement(EveryPlacement);
  return facts;
}

/// Opens the popup of the chosen group and saves all data; true when a popup opened.
bool ShowLiveOffer(const CityEntryOffer& offer) {
  bool shown = false;
  if (offer.kind == CityEntryOffer::Kind::LiveOffer)
    if (UISpecialOfferPanel* popup = PopupFor(offer.visual)) {
      popup->ShowForOffersGroup(offer.group);
      shown = true;
    }
  // Comes after the popup, so the group is already marked as presented when the data is saved. It
  // also runs when nothing was shown.
  if (auto* data = Tarvello::Core::Data()) data->SaveAll();
  return shown;
}

}  // namespace

// Decides from the facts and groups alone, without reaching for a service. The greeting is tested
// first, so it wins even with purchases off.
CityEntryOffer ChooseCityEntryOffer(const CityEntryOfferFacts& facts) {
  if (facts.atStartUp && facts.loginRewardWaiting) return {CityEntryOffer::Kind::LoginGreeting};
  if (facts.inAppPurchasesOff || !facts.offersVisible) return {};
  // The service's order is the priority. If the first group was presented, the second has no
  // visual and the third has "cyclic", the third is chosen.
  for (const std::shared_ptr<OffersGroup>& group : facts.groups) {
    if (!group || group->WasPresented()) continue;
    const std::string* visual = group->metadata.TryGet(std::string(VisualKeyName));
    if (!visual) continue;
    return {CityEntryOffer::Kind::LiveOffer, group, *visual};
  }
  return {};
}

bool ShowNextLiveOfferPopup() { return ShowLiveOffer(ChooseCityEntryOffer(ReadOfferFacts())); }

bool ShowCityEntryOffer(bool atStartUp) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* login = atStartUp && ui ? ui->GetWindow<UIDailyLoginPanel>() : nullptr;
  // Only the greeting is asked about here; the other fields stay at their defaults, so the answer
  // is the greeting or nothing. The live groups are not requested while a greeting takes the
  // entry.
  CityEntryOfferFacts greeting;
  greeting.atStartUp = atStartUp;
  greeting.loginRewardWaiting = login && login->IsRewardWaiting();
  // The greeting is chosen only when a reward waits, which requires a login window, so `login` is
  // not null inside this branch.
  if (ChooseCityEntryOffer(greeting).kind == CityEntryOffer::Kind::LoginGreeting)
    return login->ShowIfRewardWaiting();
  return ShowNextLiveOfferPopup();
}

}  // namespace Simmerak::UI
