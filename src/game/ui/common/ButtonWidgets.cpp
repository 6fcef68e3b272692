/*
 * Tints the graphics of a button on a state change, drives an effect from pointer events, and fits
 * a graphic to the root canvas. The tint gathers its graphics at the first transition that finds
 * the object active with a target graphic, then reuses that list. The effect handlers share one
 * `pressed` flag: pointer down sets it, leaving keeps it so that coming back can resume the
 * effect, and release or click clears it. The fitting runs once per enabling, with the canvas size
 * of that moment.
 */
#include "game/ui/common/ButtonWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effect.h"

namespace Simmerak::UI {

void ButtonMultiTint::DoStateTransition(State state, bool instant) {
  // The base class handles the other transition kinds, ahead of the early returns, so an inactive
  // object still gets them. A colour tint bypasses the base and is faded by the loop at the end.
  if (transition != Transition::ColorTint) Tarvello::UI::Button::DoStateTransition(state, instant);
  if (!Object().ActiveInHierarchy()) return;
  if (!targetGraphic) targetGraphic = Object().GetComponent<::Engine::Graphic>();
  if (!targetGraphic) return;
  // A list given beforehand is kept as it is; the flag prevents a second search even when the
  // first found nothing.
  if (!graphicsGathered && additionalGraphics.empty()) {
    for (::Engine::Graphic* graphic :
         targetGraphic->Object().GetComponentsInChildren<::Engine::Graphic>(false))
      additionalGraphics.emplace_back(graphic);
  }
  graphicsGathered = true;
  if (transition != Transition::ColorTint) return;
  ::Engine::Color color = ::Engine::Color::Black();
  switch (state) {
    case State::Normal:
      color = colors.normal;
      break;
    case State::Highlighted:
      color = colors.highlighted;
      break;
    case State::Pressed:
      color = colors.pressed;
      break;
    case State::Selected:
      color = colors.selected;
      break;
    case State::Disabled:
      color = colors.disabled;
      break;
  }
  const float m = colors.colorMultiplier;
  color = {color.r * m, color.g * m, color.b * m, color.a * m};
  for (const auto& graphic : additionalGraphics)
    if (graphic) graphic->CrossFadeColor(color, instant ? 0 : colors.fadeDuration, true);
}

void ButtonPlayEffect::OnPointerDown(::Engine::PointerEvent& event) {
  Tarvello::UI::Button::OnPointerDown(event);
  if (!IsInteractable()) return;
  pressed = true;
  if (effect) effect->Play();
}

void ButtonPlayEffect::OnPointerExit(::Engine::PointerEvent& event) {
  Tarvello::UI::Button::OnPointerExit(event);
  if (pressed && effect) effect->PlayReverse();
}

void ButtonPlayEffect::OnPointerEnter(::Engine::PointerEvent& event) {
  Tarvello::UI::Button::OnPointerEnter(event);
  if (pressed && IsInteractable() && effect) effect->Play();
}

void ButtonPlayEffect::OnPointerUp(::Engine::PointerEvent& event) {
  // The button's own release too, so its face does not stay pressed.
  Tarvello::UI::Button::OnPointerUp(event);
  pressed = false;
}

void ButtonPlayEffect::OnPointerClick(::Engine::PointerEvent& event) {
  Tarvello::UI::Button::OnPointerClick(event);
  pressed = false;
  // Does not test `pressed`, so the effect reverses whether the release or the click arrives
  // first.
  if (IsInteractable() && effect) effect->PlayReverse();
}

void FitRectToScreen::OnEnable() {
  auto* graphic = Object().GetComponent<::Engine::Graphic>();
  auto* canvas = Object().GetComponentInParent<::Engine::Canvas>();
  if (!graphic || !canvas) return;
  auto* rootRect = canvas->RootCanvas().Object().GetComponent<::Engine::RectTransform>();
  if (!rootRect) return;
  ::Engine::RectTransform& rect = graphic->Rect();
  using Axis = ::Engine::RectTransform::Axis;
  const glm::vec3 root = rootRect->Position();
  // Read before the resizing and written back whole, so an axis that is not fitted returns to this
  // position.
  glm::vec3 position = rect.Position();
  if (xAxis) {
    rect.SetSizeWithCurrentAnchors(Axis::Horizontal, rootRect->Size().x);
    position.x = root.x;
  }
  if (yAxis) {
    rect.SetSizeWithCurrentAnchors(Axis::Vertical, rootRect->Size().y);
    position.y = root.y;
  }
  rect.SetPosition(position);
  // Comes after the fit so that it can widen the result: with a `minWidth` of 800, a SizeDelta of
  // 720 becomes 800.
  if (useMinWidth && rect.SizeDelta().x < minWidth)
    rect.SetSizeDelta({minWidth, rect.SizeDelta().y});
}

}  // namespace Simmerak::UI
