/*
 * Fills a reflection registry with the types of the framework's folders, one registration function
 * after another. Each function is paired with a probe type, and it runs only if the registry does
 * not know that probe yet. The registry itself is therefore the only record of what has been done,
 * and no state is kept here between calls.
 */
#include "framework/FrameworkTypes.h"

#include "base/reflection/Registry.h"
#include "framework/activity/ActivityService.h"
#include "framework/activity/ActivityTypes.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/adverts/AdvertsService.h"
#include "framework/ads/adverts/AdvertsTypes.h"
#include "framework/ads/crosspromo/CrossPromoProviderTypes.h"
#include "framework/ads/crosspromo/CrossPromoProviders.h"
#include "framework/assets/AssetsService.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/AudioTypes.h"
#include "framework/cloud/CloudTypes.h"
#include "framework/cloud/gamehost/GameHostClient.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/CrossPromoTypes.h"
#include "framework/data/DataService.h"
#include "framework/data/RegisterTypes.h"
#include "framework/effects/EffectData.h"
#include "framework/effects/EffectTypes.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/engine/EngineTypes.h"
#include "framework/integrations/IntegrationsTypes.h"
#include "framework/integrations/privacy/ConsentService.h"
#include "framework/kernel/config/KernelNodes.h"
#include "framework/kernel/facade/DataCommands.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/localization/LocalizationService.h"
#include "framework/localization/LocalizationTypes.h"
#include "framework/localization/LocalizedText.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/offers/OffersTypes.h"
#include "framework/purchases/InAppPurchasesService.h"
#include "framework/purchases/PurchasesTypes.h"
#include "framework/states/StateService.h"
#include "framework/states/StateTypes.h"
#include "framework/store/StoreService.h"
#include "framework/store/StoreTypes.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/TesterTypes.h"
#include "framework/ui/UITypes.h"
#include "framework/ui/service/UIService.h"

namespace Tarvello {

namespace {

/// Runs `add` unless the registry already knows `Probe`, the folder's own type.
template <typename Probe, typename F>
void Once(Base::Registry& registry, F add) {
  // The probe alone decides, so `add` has to register it: otherwise a second call would run `add`
  // again. A registry that holds the probe but lacks some other type of the folder is not topped
  // up.
  if (!registry.Of<Probe>()) add(registry);
}

}  // namespace

void RegisterFrameworkTypes(Base::Registry& registry) {
  // Each line finishes before the next one checks its probe. If a function also registers a later
  // line's probe, that later line is skipped.
  Once<ServicesFacadeConfigNode>(registry, RegisterKernelTypes);
  Once<Engine::EngineBehaviourHostService>(registry, Engine::RegisterTypes);
  Once<Data::DataService>(registry, Data::RegisterTypes);
  Once<ActivityService>(registry, RegisterActivityTypes);
  Once<States::StateService>(registry, States::RegisterTypes);
  Once<Effects::EffectData>(registry, Effects::RegisterTypes);
  Once<UI::UIService>(registry, UI::RegisterTypes);
  Once<Localization::LocalizationService>(registry, Localization::RegisterTypes);
  // This function has a probe of its own, LocalizedText. Sharing LocalizationService with the line
  // above would tie the two together, and this one would be skipped whenever that service was
  // already known.
  Once<LocalizedText>(registry, RegisterLocalizedTextTypes);
  Once<Audio::AudioService>(registry, Audio::RegisterTypes);
  Once<Assets::AssetsService>(registry, Assets::RegisterTypes);
  // Checked apart from Data::RegisterTypes: a registry that already holds DataService skips that
  // function, yet still gets the command types here if DataCommands is unknown.
  Once<Data::DataCommands>(registry, Data::RegisterDataCommandTypes);
  // The probe may live in a different namespace from the function, as here and on the next line;
  // what counts is that it stands for what the function registers.
  Once<Privacy::ConsentService>(registry, Integrations::RegisterTypes);
  Once<GameHost::GameHostClient>(registry, Cloud::RegisterTypes);
  Once<InAppPurchases::InAppPurchasesService>(registry, InAppPurchases::RegisterTypes);
  Once<RuvexStore::StoreService>(registry, RuvexStore::RegisterTypes);
  Once<Advertisements::AdvertisementsService>(registry, Advertisements::RegisterTypes);
  // The Advertisements namespace supplies three probes, one for each of its three functions, so
  // any one of them can be registered beforehand without holding back the others.
  Once<Advertisements::AdvertsService>(registry, Advertisements::Adverts::RegisterTypes);
  Once<CrossPromo::CrossPromoService>(registry, CrossPromo::RegisterTypes);
  Once<Advertisements::CrossPromoRewardedProvider>(registry,
                                                   Advertisements::RegisterCrossPromoProviderTypes);
  Once<LiveOps::Offers::LiveOffersService>(registry, LiveOps::RegisterTypes);
  Once<TesterGUI::TesterGUIService>(registry, TesterGUI::RegisterTypes);
}

}  // namespace Tarvello
