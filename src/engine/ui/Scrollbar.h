#pragma once

#include "base/Signal.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

/// A bar with a handle that shows, and sets, a position 0..1 along it; `Size` is the handle's
/// share of the bar (a scroll view sets it to the visible share of its content). Dragging the
/// handle moves it with the pointer; pressing the bar beside the handle moves it one handle's
/// length that way. With `numberOfSteps` above 1, the value snaps to that many stops.
/// `ValueChanged` is raised only when the value changes.
class Scrollbar : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Scrollbar() = default;
  Scrollbar(const Scrollbar& other)
      : Selectable(other),
        handleRect(other.handleRect),
        direction(other.direction),
        numberOfSteps(other.numberOfSteps),
        value(other.value),
        size(other.size) {}

  Base::Handle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  int numberOfSteps = 0;
  Base::Signal<float> ValueChanged;

  float Value() const { return value; }
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  float Size() const { return size; }
  void SetSize(float newSize);

  void OnPointerDown(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float newValue, bool notify);
  void ShowValue();
  /// The pointer along the bar (0..1 of its free length), and whether it is on the handle.
  bool PointerAlong(const PointerEvent& event, float& along, bool& onHandle) const;
  int Axis() const;
  bool Reversed() const;

  float value = 0;
  float size = 0.2f;
  float grabOffset = 0;
};

}  // namespace Engine
