/*
 * Keeps a subscription panel in step with the current subscription module. UpdateValues runs from
 * Start, on every Update and on the module's events, and begins with TakeModule so that the rest
 * works on the module of the moment. The panel then takes one of three states: not subscribed,
 * which leads to ShowPrice; subscribed with a gift due; or subscribed and waiting, with the time
 * left. Localized labels go through SetLocalized, which skips unchanged text. The two button
 * handlers only open windows.
 */
#include "game/ui/shop/SubscriptionInfo.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/localization/Label.h"
#include "framework/store/IStoreService.h"
#include "framework/ui/service/IUIService.h"
#include "game/addons/ExtensionMethods.h"
#include "game/modules/Modules.h"
#include "game/store/SubscriptionModule.h"
#include "game/ui/shop/ShopSupport.h"
#include "game/ui/shop/UISubscription.h"

namespace Simmerak::Subscriptions {

namespace {

constexpr const char* BuyKey = "UIButtonBuy";
constexpr const char* PriceKey = "subscriptionPrice";

void ShowObject(const Base::Handle<Tarvello::Localization::Label>& label, bool shown) {
  if (label) label->Object().SetActive(shown);
}

/// Sets the key and values unless the label shows them already: the panel redraws every frame,
/// and each change lays the label out again. Values past the given ones are kept by the label.
void SetLocalized(Tarvello::Localization::Label& label, const std::string& key,
                  const std::vector<std::string>& values) {
  const std::vector<std::string>& shown = label.Controller().parameters;
  // The size check comes first because std::equal reads as many shown values as there are given
  // ones. A label showing {"5", "x"} is left alone when asked for {"5"} and set again for {"6"};
  // with no values given, the key alone decides.
  if (label.Key() == key && shown.size() >= values.size() &&
      std::equal(values.begin(), values.end(), shown.begin()))
    return;
  label.SetText(key, values);
}

// Does nothing when the object is unset or carries no Button. The connection is bound to the
// button's life.
void Connect(const Base::Handle<::Engine::GameObject>& object, SubscriptionInfo& info,
             void (SubscriptionInfo::*method)()) {
  if (auto* button = object ? object->GetComponent<::Engine::Button>() : nullptr)
    button->Clicked.Connect(&info, method, button->Life());
}

}  // namespace

void SubscriptionInfo::Start() {
  Connect(claimButton, *this, &SubscriptionInfo::ClaimRewards);
  Connect(buyButton, *this, &SubscriptionInfo::ShowSubscription);
  UpdateValues();
}

void SubscriptionInfo::TakeModule() {
  Store::SubscriptionModule* current = Modules::Modules::Subscription();
  if (current == module) return;
  // Ends the connections to the former module before the new one is taken, so a replaced module no
  // longer redraws the panel. When the new module is null, the connections simply stay ended.
  moduleEvents.Restart();
  module = current;
  if (!module) return;
  module->SubscriptionStarted.Connect(this, &SubscriptionInfo::UpdateValues, moduleEvents);
  module->SubscriptionStopped.Connect(this, &SubscriptionInfo::UpdateValues, moduleEvents);
  module->RewardClaimed.Connect(this, &SubscriptionInfo::UpdateValues, moduleEvents);
}

void SubscriptionInfo::UpdateValues() {
  TakeModule();
  for (const auto& reward : rewardObjects)
    if (reward) reward->UpdateValues();
  if (!module || !Store::SubscriptionModule::IsSubscriptionActive()) {
    UI::Shop::SetActive(buyButton, true);
    UI::Shop::SetActive(claimButton, false);
    ShowObject(nextRewardsLabelSetter, false);
    wasInAppInitiated = true;
    ShowPrice();
    return;
  }
  UI::Shop::SetActive(buyButton, false);
  const bool due = module->DailyRewardAvailable();
  UI::Shop::SetActive(claimButton, due);
  ShowObject(nextRewardsLabelSetter, !due);
  if (due || !nextRewardsLabelSetter) return;
  const std::string left =
      Addons::ExtensionMethods::GetFormattedString(module->GetTimeToNextDailyReward());
  // Only the first parameter is the time; the others stay as the label holds them. {"5h", "x"}
  // becomes {"4h", "x"}, and an empty list grows to one slot so that values[0] exists.
  std::vector<std::string> values = nextRewardsLabelSetter->Controller().parameters;
  if (values.empty()) values.resize(1);
  values[0] = left;
  SetLocalized(*nextRewardsLabelSetter, nextRewardsLabelSetter->Key(), values);
}

void SubscriptionInfo::ShowPrice() {
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  const std::string& product = Store::SubscriptionConfig::Instance().SubscriptionStoreItemKey;
  const std::string price =
      store ? store->GetItemFormattedPrice(product, "", RuvexStore::PriceFormat::Name) : "0";
  // The target is chosen in order: the setter, then a localized label on the price label's own
  // object, then the plain label, which gets finished text instead of a key.
  Tarvello::Localization::Label* localized = priceLabelTextSetter.Get();
  if (!localized && priceLabel)
    localized = priceLabel->Object().GetComponent<Tarvello::Localization::Label>();
  // A price the store cannot give yet reads as the plain buy word, never as an empty price.
  const bool unpriced = price == "0" || price.empty();
  if (localized) {
    SetLocalized(*localized, unpriced ? BuyKey : PriceKey,
                 unpriced ? std::vector<std::string>{} : std::vector<std::string>{price});
    return;
  }
  if (priceLabel)
    priceLabel->SetText(unpriced ? UI::Shop::Localized(BuyKey)
                                 : UI::Shop::LocalizedFormat(PriceKey, {price}));
}

void SubscriptionInfo::OnEnable() {
  // The header is switched off and on so its labels lay themselves out again.
  if (headerLabels) {
    headerLabels->SetActive(false);
    headerLabels->SetActive(true);
  }
}

void SubscriptionInfo::ClaimRewards() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* panel = ui ? ui->GetWindow<UI::UISubscriptionsReceivePanel>() : nullptr)
    panel->ForceShow();
}

void SubscriptionInfo::ShowSubscription() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  // The qualified call runs UIElement's own Show and skips any override of it in the window class.
  if (auto* window = ui ? ui->GetWindow<UI::UISubscriptionWindow>() : nullptr)
    window->Tarvello::UI::UIElement::Show();
}

}  // namespace Simmerak::Subscriptions
