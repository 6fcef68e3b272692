/*
 * Keeps a clock of sweep and rest, and draws its position as a band of six vertices fading out at
 * both sides. Update advances `time`, Location turns it into a share of the sweep, and Draw places
 * the band by that share. A negative `time` means the band is off, which is how Stop with reset
 * hides it at once.
 */
#include "engine/ui/ShineEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/render/DrawList.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ShineEffect::ShineEffect() {
  color = Color{1, 1, 1, 0.55f};
  raycastTarget = false;
}

void ShineEffect::Play(bool reset) {
  playing = true;
  if (reset) effectFactor = 1;
  if (reset || time < 0) time = 0;
}

void ShineEffect::Stop(bool reset) {
  playing = false;
  if (reset) time = -1;
}

void ShineEffect::SetEffectFactor(float value) { effectFactor = std::clamp(value, 0.0f, 1.0f); }

// With a duration of 0.8 and an interval of 1.6, a time of 0.2 gives 0.25, while 1.0 falls in the
// rest and gives -1.
float ShineEffect::Location() const {
  if (time < 0 || duration <= 0 || time > duration) return -1;
  return time / duration;
}

void ShineEffect::OnEnable() {
  if (playOnEnable) Play(true);
}

void ShineEffect::Update() {
  Graphic::Update();
  if (!playing) return;
  const Time& clock = Manager().Time();
  time += unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
  const float cycle = std::max(0.0f, duration) + std::max(0.0f, interval);
  if (time < cycle) return;
  if (!loop) {
    Stop(true);
    return;
  }
  // The overshoot carries into the next sweep: 2.5 in a cycle of 2.4 goes on from 0.1. An empty
  // cycle restarts at 0, as fmod by zero gives NaN.
  time = cycle > 0 ? std::fmod(time, cycle) : 0;
}

void ShineEffect::Draw(const UiPainter& painter) const {
  const float at = Location();
  if (at < 0 || effectFactor <= 0) return;
  const Engine::Rect area = Rect().LocalRect();
  if (area.width <= 0 || area.height <= 0) return;
  // The band enters past the left edge and leaves past the right, slant included.
  const float lean = std::tan(glm::radians(slant)) * area.height / 2;
  const float half = width * area.width / 2;
  const float travel = area.width + 2 * (half + std::abs(lean));
  // For a rectangle 100 wide with a half of 15 and a lean of 10, the middle runs from 25 before
  // the left edge to 25 past the right.
  const float middle = area.x - half - std::abs(lean) + at * travel;
  const float bottom = area.y, top = area.y + area.height;
  Color bright = DrawColor(painter);
  bright.a *= effectFactor;
  const Color clear = bright.WithAlpha(0);
  // Three columns (fading in, full, fading out) of two rows: top and bottom.
  const std::array<float, 3> columns{middle - half, middle, middle + half};
  std::array<DrawVertex, 6> vertices;
  for (std::size_t i = 0; i < 3; ++i) {
    const Color shade = i == 1 ? bright : clear;
    vertices[i * 2] = {painter.ToWindow({columns[i] + lean, top}), Color32::From(shade), {0, 0}};
    vertices[i * 2 + 1] = {
        painter.ToWindow({columns[i] - lean, bottom}), Color32::From(shade), {0, 0}};
  }
  // Even vertices are the top row and odd ones the bottom; both quads share the middle column, 2
  // and 3.
  const std::array<std::uint32_t, 12> indices{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
  // The clip is an upright box around the four mapped corners, so a rotated rectangle is clipped
  // to its bounds.
  const auto corners = painter.Corners(area);
  glm::vec2 low = corners[0], high = corners[0];
  for (glm::vec2 corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  painter.list.PushClip(Engine::Rect::FromCorners(low, high));
  painter.list.AddMesh(Texture{}, vertices, indices);
  painter.list.PopClip();
}

}  // namespace Engine
