/*
 * Works out how far a component's rectangle must reach beyond its parent on each side, from the
 * canvas paddings and a small fixed padding, and writes that to its anchors and offsets.
 */
#include "framework/ui/windows/SafeAreaStretch.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/windows/Hierarchy.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::UI {

void SafeAreaStretch::Apply(Window& window) {
  glm::vec2 horizontal{0, 0};  // left, right
  glm::vec2 vertical{0, 0};    // top, bottom
  if (Hierarchy* hierarchy = window.ParentHierarchy(); hierarchy && hierarchy->IsShrankToSafeArea)
    hierarchy->CanvasPaddings(window.alternativeCanvas, horizontal, vertical);
  if (alwaysAddSmallPadding) {
    horizontal += glm::vec2(smallPadding);
    vertical += glm::vec2(smallPadding);
  }
  // Cleared after the small padding is added, so an unset side stays flush with the parent: with
  // smallPadding 2, a left padding of 40 gives 42, or 0 when stretchToTheLeft is off.
  if (!stretchToTheLeft) horizontal.x = 0;
  if (!stretchToTheRight) horizontal.y = 0;
  if (!stretchToTheTop) vertical.x = 0;
  if (!stretchToTheBottom) vertical.y = 0;
  auto* rect = dynamic_cast<::Engine::RectTransform*>(&Object().Transform());
  if (!rect) return;
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMax({horizontal.y, vertical.x});
  rect->SetOffsetMin({-horizontal.x, -vertical.y});
}

}  // namespace Tarvello::UI
