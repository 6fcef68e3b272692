/*
 * Turns presses and drags on a bar into a value from 0 to 1, and shows it by placing the handle's
 * anchors. Changes of value go through Set, which clamps, snaps, moves the handle and then
 * notifies if asked. OnBeginDrag must come before OnDrag, since it records where the handle was
 * grabbed.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

int Scrollbar::Axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::Reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Scrollbar::SetValue(float newValue) { Set(newValue, true); }

void Scrollbar::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Scrollbar::Set(float newValue, bool notify) {
  float clamped = std::clamp(newValue, 0.0f, 1.0f);
  if (numberOfSteps > 1) {
    // Five steps leave four gaps: 0.3 becomes 1.2, rounds to 1 and gives 0.25.
    const float stops = static_cast<float>(numberOfSteps - 1);
    clamped = std::round(clamped * stops) / stops;
  }
  if (clamped == value) return;
  value = clamped;
  ShowValue();
  if (notify) ValueChanged.Raise(value);
}

void Scrollbar::SetSize(float newSize) {
  size = std::clamp(newSize, 0.0f, 1.0f);
  ShowValue();
}

void Scrollbar::ShowValue() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  const int axis = Axis();
  const float at = Reversed() ? 1 - value : value;
  glm::vec2 low(0, 0), high(1, 1);
  // The handle travels over the length it doesn't cover: value 0.5 and size 0.2 give anchors at
  // 0.4 and 0.6.
  low[axis] = at * (1 - size);
  high[axis] = low[axis] + size;
  handle->SetAnchors(low, high);
}

bool Scrollbar::PointerAlong(const PointerEvent& event, float& along, bool& onHandle) const {
  RectTransform* handle = handleRect.Get();
  RectTransform* area = handle ? handle->ParentRectTransform() : nullptr;
  Canvas* canvas = area ? Canvas::Of(area->Object()) : nullptr;
  glm::vec2 local;
  if (!canvas || !canvas->ScreenToLocal(event.position, *area, local)) return false;
  const int axis = Axis();
  const Rect rect = area->LocalRect();
  const float length = rect.Size()[axis];
  if (length <= 0) return false;
  float normalized = (local[axis] - rect.Min()[axis]) / length;
  if (Reversed()) normalized = 1 - normalized;
  const float start = value * (1 - size);
  onHandle = normalized >= start && normalized <= start + size;
  // The value that would centre the handle on the pointer, which may fall outside 0..1 until Set
  // clamps it. A handle that fills the bar has no free length to divide by.
  along = size < 1 ? (normalized - size * 0.5f) / (1 - size) : 0;
  return true;
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (event.button != 0 || !IsInteractable()) return;
  float along = 0;
  bool onHandle = false;
  if (!PointerAlong(event, along, onHandle) || onHandle) return;
  SetValue(value + (along < value ? -size : size));
}

void Scrollbar::OnBeginDrag(PointerEvent& event) {
  float along = 0;
  bool onHandle = false;
  // Remembering the distance from the handle's centre keeps it from jumping to the pointer when
  // the drag starts.
  grabOffset = PointerAlong(event, along, onHandle) && onHandle ? along - value : 0;
}

void Scrollbar::OnDrag(PointerEvent& event) {
  if (event.button != 0 || !IsInteractable()) return;
  float along = 0;
  bool onHandle = false;
  if (PointerAlong(event, along, onHandle)) SetValue(along - grabOffset);
}

void Scrollbar::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  handleRect = map.Remap(handleRect);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

}  // namespace Engine
