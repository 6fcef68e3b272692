#include "framework/ui/windows/WindowBackdrop.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Tarvello::UI {

namespace {

std::vector<const WindowBackdrop*>& OverWindows() {
  static std::vector<const WindowBackdrop*> shown;
  return shown;
}

}  // namespace

const std::vector<const WindowBackdrop*>& WindowBackdrop::ShownOverWindows() {
  return OverWindows();
}

float WindowBackdrop::ThroughOverWindows() {
  float through = 1;
  for (const WindowBackdrop* backdrop : OverWindows())
    through *= 1 - ::Engine::CanvasGroup::AlphaAt(backdrop->Object());
  return through;
}

void WindowBackdrop::OnEnable() {
  if (overWindows &&
      std::find(OverWindows().begin(), OverWindows().end(), this) == OverWindows().end())
    OverWindows().push_back(this);
}

void WindowBackdrop::OnDisable() { std::erase(OverWindows(), this); }

void WindowBackdrop::OnDestroy() { std::erase(OverWindows(), this); }

float WindowBackdrop::MadeOpacity() const {
  if (!madeOpacity) {
    auto* image = Object().GetComponent<::Engine::Image>();
    if (!image) return 0;
    madeOpacity = image->color.a;
  }
  return *madeOpacity;
}

void WindowBackdrop::SetShare(float share) {
  auto* image = Object().GetComponent<::Engine::Image>();
  if (!image) return;
  image->color.a = MadeOpacity() * std::clamp(share, 0.0f, 1.0f);
}

}  // namespace Tarvello::UI
