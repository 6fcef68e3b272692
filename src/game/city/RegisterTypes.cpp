/*
 * Enters the city map's components, their reference types and the plain types their fields use
 * into the type registry. One function does it all, guarded so that a second call changes nothing,
 * and it has the engine's own types registered first. Each entry pairs a text name with a C++ type
 * and, where it has settings, field names with members. Those names are the link to the data: a
 * member can be renamed freely in C++, but its text must stay as the data spells it. State that
 * objects work out while running is left out.
 */
#include "game/city/RegisterTypes.h"

#include <memory>
#include <type_traits>

#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/input/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "game/addons/AddonsModule.h"
#include "game/city/BuildingPresentation.h"
#include "game/city/CameraInputController.h"
#include "game/city/CameraMovementController.h"
#include "game/city/CityComponents.h"
#include "game/city/InputSubmodule.h"
#include "game/city/MapAreaFit.h"
#include "game/city/MovingObjects.h"

namespace Simmerak::City {

namespace {

using Engine::SceneTypes::Component;
using Engine::SceneTypes::Reference;

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  // One name stands for the whole set: if it is found, nothing below runs. It must match the name
  // given to `BuildingPresentation` further down, or the guard no longer recognises an earlier
  // call.
  if (registry.Find("Simmerak.City.BuildingPresentation")) return;
  // Comes first because the entries below build on engine types, such as `Engine::Component` as a
  // base and `Engine.BoxCollider2D` as a reference target.
  Engine::RegisterTypes(registry);
  // The addons module makes the map's drag input by this name.
  registry.Add<InputSubmodule>([](Base::TypeBuilder<InputSubmodule> type) {
    // The name is taken from the addons module's own constant, so the two sides cannot drift
    // apart. Both interfaces are listed for the type, the input one and the asynchronous start-up
    // one.
    type.Named(Addons::AddonsModule::InputSubmoduleTypeName)
        .Implements<Addons::IInputSubmodule>()
        .Implements<Modules::IAsyncInit>();
  });
  // A reference entry has two names: its own, ending in "Reference", and that of the component it
  // points at. The second must equal the name under which that component is registered.
  Reference<Engine::BoxCollider2D>(registry, "Engine.BoxCollider2DReference",
                                   "Engine.BoxCollider2D");
  Reference<Engine::Animator>(registry, "Engine.AnimatorReference", "Engine.Animator");

  // The area, camera size and aspect that the component remembers are not fields, as it measures
  // them itself when it wakes and fits.
  Component<MapAreaFit, Engine::Component>(registry, "Simmerak.City.MapAreaFit")
      .Field("camera", &MapAreaFit::camera)
      .Field("maximumWidth", &MapAreaFit::maximumWidth)
      .Field("minimumWidth", &MapAreaFit::minimumWidth)
      .Field("maximumHeight", &MapAreaFit::maximumHeight);
  Component<CameraMovementController, Engine::Component>(registry,
                                                         "Simmerak.City.CameraMovementController")
      .Field("movingCamera", &CameraMovementController::movingCamera)
      .Field("movingBounds", &CameraMovementController::movingBounds);
  Reference<CameraMovementController>(registry, "Simmerak.City.CameraMovementControllerReference",
                                      "Simmerak.City.CameraMovementController");
  Component<CameraInputController, Engine::Component>(registry,
                                                      "Simmerak.City.CameraInputController")
      .Field("inputSensitivity", &CameraInputController::inputSensitivity)
      .Field("invertHorizontalDrag", &CameraInputController::invertHorizontalDrag)
      .Field("invertVerticalDrag", &CameraInputController::invertVerticalDrag)
      .Field("cameraMovementController", &CameraInputController::cameraMovementController);

  // Has no fields, so the entry contributes just the component's name, which the reference entry
  // after it repeats as its target.
  Component<WorldButton2D, Engine::Component>(registry, "Simmerak.City.WorldButton2D");
  Reference<WorldButton2D>(registry, "Simmerak.City.WorldButton2DReference",
                           "Simmerak.City.WorldButton2D");
  // The guard at the top of the function looks for this very name, so a change here has to be made
  // there too.
  Component<BuildingPresentation, Engine::Component>(registry, "Simmerak.City.BuildingPresentation")
      .Field("buildingId", &BuildingPresentation::buildingId)
      .Field("buildingLevelRepresentations", &BuildingPresentation::buildingLevelRepresentations)
      .Field("lockHiddenObjects", &BuildingPresentation::lockHiddenObjects)
      .Field("lockedIcon", &BuildingPresentation::lockedIcon)
      .Field("extraJobIcon", &BuildingPresentation::extraJobIcon)
      .Field("button", &BuildingPresentation::button)
      .Field("upgradeEffectObject", &BuildingPresentation::upgradeEffectObject)
      .Field("objectVisibleWhenUnlocked", &BuildingPresentation::objectVisibleWhenUnlocked)
      .Field("restaurantProgress", &BuildingPresentation::restaurantProgress)
      .Field("clickedAnimation", &BuildingPresentation::clickedAnimation)
      .Field("clickedClip", &BuildingPresentation::clickedClip);
  Component<RestaurantButton, Engine::Component>(registry, "Simmerak.City.RestaurantButton")
      .Field("restaurantId", &RestaurantButton::restaurantId)
      .Field("restaurantClickButton", &RestaurantButton::restaurantClickButton);
  Component<LandmarkButton, Engine::Component>(registry, "Simmerak.City.LandmarkButton")
      .Field("landmarkId", &LandmarkButton::landmarkId)
      .Field("landmarkClickButton", &LandmarkButton::landmarkClickButton);
  Component<BuildingColliderButton, Engine::Component>(registry,
                                                       "Simmerak.City.BuildingColliderButton")
      .Field("buildingId", &BuildingColliderButton::buildingId);
  Component<LocalizedPrototypeLoader, Engine::Component>(registry,
                                                         "Simmerak.City.LocalizedPrototypeLoader")
      .Field("localizedObjects", &LocalizedPrototypeLoader::localizedObjects);

  // Needs no fields: a point's position is read from its object's transform.
  Component<MovementPathPoint, Engine::Component>(registry, "Simmerak.City.MovementPathPoint");
  // `MovementPath::pathPoints` and the three level lists hold handles to points, which is the kind
  // of type this entry describes.
  Reference<MovementPathPoint>(registry, "Simmerak.City.MovementPathPointReference",
                               "Simmerak.City.MovementPathPoint");
  // With the collect flag set, the points given in `pathPoints` are replaced by the object's
  // active children at start; the two settings are alternatives.
  Component<MovementPath, Engine::Component>(registry, "Simmerak.City.MovementPath")
      .Field("autoCollectFirstLevelChildrenPoints",
             &MovementPath::autoCollectFirstLevelChildrenPoints)
      .Field("pathPoints", &MovementPath::pathPoints);
  Reference<MovementPath>(registry, "Simmerak.City.MovementPathReference",
                          "Simmerak.City.MovementPath");
  // Names `MovementPath` as its base, matching the C++ class, so that it can stand where a path is
  // expected, as in a spawner's `movementPath`. The inherited collect flag has no effect on it,
  // because its `Start` and `CollectPoints` do nothing.
  Component<BuildingLevelMovementPath, MovementPath>(registry,
                                                     "Simmerak.City.BuildingLevelMovementPath")
      .Field("buildingId", &BuildingLevelMovementPath::buildingId)
      .Field("pathPointsLvl1", &BuildingLevelMovementPath::pathPointsLvl1)
      .Field("pathPointsLvl2", &BuildingLevelMovementPath::pathPointsLvl2)
      .Field("pathPointsLvl3", &BuildingLevelMovementPath::pathPointsLvl3);
  // The type of `MovingObject::typeOfPathMovement`. A new kind of movement needs a value here as
  // well as a case in `HandleReachedPoint`. `MovementDirection` has no entry, since it is running
  // state and not a setting.
  registry.Add<PathMovementType>([](Base::TypeBuilder<PathMovementType> type) {
    type.Named("Simmerak.City.PathMovementType")
        .Value("PingPong", PathMovementType::PingPong)
        .Value("Loop", PathMovementType::Loop)
        .Value("Finite", PathMovementType::Finite);
  });
  // Just the three settings are listed. The current path, target point and direction are set by
  // `StartMove`, and the leading point's position with them.
  Component<MovingObject, Engine::Component>(registry, "Simmerak.City.MovingObject")
      .Field("typeOfPathMovement", &MovingObject::typeOfPathMovement)
      .Field("movementSpeed", &MovingObject::movementSpeed)
      .Field("movementAgility", &MovingObject::movementAgility);
  Reference<MovingObject>(registry, "Simmerak.City.MovingObjectReference",
                          "Simmerak.City.MovingObject");
  // Speed, agility and path type belong to the base `MovingObject` and are not repeated here.
  Component<MovingObject2D, MovingObject>(registry, "Simmerak.City.MovingObject2D")
      .Field("nonDirectionObject", &MovingObject2D::nonDirectionObject)
      .Field("upMovementObject", &MovingObject2D::upMovementObject)
      .Field("downMovementObject", &MovingObject2D::downMovementObject)
      .Field("upLeftMovementYawRotation", &MovingObject2D::upLeftMovementYawRotation)
      .Field("upRightMovementYawRotation", &MovingObject2D::upRightMovementYawRotation)
      .Field("downLeftMovementYawRotation", &MovingObject2D::downLeftMovementYawRotation)
      .Field("downRightMovementYawRotation", &MovingObject2D::downRightMovementYawRotation)
      .Field("directionSwapScaleSolution", &MovingObject2D::directionSwapScaleSolution);
  // A plain value kept inside the spawner's list, not a component on an object, hence `Struct()`
  // and a direct `Add` in place of the component helper.
  registry.Add<MovingObjectsActivationData>(
      [](Base::TypeBuilder<MovingObjectsActivationData> type) {
        type.Named("Simmerak.City.MovingObjectsActivationData")
            .Struct()
            .Field("movingObject", &MovingObjectsActivationData::movingObject)
            .Field("secondsDelayAfterActivation",
                   &MovingObjectsActivationData::secondsDelayAfterActivation);
      });
  // The pool of parked objects is not a field: `Awake` fills it from `movingObjectsCollection`.
  Component<MovingObjectsController, Engine::Component>(registry,
                                                        "Simmerak.City.MovingObjectsController")
      .Field("movementPath", &MovingObjectsController::movementPath)
      .Field("movingObjectsCollection", &MovingObjectsController::movingObjectsCollection);
  // The two lists belong together by index, `delays[i]` applying from `progress[i]` on. If one is
  // longer, its surplus entries are ignored. The collection and path come from the base spawner.
  Component<MovingObjectsCityProgressDependentController, MovingObjectsController>(
      registry, "Simmerak.City.MovingObjectsCityProgressDependentController")
      .Field("progress", &MovingObjectsCityProgressDependentController::progress)
      .Field("delays", &MovingObjectsCityProgressDependentController::delays);
}

}  // namespace Simmerak::City
