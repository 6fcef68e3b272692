#pragma once

#include "base/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace Simmerak::Gameplay::Views {

class IClickableProcessorPresentation;

/// One dish spot of a device view, with its own tap area; taps go to the owning view by index.
class DishSpot : public Engine::Component, public Engine::PointerClickHandler {
 public:
  Base::Handle<Engine::GameObject> spotVisuals;  // may be empty

  void Initialize(IClickableProcessorPresentation* parent, int spotIndex);
  void ToggleVisuals(bool state);
  int Index() const { return index; }
  void OnPointerClick(Engine::PointerEvent& event) override;

 private:
  IClickableProcessorPresentation* parentDishHolder = nullptr;
  int index = -1;
};

}  // namespace Simmerak::Gameplay::Views
