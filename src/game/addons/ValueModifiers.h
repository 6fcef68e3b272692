#pragma once

#include "base/TimeSpan.h"
#include "game/addons/TemporaryList.h"

namespace Simmerak::Addons {

/// The active values of a timed list folded into one number, refreshed at most once a frame of
/// scene time and at once after an add. Equal values do not stack: the list holds each once.
/// A frame whose scene time differs from the last check refreshes, also after a scene load has
/// set the scene time back, so a value never stays stale until the new scene catches up.
template <typename V, typename Combine>
class ValueModifier {
 public:
  /// Active for a day when no duration is given: longer than any level.
  static constexpr double UnlimitedSeconds = 86'400;

  void Add(V value, Base::TimeSpan duration) {
    dirty = true;
    active.Add(value, duration);
  }
  void Add(V value) { Add(value, Base::TimeSpan::FromSeconds(UnlimitedSeconds)); }
  V Current() {
    if (!dirty) {
      const double now = LevelClock::SceneTime();
      if (now == lastCheckTime) return cachedValue;
      lastCheckTime = now;
    }
    V folded = Combine::Identity;
    for (const V& value : active.Items()) folded = Combine::Apply(folded, value);
    cachedValue = folded;
    dirty = false;
    return cachedValue;
  }

 private:
  TemporaryList<V> active;
  V cachedValue = Combine::Identity;
  double lastCheckTime = -1;
  bool dirty = false;
};

struct SumOf {
  static constexpr float Identity = 0;
  static float Apply(float a, float b) { return a + b; }
};
template <typename V>
struct ProductOf {
  static constexpr V Identity = 1;
  static V Apply(V a, V b) { return a * b; }
};

/// A sum of timed addends (identity 0).
class FloatAdder {
 public:
  void AddAdder(float adder, Base::TimeSpan duration) { modifier.Add(adder, duration); }
  void AddAdder(float adder) { modifier.Add(adder); }
  float CurrentAdder() { return modifier.Current(); }
  operator float() { return CurrentAdder(); }

 private:
  ValueModifier<float, SumOf> modifier;
};

/// A product of timed factors (identity 1); a factor of 0 freezes what it scales.
class FloatMultiplier {
 public:
  void AddMultiplier(float multiplier, Base::TimeSpan duration) {
    modifier.Add(multiplier, duration);
  }
  void AddMultiplier(float multiplier) { modifier.Add(multiplier); }
  float CurrentMultiplier() { return modifier.Current(); }
  operator float() { return CurrentMultiplier(); }

 private:
  ValueModifier<float, ProductOf<float>> modifier;
};

/// An integer product of timed factors (identity 1).
class IntMultiplier {
 public:
  void AddMultiplier(int multiplier, Base::TimeSpan duration) {
    modifier.Add(multiplier, duration);
  }
  void AddMultiplier(int multiplier) { modifier.Add(multiplier); }
  int CurrentMultiplier() { return modifier.Current(); }
  operator int() { return CurrentMultiplier(); }

 private:
  ValueModifier<int, ProductOf<int>> modifier;
};

/// On until a moment of level time; a shorter enabling never cuts a longer one short.
class GameTimeEnableFlag {
 public:
  void EnableForTime(float duration) {
    const float until = LevelClock::Now() + duration;
    if (timeToBeEnabled < until) timeToBeEnabled = until;
  }
  bool IsEnabled() const { return timeToBeEnabled > LevelClock::Now(); }

 private:
  float timeToBeEnabled = 0;
};

}  // namespace Simmerak::Addons
