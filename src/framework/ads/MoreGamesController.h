#pragma once

#include "base/reflection/Reflection.h"
#include "framework/ads/AdResults.h"
#include "framework/ads/AdUnitController.h"

namespace Tarvello::Advertisements {

class IAdvertisementsService;

/// The outcome of a more-games page: only the common fields. Its ad-unit name is
/// "CrossPromoMoreGames".
class IMoreGamesAdResult : public virtual IAdResult {};

class MoreGamesResult : public AdResultBase, public IMoreGamesAdResult {
 public:
  using AdResultBase::AdResultBase;
};

class ICrossPromoMoreGamesController : public virtual IAdUnitController<IMoreGamesAdResult> {};

/// The more-games page. A page that is showing when a full-screen ad starts steps aside for it
/// (its provider hides, where it can) and is shown again at its placement once that ad ended.
class MoreGamesController : public AdUnitController<IMoreGamesAdResult>,
                            public virtual ICrossPromoMoreGamesController,
                            public IAdEventHandler<FullscreenAdShownEvent>,
                            public IAdEventHandler<FullscreenAdHiddenEvent> {
 public:
  static void Describe(Base::TypeBuilder<MoreGamesController> type);

  void OnAdEvent(FullscreenAdShownEvent& adEvent) override;
  void OnAdEvent(FullscreenAdHiddenEvent& adEvent) override;

 protected:
  ErasedResult GetDefaultResult() override;

 private:
  bool wasShown = false;
};

/// The ads service's more-games controller; null when it has none or one of another kind.
ICrossPromoMoreGamesController* GetCrossPromoMoreGamesController(IAdvertisementsService& service);

}  // namespace Tarvello::Advertisements
