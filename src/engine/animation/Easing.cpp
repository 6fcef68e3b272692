/*
 * Turns animation progress into an eased value. Evaluate clamps the progress, limits the elastic
 * amplitude, then picks one formula by shape. Many shapes need only an "in" curve: Out and InOut
 * build the others from it by reflection. The functions keep no state, so a result depends on the
 * arguments alone.
 */
#include "engine/animation/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float halfPi = pi / 2;

// Four arcs of one parabola, each shifted to its own lowest point. Since n equals d * d,
// neighbouring arcs meet at 1: the second bottoms out at 0.75 and at t = 2 / d reaches 0.25 +
// 0.75. The last ends at 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The elastic wave as it leaves 1 and settles: a decaying sine of the given period.
float OutElastic(float t, float amplitude, float period) {
  // The ends are returned exactly, because at t = 1 the decay still leaves up to amplitude / 1024
  // of the wave.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The shift makes the sine equal -1 / amplitude at t = 0, so the curve starts at 0. With
  // amplitude 1 it is a quarter period. Below 1 the arcsine would be NaN, so callers must pass at
  // least 1.
  float shift = period / (2 * pi) * std::asin(1 / amplitude);
  return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * pi) / period) + 1;
}

float InElastic(float t, float amplitude, float period) {
  return 1 - OutElastic(1 - t, amplitude, period);
}

// The first half runs the curve at double speed and half height; the second is that half turned
// about (0.5, 0.5). InQuad at 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InSine(float t) { return 1 - std::cos(t * halfPi); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// The power alone would give 1/1024 at the start, so 0 is returned there.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float InBounce(float t) { return 1 - OutBounce(1 - t); }

float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }

}  // namespace

float Evaluate(Ease ease, float t, const EaseShape& shape) {
  if (!(t > 0)) t = 0;  // NaN counts as the start
  if (t > 1) t = 1;
  const float s = shape.overshoot;
  const float amplitude = std::max(1.0f, shape.amplitude);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return std::sin(t * halfPi);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return Out(t, InQuad);
    case Ease::InOutQuad:
      return InOut(t, InQuad);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return Out(t, InCubic);
    case Ease::InOutCubic:
      return InOut(t, InCubic);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return Out(t, InQuart);
    case Ease::InOutQuart:
      return InOut(t, InQuart);
    case Ease::InQuint:
      return InQuint(t);
    case Ease::OutQuint:
      return Out(t, InQuint);
    case Ease::InOutQuint:
      return InOut(t, InQuint);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0 || t >= 1) return t;
      return InOut(t, InExpo);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return Out(t, InCirc);
    case Ease::InOutCirc:
      return InOut(t, InCirc);
    case Ease::InBack:
      // Stays below 0 until t passes s / (s + 1), about 0.63 with the default overshoot.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the overshoot is raised first. With the default
      // value the dip stays near a tenth of the range, as in InBack.
      float k = s * 1.525f;
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((k + 1) * u - k) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((k + 1) * u + k) + 2) / 2;
    }
    case Ease::InElastic:
      return InElastic(t, amplitude, shape.period > 0 ? shape.period : 0.3f);
    case Ease::OutElastic:
      return OutElastic(t, amplitude, shape.period > 0 ? shape.period : 0.3f);
    case Ease::InOutElastic: {
      float period = shape.period > 0 ? shape.period : 0.45f;
      return t < 0.5f ? InElastic(2 * t, amplitude, period) / 2
                      : (1 + OutElastic(2 * t - 1, amplitude, period)) / 2;
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, InBounce);
  }
  // Reached only by a value outside the listed shapes, which then eases linearly.
  return t;
}

}  // namespace Engine
