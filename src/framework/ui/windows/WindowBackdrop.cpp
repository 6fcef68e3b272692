/*
 * Keeps a shared list of the enabled backdrops and works out from it how much the dims drawn over
 * every window leave of the backdrops below. Enabling adds a backdrop to the list; disabling or
 * destroying it takes its raw pointer out again. SetShare scales the image's alpha from an opacity
 * remembered at first use.
 */
#include "framework/ui/windows/WindowBackdrop.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Tarvello::UI {

namespace {

/// The backdrops enabled now, of windows and over them.
std::vector<const WindowBackdrop*>& EnabledBackdrops() {
  static std::vector<const WindowBackdrop*> enabled;
  return enabled;
}

}  // namespace

std::vector<const WindowBackdrop*> WindowBackdrop::ShownOverWindows() {
  std::vector<const WindowBackdrop*> shown;
  for (const WindowBackdrop* backdrop : EnabledBackdrops())
    if (backdrop->overWindows && backdrop->Object().ActiveInHierarchy()) shown.push_back(backdrop);
  return shown;
}

float WindowBackdrop::ThroughOverWindows() {
  float through = 1;
  // What each dim lets through is multiplied: alphas of 0.5 and 0.4 leave 0.5 * 0.6 = 0.3.
  for (const WindowBackdrop* backdrop : ShownOverWindows())
    through *= 1 - ::Engine::CanvasGroup::AlphaAt(backdrop->Object());
  return through;
}

void WindowBackdrop::OnEnable() {
  if (std::find(EnabledBackdrops().begin(), EnabledBackdrops().end(), this) ==
      EnabledBackdrops().end())
    EnabledBackdrops().push_back(this);
}

void WindowBackdrop::OnDisable() { std::erase(EnabledBackdrops(), this); }

void WindowBackdrop::OnDestroy() { std::erase(EnabledBackdrops(), this); }

float WindowBackdrop::MadeOpacity() const {
  if (!madeOpacity) {
    auto* image = Object().GetComponent<::Engine::Image>();
    if (!image) return 0;
    // Remembered before SetShare first overwrites the alpha, or later shares would scale an
    // already scaled value.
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
