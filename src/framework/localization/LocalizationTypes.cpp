/*
 * Describes the localization types to the reflection registry, in two groups. RegisterTypes adds
 * the service interface, the configuration records and the service itself, then hands over to
 * RegisterSceneComponents for the components a scene file can place. Those components are built
 * through Attach, which puts them on a game object and returns a pointer without ownership.
 */
#include "framework/localization/LocalizationTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/localization/Label.h"
#include "framework/localization/LocalizationService.h"
#include "framework/localization/ReadingDirectionRow.h"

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
  RegisterSceneComponents(registry);
}

namespace {
/// The object a scene file names owns the component, so the pointer handed back owns nothing.
template <typename T>
std::shared_ptr<T> Attach(::Engine::GameObject* object) {
  // The aliasing constructor with an empty owner gives a non-null pointer that has no reference
  // count. Dropping the last copy therefore deletes nothing, and holding one does not keep the
  // component alive.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object->AddComponent<T>());
}
}  // namespace

void RegisterSceneComponents(Base::Registry& registry) {
  // The label is registered first and stands for the whole group: once its name is found, the
  // three components below it are skipped as well.
  if (registry.Find("Tarvello.Localization.Label")) return;
  ::Engine::RegisterTypes(registry);
  // The quoted names are the ones scene data refers to, so they must stay fixed even if the C++
  // members are renamed. "fitToTransform" is bound straight to the member, while the other three
  // go through their getters and setters.
  Base::TypeBuilder<Label>(registry)
      .Named("Tarvello.Localization.Label")
      .Module("Tarvello.Localization")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&Attach<Label>)
      .Field("fitToTransform", &Label::fitToTransform)
      .Property("fontSize", &Label::DefaultFontSize, &Label::SetDefaultFontSize)
      .Property("wrap", &Label::Wraps, &Label::SetWraps)
      .Property("key", &Label::Key, &Label::SetKey);
  Base::TypeBuilder<ReadingDirectionRow>(registry)
      .Named("Tarvello.Localization.ReadingDirectionRow")
      .Module("Tarvello.Localization")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&Attach<ReadingDirectionRow>);
  Base::TypeBuilder<ReadingDirectionPlace>(registry)
      .Named("Tarvello.Localization.ReadingDirectionPlace")
      .Module("Tarvello.Localization")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&Attach<ReadingDirectionPlace>);
  Base::TypeBuilder<ReadingDirectionGlyph>(registry)
      .Named("Tarvello.Localization.ReadingDirectionGlyph")
      .Module("Tarvello.Localization")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&Attach<ReadingDirectionGlyph>)
      .Field("glyph", &ReadingDirectionGlyph::glyph);
}

}  // namespace Tarvello::Localization
