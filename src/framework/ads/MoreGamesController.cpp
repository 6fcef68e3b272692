/*
 * Brings a more-games page back after a full-screen ad: the shown event records in `wasShown`
 * whether the page was showing and hides it where it can, and the hidden event shows it again only
 * if so.
 */
#include "framework/ads/MoreGamesController.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/ads/IAdvertisementsService.h"

namespace Tarvello::Advertisements {

void MoreGamesController::Describe(Base::TypeBuilder<MoreGamesController> type) {
  type.Named("Tarvello.Advertisements.CrossPromo.MoreGamesController")
      .Inherits<AdUnitController<IMoreGamesAdResult>>()
      .Implements<ICrossPromoMoreGamesController>()
      .Implements<IAdUnitControllerBase>();
}

AdUnitControllerBase::ErasedResult MoreGamesController::GetDefaultResult() {
  return std::make_shared<MoreGamesResult>(currentPlacement);
}

void MoreGamesController::OnAdEvent(FullscreenAdShownEvent&) {
  // Read before the provider hides, as hiding may change the state. Each shown event sets it anew,
  // so an older answer is not carried over.
  wasShown = State() == AdState::Showing;
  if (!wasShown) return;
  if (auto* hideable = dynamic_cast<IHideableAdProvider*>(CurrentProviderBase().get()))
    hideable->Hide();
}

void MoreGamesController::OnAdEvent(FullscreenAdHiddenEvent&) {
  if (wasShown) Show(currentPlacement);
}

ICrossPromoMoreGamesController* GetCrossPromoMoreGamesController(IAdvertisementsService& service) {
  return dynamic_cast<ICrossPromoMoreGamesController*>(
      service.GetAdUnitController<IMoreGamesAdResult>());
}

}  // namespace Tarvello::Advertisements
