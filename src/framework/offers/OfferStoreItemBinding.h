#pragma once

#include "base/reflection/Reflection.h"
#include "framework/store/StoreService.h"

namespace Tarvello::LiveOps::Offers::Presets {

/// The store binding of an offer's store item, which is consumed on purchase: the store hands
/// each unit here, and the live offers service grants the offer's contents once the store
/// reports the purchase. Without a binding the store would count the units as lost and answer
/// the buyer no.
class OfferStoreItemBinding : public RuvexStore::IStoreItemBinding {
 public:
  static void Describe(Base::TypeBuilder<OfferStoreItemBinding> type);
  void ItemPurchased(const RuvexStore::StoreItem&,
                     const Tarvello::InAppPurchases::IPurchase&) override {}
  void Bind(const RuvexStore::StoreItem&) override {}
  void Unbind(const RuvexStore::StoreItem&) override {}
};

}  // namespace Tarvello::LiveOps::Offers::Presets
