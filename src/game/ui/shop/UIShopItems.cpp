/*
 * Runs the shop's cards along two purchase paths. Gems-priced cards buy through the store module
 * at once and fall back to its not-enough-gems handling; bundles and currency packs override Buy
 * and go through StartRealMoneyPurchase, whose answer arrives in a callback. That callback holds a
 * handle to the card, since the card may be gone by then, and it has to deal with the top bar's
 * wait flag for either result. Refresh fills the labels from the store item of the card's id, and
 * RemapReferences points a clone at its own parts.
 */
#include "game/ui/shop/UIShopItems.h"

#include "base/reflection/Registry.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/plugins/IGameServices.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/states/IStateService.h"
#include "framework/store/StoreConfig.h"
#include "framework/ui/service/IUIService.h"
#include "game/flow/FlowSupport.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/store/IStoreModule.h"
#include "game/tracking/EventTracker.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/shop/ShopSupport.h"
#include "game/ui/shop/UIAdditionalShopPanel.h"

namespace Simmerak::UI {

namespace {

constexpr const char* PurchaseSound = "MoneyFlowing";
constexpr const char* MultiplicationKey = "UIMultiplicationSymbol";
constexpr const char* CountParameter = "count";
constexpr const char* CoinsPackBinding = "Simmerak.Store.CoinsPackItemBinding";
constexpr const char* CurrencyPackBinding = "RuvexStore.Bindings.CurrencyPackItemBinding";
/// Coins packs always fly at the table's top level, whatever their amount.
constexpr int CoinsPackAnimationLevel = 6000;

void SetText(const Base::Handle<::Engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// Gems cards.

std::string UIShopItem::Cost() const {
  Store::IStoreModule* store = Shop::StoreModule();
  return std::to_string(store ? store->GetItemCost(id) : 0);
}

void UIShopItem::Initialize() {
  // Buy is virtual, so this one connection reaches the Buy of the card's real class; bundles and
  // currency packs need no wiring of their own.
  if (shopButton) shopButton->Clicked.Connect(this, &UIShopItem::Buy, Life());
}

void UIShopItem::Deinitialize() {
  if (shopButton) shopButton->Clicked.Disconnect(this, &UIShopItem::Buy);
}

void UIShopItem::UpdatePriceText() {
  if (price) price->SetText(Cost());
}

void UIShopItem::Buy() {
  Store::IStoreModule* store = Shop::StoreModule();
  if (!store) return;
  // The tap is reported before the outcome is known, so attempts that fail are counted too.
  if (Tracking::EventTracker* tracker = Shop::EventTracker())
    tracker->ShopItemClicked("gems", Cost(), id);
  if (store->TryPurchaseItem(id)) {
    PlayUISound(PurchaseSound);
    Refresh();
    return;
  }
  // The callback may run after the card is destroyed, so it holds a handle and checks it instead
  // of capturing this.
  Base::Handle<UIShopItem> self(this);
  store->HandleNotEnoughGems(store->GetItemCost(id), [self] {
    if (self) self->Refresh();
  });
}

// Each handle to a part of the card has to pass through the map, or a clone would keep pointing at
// the template's part. Subclasses call this first and then remap the handles they add.
void UIShopItem::RemapReferences(const ::Engine::CloneMap& map) {
  price = map.Remap(price);
  shopButton = map.Remap(shopButton);
}

const RuvexStore::DependentItem* UIShopBooster::SingleItemInPack() const {
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(id);
  if (!item || item->dependentItems.empty()) return nullptr;
  // The store keeps its items for its lifetime, so the entry outlives the card's use of it.
  return item->dependentItems.front().get();
}

bool UIShopBooster::Locked() const {
  const RuvexStore::DependentItem* single = SingleItemInPack();
  Save::SaveData* save = Save::Current();
  // Anything missing counts as locked: a pack without contents or an absent save leaves the card's
  // button off.
  return !single || !save || !save->UnlockedContent().IsUnlocked(single->itemID);
}

void UIShopBooster::Refresh() {
  UIShopItem::Refresh();
  Store::IStoreModule* store = Shop::StoreModule();
  const RuvexStore::DependentItem* single = SingleItemInPack();
  const int owned = store && single ? store->GetItemCount(single->itemID) : 0;
  const bool locked = Locked();
  for (const auto& object : lockedObjects) Shop::SetActive(object, locked);
  Shop::SetActive(boosterIcon, !locked);
  if (shopButton) shopButton->SetInteractable(!locked);
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(id);
  if (item) SetText(titleLabel, Shop::Localized(item->nameLocalizedStringKey));
  SetText(currentlyOwnedLabel,
          Shop::LocalizedFormat(ownedBoosterCountLocalizationKey, {std::to_string(owned)}));
  SetText(howManyInOnePackLabel, Shop::Localized(buyBoosterCountLocalizationKey) + " " +
                                     std::to_string(single ? single->itemCount : 0));
  if (item) SetText(tooltipLabel, Shop::Localized(item->descriptionLocalizedStringKey));
}

void UIShopBooster::RemapReferences(const ::Engine::CloneMap& map) {
  UIShopItem::RemapReferences(map);
  titleLabel = map.Remap(titleLabel);
  currentlyOwnedLabel = map.Remap(currentlyOwnedLabel);
  howManyInOnePackLabel = map.Remap(howManyInOnePackLabel);
  tooltipLabel = map.Remap(tooltipLabel);
  for (auto& object : lockedObjects) object = map.Remap(object);
  boosterIcon = map.Remap(boosterIcon);
}

// Real-money cards.

void StartRealMoneyPurchase(const std::string& id,
                            std::function<void(std::string, bool)> callback) {
  Store::IStoreModule* store = Shop::StoreModule();
  if (!store) return;
  auto* plugins = Tarvello::Core::Plugins();
  auto* gameServices = plugins ? plugins->GameServices() : nullptr;
  // A player who is not logged in gets only the login: the callback is dropped, the wait flag
  // stays as it was, and the purchase needs another tap.
  if (gameServices && !gameServices->IsLoggedIn()) {
    gameServices->LogIn();
    return;
  }
  if (Tracking::EventTracker* tracker = Shop::EventTracker())
    tracker->ShopItemClicked("real_money", store->GetFormattedBaseCostForItem(id), id);
  // The store answers every in-app item, once; an item it does not sell for money gets no
  // answer, so the top bar must not be held for it.
  std::shared_ptr<RuvexStore::IStoreItem> item = store->GetStoreItem(id);
  // The flag goes up before the purchase starts, so an answer that arrives inside the call can
  // still clear it. An item the store does not know raises it too.
  if (!item || item->IsInapp()) Shop::SetWaitForAnimation(true);
  store->TryPurchaseInApp(id, std::move(callback));
}

std::string UIShopBundle::Cost() const {
  Store::IStoreModule* store = Shop::StoreModule();
  return store ? store->GetInAppFormattedCost(id) : std::string();
}

void UIShopBundle::UIBooster::SetActive(bool active) const {
  Shop::SetActive(boostContainer, active);
  if (countText) countText->Object().SetActive(active);
}

void UIShopBundle::UIBooster::InitBooster(int count) const {
  SetText(countText, Shop::LocalizedFormat(MultiplicationKey, {std::to_string(count)}));
}

void UIShopBundle::Refresh() {
  UIShopItem::Refresh();
  RefreshBoosters();
  RefreshCurrencies();
  RefreshLabels();
}

void UIShopBundle::RefreshBoosters() {
  // Hides every slot first, so a booster that is no longer in the bundle does not stay visible.
  for (const UIBooster& booster : uIBoosts) booster.SetActive(false);
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(id);
  if (!item) return;
  for (const auto& dependent : item->dependentItems) {
    if (!dependent) continue;
    for (const UIBooster& booster : uIBoosts) {
      // The first slot with the booster's id takes the count. If the pack lists 3 of A and 2 of B
      // and only A has a slot, A shows 3 and B appears nowhere.
      if (booster.boosterId != dependent->itemID) continue;
      booster.InitBooster(dependent->itemCount);
      booster.SetActive(true);
      break;
    }
  }
}

void UIShopBundle::RefreshCurrencies() {
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(id);
  if (!item || item->bindingParameters.empty()) {
    Tarvello::Log::Error("Bundle " + id + " have no binding parameters");
    return;
  }
  const std::string value = Shop::BindingParameter(*item, CountParameter).value_or("");
  SetText(hardCurrencyCount, Shop::LocalizedFormat(MultiplicationKey, {value}));
  // The text is shown as it is, but the amount used later for the animation changes only if the
  // text parses; otherwise the former amount stays.
  if (std::optional<int> amount = Shop::ParseInt(value)) hardCurrencyAmount = *amount;
}

void UIShopBundle::RefreshLabels() {
  if (std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(id))
    SetText(bundleName, Shop::Localized(item->nameLocalizedStringKey));
}

void UIShopBundle::Buy() {
  // A card destroyed before the answer can no longer finish the purchase, so the callback then
  // clears the wait flag itself; without this the flag would stay set.
  Base::Handle<UIShopBundle> self(this);
  StartRealMoneyPurchase(id, [self](std::string itemId, bool success) {
    if (self)
      self->PurchaseFinished(itemId, success);
    else
      Shop::SetWaitForAnimation(false);
  });
}

void UIShopBundle::PurchaseFinished(const std::string&, bool success) {
  if (!success) {
    Shop::SetWaitForAnimation(false);
    return;
  }
  // On success the flag is not cleared here but left to this call. The amount comes from the last
  // RefreshCurrencies, so the card has to be refreshed before it is bought.
  Shop::PlayTopBarAnimationOrRelease(0, hardCurrencyAmount, 0, true);
}

void UIShopBundle::RemapReferences(const ::Engine::CloneMap& map) {
  UIShopItem::RemapReferences(map);
  hardCurrencyCount = map.Remap(hardCurrencyCount);
  bundleName = map.Remap(bundleName);
  for (UIBooster& booster : uIBoosts) {
    booster.boostContainer = map.Remap(booster.boostContainer);
    booster.countText = map.Remap(booster.countText);
  }
}

// Copies the card's fields but not OnPurchaseSucceeded, so a copied card starts with no listeners.
UIShopCurrency::UIShopCurrency(const UIShopCurrency& other)
    : UIShopItem(other), count(other.count), image(other.image) {}

const ::Engine::Sprite* UIShopCurrency::Sprite() const { return image ? &image->sprite : nullptr; }

void UIShopCurrency::SetSprite(const ::Engine::Sprite& sprite) {
  if (image) image->sprite = sprite;
}

std::string UIShopCurrency::Cost() const {
  Store::IStoreModule* store = Shop::StoreModule();
  return store ? store->GetInAppFormattedCost(id) : std::string();
}

void UIShopCurrency::Refresh() {
  UIShopItem::Refresh();
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(id);
  if (!item || item->bindingParameters.empty()) {
    Tarvello::Log::Error("Gems pack " + id + " have no binding parameters");
    return;
  }
  SetText(count,
          Shop::LocalizedFormat(MultiplicationKey,
                                {Shop::BindingParameter(*item, CountParameter).value_or("")}));
}

void UIShopCurrency::Buy() {
  Base::Handle<UIShopCurrency> self(this);
  StartRealMoneyPurchase(id, [self](std::string itemId, bool success) {
    if (self)
      self->HandlePurchaseFinished(itemId, success);
    else
      Shop::SetWaitForAnimation(false);
  });
}

void UIShopCurrency::HandlePurchaseFinished(const std::string&, bool success) {
  // Unlike a bundle, the pack clears the flag at once for either result; any animation is started
  // after that.
  Shop::SetWaitForAnimation(false);
  if (!success) return;
  auto* ui = Tarvello::Core::UI();
  if (auto* popup = ui ? ui->GetWindow<UIAdditionalShopPanel>() : nullptr;
      popup && (popup->IsVisible() || popup->IsShowing()))
    popup->Tarvello::UI::UIElement::Hide();
  std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(id);
  if (item) {
    const auto& parameters = item->bindingParameters;
    // Coins packs hold their amount in the first parameter, currency packs in the second. Coins
    // fly in any state, gems only while the city state is current; a null entry or text that does
    // not parse plays nothing.
    if (item->bindingClassName == CoinsPackBinding && !parameters.empty() && parameters[0]) {
      if (std::optional<int> coins = Shop::ParseInt(parameters[0]->value))
        Shop::PlayTopBarAnimationOrRelease(*coins, 0, CoinsPackAnimationLevel, true);
    } else if (item->bindingClassName == CurrencyPackBinding && parameters.size() >= 2 &&
               parameters[1] && Flow::IsCityStateCurrent()) {
      if (std::optional<int> gems = Shop::ParseInt(parameters[1]->value))
        Shop::PlayTopBarAnimationOrRelease(0, *gems, 0, true);
    }
  }
  // Raised after a success even when the item is unknown or nothing flew, and last, so listeners
  // run after the animation has been asked for.
  OnPurchaseSucceeded();
}

void UIShopCurrency::RemapReferences(const ::Engine::CloneMap& map) {
  UIShopItem::RemapReferences(map);
  count = map.Remap(count);
  image = map.Remap(image);
}

}  // namespace Simmerak::UI
