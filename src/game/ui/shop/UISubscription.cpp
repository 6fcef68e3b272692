/*
 * Runs the subscription's offer window, the panel with the day's gifts and two small label
 * writers. UpdateValues sets the window's buttons and price when it opens and on the module's
 * events, while Update keeps the buttons and countdowns current in between. A purchase goes from
 * BuySubscription to the purchase service and comes back through Callback, which opens the gifts
 * panel and passes the bought item to the subscription module. Two lifetimes hold the listeners:
 * one for module events, ended on hiding, and one for purchase updates, ended by the answer or a
 * new attempt.
 */
#include "game/ui/shop/UISubscription.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/integrations/native/UrlOpener.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/localization/Label.h"
#include "framework/purchases/IInAppPurchasesService.h"
#include "framework/purchases/IPurchase.h"
#include "framework/store/IStoreService.h"
#include "framework/store/StoreConfig.h"
#include "framework/ui/service/IUIService.h"
#include "game/addons/ExtensionMethods.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/GlobalConfig.h"
#include "game/modules/Modules.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/store/SubscriptionModule.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/events/UIFoodFestivalRewardObject.h"
#include "game/ui/shop/ShopSupport.h"

namespace Simmerak::UI {

namespace {

using Tarvello::InAppPurchases::IInAppPurchasesService;
using Tarvello::InAppPurchases::IPurchase;
using Tarvello::InAppPurchases::PurchaseState;

constexpr const char* TermsKey = "subscriptionTermsInfoGP";
constexpr const char* BuyKey = "UIButtonBuy";
constexpr const char* PriceKey = "subscriptionPrice";
constexpr const char* PrivacyParameter = "PRIVACY_POLICY_URL";
constexpr const char* TermsParameter = "TERMS_OF_SERVICE_URL";
constexpr const char* PresentingCity = "sf";
constexpr int LevelsBeforeOffer = 18;

Store::SubscriptionModule* Subscription() { return Modules::Modules::Subscription(); }

const std::string& ProductKey() {
  return Store::SubscriptionConfig::Instance().SubscriptionStoreItemKey;
}

// Null both for an unset label and for one whose object has no localization component, so callers
// test the result and fall back to plain text.
Tarvello::Localization::Label* LocalizedLabel(const Base::Handle<::Engine::Label>& label) {
  return label ? label->Object().GetComponent<Tarvello::Localization::Label>() : nullptr;
}

void ShowLabel(const Base::Handle<::Engine::Label>& label, bool shown) {
  if (label) label->Object().SetActive(shown);
}

/// Shows the label with the span as its value, or hides it when no time is left.
void ShowSpan(const Base::Handle<::Engine::Label>& label, Base::TimeSpan span) {
  const bool shown = span.TotalSeconds() > 0;
  ShowLabel(label, shown);
  if (!shown) return;
  const std::string text = Addons::ExtensionMethods::GetFormattedString(span);
  if (auto* localized = LocalizedLabel(label))
    localized->SetParameter(0, text);
  else
    label->SetText(text);
}

std::string RemoteParameter(const char* key) {
  auto* plugins = Tarvello::Core::Plugins();
  auto* config = plugins ? plugins->Config() : nullptr;
  return config ? config->GetParameter(key, "") : std::string();
}

}  // namespace

SubscriptionAnswer ReadSubscriptionAnswer(const IPurchase* purchase,
                                          const std::string& productKey) {
  // The product is compared before the state is read, so a failed purchase of another product does
  // not end the wait for this one.
  if (!purchase || !purchase->Product() || purchase->Product()->Id() != productKey)
    return SubscriptionAnswer::NotYet;
  switch (purchase->State()) {
    case PurchaseState::Succeeded:
      return SubscriptionAnswer::Succeeded;
    case PurchaseState::Failed:
      return SubscriptionAnswer::Failed;
    default:
      return SubscriptionAnswer::NotYet;
  }
}

std::string ChooseLinkAddress(const std::string& configured, const std::string& fallback) {
  // Empty means nothing is configured and is handled first, so the error below is logged only for
  // a value that is set but is not a web address.
  if (configured.empty()) return fallback;
  if (Tarvello::Native::UrlOpener::IsWebAddress(configured)) return configured;
  Tarvello::Log::Error("The configured link is not a web address; the default one opens instead.");
  return fallback;
}

// Reward labels.

void SubscriptionPanelRewardObject::UpdateValues() {
  const Store::SubscriptionConfig& config = Store::SubscriptionConfig::Instance();
  int value = 0;
  if (nonItemType) {
    value = config.AdditionalSubscriptionsCoinsPercents;
  } else if (!config.Tiers.empty() && !config.Tiers.front().DailyRewards.empty()) {
    // The first item of the type wins and amounts are not added up: with items of 10 and 5 of that
    // type the label reads 10, and with none it reads 0.
    for (const Data::Item& item : config.Tiers.front().DailyRewards.front().items)
      if (item.type == itemType) {
        value = item.amount;
        break;
      }
  }
  if (!rewardLabel) return;
  if (auto* localized = LocalizedLabel(rewardLabel))
    localized->SetParameter(0, std::to_string(value));
  else
    rewardLabel->SetText(std::to_string(value));
}

// The window.

void UISubscriptionWindow::Initialize() {
  UIBaseModalPanel::Initialize();
  if (auto* terms = LocalizedLabel(subscriptionTermsInfoLabel)) terms->SetKey(TermsKey);
  const std::pair<Base::Handle<::Engine::Button>, void (UISubscriptionWindow::*)()> buttons[] = {
      {closeButton, &UISubscriptionWindow::CancelButton},
      {privacyPolicyButton, &UISubscriptionWindow::OpenPrivacyPolicyUrl},
      {termsOfServiceButton, &UISubscriptionWindow::OpenTermsOfServicePolicyUrl}};
  for (const auto& [button, method] : buttons)
    if (button) button->Clicked.Connect(this, method, button->Life());
  // The window also shows or hides these four as whole objects, so the button component is looked
  // up here, and an object without one stays unwired.
  const std::pair<Base::Handle<::Engine::GameObject>, void (UISubscriptionWindow::*)()> objects[] =
      {{startButton, &UISubscriptionWindow::BuySubscription},
       {okButton, &UISubscriptionWindow::CancelButton},
       {infoTermButton, &UISubscriptionWindow::ShowTerms},
       {infoTermCloseButton, &UISubscriptionWindow::CloseTerms}};
  for (const auto& [object, method] : objects)
    if (auto* button = object ? object->GetComponent<::Engine::Button>() : nullptr)
      button->Clicked.Connect(this, method, button->Life());
}

bool UISubscriptionWindow::ShowIfPossible() {
  if (IsVisible() || IsShowing()) return false;
  Data::Configuration* configuration = Data::Configuration::Current();
  std::shared_ptr<Data::CityData> city = configuration && configuration->Cities()
                                             ? configuration->Cities()->GetCityData(PresentingCity)
                                             : nullptr;
  // Refusals up to this point leave the save untouched, so a later call can still succeed: 17
  // completed levels are turned away, 18 go on.
  if (!city || city->GetCompletedLevelCount() < LevelsBeforeOffer) return false;
  Save::SaveData* save = Save::Current();
  if (!save || save->SubscriptionSave().PopupPresented()) return false;
  // The flag is set before the subscription check, so a player who is subscribed at this moment
  // uses up the one presentation without seeing the window.
  save->SubscriptionSave().SetPopupPresented();
  if (Store::SubscriptionModule::IsSubscriptionActive()) return false;
  Tarvello::UI::UIElement::Show();
  return true;
}

void UISubscriptionWindow::OnWillShow() {
  UIBaseModalPanel::OnWillShow();
  UpdateValues();
  CloseTerms();
  // Ending the earlier connections first keeps one handler per event, however often the window is
  // shown.
  moduleLife.Restart();
  if (Store::SubscriptionModule* module = Subscription()) {
    module->SubscriptionStarted.Connect(this, &UISubscriptionWindow::UpdateValues, moduleLife);
    module->SubscriptionStopped.Connect(this, &UISubscriptionWindow::UpdateValues, moduleLife);
    module->RewardClaimed.Connect(this, &UISubscriptionWindow::UpdateValues, moduleLife);
  }
}

// Only the module's events are dropped here. The purchase listener stays, so an answer that
// arrives after hiding still reaches Callback.
void UISubscriptionWindow::OnWillHide() {
  UIBaseModalPanel::OnWillHide();
  ClearEvents();
}

void UISubscriptionWindow::ClearEvents() { moduleLife.Restart(); }

void UISubscriptionWindow::UpdateValues() {
  const bool active = Store::SubscriptionModule::IsSubscriptionActive();
  Shop::SetActive(trialPanel, false);
  Shop::SetActive(startButton, !active);
  Shop::SetActive(okButton, active);
  // Both time labels are hidden even for an active subscription; Update shows them again with
  // fresh spans while time is left.
  ShowLabel(subscriptionTimeLeftLabel, false);
  ShowLabel(nextRewardLabel, false);
  for (const auto& reward : rewardObjects)
    if (reward) reward->UpdateValues();
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  // A missing store gives "0", which like an empty string means that no price is known; the label
  // then shows the buy text.
  const std::string price =
      store ? store->GetItemFormattedPrice(ProductKey(), "", RuvexStore::PriceFormat::Name) : "0";
  Tarvello::Localization::Label* localized =
      priceLabelTextSetter ? priceLabelTextSetter.Get() : LocalizedLabel(priceLabel);
  if (price == "0" || price.empty()) {
    if (localized)
      localized->SetKey(BuyKey);
    else if (priceLabel)
      priceLabel->SetText(Shop::Localized(BuyKey));
    return;
  }
  if (localized)
    localized->SetText(PriceKey, {price});
  else if (priceLabel)
    priceLabel->SetText(Shop::LocalizedFormat(PriceKey, {price}));
}

void UISubscriptionWindow::Update() {
  Store::SubscriptionModule* module = Subscription();
  // Without a module nothing is polled, and the state that UpdateValues set stays on screen.
  if (!module) return;
  if (Store::SubscriptionModule::IsSubscriptionActive()) {
    Shop::SetActive(okButton, true);
    Shop::SetActive(startButton, false);
    ShowLabel(subscriptionBenefitsLabel, false);
    ShowSpan(subscriptionTimeLeftLabel, module->GetSubscriptionTimeLeft());
    ShowSpan(nextRewardLabel, module->GetTimeToNextDailyReward());
    return;
  }
  Shop::SetActive(okButton, false);
  Shop::SetActive(startButton, true);
  ShowLabel(subscriptionBenefitsLabel, true);
  ShowLabel(subscriptionTimeLeftLabel, false);
  ShowLabel(nextRewardLabel, false);
}

void UISubscriptionWindow::BuySubscription() {
  // Checked again at the tap, because the subscription can have started since the buttons were
  // last set; they are then corrected and nothing is bought.
  if (Store::SubscriptionModule::IsSubscriptionActive()) {
    UpdateValues();
    return;
  }
  auto* purchases = Tarvello::Core::GetService<IInAppPurchasesService>();
  if (!purchases) return;
  // The old listener goes first, so two taps leave one listener and the answer is handled once.
  // The new one is connected before Purchase is called, so an update raised during that call is
  // not missed.
  StopListeningToPurchases();
  purchases->PurchaseUpdated.Connect(
      [this](IInAppPurchasesService::PurchasePtr purchase) { Callback(purchase); }, purchaseLife);
  purchases->Purchase(ProductKey());
}

void UISubscriptionWindow::Callback(const std::shared_ptr<IPurchase>& purchase) {
  // Updates of other products, and a pending one of this product, come before the answer: the
  // window listens on until this product succeeds or fails.
  const SubscriptionAnswer answer = ReadSubscriptionAnswer(purchase.get(), ProductKey());
  if (answer == SubscriptionAnswer::NotYet) return;
  // The answer is final, so listening stops for success and failure alike. After a failure the
  // window stays as it is, and another tap on the buy button connects again.
  StopListeningToPurchases();
  if (answer != SubscriptionAnswer::Succeeded) return;
  UpdateValues();
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* rewards = ui ? ui->GetWindow<UISubscriptionsReceivePanel>() : nullptr)
    rewards->ForceShow();
  // The purchase is known to have a product here, because ReadSubscriptionAnswer gives Succeeded
  // only for one that does. The cast yields null for an unknown item or one of another type, and
  // the module is then not called.
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  auto item = store ? std::dynamic_pointer_cast<RuvexStore::StoreItem>(
                          store->GetStoreItem(purchase->Product()->Id()))
                    : nullptr;
  if (item) Store::SubscriptionModule::ProcessBuySubscription(*item, *purchase);
}

void UISubscriptionWindow::ShowTerms() {
  if (termsPanel) termsPanel->Object().SetActive(true);
  Shop::SetActive(infoTermButton, false);
  Shop::SetActive(infoTermCloseButton, true);
}

void UISubscriptionWindow::CloseTerms() {
  if (termsPanel) termsPanel->Object().SetActive(false);
  Shop::SetActive(infoTermButton, true);
  Shop::SetActive(infoTermCloseButton, false);
}

void UISubscriptionWindow::OpenPrivacyPolicyUrl() {
  Tarvello::Native::UrlOpener::OpenURL(
      ChooseLinkAddress(RemoteParameter(PrivacyParameter), privacyPolicyUrl));
}

void UISubscriptionWindow::OpenTermsOfServicePolicyUrl() {
  Tarvello::Native::UrlOpener::OpenURL(
      ChooseLinkAddress(RemoteParameter(TermsParameter), termsOfServiceUrl));
}

// Today's gifts.

void UISubscriptionsReceivePanel::Initialize() {
  UIBaseModalPanel::Initialize();
  if (claimButton)
    claimButton->Clicked.Connect(this, &UISubscriptionsReceivePanel::OnClaimButton,
                                 claimButton->Life());
}

// Rebuilds the list for the panel and the two amounts for the claim animation. A gift of 20 hard
// currency, 500 soft currency and one store item gives three entries and the amounts 20 and 500.
void UISubscriptionsReceivePanel::SetCurrentRewards() {
  currentRewards.clear();
  Store::SubscriptionModule* module = Subscription();
  if (!module) return;
  module->SetupCurrentDailyRewards();
  softCurrencyToShow = 0;
  hardCurrencyToShow = 0;
  for (const Data::Reward& reward : module->GetCurrentDailyRewards())
    for (const Data::Item& item : reward.Items()) {
      Data::FoodFestivalRewardsAmount entry;
      entry.amount = item.amount;
      switch (item.type) {
        case Data::ItemType::HardCurrency:
          entry.rewardId = "hardCurrency";
          hardCurrencyToShow = item.amount;
          break;
        case Data::ItemType::SoftCurrency:
          entry.rewardId = "softCurrency";
          softCurrencyToShow = item.amount;
          break;
        case Data::ItemType::StoreItem:
          entry.rewardId = item.parameter;
          break;
        default:
          // This continues the item loop, so an item of another type is left out; a break would
          // add an entry without an id.
          continue;
      }
      currentRewards.push_back(entry);
    }
}

void UISubscriptionsReceivePanel::ShowContent() {
  SetCurrentRewards();
  UIFoodFestivalRewardObject::Fill(rewardObjects, currentRewards);
  Tarvello::UI::UIElement::Show();
}

void UISubscriptionsReceivePanel::OnClaimButton() {
  if (Store::SubscriptionModule* module = Subscription()) module->ClaimRewards();
  // The amounts are those noted when the panel was filled, so the animation does not depend on
  // what the module holds after the claim.
  Shop::PlayTopBarAnimationOrRelease(softCurrencyToShow, hardCurrencyToShow,
                                     Shop::LastUnlockedCityId());
  Tarvello::UI::UIElement::Hide();
}

// Infinite lives.

int UIBoostInfinityLifeTimeSetter::Minutes(const std::string& boosterId) {
  Data::Configuration* configuration = Data::Configuration::Current();
  Data::IBoostersConfig* boosters = configuration ? configuration->Boosters() : nullptr;
  // A missing configuration also gives 0, so the result does not tell it apart from an unknown id.
  if (!boosters) return 0;
  if (boosterId == "BoostInfinityLife") return boosters->InfinityLifeMinutesTimeAmount();
  if (boosterId == "BoostInfinityLifeSmall") return boosters->InfinityLifeMinutesTimeSmallAmount();
  if (boosterId == "BoostInfinityLifeBig") return boosters->InfinityLifeMinutesTimeBigAmount();
  return 0;
}

void UIBoostInfinityLifeTimeSetter::Start() {
  if (auto* localized = Object().GetComponent<Tarvello::Localization::Label>())
    localized->SetParameter(0, std::to_string(Minutes(boosterId)));
}

}  // namespace Simmerak::UI
