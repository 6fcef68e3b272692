/*
 * Adds the store's modules, item bindings, subscription types and live-offer types to the
 * reflection registry, one call per type. A new type in this group needs its own line here to be
 * found through the registry.
 */
#include "game/store/RegisterTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "game/store/ItemBindings.h"
#include "game/store/LiveOfferBindings.h"
#include "game/store/StoreModule.h"
#include "game/store/SubscriptionItemBinding.h"
#include "game/store/SubscriptionModule.h"

namespace Simmerak::Store {

void RegisterTypes(Base::Registry& registry) {
  registry.Add<StoreModule>();
  registry.Add<CoinsPackItemBinding>();
  registry.Add<SpecialOfferItemBinding>();
  registry.Add<InfinityLifesItemBinding>();
  registry.Add<SubscriptionItemBinding>();
  registry.Add<SubscriptionTier>();
  registry.Add<SubscriptionConfig>();
  // The description is passed in as a lambda, so the registered name and the IAsyncInit interface
  // of this module are set here and must be changed here.
  registry.Add<SubscriptionModule>([](Base::TypeBuilder<SubscriptionModule> type) {
    type.Named("Simmerak.Store.SubscriptionModule").Implements<Modules::IAsyncInit>();
  });
  registry.Add<LiveOps::SimmerakDateTimeProvider>();
  registry.Add<LiveOps::SimmerakOfferContentsGrantBinding>();
  registry.Add<LiveOps::SimmerakStoreOfferInAppPurchaseBinding>();
  registry.Add<LiveOps::GameBooster>();
  registry.Add<LiveOps::RandomBooster>();
  registry.Add<LiveOps::ProgressiveBuildingUnlockEventRequirement>();
  registry.Add<LiveOps::PurchasedInAppsValueInCentsGroupRequirement>();
}

}  // namespace Simmerak::Store
