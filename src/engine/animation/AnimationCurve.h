#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

/// One key of a curve: the value at a time and the slopes (value per second) that enter and
/// leave it. An infinite tangent makes the segment on that side a step that holds the earlier
/// value.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// What a curve does outside its keys.
enum class WrapMode {
  Clamp,     // holds the first or last value
  Loop,      // repeats the keyed span
  PingPong,  // repeats the keyed span, every other time backwards
};

/// A float over time given by keys joined by cubic Hermite segments. Between keys the value follows
/// the keys' tangents and may overshoot them. Keys stay sorted by time; a key added at the time of
/// an existing one replaces it. An empty curve reads 0, a single key reads its value everywhere.
/// Plain data: copyable, comparable, and loadable from baked files as its list of keys.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (time0, value0) to (time1, value1).
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);
  /// A smooth start and stop from (time0, value0) to (time1, value1), flat at both ends.
  static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
  static AnimationCurve Constant(float time0, float time1, float value);
  /// The curves a scene names over 0..1: "Linear", "EaseIn" (u², starting flat), "EaseOut"
  /// (ending flat) and "EaseInOut" (flat at both ends); none for another name.
  static std::optional<AnimationCurve> Named(std::string_view name);

  float Evaluate(float time) const;

  /// Inserts a key in time order and returns its index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value);
  void RemoveKey(int index);
  /// Keys are checked on access: an index outside the keys reads a default key.
  Keyframe Key(int index) const;
  const std::vector<Keyframe>& Keys() const { return keys; }
  int Length() const { return static_cast<int>(keys.size()); }
  /// Time of the last key, less that of the first; 0 with fewer than two keys.
  float Duration() const;

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  float WrapTime(float time) const;
  std::vector<Keyframe> keys;
};

}  // namespace Engine
