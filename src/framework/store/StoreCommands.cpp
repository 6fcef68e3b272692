/*
 * Connects serialized scene events to the store service. The Describe functions register names for
 * the parameter components and the static methods, and a stored event action finds its method by
 * such a name. A command then fetches the current store when it runs, checks it together with the
 * parameter, and forwards the fields. No outcome is returned to the event.
 */
#include "framework/store/StoreCommands.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/store/IStoreService.h"

namespace RuvexStore {

void BuyItemParam::Describe(Base::TypeBuilder<BuyItemParam> type) {
  type.Named("RuvexStore.BuyItemParam").Field("itemID", &BuyItemParam::itemID);
}

void BuyItemForCurrencyParam::Describe(Base::TypeBuilder<BuyItemForCurrencyParam> type) {
  type.Named("RuvexStore.BuyItemForCurrencyParam")
      .Inherits<BuyItemParam>()
      .Field("currencyID", &BuyItemForCurrencyParam::currencyID);
}

void AddCurrencyParam::Describe(Base::TypeBuilder<AddCurrencyParam> type) {
  type.Named("RuvexStore.AddCurrencyParam")
      .Field("currencyCount", &AddCurrencyParam::currencyCount)
      .Field("currencyID", &AddCurrencyParam::currencyID);
}

void StoreCommands::Describe(Base::TypeBuilder<StoreCommands> type) {
  // Stored actions hold these method names as text, so renaming one leaves existing actions
  // unbound, and they are then skipped.
  type.Named("RuvexStore.StoreCommands")
      .Method("BuyItem", &StoreCommands::BuyItem)
      .Method("UnlockItem", &StoreCommands::UnlockItem)
      .Method("BuyItemForCurrency", &StoreCommands::BuyItemForCurrency)
      .Method("AddCurrency", &StoreCommands::AddCurrency)
      .Method("RestoreItems", &StoreCommands::RestoreItems);
}

void StoreCommands::BuyItem(BuyItemParam* param) {
  // The null callback means this caller gets no result; listeners can follow the purchase through
  // the service's signals.
  if (IStoreService* store = Tarvello::Core::Store(); store && param)
    store->TryItemPurchaseForRealMoney(param->itemID, nullptr);
}

void StoreCommands::UnlockItem(BuyItemParam* param) {
  if (IStoreService* store = Tarvello::Core::Store(); store && param)
    store->UnlockStoreItem(param->itemID);
}

void StoreCommands::BuyItemForCurrency(BuyItemForCurrencyParam* param) {
  // The returned bool is dropped, so a refused purchase looks the same here as a completed one.
  if (IStoreService* store = Tarvello::Core::Store(); store && param)
    store->TryItemPurchaseForCurrency(param->itemID, param->currencyID, 1);
}

void StoreCommands::AddCurrency(AddCurrencyParam* param) {
  if (IStoreService* store = Tarvello::Core::Store(); store && param)
    store->AddCurrency(param->currencyID, param->currencyCount);
}

void StoreCommands::RestoreItems() {
  if (IStoreService* store = Tarvello::Core::Store()) store->RestoreItems(nullptr);
}

}  // namespace RuvexStore
