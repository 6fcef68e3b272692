/*
 * Passes taps on one spot to the owning view with the spot's index, once Initialize has set both.
 */
#include "game/gameplay/views/DishSpot.h"

#include "engine/scene/GameObject.h"
#include "game/gameplay/views/IClickableProcessorPresentation.h"

namespace Simmerak::Gameplay::Views {

void DishSpot::Initialize(IClickableProcessorPresentation* parent, int spotIndex) {
  parentDishHolder = parent;
  index = spotIndex;
  // Hidden until the owner shows a dish here.
  ToggleVisuals(false);
}

void DishSpot::ToggleVisuals(bool state) {
  if (Engine::GameObject* visuals = spotVisuals.Get()) visuals->SetActive(state);
}

void DishSpot::OnPointerClick(Engine::PointerEvent& event) {
  if (parentDishHolder) parentDishHolder->Clicked(index, event);
}

}  // namespace Simmerak::Gameplay::Views
