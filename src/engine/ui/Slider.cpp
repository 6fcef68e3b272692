/*
 * Turns assigned values and pointer positions into one limited number, and shows it by moving the
 * anchors of the fill and handle. A press or drag goes through FollowPointer and
 * SetNormalizedValue to Set, where the value is limited, stored, shown and then announced. Axis
 * and Reversed reduce the direction to a coordinate index and a flip, which drawing and pointer
 * reading both use, so the handle lands where the pointer is.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "base/Math.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

int Slider::Axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamp(float raw) const {
  // The limits are put in order because std::clamp needs low <= high. A descending range thus
  // works: from 10 to 0, the value 7.5 has the normalized value 0.25.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  float clamped = std::clamp(raw, low, high);
  if (wholeNumbers) clamped = Base::RoundHalfToEven(clamped);  // 2.5 is 2, 3.5 is 4
  return clamped;
}

void Slider::SetValue(float newValue) { Set(newValue, true); }

void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Slider::Set(float newValue, bool notify) {
  const float clamped = Clamp(newValue);
  // Compared after limiting, so dragging on past an end raises nothing more.
  if (clamped == value) return;
  value = clamped;
  ShowValue();
  if (notify) ValueChanged.Raise(value);
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero below.
  if (minValue == maxValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction value) {
  direction = value;
  ShowValue();
}

// Anchors are shares of the parent's rect. At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
// reversed, with the handle at 0.75.
void Slider::ShowValue() {
  const int axis = Axis();
  const float at = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 low(0, 0), high(1, 1);
    if (Reversed())
      low[axis] = 1 - at;
    else
      high[axis] = at;
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 low(0, 0), high(1, 1);
    low[axis] = high[axis] = Reversed() ? 1 - at : at;
    handle->SetAnchors(low, high);
  }
}

// Measures against the parent of the handle or fill, since their anchors are shares of that same
// rect. Without a canvas, a local point or a positive length, the value stays as it was.
void Slider::FollowPointer(const PointerEvent& event) {
  RectTransform* area = nullptr;
  if (RectTransform* handle = handleRect.Get()) area = handle->ParentRectTransform();
  if (!area)
    if (RectTransform* fill = fillRect.Get()) area = fill->ParentRectTransform();
  if (!area) area = ComponentCast<RectTransform>(&GetTransform());
  Canvas* canvas = area ? Canvas::Of(area->Object()) : nullptr;
  if (!canvas) return;
  glm::vec2 local;
  if (!canvas->ScreenToLocal(event.position, *area, local)) return;
  const Rect rect = area->LocalRect();
  const int axis = Axis();
  const float length = rect.Size()[axis];
  if (length <= 0) return;
  float normalized = std::clamp((local[axis] - rect.Min()[axis]) / length, 0.0f, 1.0f);
  if (Reversed()) normalized = 1 - normalized;
  SetNormalizedValue(normalized);
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (event.button != 0 || !IsInteractable()) return;
  FollowPointer(event);
}

void Slider::OnDrag(PointerEvent& event) {
  if (event.button != 0 || !IsInteractable()) return;
  FollowPointer(event);
}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  fillRect = map.Remap(fillRect);
  handleRect = map.Remap(handleRect);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // The limits are plain fields and may have changed since the value was set. This correction
  // raises no signal.
  value = Clamp(value);
  ShowValue();
}

}  // namespace Engine
