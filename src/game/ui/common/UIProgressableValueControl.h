#pragma once

#include <string>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Label;
class RectTransform;
}  // namespace Engine

namespace Simmerak::UI {

/// A bar with a label that fills smoothly towards the value it is given: the label follows at
/// once, the fill grows at `progressFillSpeed` seconds from empty to full and never shrinks.
class UIProgressableValueControl : public ::Engine::Component {
 public:
  Base::Handle<::Engine::RectTransform> progressTransform;
  Base::Handle<::Engine::Label> progressLabel;
  std::string progressLabelFormat = "{0}/{1}";
  float progressFillSpeed = 1;

  float CurrentValue = 0;
  float MaxValue = 0;
  float LastSetLabelValue = -1;
  float CurrentDisplayedValue = 0;

  void ResetControl(float maxValue);
  void SetValue(float value) { CurrentValue = value; }
  /// The filled share shown now, 0 to 1.
  float FillShare() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void UpdateLabel();
  void UpdateFill(float deltaTime);
  void SetFillShare(float share);
};

}  // namespace Simmerak::UI
