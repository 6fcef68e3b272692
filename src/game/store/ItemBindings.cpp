/*
 * Turns purchases of store items into what the player receives. Each binding keeps the item it was
 * bound to, and its ItemPurchased() adds coins or gems through the items section, or
 * infinite-lives time through the boosters section, which do the saving and raise the events. Coin
 * and gem amounts are read from the store's parameters at the time of purchase, not stored at
 * binding. Without the current save a purchase is logged as an error and grants nothing.
 */
#include "game/store/ItemBindings.h"

#include <string_view>

#include "base/Format.h"
#include "base/Number.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"

namespace Simmerak::Store {
namespace {

constexpr const char* ShopSource = "shop";

// Points into the current save, so callers ask again for each purchase instead of keeping the
// pointer; null means there is no save yet.
Save::ItemsSave* Items() {
  Save::SaveData* save = Save::Current();
  return save ? &save->Items() : nullptr;
}

std::string LastUnlockedCityId() {
  Data::Configuration* configuration = Data::Configuration::Current();
  return configuration && configuration->Cities() ? configuration->Cities()->GetLastUnlockedCityId()
                                                  : std::string();
}

}  // namespace

// Makes the binding's own copy, so `item` stays valid whatever happens to the argument afterwards.
void GameItemBinding::Bind(const RuvexStore::StoreItem& storeItem) {
  item = std::make_shared<RuvexStore::StoreItem>(storeItem);
}

// Asks the store by item id instead of reading the parameters held in the bound copy. A text of
// "500" gives 500, while "abc", an absent name, an unbound item or a missing store all give 0, so
// callers can't tell these from a real 0.
std::int32_t GameItemBinding::GetIntParameter(const std::string& name) const {
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  if (!store || !item) return 0;
  const auto parameters = store->GetItemParameters(item->itemID);
  if (!parameters) return 0;
  const auto found = parameters->find(name);
  std::int32_t value = 0;
  if (found == parameters->end() || !Base::TryParseInt32(found->second, value)) return 0;
  return value;
}

void GameItemBinding::ThrowParamException(const std::string& paramName,
                                          const std::string& itemName) const {
  Tarvello::Exceptions::Throw(Tarvello::ArgumentException(
      Base::FormatInvariant(bindingParameterErrorFormat, paramName, itemName)));
}

void CoinsPackItemBinding::Describe(Base::TypeBuilder<CoinsPackItemBinding> type) {
  type.Named("Simmerak.Store.CoinsPackItemBinding").Implements<RuvexStore::IStoreItemBinding>();
}

void CoinsPackItemBinding::Bind(const RuvexStore::StoreItem& storeItem) {
  // The item is kept first, because the check below may throw and GetIntParameter() needs `item`.
  GameItemBinding::Bind(storeItem);
  for (const auto& parameter : storeItem.bindingParameters) {
    // Null entries are skipped and the first "count" decides. An item without that parameter binds
    // without an error.
    if (!parameter || parameter->name != currencyCountParamName) continue;
    std::int32_t count = 0;
    if (!Base::TryParseInt32(parameter->value, count))
      ThrowParamException(currencyCountParamName, storeItem.itemID);
    return;
  }
}

std::int32_t CoinsPackItemBinding::GetCurrencyCount() const {
  return GetIntParameter(currencyCountParamName);
}

void CoinsPackItemBinding::ItemPurchased(const RuvexStore::StoreItem&,
                                         const Tarvello::InAppPurchases::IPurchase&) {
  // Both are needed: the section holds the balance and the gameplay module names the city that
  // gets the coins, which is the one being played when the purchase arrives.
  Save::ItemsSave* items = Items();
  auto* gameplay = Modules::Modules::Gameplay();
  if (!items || !gameplay) {
    Tarvello::Log::Error("A coins pack was bought before the game's records were ready.");
    return;
  }
  items->AddSoftCurrency(gameplay->CurrentCityId(), GetCurrencyCount(), ShopSource);
}

void SpecialOfferItemBinding::Describe(Base::TypeBuilder<SpecialOfferItemBinding> type) {
  type.Named("Simmerak.Store.SpecialOfferItemBinding").Implements<RuvexStore::IStoreItemBinding>();
}

std::int32_t SpecialOfferItemBinding::GetSoftCurrencyCount() const {
  return GetIntParameter(currencyCountParamName);
}

std::int32_t SpecialOfferItemBinding::GetHardCurrencyCount() const {
  return GetIntParameter(hardCurrencyCountParamName);
}

void SpecialOfferItemBinding::ItemPurchased(const RuvexStore::StoreItem&,
                                            const Tarvello::InAppPurchases::IPurchase&) {
  Save::ItemsSave* items = Items();
  if (!items) {
    Tarvello::Log::Error("A special offer was bought before the game's records were ready.");
    return;
  }
  items->AddSoftCurrency(LastUnlockedCityId(), GetSoftCurrencyCount(), ShopSource);
  // Gems are optional in an offer: a missing or unreadable parameter reads as 0, and then only the
  // coins are granted.
  if (const std::int32_t gems = GetHardCurrencyCount(); gems > 0)
    items->AddHardCurrency(gems, ShopSource);
}

void InfinityLifesItemBinding::Describe(Base::TypeBuilder<InfinityLifesItemBinding> type) {
  type.Named("Simmerak.Store.InfinityLifesItemBinding").Implements<RuvexStore::IStoreItemBinding>();
}

void InfinityLifesItemBinding::ItemPurchased(const RuvexStore::StoreItem& storeItem,
                                             const Tarvello::InAppPurchases::IPurchase&) {
  Save::SaveData* save = Save::Current();
  if (!save) {
    Tarvello::Log::Error("Infinite lives were bought before the game's records were ready.");
    return;
  }
  // The id selects the duration: "BoostInfinityLifeSmall" and "BoostInfinityLifeBig" have their
  // own amounts and any other id gets the general one, so renaming an item in the shop can change
  // how long it lasts.
  save->Boosters().AddTimeToInfinityLife(storeItem.itemID);
}

}  // namespace Simmerak::Store
