#pragma once

#include <string_view>

#include "game/ui/shop/SpecialOffers.h"
#include "game/ui/shop/UIShopPanelController.h"

namespace Simmerak::UI {

/// One look an offer group can have (its `visual`): the card that shows the group, the popup
/// that shows the card at a city's entry, and the shop's template of the card.
template <typename CardClass, typename PopupClass,
          Base::Handle<::Engine::GameObject> UIShopPanelController::*ShopTemplate>
struct OfferLook {
  using Card = CardClass;
  using Popup = PopupClass;
  static constexpr auto shopTemplate = ShopTemplate;
};

/// Calls `use` with the look named `visual` and says whether there is one: every place that
/// shows a group by its look asks here, so a new look is added in one place.
template <typename Use>
bool WithOfferLook(std::string_view visual, Use&& use) {
  using Shop = UIShopPanelController;
  if (visual == SpecialOfferCyclicObject::Visual)
    use(OfferLook<SpecialOfferCyclicObject, UISpecialOfferCyclicPanel,
                  &Shop::specialOfferCyclicTemplateSceneObject>{});
  else if (visual == SpecialOfferProgressObject::Visual)
    use(OfferLook<SpecialOfferProgressObject, UISpecialOfferProgressPanel,
                  &Shop::specialOfferProgressTemplateSceneObject>{});
  else if (visual == SpecialOfferStarterPackObject::Visual)
    use(OfferLook<SpecialOfferStarterPackObject, UISpecialOfferStarterPackPanel,
                  &Shop::specialOfferStarterPackTemplateSceneObject>{});
  else
    return false;
  return true;
}

}  // namespace Simmerak::UI
