/*
 * Fills the reflection registry passed in by the caller, in one straight pass that keeps no state
 * of its own. Types that describe themselves, as `Offer` does with its static `Describe`, are
 * added by type alone, while the interfaces and the date-time provider get their description from
 * a lambda at the call. Property cells follow at the end, each for the exact value type that a
 * property holds.
 */
#include "framework/offers/OffersTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/data/properties/PropertyCell.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/offers/Availability.h"
#include "framework/offers/DateTimeProvider.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/offers/Metrics.h"
#include "framework/offers/OfferStoreItemBinding.h"
#include "framework/offers/OffersAssets.h"

namespace Tarvello::LiveOps {

using namespace Offers;

void RegisterTypes(Base::Registry& registry) {
  // The registered name is plain text, independent of the C++ namespace, so renaming the class
  // leaves it unchanged. The service key marker carries both the key path and the default
  // implementation declared by the interface.
  registry.Add<IDateTimeProviderService>([](Base::TypeBuilder<IDateTimeProviderService> type) {
    type.Named("Tarvello.IDateTimeProviderService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceTypeKey{IDateTimeProviderService::ServiceTypeKeyPath,
                               IDateTimeProviderService::DefaultImplementation})
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<UtcNowDateTimeProviderService>(
      [](Base::TypeBuilder<UtcNowDateTimeProviderService> type) {
        type.Named("Tarvello.LiveOps.UtcNowDateTimeProviderService")
            .Implements<IDateTimeProviderService>();
      });

  // `OffersGroup` holds its availability and its requirements through shared pointers to these two
  // interfaces. Neither declares a `Describe`, so the lambda supplies the name and marks the type
  // as an interface.
  registry.Add<IOfferGroupAvailability>([](Base::TypeBuilder<IOfferGroupAvailability> type) {
    type.Named("Tarvello.LiveOps.Offers.IOfferGroupAvailability").Interface();
  });
  registry.Add<IOffersGroupRequirement>([](Base::TypeBuilder<IOffersGroupRequirement> type) {
    type.Named("Tarvello.LiveOps.Offers.IOffersGroupRequirement").Interface();
  });
  registry.Add<IOfferInAppPurchaseBinding>([](Base::TypeBuilder<IOfferInAppPurchaseBinding> type) {
    type.Named("Tarvello.LiveOps.Offers.IOfferInAppPurchaseBinding").Interface();
  });
  registry.Add<IOfferContentsGrantBinding>([](Base::TypeBuilder<IOfferContentsGrantBinding> type) {
    type.Named("Tarvello.LiveOps.Offers.IOfferContentsGrantBinding").Interface();
  });
  registry.Add<IOfferGroupSource>([](Base::TypeBuilder<IOfferGroupSource> type) {
    type.Named("Tarvello.LiveOps.Offers.IOfferGroupSource").Interface();
  });
  registry.Add<IOffersAssetsBinding>([](Base::TypeBuilder<IOffersAssetsBinding> type) {
    type.Named("Tarvello.LiveOps.Offers.IOffersAssetsBinding").Interface();
  });

  // The model runs from the parts to the whole: `LabelColor` stands before `LabelConfiguration`,
  // `OfferLimits` before `Offer`, and `Offer` before `OffersGroup`, which `LocalOffersConfigNode`
  // holds in its list.
  registry.Add<GameContentItem>();
  registry.Add<GameContent>();
  registry.Add<OfferContents>();
  registry.Add<Offers::Presets::SimpleGameContent>();
  registry.Add<Offers::Presets::GameCurrency>();
  registry.Add<LabelColor>();
  registry.Add<LabelConfiguration>();
  registry.Add<OffersGroupPresentation>();
  registry.Add<OfferPresentation>();
  registry.Add<OfferLimits>();
  registry.Add<OfferGroupData>();
  registry.Add<Offer>();
  registry.Add<OffersGroup>();
  registry.Add<LocalOffersConfigNode>();
  registry.Add<Offers::Presets::CollidingOfferGroupsNotActive>();
  registry.Add<Internal::CyclicAvailabilityPeriod>();
  registry.Add<PermanentAvailability>();
  registry.Add<CyclicAvailability>();
  registry.Add<PresentationBasedAvailability>();

  registry.Add<Metrics::InAppPurchaseRecord>();
  registry.Add<Metrics::InAppPurchaseHistory>();
  registry.Add<Metrics::Filters::Filter>();
  registry.Add<Metrics::Filters::StoreItemIdentifierFilter>();
  registry.Add<Metrics::Filters::DateFilter>();
  registry.Add<Metrics::Filters::DateRangeFilter>();
  registry.Add<Metrics::Filters::TimeSpanUntilNowDateFilter>();
  // The qualifier is needed. The using directive makes `Offers::Presets` visible beside
  // `LiveOps::Presets`, so a bare `Presets` would be ambiguous here.
  registry.Add<LiveOps::Presets::OfferIdentifierFilter>();
  registry.Add<Metrics::InAppPurchasesMetric>();
  registry.Add<Offers::Presets::MetricRequirement>();
  registry.Add<Offers::Presets::InAppsHighestPaymentRequirement>();
  registry.Add<Offers::Presets::InAppsPurchasesCountRequirement>();
  registry.Add<Offers::Presets::PurchasedInAppsValueInCentsRequirement>();

  registry.Add<LiveOffersServiceConfigNode>();
  registry.Add<PendingOfferPurchase>();
  registry.Add<Offers::Presets::StoreOfferInAppPurchaseBinding>();
  registry.Add<Offers::Presets::OfferStoreItemBinding>();
  registry.Add<Local::LocalOfferGroupSource>();
  registry.Add<CoreOffersAssetsBinding>();
  registry.Add<LiveOffersService>();

  // The cell is registered for the shared pointer, not for `OfferGroupData` itself, because
  // `OffersGroup` keeps its record in a `SmartProperty` of exactly that pointer type. The plain
  // record type has its own registration above, and changing the property's value type means
  // changing this line too.
  Data::RegisterPropertyCell<std::shared_ptr<OfferGroupData>>(registry);
  Data::RegisterPropertyCell<std::shared_ptr<Metrics::InAppPurchaseHistory>>(registry);
  Data::RegisterPropertyCell<LiveOffersService::Contents>(registry);
  Data::RegisterPropertyCell<LiveOffersService::Pending>(registry);
}

}  // namespace Tarvello::LiveOps
