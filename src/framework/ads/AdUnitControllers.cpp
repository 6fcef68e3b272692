/*
 * Describes the rewarded and interstitial controllers for reflection, links their full-screen
 * notices to the unit's own events and builds their default results. Both constructors connect
 * before other code can reach the object, so their handlers come ahead of listeners added later.
 */
#include "framework/ads/AdUnitControllers.h"

#include "base/reflection/TypeBuilder.h"

namespace Tarvello::Advertisements {

void RewardedController::Describe(Base::TypeBuilder<RewardedController> type) {
  type.Named("Tarvello.Advertisements.RewardedController")
      .Inherits<AdUnitController<IRewardedAdResult>>()
      .Implements<IRewardedController>()
      .Implements<IAdUnitControllerBase>();
}

RewardedController::RewardedController() {
  // `notices` is destroyed before the base part that holds both signals, so the connections end
  // while the signals still exist.
  WillShow.Connect(this, &RewardedController::OnWillShow, notices);
  Finished.Connect(this, &RewardedController::OnFinished, notices);
}

AdUnitControllerBase::ErasedResult RewardedController::GetDefaultResult() {
  return std::make_shared<RewardedAdResult>(currentPlacement);
}

void InterstitialController::Describe(Base::TypeBuilder<InterstitialController> type) {
  type.Named("Tarvello.Advertisements.InterstitialController")
      .Inherits<AdUnitController<IInterstitialAdResult>>()
      .Implements<IInterstitialController>()
      .Implements<IAdUnitControllerBase>();
}

InterstitialController::InterstitialController() {
  WillShow.Connect(this, &InterstitialController::OnWillShow, notices);
  Finished.Connect(this, &InterstitialController::OnFinished, notices);
}

AdUnitControllerBase::ErasedResult InterstitialController::GetDefaultResult() {
  // Reads `currentPlacement` at call time, so the result names whichever placement is current
  // then.
  return std::make_shared<InterstitialAdResult>(currentPlacement);
}

}  // namespace Tarvello::Advertisements
