#pragma once

namespace Engine {

/// The standard easing shapes. Each maps progress 0..1 to an eased 0..1; `InBack`, `OutBack`,
/// `InOutBack` and the elastic shapes leave that range on the way and still end at 0 and 1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// How far the back shapes swing past their ends, and the elastic shapes' wave.
struct EaseShape {
  static constexpr float defaultOvershoot = 1.70158f;
  float overshoot = defaultOvershoot;
  /// Length of one elastic wave as a share of the whole run; 0 picks 0.3 (0.45 for in-out).
  float period = 0;
  /// Elastic amplitude; values below 1 count as 1.
  float amplitude = 1;
};

/// Eases progress `t` (taken as 0 below 0 and 1 above 1) with the given shape.
float Evaluate(Ease ease, float t, const EaseShape& shape = {});

/// Cubic ease-out as a plain function, for code that eases by hand.
inline float EaseOutCubic(float t) { return Evaluate(Ease::OutCubic, t); }

}  // namespace Engine
