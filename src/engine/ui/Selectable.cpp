/*
 * Tracks what the pointer and the selection do to a control and shows the resulting state on its
 * target graphic, as a tint or a swapped sprite. The event handlers set a flag and call Show;
 * CurrentState decides which flag wins, and Show passes on only a real change unless told to be
 * instant.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  // Otherwise the control could still count as pressed when it is made interactable again.
  if (!value) pointerDown = false;
  Show(false);
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(Object());
}

Selectable::State Selectable::CurrentState() const {
  // The order is the priority: a control that is pressed, selected and under the pointer shows as
  // pressed.
  if (!IsInteractable()) return State::Disabled;
  if (IsPressed()) return State::Pressed;
  if (hasSelection) return State::Selected;
  if (pointerInside) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerDown(PointerEvent& event) {
  if (event.button != 0 || !IsInteractable()) return;
  pointerDown = true;
  Show(false);
}

void Selectable::OnPointerUp(PointerEvent& event) {
  // Unlike the press, a release isn't tied to being interactable, so a control disabled while held
  // still lets go.
  if (event.button != 0) return;
  pointerDown = false;
  Show(false);
}

void Selectable::OnPointerEnter(PointerEvent&) {
  pointerInside = true;
  Show(false);
}

void Selectable::OnPointerExit(PointerEvent&) {
  pointerInside = false;
  Show(false);
}

void Selectable::OnSelect() {
  hasSelection = true;
  Show(false);
}

void Selectable::OnDeselect() {
  hasSelection = false;
  Show(false);
}

glm::vec2 Selectable::ScreenCenter() const {
  const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
  const Canvas* canvas = Canvas::Of(Object());
  if (!rect || !canvas) return glm::vec2(GetTransform().Position());
  const auto corners = rect->WorldCorners();
  return canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
}

Selectable* Selectable::FindSelectable(glm::vec2 direction) const {
  const float length = glm::length(direction);
  if (length <= 0) return nullptr;
  direction /= length;
  const glm::vec2 from = ScreenCenter();
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* other : Manager().FindComponents<Selectable>()) {
    if (other == this || !other->navigable || !other->ActiveAndEnabled() ||
        !other->IsInteractable())
      continue;
    const glm::vec2 offset = other->ScreenCenter() - from;
    const float along = glm::dot(direction, offset);
    // Leaves out what lies behind or exactly to the side, and also a control at the same point,
    // which would divide by zero below.
    if (along <= 0) continue;
    // Favours what is near and straight ahead. Going right, a control at (100, 0) scores 0.01 and
    // one at (60, 60) scores 0.0083, so the first wins though it is farther away.
    const float score = along / glm::dot(offset, offset);
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Object().GetComponent<Graphic>();
}

void Selectable::OnEnable() { Show(true); }

void Selectable::OnDisable() {
  pointerDown = pointerInside = hasSelection = false;
  // The tint and the swapped sprite live on the graphic, which may stay visible without this
  // component, so both are undone here.
  if (Graphic* graphic = targetGraphic.Get(); graphic && transition == Transition::ColorTint)
    graphic->CrossFadeColor(Color::White(), 0, true);
  if (auto* image = dynamic_cast<Image*>(targetGraphic.Get()); image && normalSpriteKept)
    image->sprite = normalSprite;
  shownOnce = false;
}

void Selectable::Update() {
  // A canvas group above may have changed what this control may do.
  if (CurrentState() != shown) Show(false);
}

void Selectable::Show(bool instant) {
  // The flags still change while the control is inactive; OnEnable shows the outcome.
  if (!ActiveAndEnabled()) return;
  const State state = CurrentState();
  if (shownOnce && state == shown && !instant) return;
  shown = state;
  shownOnce = true;
  DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(State state, bool instant) {
  if (!targetGraphic) targetGraphic = Object().GetComponent<Graphic>();
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  if (transition == Transition::ColorTint) {
    // Indexed by the state's number, so the order must match the State enum, as in the sprite
    // table below.
    const Color tints[] = {colors.normal, colors.highlighted, colors.pressed, colors.selected,
                           colors.disabled};
    Color tint = tints[static_cast<int>(state)];
    const float m = colors.colorMultiplier;
    tint = {tint.r * m, tint.g * m, tint.b * m, tint.a * m};
    graphic->CrossFadeColor(tint, instant ? 0 : colors.fadeDuration, true);
  } else if (transition == Transition::SpriteSwap) {
    auto* image = dynamic_cast<Image*>(graphic);
    if (!image) return;
    // Taken once, before the first swap; later the image may hold a swapped sprite, which would be
    // mistaken for the normal one.
    if (!normalSpriteKept) {
      normalSprite = image->sprite;
      normalSpriteKept = true;
    }
    const Sprite* swaps[] = {nullptr, &spriteState.highlighted, &spriteState.pressed,
                             &spriteState.selected, &spriteState.disabled};
    const Sprite* swap = swaps[static_cast<int>(state)];
    // A state without a sprite of its own falls back to the normal one.
    image->sprite = swap && *swap ? *swap : normalSprite;
  }
}

}  // namespace Engine
