/*
 * Registers the window service with its interface, enums, configuration types and dialog content,
 * and finally the scene components. Types with a static Describe are added by type alone; the two
 * enums and the service interface are described by lambdas on the spot.
 */
#include "framework/ui/UITypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/ui/canvas/UIConfigNode.h"
#include "framework/ui/predefined/MessageDialogContent.h"
#include "framework/ui/service/UIService.h"

namespace Tarvello::UI {

namespace {
constexpr const char* kModule = "Tarvello.Core";
}

void RegisterTypes(Base::Registry& registry) {
  registry.Add<SafeAreaMode>([](Base::TypeBuilder<SafeAreaMode> type) {
    type.Named("Tarvello.UI.SafeAreaMode")
        .Module(kModule)
        .Value("CanvasConfiguration", SafeAreaMode::CanvasConfiguration)
        .Value("ScreenSafeArea", SafeAreaMode::ScreenSafeArea)
        .Value("Disabled", SafeAreaMode::Disabled)
        .Value("Hybrid", SafeAreaMode::Hybrid);
  });
  registry.Add<StateEvent>([](Base::TypeBuilder<StateEvent> type) {
    type.Named("Tarvello.UI.StateEvent")
        .Module(kModule)
        .Value("StateChange", StateEvent::StateChange)
        .Value("SceneLoad", StateEvent::SceneLoad)
        .Value("StateLoad", StateEvent::StateLoad);
  });
  registry.Add<CanvasConfiguration>();
  registry.Add<PredefinedWindowConfiguration>();
  registry.Add<PredefinedWindowsConfiguration>();
  registry.Add<UIConfigNode>();
  registry.Add<DialogText>();
  registry.Add<MessageDialogContent>();
  // The marker holds a configuration path and the type name "Tarvello.UI.UIService". Both are
  // plain strings, so the compiler will not notice if either stops matching after a rename.
  registry.Add<IUIService>([](Base::TypeBuilder<IUIService> type) {
    type.Named("Tarvello.UI.IUIService")
        .Module(kModule)
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(
            ServiceTypeKey{"servicesFacade/servicesConfig/uiModuleType", "Tarvello.UI.UIService"})
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<UIService>();
  // This call has its own guard against repeats, so scene components may already have been
  // registered separately before this function runs.
  RegisterSceneComponents(registry);
}

}  // namespace Tarvello::UI
