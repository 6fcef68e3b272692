#pragma once

#include "base/reflection/Reflection.h"
#include "framework/ads/AdUnitController.h"

namespace Tarvello::Advertisements {

/// Rewarded videos. The full-screen notices come first: shown just before the provider's show,
/// hidden first among the finish listeners, also for failed and refused requests.
class RewardedController : public AdUnitController<IRewardedAdResult>,
                           public virtual IRewardedController {
 public:
  static void Describe(Base::TypeBuilder<RewardedController> type);
  RewardedController();

 protected:
  ErasedResult GetDefaultResult() override;

 private:
  void OnWillShow() { RaiseFullscreenAdShown(); }
  void OnFinished(std::shared_ptr<IRewardedAdResult>) { RaiseFullscreenAdHidden(); }
  Base::Lifetime notices;  // last member, so it ends first
};

class InterstitialController : public AdUnitController<IInterstitialAdResult>,
                               public virtual IInterstitialController {
 public:
  static void Describe(Base::TypeBuilder<InterstitialController> type);
  InterstitialController();

 protected:
  ErasedResult GetDefaultResult() override;

 private:
  void OnWillShow() { RaiseFullscreenAdShown(); }
  void OnFinished(std::shared_ptr<IInterstitialAdResult>) { RaiseFullscreenAdHidden(); }
  Base::Lifetime notices;  // last member, so it ends first
};

}  // namespace Tarvello::Advertisements
