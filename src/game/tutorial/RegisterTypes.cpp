/*
 * Fills the reflection registry with what the tutorials need: the module, the abstract script
 * base, the script classes and the overlay's scene components. RegisterTypes adds the whole set
 * and leaves the last part to RegisterSceneComponents, which can also be called alone and does
 * nothing on a registry that already holds the overlay window. The scripts are added by type
 * alone, while the components have their names, parent types, factories and fields spelled out
 * here.
 */
#include "game/tutorial/RegisterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "framework/ui/windows/Window.h"
#include "game/tutorial/CityMapTutorials.h"
#include "game/tutorial/FirstTutorial.h"
#include "game/tutorial/FoodFestivalTutorials.h"
#include "game/tutorial/GrindTutorial.h"
#include "game/tutorial/KitchenRuleTutorials.h"
#include "game/tutorial/NewKitchenTutorials.h"
#include "game/tutorial/TutorialModule.h"
#include "game/tutorial/UITutorialForceClickHUD.h"
#include "game/tutorial/UpgradeTutorial.h"

namespace Simmerak::Tutorial {

namespace {

using ::Engine::SceneTypes::AttachTo;
using ::Engine::SceneTypes::Reference;

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  registry.Add<TutorialModule>();
  // The base describes itself as abstract, so it stands here as the type the scripts share and not
  // as a script to run.
  registry.Add<SpecificTutorialBase>();
  // The scripts, one per tutorial type that has one.
  registry.Add<FirstTutorial>();
  registry.Add<BurnedFoodTutorial>();
  registry.Add<ComboTutorial>();
  registry.Add<LifeLosingTutorial>();
  registry.Add<UpgradeTutorial>();
  registry.Add<TimerTutorial>();
  registry.Add<MapTutorial>();
  registry.Add<PauseTutorial>();
  registry.Add<SecondChanceTutorial>();
  registry.Add<LandmarkTutorial>();
  registry.Add<SecondRestaurantMapTutorial>();
  registry.Add<DontBurnTutorial>();
  registry.Add<DontTrashTutorial>();
  registry.Add<NoLosingCustomersTutorial>();
  registry.Add<SecondRestaurantTutorial>();
  registry.Add<LosingDishGoalTutorial>();
  registry.Add<LikeMechanicTutorial>();
  registry.Add<DailyMissionsTutorial>();
  registry.Add<BoosterTutorial>();
  registry.Add<DishAdditionTutorial>();
  registry.Add<WorldMapTutorial>();
  registry.Add<LandmarkSecondTutorial>();
  registry.Add<SpecialCustomer1Tutorial>();
  registry.Add<SpecialCustomer2Tutorial>();
  registry.Add<SpecialCustomer3Tutorial>();
  registry.Add<SpecialCustomer4Tutorial>();
  registry.Add<NaplesTutorial>();
  registry.Add<FoodFestivalGrillPartyTutorial>();
  registry.Add<FoodFestivalUnlockTutorial>();
  registry.Add<NaplesAlbumTutorial>();
  registry.Add<FoodFestivalTropicalTutorial>();
  registry.Add<FoodFestivalCandyTutorial>();
  registry.Add<GrindTutorial>();
  registry.Add<ComboFFTutorial>();
  registry.Add<Hk02DimsumTutorial>();
  // The components may already be registered when this runs; the check at the start of the call
  // lets that pass.
  RegisterSceneComponents(registry);
}

void RegisterSceneComponents(Base::Registry& registry) {
  // The window is the last type registered below, so finding its name means the collider and its
  // reference went in before it. The name must stay equal to the one given to the window's
  // builder, or a second call would register everything again.
  if (registry.Find("Simmerak.Tutorial.UITutorialForceClickHUD")) return;

  // The one factory given takes a game object, because a component is made on the object it
  // belongs to.
  Base::TypeBuilder<UITutorialHoleCollider>(registry)
      .Named("Simmerak.Tutorial.UITutorialHoleCollider")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&AttachTo<UITutorialHoleCollider>)
      .Field("image", &UITutorialHoleCollider::image)
      .Field("highlightHole", &UITutorialHoleCollider::highlightHole)
      .Field("highlightHole2", &UITutorialHoleCollider::highlightHole2)
      .Field("extendVisualHole", &UITutorialHoleCollider::extendVisualHole);
  // The second name has to match the collider's above: the two are tied by text alone, so the
  // compiler cannot catch a difference.
  Reference<UITutorialHoleCollider>(registry, "Simmerak.Tutorial.UITutorialHoleColliderReference",
                                    "Simmerak.Tutorial.UITutorialHoleCollider");
  // Fields are bound by their strings, so a member can be renamed in C++ without touching scene
  // data as long as its string stays.
  Base::TypeBuilder<UITutorialForceClickHUD>(registry)
      .Named("Simmerak.Tutorial.UITutorialForceClickHUD")
      .Inherits<Tarvello::UI::HudWindow>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&AttachTo<UITutorialForceClickHUD>)
      .Field("hole", &UITutorialForceClickHUD::hole)
      .Field("handImage", &UITutorialForceClickHUD::handImage)
      .Field("handAnimatedSceneObject", &UITutorialForceClickHUD::handAnimatedSceneObject)
      .Field("tutorialPersonImage", &UITutorialForceClickHUD::tutorialPersonImage)
      .Field("tutorialPersonPointer", &UITutorialForceClickHUD::tutorialPersonPointer)
      .Field("tutorialPersonText", &UITutorialForceClickHUD::tutorialPersonText)
      .Field("developerObjects", &UITutorialForceClickHUD::developerObjects)
      .Field("cloudButton", &UITutorialForceClickHUD::cloudButton)
      .Field("completeCurrentTutorialButton",
             &UITutorialForceClickHUD::completeCurrentTutorialButton)
      .Field("completeAllTutorialsButton", &UITutorialForceClickHUD::completeAllTutorialsButton);
}

}  // namespace Simmerak::Tutorial
