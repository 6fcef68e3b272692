/*
 * Fills the registry with the tester menu's types: configuration, services, scene components and
 * pages. The menu has no page list of its own; `TesterGUIService` asks the registry for the types
 * that implement `ITesterGUIFoldout` and creates them by type. A new page therefore needs an entry
 * here, or in one of the module functions called at the end, before it can appear.
 */
#include "framework/tester/TesterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "framework/ads/crosspromo/CrossPromoTesterGUIFoldout.h"
#include "framework/ads/tester/AdsTesterPages.h"
#include "framework/integrations/IntegrationTesterPages.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/tester/TesterGUIDocumentHandler.h"
#include "framework/tester/TesterGUILauncherService.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"
#include "framework/tester/elements/ElementKit.h"
#include "framework/tester/elements/UIStyles.h"
#include "framework/tester/fps/FpsCounterService.h"
#include "framework/tester/output/ConsoleFoldout.h"
#include "framework/tester/pages/BuiltInPages.h"
#include "framework/tester/pages/FpsCounterFoldout.h"
#include "framework/tester/pages/ModuleInfoFoldout.h"

namespace Tarvello::TesterGUI {

namespace {

constexpr const char* kModule = "Tarvello.TesterGUI";

// Factory for components: the new component belongs to the object it is added to, not to the
// caller.
template <typename T>
std::shared_ptr<T> Attach(::Engine::GameObject* object) {
  T* component = &object->AddComponent<T>();
  // Sharing ownership with an empty pointer gives a `shared_ptr` that owns nothing. Letting go of
  // it does not delete the component, and it does not keep the component alive either, so it must
  // not be used once the component is gone.
  return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}

/// A page: made without arguments, found by the menu as an `ITesterGUIFoldout`.
template <typename T>
void Page(Base::Registry& registry, const char* name, bool shownByDefault = true) {
  registry.Add<T>([&](Base::TypeBuilder<T> type) {
    // The `template` keyword is required because the builder's type depends on `T`; without it the
    // `<` would be parsed as a comparison.
    type.Named(name).Module(kModule).template Implements<ITesterGUIFoldout>();
    // A marker is added only for hidden pages. With no marker, `ShouldDisplayFoldout` looks at the
    // base types and ends at shown.
    if (!shownByDefault) type.Marker(DefaultVisibility{false});
  });
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  Configuration::RegisterConfigurationTypes(registry);
  ModuleInfo::TesterGUI::RegisterTypes(registry);
  // `CreateToolInstances` looks this interface up to find the pages, and makes none when the
  // lookup gives null.
  registry.Add<ITesterGUIFoldout>([](Base::TypeBuilder<ITesterGUIFoldout> type) {
    type.Named("Tarvello.TesterGUI.ITesterGUIFoldout").Module(kModule).Interface();
  });
  registry.Add<ITesterGUIService>([](Base::TypeBuilder<ITesterGUIService> type) {
    // The launcher lists this exact text among the services it starts after, so the two strings
    // have to change together.
    type.Named("Tarvello.TesterGUI.ITesterGUIService")
        .Module(kModule)
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<TesterGUIService>();
  // The builder is passed on to the service's own `Describe`, which keeps its name and start order
  // beside the class.
  registry.Add<TesterGUILauncherService>([](Base::TypeBuilder<TesterGUILauncherService> type) {
    TesterGUILauncherService::Describe(type);
  });
  registry.Add<FpsCounter::FpsCounterService>();
  registry.Add<PanelSettings>([](Base::TypeBuilder<PanelSettings> type) {
    type.Named("Tarvello.TesterGUI.PanelSettings")
        .Module(kModule)
        .Inherits<::Engine::Component>()
        .NoFactory()
        .template Factory<::Engine::GameObject*>(&Attach<PanelSettings>)
        .Field("referenceDpi", &PanelSettings::referenceDpi)
        .Field("sortingOrder", &PanelSettings::sortingOrder);
  });
  registry.Add<OpenTesterGUIButton>([](Base::TypeBuilder<OpenTesterGUIButton> type) {
    type.Named("Tarvello.TesterGUI.OpenTesterGUIButton")
        .Module(kModule)
        .Inherits<::Engine::Component>()
        .NoFactory()
        .template Factory<::Engine::GameObject*>(&Attach<OpenTesterGUIButton>)
        .Field("openOnStart", &OpenTesterGUIButton::openOnStart);
  });
  Page<Output::ConsoleFoldout>(registry, "Tarvello.TesterGUI.Output.ConsoleFoldout");
  // The trailing false hides the page unless the configuration's visibility list enables it by
  // name; the inspector and custom parameter pages below work the same way.
  Page<Output::ConsoleLogReplayFoldout>(registry,
                                        "Tarvello.TesterGUI.Output.ConsoleLogReplayFoldout", false);
  Page<FpsCounter::FpsCounterFoldout>(registry, "Tarvello.TesterGUI.FpsCounter.FpsCounterFoldout");
  Page<ModuleInfo::TesterGUI::ModuleInfoFoldout>(registry,
                                                 "Tarvello.ModuleInfo.TesterGUI.ModuleInfoFoldout");
  Page<BasicAppInfoFoldout>(registry, "Tarvello.TesterGUI.BasicAppInfoFoldout");
  Page<BasicInspectorFoldout>(registry, "Tarvello.TesterGUI.BasicInspectorFoldout", false);
  Page<CleanupFoldout>(registry, "Tarvello.TesterGUI.CleanupFoldout");
  Page<CustomParameters>(registry, "Tarvello.TesterGUI.CustomParameters", false);
  Page<TimeFoldout>(registry, "Tarvello.TesterGUI.TimeFoldout");
  // The pages the other modules contribute, once the page contract is known.
  Tarvello::Advertisements::RegisterTesterPages(registry);
  Tarvello::Advertisements::CrossPromoProvider::RegisterTesterPage(registry);
  Tarvello::Integrations::RegisterTesterPages(registry);
}

}  // namespace Tarvello::TesterGUI
