#include "framework/ui/windows/WindowBackdrop.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Tarvello::UI {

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
