/*
 * Builds ready-made tweens for transforms, graphics, canvas groups and rects, each pairing a
 * getter and a setter on one component with a value kind. Moves, scales, rotations, fades, fills
 * and colours go through the runner's To and ToColor, punches through its Punch, and shakes
 * through the local ShakeValue, which draws a random path on start and then only interpolates
 * along it. The lambdas hold the component by reference, which works because that same component
 * is passed as the tween's target and its end kills the tween. The returned handle can still be
 * configured before the tween starts.
 */
#include "engine/animation/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <vector>

#include "base/Random.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {
namespace {

using Vec3Get = std::function<glm::vec3()>;
using Vec3Set = std::function<void(const glm::vec3&)>;

// Jumps between random points around the start, each smaller than the last, and ends on it.
class ShakeValue final : public TweenValue {
 public:
  // At least two shakes keep three or more entries in points once started, so the size() - 2 in
  // Apply can't wrap around. Randomness is in degrees to either side of a straight reversal.
  ShakeValue(Vec3Get get, Vec3Set set, glm::vec3 strength, int shakes, float randomness)
      : get(std::move(get)),
        set(std::move(set)),
        strength(strength),
        shakes(std::max(2, shakes)),
        randomness(std::clamp(randomness, 0.0f, 180.0f)) {}

  // The relative flag has no effect, since points are always offsets from the origin. Clearing
  // them first lets a repeated start draw a new path instead of extending the old one.
  void Start(bool) override {
    origin = get();
    Base::Random& random = Base::Random::Default();
    points.clear();
    float heading = random.Range(0.0f, 360.0f);
    for (int i = 0; i < shakes; ++i) {
      // Turns back across the centre, give or take the randomness: from heading 30 with randomness
      // 90, the next lies between 120 and 300. Zero randomness swings along a single line.
      if (i > 0) heading += 180 + random.Range(-randomness, randomness);
      // Four shakes fade by 1, 0.75, 0.5 and 0.25; the zero point added after the loop brings the
      // value back to the origin.
      const float fade = 1 - static_cast<float>(i) / static_cast<float>(shakes);
      const float turn = glm::radians(heading);
      // The heading only steers x and y; z flips sign on every point, so it swings even when the
      // heading barely matters.
      const glm::vec3 direction{std::cos(turn), std::sin(turn), i % 2 == 0 ? 1.0f : -1.0f};
      points.push_back(strength * direction * fade);
    }
    points.emplace_back(0);
  }
  // A shake has no separate end value to swap with its start, so turning it around changes
  // nothing.
  void MakeFrom(bool) override {}
  // Before Start there is no path, so nothing is written. The clamp holds overshooting eases to
  // the path, and loops add nothing because each run ends on the origin.
  void Apply(float eased, int) override {
    if (points.empty()) return;
    const float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    // Capping the index leaves a next point to blend towards. With four shakes, eased 0.625 gives
    // along 2.5, halfway between points 2 and 3; eased 1 gives index 3 with share 1, exactly the
    // final zero.
    const auto index = std::min(static_cast<std::size_t>(along), points.size() - 2);
    const float share = along - static_cast<float>(index);
    set(origin + points[index] + (points[index + 1] - points[index]) * share);
  }
  // A speed-based shake is timed by its strength, not by the length of its random path.
  float Distance() const override { return glm::length(strength); }

 private:
  Vec3Get get;
  Vec3Set set;
  glm::vec3 strength;
  int shakes;
  float randomness;
  glm::vec3 origin{0};
  // Offsets from origin, not absolute values.
  std::vector<glm::vec3> points;
};

Tween Vector3(TweenRunner& runner, Component& target, Vec3Get get, Vec3Set set, glm::vec3 end,
              float duration) {
  return runner.To<glm::vec3>(target, std::move(get), std::move(set), end, duration);
}

Tween Shake(TweenRunner& runner, Component& target, Vec3Get get, Vec3Set set, float duration,
            glm::vec3 strength, int vibrato, float randomness) {
  // Vibrato counts shakes per second here: 10 over 0.5 seconds makes 5, while 10 over 0.1 makes 1,
  // which ShakeValue raises to 2.
  const int shakes = static_cast<int>(std::round(static_cast<float>(vibrato) * duration));
  Tween tween = runner.Add(
      std::make_unique<ShakeValue>(std::move(get), std::move(set), strength, shakes, randomness),
      duration, Base::LifetimeToken::Forever(), &target);
  // The decay is already in the points, so linear progress spaces them evenly in time; the
  // runner's default ease would bunch them towards the start.
  tween.SetEase(Ease::Linear);
  return tween;
}

}  // namespace

Tween Move(Transform& transform, glm::vec3 end, float duration, TweenRunner& runner) {
  return Vector3(
      runner, transform, [&transform] { return transform.Position(); },
      [&transform](const glm::vec3& v) { transform.SetPosition(v); }, end, duration);
}

Tween LocalMove(Transform& transform, glm::vec3 end, float duration, TweenRunner& runner) {
  return Vector3(
      runner, transform, [&transform] { return transform.LocalPosition(); },
      [&transform](const glm::vec3& v) { transform.SetLocalPosition(v); }, end, duration);
}

Tween Scale(Transform& transform, glm::vec3 end, float duration, TweenRunner& runner) {
  return Vector3(
      runner, transform, [&transform] { return transform.LocalScale(); },
      [&transform](const glm::vec3& v) { transform.SetLocalScale(v); }, end, duration);
}

// Spreads one factor over all three axes, so 2 ends at (2, 2, 2).
Tween Scale(Transform& transform, float end, float duration, TweenRunner& runner) {
  return Scale(transform, glm::vec3(end), duration, runner);
}

// Angles blend component by component, not along the shortest turn: from a reading of 350 to an
// end of 10, the value runs down through 180.
Tween Rotate(Transform& transform, glm::vec3 endDegrees, float duration, TweenRunner& runner) {
  return Vector3(
      runner, transform, [&transform] { return transform.EulerAngles(); },
      [&transform](const glm::vec3& v) { transform.SetEulerAngles(v); }, endDegrees, duration);
}

Tween LocalRotate(Transform& transform, glm::vec3 endDegrees, float duration, TweenRunner& runner) {
  return Vector3(
      runner, transform, [&transform] { return transform.LocalEulerAngles(); },
      [&transform](const glm::vec3& v) { transform.SetLocalEulerAngles(v); }, endDegrees, duration);
}

Tween Fade(Graphic& graphic, float endAlpha, float duration, TweenRunner& runner) {
  return runner.To<float>(
      graphic, [&graphic] { return graphic.color.a; },
      [&graphic](const float& a) { graphic.color.a = a; }, endAlpha, duration);
}

Tween Fade(CanvasGroup& group, float endAlpha, float duration, TweenRunner& runner) {
  return runner.To<float>(
      group, [&group] { return group.alpha; }, [&group](const float& a) { group.alpha = a; },
      endAlpha, duration);
}

// Writes the whole colour, alpha included, so a Fade running on the same graphic competes with it
// for the alpha.
Tween ToColor(Graphic& graphic, Color end, float duration, TweenRunner& runner) {
  return runner.ToColor(
      graphic, [&graphic] { return graphic.color; },
      [&graphic](const Color& c) { graphic.color = c; }, end, duration);
}

Tween Fill(Image& image, float endAmount, float duration, TweenRunner& runner) {
  return runner.To<float>(
      image, [&image] { return image.FillAmount(); },
      [&image](const float& f) { image.SetFillAmount(f); }, endAmount, duration);
}

Tween AnchoredPosition(RectTransform& rect, glm::vec2 end, float duration, TweenRunner& runner) {
  return runner.To<glm::vec2>(
      rect, [&rect] { return rect.AnchoredPosition(); },
      [&rect](const glm::vec2& v) { rect.SetAnchoredPosition(v); }, end, duration);
}

Tween SizeDelta(RectTransform& rect, glm::vec2 end, float duration, TweenRunner& runner) {
  return runner.To<glm::vec2>(
      rect, [&rect] { return rect.SizeDelta(); },
      [&rect](const glm::vec2& v) { rect.SetSizeDelta(v); }, end, duration);
}

// Unlike in the shakes, vibrato is not scaled by the duration: it is the number of half-waves in
// the whole punch.
Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                    float elasticity, TweenRunner& runner) {
  return runner.Punch(
      transform, [&transform] { return transform.LocalPosition(); },
      [&transform](const glm::vec3& v) { transform.SetLocalPosition(v); }, punch, duration, vibrato,
      elasticity);
}

Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                 float elasticity, TweenRunner& runner) {
  return runner.Punch(
      transform, [&transform] { return transform.LocalScale(); },
      [&transform](const glm::vec3& v) { transform.SetLocalScale(v); }, punch, duration, vibrato,
      elasticity);
}

Tween PunchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, int vibrato,
                    float elasticity, TweenRunner& runner) {
  return runner.Punch(
      transform, [&transform] { return transform.LocalEulerAngles(); },
      [&transform](const glm::vec3& v) { transform.SetLocalEulerAngles(v); }, punchDegrees,
      duration, vibrato, elasticity);
}

// Each step writes the starting local position plus an offset, so a LocalMove running alongside is
// overwritten or overwrites it, rather than adding up.
Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                    float randomness, TweenRunner& runner) {
  return Shake(
      runner, transform, [&transform] { return transform.LocalPosition(); },
      [&transform](const glm::vec3& v) { transform.SetLocalPosition(v); }, duration, strength,
      vibrato, randomness);
}

// Strength is added to the scale, not multiplied: at scale 1, strength 0.5 and five shakes, z goes
// to 1.5, then 0.6.
Tween ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                 float randomness, TweenRunner& runner) {
  return Shake(
      runner, transform, [&transform] { return transform.LocalScale(); },
      [&transform](const glm::vec3& v) { transform.SetLocalScale(v); }, duration, strength, vibrato,
      randomness);
}

// A strength of (0, 0, 10) with five shakes swings z alone, by +10, -8, +6, -4 and +2 degrees
// before settling.
Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strengthDegrees, int vibrato,
                    float randomness, TweenRunner& runner) {
  return Shake(
      runner, transform, [&transform] { return transform.LocalEulerAngles(); },
      [&transform](const glm::vec3& v) { transform.SetLocalEulerAngles(v); }, duration,
      strengthDegrees, vibrato, randomness);
}

}  // namespace Engine::Tweens
