/*
 * Stretches an element over its parent and insets it by the parts of the screen outside the safe
 * area. Awake makes sure a layout element exists and lets it flex; enabling the component and each
 * change of its rectangle then run ApplyMargins, which turns screen insets into canvas units,
 * records them and writes them to the rectangle's offsets.
 */
#include "framework/crosspromo/SafeArea.h"

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace Tarvello::CrossPromo {
void SafeArea::Describe(Base::TypeBuilder<SafeArea> type) {
  type.Named("Tarvello.CrossPromo.SafeArea")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&::Engine::SceneTypes::AttachTo<SafeArea>);
}

void SafeArea::Awake() {
  // It grows and shrinks with the room its parent gives it.
  auto* layout = Object().GetComponent<::Engine::LayoutElement>();
  if (!layout) layout = &Object().AddComponent<::Engine::LayoutElement>();
  layout->flexibleWidth = 1;
  layout->flexibleHeight = 1;
}

void SafeArea::IgnorePicking() {
  for (::Engine::Graphic* graphic : Object().GetComponents<::Engine::Graphic>())
    graphic->raycastTarget = false;
}

void SafeArea::ApplyMargins() {
  if (applying) return;
  IgnorePicking();
  auto* rect = ::Engine::ComponentCast<::Engine::RectTransform>(&Object().Transform());
  const ::Engine::Canvas* canvas = ::Engine::Canvas::Of(Object());
  if (!rect || !canvas) return;
  const float scale = canvas->RootCanvas().scaleFactor;
  // Dividing by such a scale would give meaningless insets, so the earlier margins stay.
  if (scale <= 0) return;
  const ::Engine::Screen& screen = Manager().Screen();
  const glm::vec2 size = screen.Size();
  const glm::vec2 safeMin = screen.SafeMin();
  const glm::vec2 safeSize = screen.SafeSize();
  // Screen points have y up: the top inset is what lies above the safe area.
  const glm::vec2 topLeft{safeMin.x, size.y - (safeSize.y + safeMin.y)};
  const glm::vec2 bottomRight{size.x - (safeSize.x + safeMin.x), safeMin.y};
  // With height 2000, safe minimum y 60, safe height 1800 and scale 2, the top is 140 / 2 = 70
  // units and the bottom 60 / 2 = 30.
  const glm::vec2 a = topLeft / scale;
  const glm::vec2 b = bottomRight / scale;
  margins = {a.x, a.y, b.x, b.y};
  // Moving the anchors or offsets can call back into this method, which then returns at once.
  applying = true;
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({margins.x, margins.w});
  // Negative, because this offset runs from the parent's top right corner.
  rect->SetOffsetMax({-margins.z, -margins.y});
  applying = false;
}

}  // namespace Tarvello::CrossPromo
