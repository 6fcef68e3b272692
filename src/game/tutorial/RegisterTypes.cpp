#include "game/tutorial/RegisterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/windows/Window.h"
#include "game/tutorial/FirstTutorial.h"
#include "game/tutorial/TutorialModule.h"
#include "game/tutorial/UITutorialForceClickHUD.h"

namespace Simmerak::Tutorial {

namespace {

/// A scene component is made on the object its scene names, which owns it.
template <typename T>
std::shared_ptr<T> AttachTo(::Engine::GameObject* object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object->AddComponent<T>());
}

/// A scene file's reference to an object puts that object's component of type T in the field.
template <typename T>
bool AssignReference(void* slot, ::Engine::GameObject* object) {
  auto& handle = *static_cast<Base::Handle<T>*>(slot);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (object && !component) return false;
  handle = component;
  return true;
}

template <typename T>
void AddReference(Base::Registry& registry, std::string_view name, std::string_view target) {
  Base::TypeBuilder<Base::Handle<T>>(registry).Named(name).Struct().Custom().Marker(
      ::Engine::ReferenceValue{std::string(target), &AssignReference<T>});
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  registry.Add<TutorialModule>();
  registry.Add<SpecificTutorialBase>();
  registry.Add<FirstTutorial>();
  RegisterSceneComponents(registry);
}

void RegisterSceneComponents(Base::Registry& registry) {
  if (registry.Find("Simmerak.Tutorial.UITutorialForceClickHUD")) return;

  Base::TypeBuilder<UITutorialHoleCollider>(registry)
      .Named("Simmerak.Tutorial.UITutorialHoleCollider")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&AttachTo<UITutorialHoleCollider>)
      .Field("image", &UITutorialHoleCollider::image)
      .Field("highlightHole", &UITutorialHoleCollider::highlightHole)
      .Field("highlightHole2", &UITutorialHoleCollider::highlightHole2)
      .Field("extendVisualHole", &UITutorialHoleCollider::extendVisualHole);
  AddReference<UITutorialHoleCollider>(registry,
                                       "Simmerak.Tutorial.UITutorialHoleColliderReference",
                                       "Simmerak.Tutorial.UITutorialHoleCollider");
  Base::TypeBuilder<UITutorialForceClickHUD>(registry)
      .Named("Simmerak.Tutorial.UITutorialForceClickHUD")
      .Inherits<Tarvello::UI::HudWindow>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&AttachTo<UITutorialForceClickHUD>)
      .Field("hole", &UITutorialForceClickHUD::hole)
      .Field("handImage", &UITutorialForceClickHUD::handImage)
      .Field("handAnimatedSceneObject", &UITutorialForceClickHUD::handAnimatedSceneObject)
      .Field("tutorialPersonImage", &UITutorialForceClickHUD::tutorialPersonImage)
      .Field("tutorialPersonText", &UITutorialForceClickHUD::tutorialPersonText)
      .Field("cloudButton", &UITutorialForceClickHUD::cloudButton);
}

}  // namespace Simmerak::Tutorial
