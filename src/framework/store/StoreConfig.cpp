/*
 * Registers the store's configuration types for reflection and answers look-ups over the loaded
 * section. Extensions append their entries to the section's lists, and StoreConfigData then
 * searches those lists linearly on each query, with no index to keep in step. Load must run before
 * look-ups can find anything; before it, and after Unload, they fall back to null, false, empty
 * lists or a stated default. Null list entries are tolerated by the searches and the id listings.
 */
#include "framework/store/StoreConfig.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace RuvexStore {

namespace {

// The member pointer selects which string is compared, so one search serves both items and
// currencies. The result shares ownership, so a found entry stays alive for the caller even after
// Unload drops the section.
template <typename T>
std::shared_ptr<T> FindById(const std::vector<std::shared_ptr<T>>& list, const std::string& id,
                            std::string T::*field) {
  for (const auto& entry : list)
    if (entry && (*entry).*field == id) return entry;
  return nullptr;
}

}  // namespace

void Currency::Describe(Base::TypeBuilder<Currency> type) {
  // The quoted names are the registered ones and are separate from the C++ identifiers; renaming a
  // member alone leaves its registered name unchanged.
  type.Named("RuvexStore.Currency")
      .Implements<ICurrency>()
      .Field("currencyID", &Currency::currencyID)
      .Field("nameLocalizedStringKey", &Currency::nameLocalizedStringKey)
      .Field("priceFormatLocalizedStringKey", &Currency::priceFormatLocalizedStringKey)
      .Field("isConsumable", &Currency::isConsumable)
      .Field("initialAmount", &Currency::initialAmount);
}

void DependentItem::Describe(Base::TypeBuilder<DependentItem> type) {
  type.Named("RuvexStore.DependentItem")
      .Field("itemID", &DependentItem::itemID)
      .Field("itemCount", &DependentItem::itemCount);
}

void ItemCurrencyCost::Describe(Base::TypeBuilder<ItemCurrencyCost> type) {
  type.Named("RuvexStore.ItemCurrencyCost")
      .Field("cost", &ItemCurrencyCost::cost)
      .Field("currencyID", &ItemCurrencyCost::currencyID);
}

void BindingParameter::Describe(Base::TypeBuilder<BindingParameter> type) {
  type.Named("RuvexStore.BindingParameter")
      .Field("name", &BindingParameter::name)
      .Field("value", &BindingParameter::value);
}

void StoreItem::Describe(Base::TypeBuilder<StoreItem> type) {
  type.Named("RuvexStore.StoreItem")
      .Implements<IStoreItem>()
      .Field("itemID", &StoreItem::itemID)
      .Field("nameLocalizedStringKey", &StoreItem::nameLocalizedStringKey)
      .Field("descriptionLocalizedStringKey", &StoreItem::descriptionLocalizedStringKey)
      .Field("valueInCents", &StoreItem::valueInCents)
      .Field("isInapp", &StoreItem::isInapp)
      .Field("isConsumable", &StoreItem::isConsumable)
      .Field("initialAmount", &StoreItem::initialAmount)
      .Field("autoconsumeOnPurchase", &StoreItem::autoconsumeOnPurchase)
      .Field("dependentItems", &StoreItem::dependentItems)
      .Field("itemsCurrencyCosts", &StoreItem::itemsCurrencyCosts)
      .Field("bindingClassName", &StoreItem::bindingClassName)
      .Field("bindingParameters", &StoreItem::bindingParameters);
}

// Keeps the configured order and any repeated ids. With entries "a", null, "b", "a" the result is
// "a", "b", "a".
std::vector<std::string> StoreItem::DependentItemIDs() const {
  std::vector<std::string> ids;
  for (const auto& entry : dependentItems)
    if (entry) ids.push_back(entry->itemID);
  return ids;
}

// The pointer belongs to this item's price list, so it must not outlive that entry. Null means no
// price, which lets a caller tell a missing price from a configured price of 0.
const ItemCurrencyCost* StoreItem::FindCost(const std::string& currencyID) const {
  for (const auto& entry : itemsCurrencyCosts)
    if (entry && entry->currencyID == currencyID) return entry.get();
  return nullptr;
}

// With prices 50 and then 40 in the same currency, the result is 50, since FindCost stops at the
// first match. A result of 0 can mean either a free item or no price; use FindCost where that
// matters.
std::int32_t StoreItem::GetCurrencyCost(const std::string& currencyID) const {
  const ItemCurrencyCost* cost = FindCost(currencyID);
  return cost ? cost->cost : 0;
}

// An entry that leaves its count unset gives 1, the field's default, so 0 comes back for an id
// that is not listed or an entry explicitly set to 0.
std::int32_t StoreItem::GetDependentItemCount(const std::string& itemId) const {
  for (const auto& entry : dependentItems)
    if (entry && entry->itemID == itemId) return entry->itemCount;
  return 0;
}

void StorePopupConfig::Describe(Base::TypeBuilder<StorePopupConfig> type) {
  type.Named("RuvexStore.StorePopupConfig")
      .Field("type", &StorePopupConfig::type)
      .Field("windowResourcesPrototypePath", &StorePopupConfig::windowResourcesPrototypePath)
      .Field("dialogContent", &StorePopupConfig::dialogContent);
}

void StorePopupsConfig::Describe(Base::TypeBuilder<StorePopupsConfig> type) {
  type.Named("RuvexStore.StorePopupsConfig")
      .Field("purchaseQueryPopup", &StorePopupsConfig::purchaseQueryPopup)
      .Field("purchaseSuccessPopup", &StorePopupsConfig::purchaseSuccessPopup)
      .Field("purchaseFailPopup", &StorePopupsConfig::purchaseFailPopup)
      .Field("restoreSuccessPopup", &StorePopupsConfig::restoreSuccessPopup)
      .Field("restoreFailPopup", &StorePopupsConfig::restoreFailPopup)
      .Field("storeNotReadyPopup", &StorePopupsConfig::storeNotReadyPopup);
}

void StoreConfig::Describe(Base::TypeBuilder<StoreConfig> type) {
  type.Named("RuvexStore.StoreConfig")
      .Inherits<Tarvello::ConfigNode>()
      .Field("defaultCurrency", &StoreConfig::defaultCurrency)
      .Field("enableAggresiveSaving", &StoreConfig::enableAggresiveSaving)
      .Field("enterActivityDuringItemRestore", &StoreConfig::enterActivityDuringItemRestore)
      .Field("currencies", &StoreConfig::currencies)
      .Field("storeItems", &StoreConfig::storeItems)
      .Field("popups", &StoreConfig::popups);
}

void StoreConfigExtension::Describe(Base::TypeBuilder<StoreConfigExtension> type) {
  type.Named("RuvexStore.StoreConfigExtension")
      .Field("currencies", &StoreConfigExtension::currencies)
      .Field("storeItems", &StoreConfigExtension::storeItems);
}

// This is the same text under which StoreConfig::Describe registers the section, so a rename has
// to change both places.
std::string StoreConfigExtension::ExtendedType() const { return "RuvexStore.StoreConfig"; }

// Only the two lists are merged; the default currency, the switches and the popups stay as the
// section has them.
void StoreConfigExtension::MergeTo(Tarvello::ConfigNode& node) {
  auto* store = dynamic_cast<StoreConfig*>(&node);
  // A node of another type is left untouched.
  if (!store) return;
  // Appending keeps the section's own entries first, so they win look-ups over an extension entry
  // with the same id. If both define "gold", GetCurrency returns the section's entry, while
  // GetAllCurrencyIDs lists "gold" twice. The pointers are copied, so extension and section share
  // the same objects.
  store->currencies.insert(store->currencies.end(), currencies.begin(), currencies.end());
  store->storeItems.insert(store->storeItems.end(), storeItems.begin(), storeItems.end());
}

// Can be called again to reload: the previous section and its connection are dropped before the
// new one is fetched.
void StoreConfigData::Load(Tarvello::Config& config) {
  Unload();
  configuration = config.GetConfigNode<StoreConfig>(StoreConfig::ConfigKey);
  // The section may be absent, in which case nothing is connected and the look-ups keep using
  // their fallbacks. The handler captures this object, so its connection is bound to the lifetime
  // member and not left open-ended.
  if (configuration)
    configuration->UpdatedExternally.Connect([this] { ConfigUpdated.Raise(); }, lifetime);
}

void StoreConfigData::Unload() {
  // Ends the scope of the update connection made by Load before the section itself is released, so
  // an old section no longer raises ConfigUpdated here.
  lifetime.Restart();
  configuration.reset();
}

std::shared_ptr<Currency> StoreConfigData::DefaultCurrency() const {
  std::shared_ptr<Currency> found;
  if (configuration) found = GetCurrency(configuration->defaultCurrency);
  // A new blank object is made on each such call, so callers can read it without a null check but
  // must not compare pointers or keep changes in it.
  return found ? found : std::make_shared<Currency>();
}

bool StoreConfigData::AggresiveSavingEnabled() const {
  // With no section loaded the answer is true, the same as the field's own default.
  return !configuration || configuration->enableAggresiveSaving;
}

bool StoreConfigData::EnterActivityDuringItemRestore() const {
  // With no section loaded the answer is true, whereas a loaded section that leaves the field
  // unset answers false.
  return !configuration || configuration->enterActivityDuringItemRestore;
}

bool StoreConfigData::IsItemDefined(const std::string& itemID) const {
  return configuration && FindById(configuration->storeItems, itemID, &StoreItem::itemID);
}

bool StoreConfigData::IsCurrencyDefined(const std::string& currencyID) const {
  return configuration && FindById(configuration->currencies, currencyID, &Currency::currencyID);
}

// Null has two causes, and only one is logged: a missing section writes an error, while an id that
// a loaded section lacks returns null silently.
std::shared_ptr<StoreItem> StoreConfigData::GetStoreItem(const std::string& itemID) const {
  if (!configuration) {
    Tarvello::Log::ErrorFormat("Undefined item {0}", itemID);
    return nullptr;
  }
  return FindById(configuration->storeItems, itemID, &StoreItem::itemID);
}

std::shared_ptr<Currency> StoreConfigData::GetCurrency(const std::string& currencyID) const {
  if (!configuration) return nullptr;
  return FindById(configuration->currencies, currencyID, &Currency::currencyID);
}

bool StoreConfigData::IsItemConsumable(const std::string& itemID) const {
  // Searches directly instead of through GetStoreItem, so asking before Load gives false without
  // logging an error.
  auto item =
      configuration ? FindById(configuration->storeItems, itemID, &StoreItem::itemID) : nullptr;
  return item && item->isConsumable;
}

// An unknown currency counts as not consumable, so false alone does not prove that the currency
// exists.
bool StoreConfigData::IsCurrencyConsumable(const std::string& currencyID) const {
  auto currency = GetCurrency(currencyID);
  return currency && currency->isConsumable;
}

const std::vector<std::shared_ptr<StoreItem>>& StoreConfigData::GetAllItems() const {
  // Both branches are existing members, so the returned reference never points to a temporary. It
  // refers into the loaded section when there is one, so do not hold it across Load or Unload. The
  // list can contain null entries.
  return configuration ? configuration->storeItems : noItems;
}

const std::vector<std::shared_ptr<Currency>>& StoreConfigData::GetAllCurrencies() const {
  return configuration ? configuration->currencies : noCurrencies;
}

// Ids come in list order, with merged extension entries last, and duplicates are kept.
std::vector<std::string> StoreConfigData::GetAllItemIDs() const {
  std::vector<std::string> ids;
  for (const auto& item : GetAllItems())
    if (item) ids.push_back(item->itemID);
  return ids;
}

std::vector<std::string> StoreConfigData::GetAllCurrencyIDs() const {
  std::vector<std::string> ids;
  for (const auto& currency : GetAllCurrencies())
    if (currency) ids.push_back(currency->currencyID);
  return ids;
}

}  // namespace RuvexStore
