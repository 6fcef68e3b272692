/*
 * Derives a rectangle from the parent's rectangle, the anchors, the pivot and `sizeDelta`, and
 * keeps `localPosition` in step with `anchoredPosition`. Setters call `ForgetRects` when a value
 * that shapes rectangles differs, store it, then call `Sync`, which passes a changed rectangle on
 * to components and children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace Engine {

RectTransform* RectTransform::ParentRectTransform() const {
  return ComponentCast<RectTransform>(ParentTransform());
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = ParentRectTransform();
  return parent ? parent->LocalRect() : Rect{};
}

// In a parent 400 wide, anchors at 0.25 and 0.75 with a size delta of -20 give 180. Where the
// anchors meet, the size delta is the size.
glm::vec2 RectTransform::Size() const {
  const Rect parent = ParentRect();
  return parent.Size() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
  // Layout and drawing ask for rectangles many times a frame, and each one walks up to the
  // root; most frames change none of them.
  const Transform* parent = ParentTransform();
  if (cached.epoch == rectsEpoch && cached.parent == parent) return cached.rect;
  const glm::vec2 size = Size();
  // The pivot is the local origin: 200 by 100 with a centred pivot starts at (-100, -50).
  cached.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  cached.epoch = rectsEpoch;
  cached.parent = parent;
  return cached.rect;
}

// The point in the parent's space from which `anchoredPosition` is measured, at the pivot's
// fraction of the way between the anchors.
glm::vec2 RectTransform::AnchorPoint() const {
  const Rect parent = ParentRect();
  return parent.Min() + parent.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  const Rect rect = LocalRect();
  const glm::mat4 toWorld = LocalToWorld();
  auto corner = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0, 1)); };
  return {corner(rect.x, rect.y), corner(rect.x, rect.y + rect.height),
          corner(rect.x + rect.width, rect.y + rect.height), corner(rect.x + rect.width, rect.y)};
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
  if (value != anchorMin) ForgetRects();
  anchorMin = value;
  Sync();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  if (value != anchorMax) ForgetRects();
  anchorMax = value;
  Sync();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min != anchorMin || max != anchorMax) ForgetRects();
  anchorMin = min;
  anchorMax = max;
  Sync();
}

void RectTransform::SetPivot(glm::vec2 value) {
  if (value != pivot) ForgetRects();
  pivot = value;
  Sync();
}

// Moving changes no rectangle, as each is relative to its own pivot, so the cached ones stay
// valid.
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  anchoredPosition = value;
  Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  if (value != sizeDelta) ForgetRects();
  sizeDelta = value;
  Sync();
}

glm::vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

glm::vec2 RectTransform::OffsetMax() const {
  return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  // Moves the lower left corner and leaves the upper right one in place. With size delta 100,
  // pivot 0.5 and position 0, going from -50 to -30 gives 80 and 10, so the upper offset stays 50.
  const glm::vec2 change = value - OffsetMin();
  if (change != glm::vec2(0)) ForgetRects();
  sizeDelta -= change;
  anchoredPosition += change * (glm::vec2(1) - pivot);
  Sync();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 change = value - OffsetMax();
  if (change != glm::vec2(0)) ForgetRects();
  sizeDelta += change;
  anchoredPosition += change * pivot;
  Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Rect parent = ParentRect();
  // `Size` solved for the size delta: 300 in a parent of 400 with anchors at 0 and 1 needs -100.
  const float delta = size - parent.Size()[i] * (anchorMax[i] - anchorMin[i]);
  if (delta != sizeDelta[i]) ForgetRects();
  sizeDelta[i] = delta;
  Sync();
}

// The reverse of `Sync`: takes the anchored position from `localPosition`, so the next `Sync`
// doesn't undo the move.
void RectTransform::LocalChanged() { anchoredPosition = glm::vec2(localPosition) - AnchorPoint(); }

void RectTransform::OnParentChanged() {
  ForgetRects();
  Sync();
}

void RectTransform::Sync() {
  const glm::vec2 place = AnchorPoint() + anchoredPosition;
  localPosition.x = place.x;
  localPosition.y = place.y;
  const Rect rect = LocalRect();
  // Children depend on this rectangle alone, so a pure move stops here.
  if (rect == lastRect || !HasObject()) return;
  const bool resized = rect.Size() != lastRect.Size();
  // Stored before the callbacks, so a nested `Sync` with the same rectangle ends at the check
  // above.
  lastRect = rect;
  GameObject& object = Object();
  // A change of pivot alone shifts the rectangle without resizing it: components aren't told, but
  // children are still placed anew.
  if (resized)
    for (Component* component : object.Components())
      if (component->ActiveAndEnabled()) component->OnRectTransformDimensionsChange();
  for (GameObject* child : object.Children())
    if (auto* rect = ComponentCast<RectTransform>(&child->Transform())) rect->Sync();
}

}  // namespace Engine
