#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Tween.h"
#include "engine/render/Color.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

/// Tweens of the usual scene values. Each dies with the component it moves, is tagged with it
/// for `TweenRunner::KillTweensOf`, and runs on `runner` (the shared one unless given). Rotations
/// are Euler degrees and move linearly through them, so 0 to 360 turns a whole circle.
namespace Tweens {

Tween Move(Transform& transform, glm::vec3 end, float duration,
           TweenRunner& runner = TweenRunner::Shared());
Tween LocalMove(Transform& transform, glm::vec3 end, float duration,
                TweenRunner& runner = TweenRunner::Shared());
Tween Scale(Transform& transform, glm::vec3 end, float duration,
            TweenRunner& runner = TweenRunner::Shared());
Tween Scale(Transform& transform, float end, float duration,
            TweenRunner& runner = TweenRunner::Shared());
Tween Rotate(Transform& transform, glm::vec3 endDegrees, float duration,
             TweenRunner& runner = TweenRunner::Shared());
Tween LocalRotate(Transform& transform, glm::vec3 endDegrees, float duration,
                  TweenRunner& runner = TweenRunner::Shared());

/// Fades the graphic's own colour alpha (canvas groups above it fade it further).
Tween Fade(Graphic& graphic, float endAlpha, float duration,
           TweenRunner& runner = TweenRunner::Shared());
Tween Fade(CanvasGroup& group, float endAlpha, float duration,
           TweenRunner& runner = TweenRunner::Shared());
Tween ToColor(Graphic& graphic, Color end, float duration,
              TweenRunner& runner = TweenRunner::Shared());
Tween Fill(Image& image, float endAmount, float duration,
           TweenRunner& runner = TweenRunner::Shared());
Tween AnchoredPosition(RectTransform& rect, glm::vec2 end, float duration,
                       TweenRunner& runner = TweenRunner::Shared());
Tween SizeDelta(RectTransform& rect, glm::vec2 end, float duration,
                TweenRunner& runner = TweenRunner::Shared());

/// Swings the local value by `punch` and back, decaying: see `TweenRunner::Punch`.
Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1, TweenRunner& runner = TweenRunner::Shared());
Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1, TweenRunner& runner = TweenRunner::Shared());
Tween PunchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1, TweenRunner& runner = TweenRunner::Shared());

/// Jolts the local value to random points within `strength`, `vibrato` a second, shrinking to
/// nothing by the end, where the value is back at its start. Each next point turns away from the
/// last by 180 degrees, give or take `randomness` degrees. The points are drawn from the engine's
/// random source when the shake starts, so a seeded run shakes the same way.
Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90, TweenRunner& runner = TweenRunner::Shared());
Tween ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                 float randomness = 90, TweenRunner& runner = TweenRunner::Shared());
Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strengthDegrees,
                    int vibrato = 10, float randomness = 90,
                    TweenRunner& runner = TweenRunner::Shared());

}  // namespace Tweens
}  // namespace Engine
