#pragma once

#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/controls/Button.h"

namespace Tarvello::Effects {
class Effect;
}

namespace Simmerak::UI {

/// A button whose colour tint reaches every graphic of its face, not only the target graphic.
/// Without a list given, the active graphics under the target graphic (itself included) are
/// tinted.
class ButtonMultiTint : public Tarvello::UI::Button {
 public:
  std::vector<Base::Handle<::Engine::Graphic>> additionalGraphics;

 protected:
  void DoStateTransition(State state, bool instant) override;

 private:
  bool graphicsGathered = false;
};

/// A button that plays an effect while held: forwards when pressed or when the pointer comes
/// back over it, in reverse when it leaves or the click lands.
class ButtonPlayEffect : public Tarvello::UI::Button {
 public:
  Base::Handle<Tarvello::Effects::Effect> effect;

  bool Pressed() const { return pressed; }
  void OnPointerDown(::Engine::PointerEvent& event) override;
  void OnPointerUp(::Engine::PointerEvent& event) override;
  void OnPointerEnter(::Engine::PointerEvent& event) override;
  void OnPointerExit(::Engine::PointerEvent& event) override;
  void OnPointerClick(::Engine::PointerEvent& event) override;

 private:
  bool pressed = false;
};

/// A pointer target that draws nothing.
class NonDrawingGraphic : public ::Engine::Graphic {
 public:
  void Draw(const ::Engine::UiPainter&) const override {}
};

/// Stretches its graphic's rectangle over the whole screen along the chosen axes.
class FitRectToScreen : public ::Engine::Component {
 public:
  bool xAxis = true;
  bool yAxis = true;
  bool useMinWidth = false;
  float minWidth = 0;

 protected:
  void OnEnable() override;
};

}  // namespace Simmerak::UI
