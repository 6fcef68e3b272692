/*
 * Registers the binding type with reflection as an implementation of the store's item binding
 * interface, without adding behaviour of its own.
 */
#include "framework/offers/OfferStoreItemBinding.h"

#include "base/reflection/TypeBuilder.h"

namespace Tarvello::LiveOps::Offers::Presets {

void OfferStoreItemBinding::Describe(Base::TypeBuilder<OfferStoreItemBinding> type) {
  type.Named("Tarvello.LiveOps.Offers.Presets.OfferStoreItemBinding")
      .Implements<RuvexStore::IStoreItemBinding>();
}

}  // namespace Tarvello::LiveOps::Offers::Presets
