#pragma once

#include "base/Signal.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

/// A value between `minValue` and `maxValue` (whole numbers only, if asked), set by pressing or
/// dragging along the slider. The fill rect stretches from the start to the value and the handle
/// sits at it; the pointer is measured against the handle's parent (or the fill's, or the
/// slider's own rect). `ValueChanged` is raised only when the value changes.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() = default;
  Slider(const Slider& other)
      : Selectable(other),
        fillRect(other.fillRect),
        handleRect(other.handleRect),
        direction(other.direction),
        minValue(other.minValue),
        maxValue(other.maxValue),
        wholeNumbers(other.wholeNumbers),
        value(other.value) {}

  Base::Handle<RectTransform> fillRect;
  Base::Handle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Base::Signal<float> ValueChanged;

  float Value() const { return value; }
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  /// Changes the end the fill starts from and shows the value from there.
  void SetDirection(Direction value);

  void OnPointerDown(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override { ShowValue(); }

 private:
  void Set(float newValue, bool notify);
  float Clamp(float raw) const;
  void ShowValue();
  void FollowPointer(const PointerEvent& event);
  int Axis() const;
  bool Reversed() const;

  float value = 0;
};

}  // namespace Engine
