/*
 * Holds the choice of the registry in use and fills a registry with the kernel's contracts,
 * configuration nodes and logger types. `RegisterKernelTypes` works on the registry it is given,
 * not on the current one, so after `Use` the same registry has to be passed for its types to be
 * found there.
 */
#include "framework/kernel/services/TypeRegistry.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/ServiceTypes.h"
#include "framework/kernel/build/ModuleInfo.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/IRemoteConfigHandler.h"
#include "framework/kernel/config/KernelNodes.h"
#include "framework/kernel/config/PluginsRemoteConfigHandler.h"
#include "framework/kernel/json/JsonObjects.h"
#include "framework/kernel/logging/LoggerConfigurator.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/kernel/services/FacadeRoles.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello {

namespace {

// Returns a reference to the pointer so that `Use` can assign through it. As a local static it is
// ready even when called during static initialization; null stands for the global registry.
Base::Registry*& Used() {
  static Base::Registry* used = nullptr;
  return used;
}

void RegisterServiceContracts(Base::Registry& registry) {
  RegisterServiceTypes(registry);
  registry.Add<IWindowsFacadeRole>(
      [](auto type) { type.Named("Tarvello.IWindowsFacadeRole").Interface(); });
  registry.Add<IStatesFacadeRole>(
      [](auto type) { type.Named("Tarvello.IStatesFacadeRole").Interface(); });
  // Implementing `ICoreService` puts this interface among the types that service discovery looks
  // through, and `ServiceTypeKey` makes its implementation a matter of configuration. The
  // default-made `ServiceInitializationConfiguration` leaves its flag false, so the marker does
  // not ask for a failed plug-ins service to fail the start-up.
  registry.Add<Plugins::IPluginsService>([](auto type) {
    type.Named("Tarvello.Plugins.IPluginsService")
        .Interface()
        .template Implements<ICoreService>()
        .Marker(ServiceTypeKey{"servicesFacade/servicesConfig/pluginsServiceType",
                               "Tarvello.TestPlugins.TestPluginsService"})
        .Marker(ServiceIdentifyingType{})
        .Marker(ServiceInitializationConfiguration{});
  });
}

// The interfaces get their registered names here, while the classes below are added without a
// builder function. Renaming an interface in this list changes the name it is looked up by.
void RegisterConfigTypes(Base::Registry& registry) {
  registry.Add<IExternalUpdateController>(
      [](auto type) { type.Named("Tarvello.IExternalUpdateController").Interface(); });
  registry.Add<IExternalUpdateNotifier>(
      [](auto type) { type.Named("Tarvello.IExternalUpdateNotifier").Interface(); });
  registry.Add<IVersionedConfigNode>(
      [](auto type) { type.Named("Tarvello.IVersionedConfigNode").Interface(); });
  registry.Add<IContainerUpdateWatcher>(
      [](auto type) { type.Named("Tarvello.IContainerUpdateWatcher").Interface(); });
  registry.Add<IPropertyTreeUpdateWatcher>(
      [](auto type) { type.Named("Tarvello.IPropertyTreeUpdateWatcher").Interface(); });
  registry.Add<IRemoteConfigHandler>(
      [](auto type) { type.Named("Tarvello.IRemoteConfigHandler").Interface(); });
  registry.Add<GoogleSheetsCache>();
  registry.Add<ConfigNode>();
  registry.Add<SerializedConfigNode>();
  registry.Add<JsonConfigNode>();
  registry.Add<ServicesConfig>();
  registry.Add<ServicesFacadeConfigNode>();
  registry.Add<DiagnosticsConfig>();
  registry.Add<PluginsRemoteHandlerConfig>();
  registry.Add<PluginsRemoteConfigHandler>();
  registry.Add<CoreModuleData>();
  registry.Add<BuildInfoConfigNode>();
}

}  // namespace

// The choice is made on each call, so a reference taken before `Use` still points to the earlier
// registry.
Base::Registry& TypeRegistry::Current() { return Used() ? *Used() : Base::Registry::Global(); }

// Stores only the address and takes no ownership.
void TypeRegistry::Use(Base::Registry& registry) { Used() = &registry; }

void RegisterKernelTypes(Base::Registry& registry) {
  // Set ahead of the registrations below, so that they start with this module name in force.
  registry.SetModule("Core");
  RegisterJsonTypes(registry);
  RegisterServiceContracts(registry);
  RegisterConfigTypes(registry);
  FilteredLoggerConfigurator::RegisterLoggerConfiguratorTypes(registry);
}

}  // namespace Tarvello
