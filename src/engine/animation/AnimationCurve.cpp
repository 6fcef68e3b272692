/*
 * Builds, edits and evaluates curves of keys sorted by time. Evaluation first folds the time into
 * the keyed span by the wrap modes, then finds the two keys around it and blends them with a cubic
 * Hermite polynomial. The binary searches depend on the sort order, so whatever changes the keys
 * must keep it.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  const float span = b.time - a.time;
  // Keys at the same time would divide by zero below; the later one wins.
  if (!(span > 0)) return b.value;
  // Infinite tangents would turn the sum below into infinity or NaN, so the step is handled before
  // it.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while `s` runs 0..1, hence the factor `span`. For
  // "EaseIn" at 0.5, h01 is 0.5 and h11 is -0.125, giving 0.5 - 0.125 * 2 = 0.25.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {
  // A stable sort keeps keys of equal time in the order given; unlike `AddKey`, this does not
  // merge them.
  std::stable_sort(this->keys.begin(), this->keys.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  const float span = time1 - time0;
  // With both tangents equal to the slope between the keys, the cubic reduces to a straight line.
  const float slope = span != 0 ? (value1 - value0) / span : 0;
  return AnimationCurve({{time0, value0, 0, slope}, {time1, value1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  return AnimationCurve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float time0, float time1, float value) {
  return AnimationCurve({{time0, value, 0, 0}, {time1, value, 0, 0}});
}

std::optional<AnimationCurve> AnimationCurve::Named(std::string_view name) {
  if (name == "Linear") return Linear(0, 0, 1, 1);
  if (name == "EaseIn") return AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}});
  if (name == "EaseOut") return AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}});
  if (name == "EaseInOut") return EaseInOut(0, 0, 1, 1);
  return std::nullopt;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys.begin(), keys.end(), key, ByTime);
  if (at != keys.end() && at->time == key.time) {
    *at = key;
  } else {
    at = keys.insert(at, key);
  }
  // `at` was reassigned from `insert`, which may reallocate and invalidate the old iterator.
  return static_cast<int>(at - keys.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) return;
  keys.erase(keys.begin() + index);
}

Keyframe AnimationCurve::Key(int index) const {
  if (index < 0 || index >= Length()) return {};
  return keys[static_cast<std::size_t>(index)];
}

float AnimationCurve::Duration() const {
  return keys.size() < 2 ? 0 : keys.back().time - keys.front().time;
}

// Needs at least one key, which `Evaluate` ensures before calling.
float AnimationCurve::WrapTime(float time) const {
  const float first = keys.front().time;
  const float last = keys.back().time;
  const float span = last - first;
  const WrapMode mode = time < first ? preWrapMode : postWrapMode;
  if (mode == WrapMode::Clamp || !(span > 0)) return std::clamp(time, first, last);
  // With keys from 0 to 2, time 2.5 becomes 0.5 when looping and 1.5 in ping-pong. `fmod` keeps
  // the sign, so -0.5 needs a period added: 1.5 when looping, or 3.5 folded back to 0.5 in
  // ping-pong.
  float offset = std::fmod(time - first, mode == WrapMode::Loop ? span : 2 * span);
  if (offset < 0) offset += mode == WrapMode::Loop ? span : 2 * span;
  if (mode == WrapMode::PingPong && offset > span) offset = 2 * span - offset;
  return first + offset;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // NaN compares false with everything, so the search below would run to the end and find no key
  // to read.
  if (keys.size() == 1 || std::isnan(time)) return keys.front().value;
  time = WrapTime(time);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two checks above leave a time strictly inside the keys, so `next` is neither the first key
  // nor the end and both neighbours exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), Keyframe{time, 0, 0, 0}, ByTime);
  return Hermite(*(next - 1), *next, time);
}

}  // namespace Engine
