/*
 * Adds the rewarded, interstitial, banner and more-games providers to the registry in one call,
 * running RegisterMoreGamesTypes just before the provider whose results are of the more-games
 * kind.
 */
#include "framework/ads/crosspromo/CrossPromoProviderTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/crosspromo/CrossPromoProviders.h"

namespace Tarvello::Advertisements {

void RegisterCrossPromoProviderTypes(Base::Registry& registry) {
  registry.Add<CrossPromoRewardedProvider>();
  registry.Add<CrossPromoInterstitialProvider>();
  registry.Add<CrossPromoBannerProvider>();
  RegisterMoreGamesTypes(registry);
  registry.Add<CrossPromoMoreGamesProvider>();
}

}  // namespace Tarvello::Advertisements
