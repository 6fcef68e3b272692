#pragma once

#include <memory>
#include <typeindex>

#include "base/Signal.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Advertisements {

/// The ads service: one controller per ad-result type, and the application-wide notices of ad
/// impressions and of full-screen ads. Reached with `Core::GetService`.
class IAdvertisementsService : public virtual ICoreService {
 public:
  /// Every impression a provider reports, on the main thread.
  Base::Signal<std::shared_ptr<IAdImpressionInfo>> AdImpression;
  /// True when a full-screen ad is about to show, false when it has ended.
  Base::Signal<bool> FullscreenAdShown;

  /// The controller of result type `T`, or null (logged) when there is none. The first look-up
  /// initializes the service when nothing has yet.
  template <typename T>
  IAdUnitController<T>* GetAdUnitController() {
    return dynamic_cast<IAdUnitController<T>*>(GetControllerFor(typeid(T)));
  }
  template <typename T>
  IAdUnitController<T>* GetController() {
    return GetAdUnitController<T>();
  }

  /// The look-ups of the three standard units; null when missing or of another kind.
  IRewardedController* GetRewardedController() {
    return dynamic_cast<IRewardedController*>(GetAdUnitController<IRewardedAdResult>());
  }
  IInterstitialController* GetInterstitialController() {
    return dynamic_cast<IInterstitialController*>(GetAdUnitController<IInterstitialAdResult>());
  }
  IBannerController* GetBannerController() {
    return dynamic_cast<IBannerController*>(GetAdUnitController<IBannerAdResult>());
  }

 protected:
  /// The controller stored under the result interface `resultType`, logged when none is.
  virtual IAdUnitControllerBase* GetControllerFor(std::type_index resultType) = 0;
};

}  // namespace Tarvello::Advertisements
