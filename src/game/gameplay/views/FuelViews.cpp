/*
 * Links the fuel button and the fuel gauge to the cookers. The button gathers the cooker views on
 * its objects once in Start, and a tap then calls AddFuel on each and reports to the tutorial. The
 * gauge polls its timer every frame instead of waiting for a signal.
 */
#include "game/gameplay/views/FuelViews.h"

#include <algorithm>

#include "engine/input/Collider2D.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/gameplay/devices/DishProcessor.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"

namespace Simmerak::Gameplay::Views {

void FuelPresentation::Start() {
  processorsPresentations.clear();
  // Takes at most one view per object, the first that implements the interface. The raw pointers
  // are not looked up again, so the views must live as long as the button is used.
  for (const auto& object : fueledObjects)
    if (Engine::GameObject* found = object.Get())
      for (Engine::Component* component : found->Components())
        if (auto* fed = dynamic_cast<IFuelBasedProcessorPresentation*>(component)) {
          processorsPresentations.push_back(fed);
          break;
        }
}

glm::vec3 FuelPresentation::GetSpotPositionWithColliderOffset(int) const {
  glm::vec3 local = GetTransform().LocalPosition();
  // The offset is added before the parent's transform: local (1, 2) with offset (0.5, 0) gives
  // (1.5, 2) in the parent's space.
  if (auto* box = Object().GetComponent<Engine::BoxCollider2D>()) {
    local.x += box->offset.x;
    local.y += box->offset.y;
  }
  Engine::Transform* parent = GetTransform().ParentTransform();
  glm::vec3 world = parent ? parent->TransformPoint(local) : local;
  world.z = 0;
  return world;
}

void FuelPresentation::OnPointerClick(Engine::PointerEvent&) {
  // The sound is requested once per fed view.
  for (IFuelBasedProcessorPresentation* fed : processorsPresentations) {
    fed->AddFuel();
    PlayAudioOnce(audioFuelSupplied);
  }
  if (Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial())
    tutorial->OnDishHolderClicked(nullptr, TutorialId);
}

void FuelPresentation::RemapReferences(const Engine::CloneMap& map) {
  for (auto& object : fueledObjects) object = map.Remap(object);
}

void FuelTimerPresentation::Update() {
  // The fill stays as it was until SetTimer supplies a timer.
  if (!timer) return;
  if (Engine::Image* fill = fillImage.Get())
    fill->SetFillAmount(std::clamp(timer->GetFuelFillPercentage(), 0.0f, 1.0f));
}

void FuelTimerPresentation::RemapReferences(const Engine::CloneMap& map) {
  for (auto* image : {&backgroundImage, &fillImage, &frameImage}) *image = map.Remap(*image);
}

}  // namespace Simmerak::Gameplay::Views
