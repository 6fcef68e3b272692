#include "game/tutorial/RegisterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "framework/ui/windows/Window.h"
#include "game/tutorial/FirstTutorial.h"
#include "game/tutorial/TutorialModule.h"
#include "game/tutorial/UITutorialForceClickHUD.h"

namespace Simmerak::Tutorial {

namespace {

using ::Engine::SceneTypes::AttachTo;
using ::Engine::SceneTypes::Reference;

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
  Reference<UITutorialHoleCollider>(registry, "Simmerak.Tutorial.UITutorialHoleColliderReference",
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
