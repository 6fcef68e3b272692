/*
 * Registers the adverts enum, configuration types, service interface, service and icon component
 * with the reflection registry. Types with their own Describe are added by type alone; the enum,
 * the interface and the component are described here instead.
 */
#include "framework/ads/adverts/AdvertsTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "framework/ads/adverts/AdvertsConfig.h"
#include "framework/ads/adverts/AdvertsService.h"
#include "framework/ads/adverts/InteractiveIconInitializer.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Advertisements::Adverts {

namespace {

// The aliasing constructor over an empty shared_ptr gives a pointer without a control block:
// use_count is 0 and releasing it deletes nothing. Ownership stays on the engine's side, so the
// pointer must not be used once the component is gone.
std::shared_ptr<InteractiveIconInitializer> AttachIconInitializer(::Engine::GameObject* object) {
  return std::shared_ptr<InteractiveIconInitializer>(
      std::shared_ptr<void>(), &object->AddComponent<InteractiveIconInitializer>());
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  registry.Add<WindowContext>([](Base::TypeBuilder<WindowContext> type) {
    type.Named("Tarvello.Advertisements.WindowContext")
        .Value("None", WindowContext::None)
        .Value("ExcludedWindows", WindowContext::ExcludedWindows)
        .Value("SpecifiedWindows", WindowContext::SpecifiedWindows);
  });
  registry.Add<AdvertConfig>();
  registry.Add<InterstitialConfig>();
  registry.Add<VideoConfig>();
  registry.Add<AdvertContext>();
  registry.Add<BannerContext>();
  registry.Add<BannerConfig>();
  registry.Add<BannersConfig>();
  registry.Add<InterstitialsConfig>();
  registry.Add<VideosConfig>();
  registry.Add<AdvertsConfigNode>();
  // The markers take their values from constants on IAdvertsService; the default implementation
  // named there has to equal the name that AdvertsService::Describe registers.
  registry.Add<IAdvertsService>([](Base::TypeBuilder<IAdvertsService> type) {
    type.Named("Tarvello.Advertisements.IAdvertsService")
        .Module("Tarvello.Core")
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(ServiceTypeKey{IAdvertsService::ServiceTypeKeyPath,
                               IAdvertsService::DefaultImplementation})
        .Marker(ServiceIdentifyingType{})
        .Marker(ServiceInitializationConfiguration{
            IAdvertsService::FailCoreInitializationOnServiceInitializationFail});
  });
  registry.Add<AdvertsService>();
  // Creation needs a GameObject to attach to, hence a factory that takes one.
  Base::TypeBuilder<InteractiveIconInitializer>(registry)
      .Named("Tarvello.Advertisements.InteractiveIconInitializer")
      .Module("Tarvello.Core")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&AttachIconInitializer);
}

}  // namespace Tarvello::Advertisements::Adverts
