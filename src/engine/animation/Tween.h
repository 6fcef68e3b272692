#pragma once

#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/Delegate.h"
#include "base/Lifetime.h"
#include "engine/animation/Easing.h"
#include "engine/render/Color.h"

namespace Base {
class Trackable;
}

namespace Engine {

class AnimationCurve;
class Frame;
struct Time;
struct TweenCore;

/// What a tween does when it runs more than once: start over, run back and forth, or start over
/// from where the last run ended (adding the change again).
enum class LoopType { Restart, Yoyo, Incremental };

/// The value side of a tween: reads the start, writes a point between start and end. The tween
/// engine itself only ever sees eased progress, so one timing core serves every value type.
class TweenValue {
 public:
  virtual ~TweenValue() = default;
  /// Reads the start value when the tween first runs; `relative` makes the end an offset from it.
  virtual void Start(bool relative) = 0;
  /// Turns the tween around: the given end becomes the start, written at once, and the current
  /// value becomes the end.
  virtual void MakeFrom(bool relative) = 0;
  /// Writes the value at eased progress, `loops` whole changes further on (incremental loops).
  virtual void Apply(float eased, int loops) = 0;
  /// The distance from start to end, for tweens timed by speed.
  virtual float Distance() const = 0;
};

inline float TweenDistance(float change) { return change < 0 ? -change : change; }
template <int N>
float TweenDistance(const glm::vec<N, float>& change) {
  return glm::length(change);
}

/// A value of type T between a start read through a getter and an end, written through a setter.
/// T needs `+`, `-` and multiplication by a float: float and the glm vectors (colours are vec4).
template <typename T>
class ValueTween final : public TweenValue {
 public:
  ValueTween(std::function<T()> get, std::function<void(const T&)> set, T end)
      : get(std::move(get)), set(std::move(set)), end(end) {}
  void Start(bool relative) override {
    if (from) return;
    start = get();
    if (relative) end = start + end;
  }
  void MakeFrom(bool relative) override {
    T current = get();
    start = relative ? current + end : end;
    end = current;
    from = true;
    set(start);
  }
  void Apply(float eased, int loops) override {
    set(start + (end - start) * (eased + static_cast<float>(loops)));
  }
  float Distance() const override { return TweenDistance(end - start); }

 private:
  std::function<T()> get;
  std::function<void(const T&)> set;
  T start{};
  T end;
  bool from = false;
};

/// A callback and the life of the one it calls into; it is skipped once that life has ended.
struct TweenCallback {
  Base::Delegate<void()> call;
  Base::LifetimeToken owner;
};

/// A handle on a running tween, and the chain of calls that sets it up. A tween moves one value
/// (or, as a `Sequence`, other tweens) from a start to an end over a duration, after a delay,
/// eased by a shape or a curve, a number of times. It runs on scaled frame time unless told to run
/// unscaled, starts on the frame after it is made (reading its start value then, after its delay),
/// and by default is killed once it completes. It is killed with no further callback when its link
/// or target ends; each callback is also bound to the life of its own owner.
///
/// Every call is safe on an empty or killed handle and does nothing there. Any callback may kill,
/// restart or complete its own tween or any other. What decides the start (delay, relative,
/// from, speed-based) can only be set before the tween starts.
class Tween {
 public:
  Tween() = default;

  Tween& SetDelay(float seconds);
  /// The default ease is `Ease::OutQuad`; sequences default to `Ease::Linear`.
  Tween& SetEase(Ease ease, EaseShape shape = {});
  /// Eases by a curve: progress 0..1 maps onto the span of the curve's keys.
  Tween& SetEase(const AnimationCurve& curve);
  /// Runs `count` times in all (-1 forever). Zero counts as one.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// The end is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// Runs from the given value to the current one; the given value is written at once.
  Tween& From(bool relative = false);
  /// The duration given is a speed in units a second; the real duration follows from the
  /// distance when the tween starts. A zero distance completes at once.
  Tween& SetSpeedBased(bool speedBased = true);
  /// Runs on unscaled frame time: also while the game is paused at time scale 0.
  Tween& SetUpdate(bool unscaled);
  Tween& SetAutoKill(bool autoKill);
  /// Kills the tween once `owner` ends. The link set at creation stays as well.
  Tween& SetLink(const Base::Lifetime& owner);
  /// A tag for `TweenRunner::KillTweensOf`; tweens made on a target are tagged with it already.
  Tween& SetId(const void* id);

  Tween& OnStart(Base::Delegate<void()> call, const Base::Lifetime& owner);
  Tween& OnUpdate(Base::Delegate<void()> call, const Base::Lifetime& owner);
  Tween& OnStepComplete(Base::Delegate<void()> call, const Base::Lifetime& owner);
  Tween& OnComplete(Base::Delegate<void()> call, const Base::Lifetime& owner);
  Tween& OnKill(Base::Delegate<void()> call, const Base::Lifetime& owner);
  /// For callbacks that capture nothing they could outlive.
  Tween& OnStart(Base::Delegate<void()> call, Base::LifetimeToken owner);
  Tween& OnUpdate(Base::Delegate<void()> call, Base::LifetimeToken owner);
  Tween& OnStepComplete(Base::Delegate<void()> call, Base::LifetimeToken owner);
  Tween& OnComplete(Base::Delegate<void()> call, Base::LifetimeToken owner);
  Tween& OnKill(Base::Delegate<void()> call, Base::LifetimeToken owner);

  /// Ends the tween, first running it to its end (with its callbacks) when `complete` is set.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  /// Back to the start and playing; the delay runs again unless `includeDelay` is false.
  void Restart(bool includeDelay = true);
  /// Back to the start, paused.
  void Rewind();
  /// Jumps to the end and completes; an endless tween ends its current loop.
  void Complete();
  /// Jumps to a time (after the delay, loops included) and plays or pauses there.
  void Goto(float seconds, bool andPlay = false);

  /// Made and not yet killed.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Time run after the delay, loops included.
  float Elapsed() const;
  /// One loop's duration (known for speed-based tweens once started).
  float Duration() const;
  int CompletedLoops() const;

  explicit operator bool() const { return IsActive(); }

 protected:
  friend class TweenRunner;
  friend class Sequence;
  explicit Tween(std::shared_ptr<TweenCore> core) : core(std::move(core)) {}
  std::shared_ptr<TweenCore> core;
};

/// A tween of tweens: parts placed on one timeline, with gaps and callbacks at times. A part's
/// own delay shifts its place; a part that loops forever runs once inside a sequence. Parts read
/// their start values when the sequence first reaches them, so a relative move appended after
/// another starts where that one ends. A part belongs to its sequence once added: the sequence
/// runs it, and killing the sequence kills it.
class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Places a tween at the current end.
  Sequence& Append(Tween tween);
  /// Places a tween where the last placed one starts.
  Sequence& Join(Tween tween);
  /// Places a tween at a time.
  Sequence& Insert(float seconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Base::Delegate<void()> call, const Base::Lifetime& owner);
  Sequence& InsertCallback(float seconds, Base::Delegate<void()> call, const Base::Lifetime& owner);

 private:
  friend class TweenRunner;
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
};

/// Runs tweens. The frame loop calls `Update` once a frame with both deltas; a tween made during
/// an update first moves on the next one. `Shared()` is the one the game's frame loop updates;
/// tests make their own.
///
/// Making a tween needs what its getter and setter reach into: a lifetime (the tween dies with
/// it) or a scene object (the tween dies with it, and is tagged with it for `KillTweensOf`).
class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  static TweenRunner& Shared();

  template <typename T>
  Tween To(const Base::Lifetime& link, std::type_identity_t<std::function<T()>> get,
           std::type_identity_t<std::function<void(const T&)>> set, T end, float duration) {
    return Add(std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end), duration,
               link.GetToken(), nullptr);
  }
  template <typename T>
  Tween To(Base::Trackable& target, std::type_identity_t<std::function<T()>> get,
           std::type_identity_t<std::function<void(const T&)>> set, T end, float duration) {
    return Add(std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end), duration,
               Base::LifetimeToken::Forever(), &target);
  }

  /// Colours blend channel by channel, alpha included.
  Tween ToColor(const Base::Lifetime& link, std::function<Color()> get,
                std::function<void(const Color&)> set, Color end, float duration);
  Tween ToColor(Base::Trackable& target, std::function<Color()> get,
                std::function<void(const Color&)> set, Color end, float duration);

  /// A tween of any value kind; `link` or `target` (either may be absent) ends it.
  Tween Add(std::unique_ptr<TweenValue> value, float duration, Base::LifetimeToken link,
            Base::Trackable* target);

  /// Shakes a value around its start, decaying to it: `vibrato` half-waves over the duration;
  /// the swings away from the punch direction are `elasticity` (0..1) times as wide.
  Tween Punch(Base::Trackable& target, std::function<glm::vec3()> get,
              std::function<void(const glm::vec3&)> set, glm::vec3 punch, float duration,
              int vibrato = 10, float elasticity = 1);

  /// An empty sequence linked to `link`.
  Sequence CreateSequence(const Base::Lifetime& link);
  Sequence CreateSequence(Base::LifetimeToken link = Base::LifetimeToken::Forever());

  /// Calls `call` after `delay` seconds, unless `owner` has ended.
  Tween DelayedCall(float delay, Base::Delegate<void()> call, const Base::Lifetime& owner);

  void Update(float scaledDelta, float unscaledDelta);
  /// Steps this runner every frame of `frame`, after the components' updates, by the deltas of
  /// `time` (the frame's clocks). Ends when the runner does.
  void Attach(Frame& frame, const Time& time);

  /// Kills every tween tagged with `id` (made on it, or given it by `SetId`); returns the count.
  int KillTweensOf(const void* id, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const void* id) const;
  /// Tweens that are alive, sequences counting once with their parts.
  int ActiveCount() const;

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens;
  int updating = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Engine
