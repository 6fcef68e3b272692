/*
 * Builds a caption above a track and shows a value as the width of a fill anchored inside that
 * track. The constructor creates the objects, stores handles to them and then calls the setters
 * for the first look. SetPercent and SetRightToLeft both lead to SetNormalizedValue, the one place
 * that lays out the fill.
 */
#include "framework/tester/elements/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/tester/elements/ElementKit.h"

namespace Tarvello::TesterGUI {

ProgressBar::ProgressBar(IElementFactory& factory, const std::string& name) {
  ::Engine::GameObject& root = ElementKit::Make("Box", name.empty() ? "ProgressBar" : name);
  bar = &root;
  ::Engine::Label& caption = factory.GetLabel(name);
  caption.Object().SetParent(&root, false);
  label = &caption;
  SetText(name);
  // The track is a label without text, so it takes a label's height in the column.
  ::Engine::Label& track = factory.GetLabel("");
  track.Object().SetName("Track");
  track.Object().SetParent(&root, false);
  auto& spacing = track.Object().AddComponent<::Engine::LayoutElement>();
  spacing.minHeight = 24;
  auto& trackImage = track.Object().AddComponent<::Engine::Image>();
  boxParent = &trackImage;
  ::Engine::GameObject& fill = track.Object().AddChild("Fill");
  auto& rect = static_cast<::Engine::RectTransform&>(fill.Transform());
  rect.SetPivot({0, 0.5f});
  box = &rect;
  boxImage = &fill.AddComponent<::Engine::Image>();
  // The setters work through the handles, so they come after all of them are set. SetRightToLeft
  // also does the first layout, at value 0.
  SetIsWarning(false);
  SetRightToLeft(false);
}

std::string ProgressBar::Text() const {
  const ::Engine::Label* caption = label.Get();
  return caption ? caption->Text() : std::string();
}

void ProgressBar::SetText(std::string value) {
  ::Engine::Label* caption = label.Get();
  if (!caption) return;
  // An empty text hides the caption. The test has to come before the move below, which may empty
  // the string.
  caption->Object().SetActive(!value.empty());
  caption->SetText(std::move(value));
}

void ProgressBar::SetIsWarning(bool value) {
  isWarning = value;
  if (::Engine::Image* fill = boxImage.Get()) fill->color = value ? WarningFill : NormalFill;
  if (::Engine::Image* track = boxParent.Get()) track->color = value ? WarningTrack : NormalTrack;
}

void ProgressBar::SetNormalizedValue(float value) {
  ::Engine::RectTransform* fill = box.Get();
  // Once the fill is gone the stored value no longer changes.
  if (!fill) return;
  // Out-of-range input is clamped, so SetPercent(150) ends at 1.
  normalizedValue = std::clamp(value, 0.0f, 1.0f);
  // At 0.3 the fill covers 30 percent from the left, or, right to left, 70 percent: anchors 0.3 to
  // 1.
  fillPercent = rightToLeft ? 100 - normalizedValue * 100 : normalizedValue * 100;
  const float share = fillPercent / 100;
  // One unit in from the top and bottom, anchored at one end.
  if (rightToLeft) {
    fill->SetAnchors({1 - share, 0}, {1, 1});
    fill->SetOffsetMin({0, 1});
    // The -1 in x insets the anchored right end; the other branch does the same on the left
    // through its minimum offset.
    fill->SetOffsetMax({-1, -1});
  } else {
    fill->SetAnchors({0, 0}, {share, 1});
    fill->SetOffsetMin({1, 1});
    fill->SetOffsetMax({0, -1});
  }
}

int ProgressBar::Percent() const {
  // 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38.
  return static_cast<int>(std::nearbyint(normalizedValue * 100));  // halves to even
}

void ProgressBar::SetRightToLeft(bool value) {
  rightToLeft = value;
  // The value stays the same; only the layout has to be redone for the new direction.
  SetNormalizedValue(normalizedValue);
}

void ProgressBar::SetIsActive(bool value) {
  isActive = value;
  ::Engine::GameObject* root = bar.Get();
  if (!root) return;
  auto* group = root->GetComponent<::Engine::CanvasGroup>();
  if (!group) group = &root->AddComponent<::Engine::CanvasGroup>();
  // Inactive only dims the bar; the object stays enabled and its value can still change.
  group->alpha = value ? 1 : 0.4f;
}

::Engine::GameObject& ProgressBar::GetVisualElement() {
  ::Engine::GameObject* root = bar.Get();
  if (!root) throw std::logic_error("The progress bar is gone with its menu.");
  return *root;
}

}  // namespace Tarvello::TesterGUI
