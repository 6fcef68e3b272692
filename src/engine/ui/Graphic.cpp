#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

/// How near a window coordinate must lie to a whole pixel to be taken as on it.
constexpr float PixelSnap = 1.0f / 256;

/// A coordinate a rounding error away from a whole pixel, put on it. Edges meant to lie on
/// pixel lines (the slice lines of a nine-slice) come out of the canvas transform a hair short
/// of them, and the software renderer cuts an upright quad's position and size down to whole
/// pixels separately, so an edge at 95.9997 lost the column at its far end.
float OnPixel(float coordinate) {
  const float whole = std::round(coordinate);
  return std::abs(coordinate - whole) < PixelSnap ? whole : coordinate;
}

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

UiPainter::UiPainter(DrawList& list, const RectTransform& element, const Canvas& canvas,
                     float alpha, FontLibrary* fonts)
    : UiPainter(list, element.LocalToWorld(), canvas, alpha, fonts) {}

UiPainter::UiPainter(DrawList& list, const glm::mat4& toWorld, const Canvas& canvas, float alpha,
                     FontLibrary* fonts)
    : list(list),
      alpha(alpha),
      fonts(fonts),
      toWorld(toWorld),
      camera(canvas.EventCamera()),
      screenHeight(static_cast<float>(canvas.Manager().Screen().height)) {}

glm::vec2 UiPainter::ToWindow(glm::vec2 local) const {
  const glm::vec3 world(toWorld * glm::vec4(local, 0, 1));
  const glm::vec2 screen = camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
  return {screen.x, screenHeight - screen.y};
}

std::array<glm::vec2, 4> UiPainter::Corners(const Rect& local) const {
  return {ToWindow({local.x, local.y + local.height}),
          ToWindow({local.x + local.width, local.y + local.height}),
          ToWindow({local.x + local.width, local.y}), ToWindow({local.x, local.y})};
}

float UiPainter::PixelScale() const { return glm::length(ToWindow({1, 0}) - ToWindow({0, 0})); }

void UiPainter::Quad(Texture texture, const Rect& local, const Rect& uv, Color color) const {
  if (local.width <= 0 || local.height <= 0) return;
  std::array<glm::vec2, 4> corners = Corners(local);
  for (glm::vec2& corner : corners) corner = {OnPixel(corner.x), OnPixel(corner.y)};
  list.AddQuad(texture, corners, uv, color);
}

RectTransform& Graphic::Rect() const {
  auto* rect = ComponentCast<RectTransform>(&GetTransform());
  if (!rect) rect = &Object().AddComponent<RectTransform>();
  return *rect;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
  if (duration <= 0) {
    tint = fadeTo = target;
    fadeDuration = 0;
    return;
  }
  fadeFrom = tint;
  fadeTo = target;
  fadeElapsed = 0;
  fadeDuration = duration;
  fadeUnscaled = ignoreTimeScale;
}

void Graphic::Update() {
  if (fadeDuration <= 0) return;
  const Time& time = Manager().Time();
  fadeElapsed += fadeUnscaled ? time.unscaledDeltaTime : time.deltaTime;
  const float t = std::min(1.0f, fadeElapsed / fadeDuration);
  tint = Lerp(fadeFrom, fadeTo, t);
  if (t >= 1) fadeDuration = 0;
}

bool Graphic::HitTest(glm::vec2 local) const {
  const Engine::Rect rect = Rect().LocalRect();
  return local.x >= rect.x && local.y >= rect.y && local.x <= rect.x + rect.width &&
         local.y <= rect.y + rect.height;
}

Color Graphic::DrawColor(const UiPainter& painter) const {
  Color drawn = color * tint;
  drawn.a *= painter.alpha;
  return drawn;
}

RectTransform& RectMask2D::Rect() const {
  auto* rect = ComponentCast<RectTransform>(&GetTransform());
  if (!rect) rect = &Object().AddComponent<RectTransform>();
  return *rect;
}

}  // namespace Engine
