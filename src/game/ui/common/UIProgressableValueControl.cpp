#include "game/ui/common/UIProgressableValueControl.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/common/LayoutText.h"

namespace Simmerak::UI {

void UIProgressableValueControl::OnEnable() {
  CurrentValue = 0;
  LastSetLabelValue = -1;
  SetFillShare(0);
}

void UIProgressableValueControl::Update() {
  UpdateLabel();
  UpdateFill(Manager().Time().deltaTime);
}

void UIProgressableValueControl::ResetControl(float maxValue) {
  MaxValue = maxValue;
  CurrentValue = 0;
  // A new level starts its bar empty, also when the window stays from the last one.
  CurrentDisplayedValue = 0;
  SetFillShare(0);
  UpdateLabel();
  UpdateFill(0);
}

float UIProgressableValueControl::FillShare() const {
  return progressTransform ? progressTransform->AnchorMax().x : 0;
}

void UIProgressableValueControl::UpdateLabel() {
  if (LastSetLabelValue == CurrentValue) return;
  SetLabel(progressLabel.Get(), LayoutFormat(progressLabelFormat, CurrentValue, MaxValue));
  LastSetLabelValue = CurrentValue;
}

void UIProgressableValueControl::UpdateFill(float deltaTime) {
  if (CurrentDisplayedValue >= CurrentValue) return;
  // A bar without a maximum, or one that fills in no time, jumps to the value.
  const float step = progressFillSpeed > 0 ? deltaTime * MaxValue / progressFillSpeed : MaxValue;
  CurrentDisplayedValue = std::clamp(CurrentDisplayedValue + step, 0.0f, std::max(0.0f, MaxValue));
  SetFillShare(MaxValue > 0 ? CurrentDisplayedValue / MaxValue : 0);
}

void UIProgressableValueControl::SetFillShare(float share) {
  if (!progressTransform) return;
  progressTransform->SetAnchorMax({share, progressTransform->AnchorMax().y});
}

}  // namespace Simmerak::UI
