#pragma once

#include <string>

#include "base/Handle.h"
#include "engine/render/Color.h"
#include "framework/tester/elements/IElementFactory.h"

namespace Engine {
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace Tarvello::TesterGUI {

/// A captioned bar whose fill shows a share, green or, as a warning, yellow; right to left it
/// shows the part not yet reached.
class ProgressBar : public IProgressBar {
 public:
  static constexpr ::Engine::Color NormalFill{0, 0.65f, 0, 0.65f};
  static constexpr ::Engine::Color NormalTrack{0, 0.3f, 0, 0.3f};
  static constexpr ::Engine::Color WarningFill{0.65f, 0.5990196f, 0.010196079f, 0.65f};
  static constexpr ::Engine::Color WarningTrack{0.3f, 0.2764706f, 0.0047058826f, 0.3f};

  ProgressBar(IElementFactory& factory, const std::string& name);

  std::string Text() const override;
  void SetText(std::string value) override;
  bool RightToLeft() const override { return rightToLeft; }
  void SetRightToLeft(bool value) override;
  bool IsWarning() const override { return isWarning; }
  void SetIsWarning(bool value) override;
  int Percent() const override;
  void SetPercent(int value) override { SetNormalizedValue(static_cast<float>(value) / 100); }
  float NormalizedValue() const override { return normalizedValue; }
  void SetNormalizedValue(float value) override;
  bool IsActive() const override { return isActive; }
  void SetIsActive(bool value) override;
  ::Engine::GameObject& GetVisualElement() override;

  /// The fill's share of the track as laid out, and whether it hangs from the right end.
  float FillWidthPercent() const { return fillPercent; }

 private:
  Base::Handle<::Engine::GameObject> bar;
  Base::Handle<::Engine::Label> label;
  Base::Handle<::Engine::RectTransform> box;
  Base::Handle<::Engine::Image> boxImage;
  Base::Handle<::Engine::Image> boxParent;
  bool rightToLeft = false;
  float normalizedValue = 0;
  bool isWarning = false;
  bool isActive = true;
  float fillPercent = 0;
};

}  // namespace Tarvello::TesterGUI
