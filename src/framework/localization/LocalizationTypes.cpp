#include "framework/localization/LocalizationTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/localization/LocalizationService.h"

namespace Tarvello::Localization {

void RegisterTypes(Base::Registry& registry) {
  registry.Add<ILocalizationService>([](Base::TypeBuilder<ILocalizationService> type) {
    type.Named("Tarvello.Localization.ILocalizationService")
        .Module("Tarvello.Localization")
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(ServiceTypeKey{"servicesFacade/servicesConfig/localizationServiceType",
                               "Tarvello.Localization.LocalizationService"})
        .Marker(ServiceIdentifyingType{})
        .Marker(ServiceInitializationConfiguration{true});
  });
  registry.Add<Language>();
  registry.Add<FontConfiguration>();
  registry.Add<LocalizationConfigNode>();
  registry.Add<LocalizationService>();
}

}  // namespace Tarvello::Localization
