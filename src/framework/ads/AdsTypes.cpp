/*
 * Fills a reflection registry with the advertisement types: states, results, contracts,
 * controllers, selectors, configuration and the service. RegisterTypes runs the core step and then
 * LevelPlay's, while RegisterMoreGamesTypes is a separate entry for the more-games unit, whose
 * result types belong to the core step. Small templates stamp out the shapes that repeat per unit,
 * so a new unit needs its result types, an AddAdUnit call and its controller.
 */
#include "framework/ads/AdsTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/ads/AdUnitControllers.h"
#include "framework/ads/AdvertisementsConfigNode.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/BannerController.h"
#include "framework/ads/MoreGamesController.h"
#include "framework/ads/levelplay/LevelPlayTypes.h"
#include "framework/ads/selectors/Selectors.h"
#include "framework/ads/selectors/ZelkitSelector.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Advertisements {

namespace Selectors {

// The selector descriptions are templates defined in this source file, so they are available just
// for the result types that AddAdUnit is instantiated with here. Using one for another T from a
// different source file would fail to link.
template <typename T>
void FirstReadySelector<T>::Describe(Base::TypeBuilder<FirstReadySelector> type) {
  // The registered name is the same for every T, with `1 standing for one type parameter. The
  // generic argument is what tells the selector over IRewardedAdResult from the one over
  // IBannerAdResult.
  type.Named("Tarvello.Advertisements.Selectors.FirstReadySelector`1")
      .GenericArguments(Base::TypeList<T>{})
      .template Implements<ISelector<T>>()
      .template Implements<ISelectorMarker>();
}

template <typename T>
void CrossPromoFirstSelector<T>::Describe(Base::TypeBuilder<CrossPromoFirstSelector> type) {
  type.Named("Tarvello.Advertisements.Selectors.CrossPromoFirstSelector`1")
      .GenericArguments(Base::TypeList<T>{})
      .template Implements<ISelector<T>>()
      .template Implements<ISelectorMarker>();
}

template <typename T>
void CrossPromoLastSelector<T>::Describe(Base::TypeBuilder<CrossPromoLastSelector> type) {
  type.Named("Tarvello.Advertisements.Selectors.CrossPromoLastSelector`1")
      .GenericArguments(Base::TypeList<T>{})
      .template Implements<ISelector<T>>()
      .template Implements<ISelectorMarker>();
}

template <typename T>
void ZelkitSelector<T>::Describe(Base::TypeBuilder<ZelkitSelector> type) {
  type.Named("Tarvello.Advertisements.Selectors.ZelkitSelector`1")
      .GenericArguments(Base::TypeList<T>{})
      .template Implements<ISelector<T>>()
      .template Implements<ISelectorMarker>();
}

}  // namespace Selectors

namespace {

// Records a name and the interface flag but no parent, so an interface whose parents the registry
// must know needs its own Add call, as IAdUnitProvider and IAdvertisementsService have. The lambda
// captures the pointer and not the text, so pass a string literal or other storage that lasts as
// long.
template <typename I>
void AddInterface(Base::Registry& registry, const char* name) {
  registry.Add<I>([name](Base::TypeBuilder<I> type) { type.Named(name).Interface(); });
}

/// The generic faces of one ad unit: its provider and selector contracts, its controller base
/// and the standard selectors over it.
template <typename R>
void AddAdUnit(Base::Registry& registry) {
  // AdUnitController<R>::ProviderContract looks this entry up through TypeRegistry, so it has to
  // exist for each result type whose controller discovers its providers.
  registry.Add<IAdUnitProvider<R>>([](Base::TypeBuilder<IAdUnitProvider<R>> type) {
    type.Named("Tarvello.Advertisements.IAdUnitProvider`1")
        .GenericArguments(Base::TypeList<R>{})
        .Interface()
        .template Implements<IAdUnitProviderBase>();
  });
  // ISelectorMarker has no type argument, which makes it the one contract shared by selectors of
  // different result types.
  registry.Add<ISelector<R>>([](Base::TypeBuilder<ISelector<R>> type) {
    type.Named("Tarvello.Advertisements.ISelector`1")
        .GenericArguments(Base::TypeList<R>{})
        .Interface()
        .template Implements<ISelectorMarker>();
  });
  // Abstract because GetDefaultResult is still pure virtual at this level. RewardedController and
  // InterstitialController name this entry as their parent through Inherits.
  registry.Add<AdUnitController<R>>([](Base::TypeBuilder<AdUnitController<R>> type) {
    type.Named("Tarvello.Advertisements.AdUnitController`1")
        .GenericArguments(Base::TypeList<R>{})
        .Abstract()
        .template Implements<IAdUnitControllerBase>();
  });
  // A new standard selector needs a Describe above and a line here, and then exists for every
  // unit. One call of this function makes seven entries, three generic contracts and four
  // selectors, so the three core units give 21 and the more-games unit adds 7.
  registry.Add<Selectors::FirstReadySelector<R>>();
  registry.Add<Selectors::CrossPromoFirstSelector<R>>();
  registry.Add<Selectors::CrossPromoLastSelector<R>>();
  registry.Add<Selectors::ZelkitSelector<R>>();
}

// The unit name travels as a marker on the result interface and need not match the type name:
// IMoreGamesAdResult carries "CrossPromoMoreGames".
template <typename I>
void AddResult(Base::Registry& registry, const char* name, const char* unitName) {
  registry.Add<I>([name, unitName](Base::TypeBuilder<I> type) {
    type.Named(name).Interface().template Implements<IAdResult>().Marker(
        AdUnitNameAttribute{unitName});
  });
}

}  // namespace

void RegisterCoreTypes(Base::Registry& registry) {
  registry.Add<AdState>([](Base::TypeBuilder<AdState> type) {
    type.Named("Tarvello.Advertisements.AdState");
    // Walks the enum by number, which holds only while the states run from 0 without gaps and
    // Default is the highest. The bound is inclusive, so Default itself is registered; a state
    // numbered above it would be left out silently.
    for (int value = 0; value <= static_cast<int>(AdState::Default); ++value)
      type.Value(StateName(static_cast<AdState>(value)), static_cast<AdState>(value));
  });
  AddInterface<IAdResult>(registry, "Tarvello.Advertisements.IAdResult");
  AddResult<IRewardedAdResult>(registry, "Tarvello.Advertisements.IRewardedAdResult", "Rewarded");
  AddResult<IInterstitialAdResult>(registry, "Tarvello.Advertisements.IInterstitialAdResult",
                                   "Interstitial");
  AddResult<IBannerAdResult>(registry, "Tarvello.Advertisements.IBannerAdResult", "Banner");
  // GetDefaultResult hands out this class as an IAdResult and listeners receive it as
  // IRewardedAdResult, so both faces are declared.
  registry.Add<RewardedAdResult>([](Base::TypeBuilder<RewardedAdResult> type) {
    type.Named("Tarvello.Advertisements.RewardedAdResult")
        .Implements<IRewardedAdResult>()
        .Implements<IAdResult>();
  });
  registry.Add<InterstitialAdResult>([](Base::TypeBuilder<InterstitialAdResult> type) {
    type.Named("Tarvello.Advertisements.InterstitialAdResult")
        .Implements<IInterstitialAdResult>()
        .Implements<IAdResult>();
  });
  registry.Add<BannerAdResult>([](Base::TypeBuilder<BannerAdResult> type) {
    type.Named("Tarvello.Advertisements.BannerAdResult")
        .Implements<IBannerAdResult>()
        .Implements<IAdResult>();
  });
  // The more-games result is known with the others, so that what keys on result types (the
  // tester page's sections) does not depend on whether cross-promotion registered first. Its
  // unit, which the service lists, comes only with the cross-promotion providers.
  AddResult<IMoreGamesAdResult>(registry, "Tarvello.Advertisements.CrossPromo.IMoreGamesAdResult",
                                "CrossPromoMoreGames");
  registry.Add<MoreGamesResult>([](Base::TypeBuilder<MoreGamesResult> type) {
    type.Named("Tarvello.Advertisements.CrossPromo.MoreGamesResult")
        .Implements<IMoreGamesAdResult>()
        .Implements<IAdResult>();
  });

  // AddAdUnit names IAdUnitProviderBase, ISelectorMarker and IAdUnitControllerBase as parents, and
  // this order has them in the registry before it runs.
  AddInterface<IAdState>(registry, "Tarvello.Advertisements.IAdState");
  AddInterface<IAdUnitProviderBase>(registry, "Tarvello.Advertisements.IAdUnitProviderBase");
  AddInterface<IHideableAdProvider>(registry, "Tarvello.Advertisements.IHideableAdProvider");
  AddInterface<IDestroyableAdProvider>(registry, "Tarvello.Advertisements.IDestroyableAdProvider");
  AddInterface<IPlacementCap>(registry, "Tarvello.Advertisements.IPlacementCap");
  AddInterface<ICrossPromoProvider>(registry, "Tarvello.Advertisements.ICrossPromoProvider");
  AddInterface<IDummyProvider>(registry, "Tarvello.Advertisements.IDummyProvider");
  AddInterface<IBiddingProvider>(registry, "Tarvello.Advertisements.IBiddingProvider");
  AddInterface<ISelectorMarker>(registry, "Tarvello.Advertisements.ISelectorMarker");
  AddInterface<IAdUnitControllerBase>(registry, "Tarvello.Advertisements.IAdUnitControllerBase");
  AddInterface<IRewardedController>(registry, "Tarvello.Advertisements.IRewardedController");
  AddInterface<IInterstitialController>(registry,
                                        "Tarvello.Advertisements.IInterstitialController");
  AddInterface<IBannerController>(registry, "Tarvello.Advertisements.IBannerController");

  // The generic controller bases go in ahead of the concrete controllers that inherit from them.
  AddAdUnit<IRewardedAdResult>(registry);
  AddAdUnit<IInterstitialAdResult>(registry);
  AddAdUnit<IBannerAdResult>(registry);
  registry.Add<RewardedController>();
  registry.Add<InterstitialController>();
  registry.Add<BannerController>();

  // Unlike AdState, the values are listed by hand, so a new mode stays unknown to the registry
  // until it gets a line here.
  registry.Add<Selectors::CrossPromoAdMode>(
      [](Base::TypeBuilder<Selectors::CrossPromoAdMode> type) {
        type.Named("Tarvello.Advertisements.Selectors.CrossPromoAdMode")
            .Value("Disabled", Selectors::CrossPromoAdMode::Disabled)
            .Value("NoFillOnly", Selectors::CrossPromoAdMode::NoFillOnly)
            .Value("Interval", Selectors::CrossPromoAdMode::Interval);
      });
  registry.Add<Selectors::ZelkitSelectorAdUnitConfig>();
  registry.Add<Selectors::ZelkitSelectorConfigNode>();
  registry.Add<AdvertisementsAdUnitConfiguration>();
  registry.Add<AdvertisementsConfigNode>();
  registry.Add<IAdvertisementsService>([](Base::TypeBuilder<IAdvertisementsService> type) {
    type.Named("Tarvello.Advertisements.IAdvertisementsService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<AdvertisementsService>();
}

// RegisterTypes does not call this itself, so the caller that brings in cross-promotion has to. It
// adds no result types, since RegisterCoreTypes already covers IMoreGamesAdResult and
// MoreGamesResult.
void RegisterMoreGamesTypes(Base::Registry& registry) {
  AddInterface<ICrossPromoMoreGamesController>(
      registry, "Tarvello.Advertisements.CrossPromo.ICrossPromoMoreGamesController");
  AddAdUnit<IMoreGamesAdResult>(registry);
  registry.Add<MoreGamesController>();
}

// Core comes first, so the provider and result contracts are registered by the time LevelPlay adds
// its own types.
void RegisterTypes(Base::Registry& registry) {
  RegisterCoreTypes(registry);
  LevelPlay::RegisterTypes(registry);
}

}  // namespace Tarvello::Advertisements
