/*
 * Drives tweens, sequences and delayed calls, which all share one kind of state, the core. The
 * runner's update advances each top-level core: the delay is used up first, then the time is
 * turned into a target loop and a place inside it, and the core walks there, writing values and
 * firing callbacks. A sequence writes no value itself but moves its parts to their own local
 * times. Tween and Sequence are handles that share a core with the runner. Callbacks may kill,
 * restart or add tweens, so the code checks for a kill after firing them, and killed cores leave
 * the runner's list only while no update is running.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>

#include "base/ErrorReporter.h"
#include "base/Handle.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

// Loops crossed in one update at most, so a tiny duration cannot stall a frame.
constexpr int maxLoopsPerUpdate = 1000;

// Does nothing without a call or once the owner is gone. Exceptions are reported and end here, so
// a throwing callback does not cut short the update of the other tweens.
void Fire(const TweenCallback& callback) {
  if (!callback.call || !callback.owner.Alive()) return;
  Base::Delegate<void()> call = callback.call;  // the callback may replace itself
  try {
    call();
  } catch (...) {
    Base::ReportException("tween callback", std::current_exception());
  }
}

// Shakes around the start value along the punch direction, decaying to it.
class PunchValue final : public TweenValue {
 public:
  PunchValue(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
             glm::vec3 punch, int vibrato, float elasticity)
      : get(std::move(get)),
        set(std::move(set)),
        punch(punch),
        vibrato(static_cast<float>(std::max(1, vibrato))),
        elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}
  // The resting value is read when the tween starts, not when it is made. A punch is always an
  // offset from it, so the relative flag has no meaning here.
  void Start(bool) override { origin = get(); }
  // A punch begins and ends at the same value, so there is nothing to swap.
  void MakeFrom(bool) override {}
  void Apply(float eased, int) override {
    // The vibrato is the number of half swings. With 4, an eased progress of 0.125 is the first
    // peak, at 0.875 of the punch because of the decay. At progress 1 the decay factor is 0, so
    // the value lands on the origin.
    float wave = std::sin(std::numbers::pi_v<float> * vibrato * eased);
    // Elasticity scales only the swings against the punch: 0 removes them, 1 leaves them at full
    // strength.
    if (wave < 0) wave *= elasticity;
    set(origin + punch * ((1 - eased) * wave));
  }
  float Distance() const override { return glm::length(punch); }

 private:
  std::function<glm::vec3()> get;
  std::function<void(const glm::vec3&)> set;
  glm::vec3 punch;
  float vibrato;
  float elasticity;
  glm::vec3 origin{0};
};

glm::vec4 ToVector(const Color& color) { return {color.r, color.g, color.b, color.a}; }
Color ToColor(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

// Colours are tweened as four-part vectors, alpha included, and converted at each read and write.
std::unique_ptr<TweenValue> MakeColorTween(std::function<Color()> get,
                                           std::function<void(const Color&)> set, Color end) {
  return std::make_unique<ValueTween<glm::vec4>>(
      [get = std::move(get)] { return ToVector(get()); },
      [set = std::move(set)](const glm::vec4& v) { set(ToColor(v)); }, ToVector(end));
}

}  // namespace

/// The state of one tween or sequence. The runner holds top-level ones, a sequence its parts, a
/// `Tween` handle whichever it names; every entry point keeps the core alive while it runs,
/// since a callback may drop the last other holder.
struct TweenCore {
  struct Part {
    // Seconds from the start of the sequence, with the part's own delay already added.
    float at = 0;
    std::shared_ptr<TweenCore> tween;  // none for a callback
    TweenCallback callback;
  };

  // Set-up
  std::unique_ptr<TweenValue> value;  // none for sequences and delayed calls
  bool isSequence = false;
  std::vector<Part> parts;
  // Where the latest tween was placed, before its delay; Join places the next one there.
  float lastPlaced = 0;
  // The length of one loop, without the delay.
  float duration = 0;
  // Units per second for a speed-based tween, whose duration is worked out from it at startup.
  float speed = 0;
  float delay = 0;
  // At least 1, or -1 to loop without end.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  EaseShape shape;
  std::optional<AnimationCurve> curve;
  bool unscaled = false;
  bool speedBased = false;
  bool relative = false;
  bool from = false;
  bool autoKill = true;
  std::vector<Base::LifetimeToken> links;
  Base::Handle<Base::Trackable> target;
  // Tells a tween that never had a target from one whose target is gone, since the handle is null
  // in both cases.
  bool hasTarget = false;
  const void* id = nullptr;
  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Run state
  float delayElapsed = 0;
  // The current loop, counted from 0; it stays at the last one after completion.
  int loop = 0;
  float loopTime = 0;
  float sequenceCursor = -1;  // before 0, so parts placed at 0 are reached
  bool started = false;
  bool playing = true;
  bool complete = false;
  bool killed = false;
  // Set once a sequence has taken this core as a part: the runner then skips it and drops it from
  // its list, and only the sequence moves it.
  bool nested = false;

  // One lost link, or the loss of the target, is enough to end the tween.
  bool Alive() const {
    if (killed || (hasTarget && !target)) return false;
    return std::all_of(links.begin(), links.end(), [](const auto& link) { return link.Alive(); });
  }

  // Length of the part inside a sequence: parts never loop forever.
  float PlacedLength() const {
    if (duration <= 0) return 0;
    return duration * static_cast<float>(std::max(1, loops));
  }

  bool AtEnd() const {
    // Two loops of 3 s are at the end only in loop 1 at time 3. Without a duration a core is
    // always at its end; an endless one with a duration never is.
    return duration <= 0 || (loops > 0 && loop >= loops - 1 && loopTime >= duration);
  }

  float Eased(float progress) const {
    // A curve takes precedence over the named ease. Progress is mapped onto the curve's own time
    // span: with a first key at 1 and a duration of 2, progress 0.5 reads the curve at 2.
    if (!curve) return Evaluate(ease, progress, shape);
    const float first = curve->Key(0).time;
    return curve->Evaluate(first + progress * curve->Duration());
  }

  // Runs once in a core's life, even across restarts, so the start value is read a single time,
  // after the delay, and onStart fires once.
  void Startup() {
    if (started) return;
    started = true;
    if (value) {
      value->Start(relative);
      // The distance is asked for after Start, once the start value has been read: 10 units at a
      // speed of 5 take 2 s. A speed of zero or less makes the tween finish at once.
      if (speedBased) duration = speed > 0 ? value->Distance() / speed : 0;
    }
    Fire(onStart);
  }

  // Writes the state at a time inside a loop.
  void Render(int atLoop, float time, bool callbacks) {
    // Without a duration the end state is written.
    float progress = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1;
    // Odd yoyo loops run backwards: a quarter into loop 1 shows progress 0.75. Turning round
    // before the ease mirrors the ease as well.
    if (loopType == LoopType::Yoyo && atLoop % 2 == 1) progress = 1 - progress;
    const float eased = Eased(progress);
    if (value) {
      // Only incremental loops pass their number on, so that the value can build on the loops
      // before.
      value->Apply(eased, loopType == LoopType::Incremental ? atLoop : 0);
    } else if (isSequence) {
      // The sequence's own ease bends the time its parts see.
      MoveParts(eased * duration, callbacks);
    }
  }

  // Walks from the current place to (toLoop, toTime), firing the step ends crossed on the way.
  void MoveTo(int toLoop, float toTime, bool callbacks) {
    Startup();
    if (killed) return;
    while (loop < toLoop) {
      // Each loop passed is shown at its very end, so the step callback sees the final value and a
      // sequence reaches its last parts even when one long frame skips over them.
      Render(loop, duration, callbacks);
      if (killed) return;
      if (callbacks) Fire(onStepComplete);
      if (killed) return;
      ++loop;
      loopTime = 0;
      // The next loop plays from the start again, so the parts must be put back. A yoyo loop
      // instead turns round from where the parts stand.
      if (isSequence && loopType != LoopType::Yoyo) ResetParts();
    }
    loop = toLoop;
    loopTime = toTime;
    // Moving back from the end lets the tween complete again.
    if (!AtEnd()) complete = false;
    Render(loop, loopTime, callbacks);
    if (killed) return;
    if (callbacks) Fire(onUpdate);
    // A core already complete is not finished twice when it is moved to its end once more.
    if (killed || complete || !AtEnd()) return;
    Finish(callbacks);
  }

  void Finish(bool callbacks) {
    complete = true;
    if (callbacks) {
      // The last loop's end is announced here because the walk above only covers loops that are
      // left: of three loops, two are announced there and one here.
      Fire(onStepComplete);
      if (killed) return;
      Fire(onComplete);
      if (killed) return;
    }
    // Parts stay usable after completion, since their sequence may loop or run backwards over
    // them.
    if (autoKill && !nested) Kill(false);
  }

  // Splits a time after the delay into a loop and a time inside it.
  std::pair<int, float> Split(float time) const {
    if (duration <= 0 || !(time > 0)) return {0, 0};
    // The limit keeps the conversion to int within range.
    int atLoop = static_cast<int>(std::min(time / duration, 1e9f));
    // The end belongs to the last loop: with two loops of 3 s, a time of 6 gives loop 1 at 3, not
    // loop 2 at 0.
    if (loops > 0 && atLoop >= loops) return {loops - 1, duration};
    return {atLoop, time - static_cast<float>(atLoop) * duration};
  }

  void MoveToTime(float time, bool callbacks) {
    auto [toLoop, toTime] = Split(time);
    // A part already resting at this place is left alone. Otherwise a finished part would write
    // its end value and fire its update callback every frame, overriding later parts that move the
    // same property.
    if (started && toLoop == loop && toTime == loopTime && complete == AtEnd()) return;
    MoveTo(toLoop, toTime, callbacks);
  }

  void Advance(float delta) {
    if (!playing || complete || killed) return;
    if (delayElapsed < delay) {
      delayElapsed += delta;
      if (delayElapsed < delay) return;
      // What is left of the step after the delay goes into the tween: 0.75 s waited of a 1 s delay
      // and a step of 0.5 leave 0.25.
      delta = delayElapsed - delay;
      delayElapsed = delay;
    }
    Startup();
    if (killed) return;
    int toLoop = loop;
    float toTime = 0;
    if (duration > 0) {
      toTime = loopTime + delta;
      // Counts the loop ends this step passes: a duration of 1, a loop time of 0.75 and a step of
      // 1.5 reach 2.25, so two loops are crossed and 0.25 remains.
      int crossed = static_cast<int>(std::min(std::floor(toTime / duration), 1e9f));
      if (loops > 0) crossed = std::min(crossed, loops - 1 - loop);
      crossed = std::min(crossed, maxLoopsPerUpdate);
      toLoop += crossed;
      // When the crossed loops were limited, the time left can exceed one loop; clamping it to the
      // duration is what puts the last loop exactly at its end.
      toTime = std::clamp(toTime - static_cast<float>(crossed) * duration, 0.0f, duration);
    }
    MoveTo(toLoop, toTime, true);
  }

  void MoveParts(float time, bool callbacks) {
    time = std::clamp(time, 0.0f, duration);
    const float previous = sequenceCursor;
    const bool forward = time >= previous;
    // Stored before the parts run, so a callback that moves this sequence again starts from the
    // new place.
    sequenceCursor = time;
    // The part is taken by copy because a callback may add parts and move the list in memory; the
    // copy also holds the child while it runs.
    auto step = [&](Part part) {
      if (!part.tween) {
        // The previous place is excluded and the new one included, so a callback fires once in
        // each forward pass and not when moving back.
        if (forward && callbacks && previous < part.at && part.at <= time) Fire(part.callback);
        return;
      }
      TweenCore& child = *part.tween;
      if (!child.Alive()) return;
      const float local = time - part.at;
      // Forwards, parts not reached yet are left untouched; backwards, parts that never started
      // have nothing to undo.
      if (forward ? local < 0 : !child.started) return;
      // Clamping brings a part that was jumped over to its exact end, or back to its exact start.
      child.MoveToTime(std::clamp(local, 0.0f, child.PlacedLength()), callbacks && forward);
    };
    if (forward) {
      for (std::size_t i = 0; i < parts.size() && !killed; ++i) step(parts[i]);
    } else {
      // Going back runs last to first, so where parts share a property the earliest one writes
      // last.
      for (std::size_t i = parts.size(); i-- > 0 && !killed;) step(parts[i]);
    }
  }

  // Puts every part back to its start, last first, so earlier parts win where they overlap.
  void ResetParts() {
    for (std::size_t i = parts.size(); i-- > 0;) {
      std::shared_ptr<TweenCore> child = parts[i].tween;
      // Parts that never started have written nothing, so there is nothing to restore.
      if (!child || !child->started || child->killed) continue;
      child->Render(0, 0, false);
      child->ResetParts();
      child->loop = 0;
      child->loopTime = 0;
      child->complete = false;
    }
    sequenceCursor = -1;
  }

  void Complete() {
    if (killed || complete) return;
    delayElapsed = delay;
    Startup();
    if (killed) return;
    if (loops > 0 || duration <= 0) {
      // Finite loops jump to the end of the last one, with the step callbacks of every loop
      // crossed on the way.
      MoveTo(std::max(0, loops - 1), duration, true);
      return;
    }
    MoveTo(loop, duration, true);
    // An endless tween never counts as at its end, so its completion has to be forced after the
    // current loop is finished.
    if (!killed && !complete) Finish(true);
  }

  void Restart(bool includeDelay, bool andPlay) {
    if (killed) return;
    if (started) {
      // Writes the start state silently. A tween that has not started has changed nothing and is
      // left as it is.
      Render(0, 0, false);
      if (isSequence) ResetParts();
    }
    loop = 0;
    loopTime = 0;
    complete = false;
    // Marking the whole delay as elapsed is how it is skipped.
    delayElapsed = includeDelay ? 0 : delay;
    playing = andPlay;
  }

  void Kill(bool andComplete) {
    if (killed) return;
    if (andComplete) Complete();
    // Completing may already have killed the core through auto-kill, and onKill must fire only
    // once.
    if (killed) return;
    // Set before onKill fires, so a kill from inside that callback returns at once.
    killed = true;
    SilenceParts();
    Fire(onKill);
  }

  // Parts end with their sequence, without callbacks of their own.
  void SilenceParts() {
    for (Part& part : parts) {
      if (!part.tween) continue;
      part.tween->killed = true;
      part.tween->SilenceParts();
    }
  }
};

// Tween ---------------------------------------------------------------------------------------

Tween& Tween::SetDelay(float seconds) {
  // The delay is fixed once the tween has started.
  if (core && !core->killed && !core->started) core->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease, EaseShape shape) {
  if (!core || core->killed) return *this;
  core->ease = ease;
  core->shape = shape;
  // A curve set earlier would otherwise win over the new ease.
  core->curve.reset();
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (core && !core->killed) core->curve = curve;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (!core || core->killed) return *this;
  // Zero becomes one loop, and any negative count means endless.
  core->loops = count < 0 ? -1 : std::max(1, count);
  core->loopType = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core && !core->killed && !core->started) core->relative = relative;
  return *this;
}

Tween& Tween::From(bool relative) {
  // Only the first call counts, and only before the start; sequences and delayed calls have no
  // value to reverse.
  if (!core || core->killed || core->started || core->from || !core->value) return *this;
  core->from = true;
  core->value->MakeFrom(relative);
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (!core || core->killed || core->started || core->nested || !core->value) return *this;
  // The number given as duration becomes the speed, so 5 means 5 units a second; switching the
  // mode off turns it back into seconds.
  if (speedBased && !core->speedBased) core->speed = core->duration;
  if (!speedBased && core->speedBased) core->duration = core->speed;
  core->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (core && !core->killed) core->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (core && !core->killed) core->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetLink(const Base::Lifetime& owner) {
  // Links add up: the tween ends with whichever owner goes first.
  if (core && !core->killed) core->links.push_back(owner.GetToken());
  return *this;
}

Tween& Tween::SetId(const void* id) {
  // Replaces the target as the id that KillTweensOf and IsTweening compare.
  if (core && !core->killed) core->id = id;
  return *this;
}

namespace {

void SetCallback(TweenCore* core, TweenCallback TweenCore::*field, Base::Delegate<void()> call,
                 Base::LifetimeToken owner) {
  // Each event holds one callback, so setting it again replaces the earlier one.
  if (core && !core->killed) core->*field = {std::move(call), std::move(owner)};
}

}  // namespace

Tween& Tween::OnStart(Base::Delegate<void()> call, Base::LifetimeToken owner) {
  SetCallback(core.get(), &TweenCore::onStart, std::move(call), std::move(owner));
  return *this;
}

Tween& Tween::OnUpdate(Base::Delegate<void()> call, Base::LifetimeToken owner) {
  SetCallback(core.get(), &TweenCore::onUpdate, std::move(call), std::move(owner));
  return *this;
}

Tween& Tween::OnStepComplete(Base::Delegate<void()> call, Base::LifetimeToken owner) {
  SetCallback(core.get(), &TweenCore::onStepComplete, std::move(call), std::move(owner));
  return *this;
}

Tween& Tween::OnComplete(Base::Delegate<void()> call, Base::LifetimeToken owner) {
  SetCallback(core.get(), &TweenCore::onComplete, std::move(call), std::move(owner));
  return *this;
}

Tween& Tween::OnKill(Base::Delegate<void()> call, Base::LifetimeToken owner) {
  SetCallback(core.get(), &TweenCore::onKill, std::move(call), std::move(owner));
  return *this;
}

Tween& Tween::OnStart(Base::Delegate<void()> call, const Base::Lifetime& owner) {
  return OnStart(std::move(call), owner.GetToken());
}

Tween& Tween::OnUpdate(Base::Delegate<void()> call, const Base::Lifetime& owner) {
  return OnUpdate(std::move(call), owner.GetToken());
}

Tween& Tween::OnStepComplete(Base::Delegate<void()> call, const Base::Lifetime& owner) {
  return OnStepComplete(std::move(call), owner.GetToken());
}

Tween& Tween::OnComplete(Base::Delegate<void()> call, const Base::Lifetime& owner) {
  return OnComplete(std::move(call), owner.GetToken());
}

Tween& Tween::OnKill(Base::Delegate<void()> call, const Base::Lifetime& owner) {
  return OnKill(std::move(call), owner.GetToken());
}

void Tween::Kill(bool complete) {
  // The local copy keeps the core alive should a callback drop this handle and the runner's share.
  if (auto keep = core) keep->Kill(complete);
}

void Tween::Pause() {
  // A paused tween does not count down its delay either.
  if (core) core->playing = false;
}

void Tween::Play() {
  if (core) core->playing = true;
}

void Tween::Restart(bool includeDelay) {
  if (auto keep = core) keep->Restart(includeDelay, true);
}

void Tween::Rewind() {
  // Goes back to the start, paused, with the delay to be waited again.
  if (auto keep = core) keep->Restart(true, false);
}

void Tween::Complete() {
  if (auto keep = core) keep->Complete();
}

void Tween::Goto(float seconds, bool andPlay) {
  auto keep = core;
  if (!keep || keep->killed) return;
  keep->delayElapsed = keep->delay;
  keep->playing = andPlay;
  // Must come before the time is split, since a speed-based tween learns its duration here.
  keep->Startup();
  if (keep->killed) return;
  auto [toLoop, toTime] = keep->Split(seconds);
  // Going back means restarting and walking forward again, so callbacks between the start and the
  // target fire once more.
  if (toLoop < keep->loop || (toLoop == keep->loop && toTime < keep->loopTime)) {
    keep->Restart(false, andPlay);
  }
  keep->MoveTo(toLoop, toTime, true);
}

bool Tween::IsActive() const { return core && core->Alive(); }

bool Tween::IsPlaying() const { return IsActive() && core->playing && !core->complete; }

bool Tween::IsComplete() const { return core && core->complete; }

float Tween::Elapsed() const {
  if (!core) return 0;
  // Counts finished loops but not the delay: loop 2 of 1.5 s each at 0.5 gives 3.5.
  return static_cast<float>(core->loop) * core->duration + core->loopTime;
}

float Tween::Duration() const { return core ? core->duration : 0; }

int Tween::CompletedLoops() const {
  if (!core) return 0;
  // The loop index stops at the last loop, so a completed tween of three loops would otherwise
  // report 2.
  return core->complete && core->loops > 0 ? core->loops : core->loop;
}

// Sequence ------------------------------------------------------------------------------------

Sequence& Sequence::Append(Tween tween) {
  return Insert(core ? core->duration : 0, std::move(tween));
}

Sequence& Sequence::Join(Tween tween) {
  return Insert(core ? core->lastPlaced : 0, std::move(tween));
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  if (!core || core->killed || !tween.core || tween.core == core) return *this;
  TweenCore& child = *tween.core;
  // A part must be fresh: not in another sequence, not killed and not started.
  if (child.nested || child.killed || child.started) return *this;
  seconds = std::max(0.0f, seconds);
  child.nested = true;
  if (child.speedBased) {
    child.speedBased = false;  // a part's place must be known before it starts
    child.duration = child.speed;
  }
  // An endless part would give the sequence no end, so it plays once.
  if (child.loops < 0) child.loops = 1;
  // The delay becomes part of the placement: a 1 s tween with a delay of 0.5 inserted at 2 runs
  // from 2.5 to 3.5. A later Join still lands at 2.
  const float at = seconds + child.delay;
  child.delay = 0;
  core->lastPlaced = seconds;
  core->duration = std::max(core->duration, at + child.PlacedLength());
  core->parts.push_back({at, tween.core, {}});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the length grows, so the next appended part starts later.
  if (core && !core->killed) core->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Base::Delegate<void()> call, const Base::Lifetime& owner) {
  return InsertCallback(core ? core->duration : 0, std::move(call), owner);
}

Sequence& Sequence::InsertCallback(float seconds, Base::Delegate<void()> call,
                                   const Base::Lifetime& owner) {
  if (!core || core->killed) return *this;
  seconds = std::max(0.0f, seconds);
  // A callback past the end lengthens the sequence so that it is reached. It does not change where
  // Join places the next tween.
  core->duration = std::max(core->duration, seconds);
  core->parts.push_back({seconds, nullptr, {std::move(call), owner.GetToken()}});
  return *this;
}

// TweenRunner ---------------------------------------------------------------------------------

TweenRunner::TweenRunner() = default;

TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Shared() {
  static TweenRunner runner;
  return runner;
}

Tween TweenRunner::Add(std::unique_ptr<TweenValue> value, float duration, Base::LifetimeToken link,
                       Base::Trackable* target) {
  auto core = std::make_shared<TweenCore>();
  core->value = std::move(value);
  // Negative and non-finite durations become 0, so the tween finishes in its first step after the
  // delay.
  core->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0;
  core->links.push_back(std::move(link));
  // The target both limits the tween's life and serves as its id until SetId changes it.
  if (target) {
    core->target = Base::Handle<Base::Trackable>(target);
    core->hasTarget = true;
    core->id = target;
  }
  tweens.push_back(core);
  return Tween(std::move(core));
}

Tween TweenRunner::ToColor(const Base::Lifetime& link, std::function<Color()> get,
                           std::function<void(const Color&)> set, Color end, float duration) {
  return Add(MakeColorTween(std::move(get), std::move(set), end), duration, link.GetToken(),
             nullptr);
}

Tween TweenRunner::ToColor(Base::Trackable& target, std::function<Color()> get,
                           std::function<void(const Color&)> set, Color end, float duration) {
  return Add(MakeColorTween(std::move(get), std::move(set), end), duration,
             Base::LifetimeToken::Forever(), &target);
}

Tween TweenRunner::Punch(Base::Trackable& target, std::function<glm::vec3()> get,
                         std::function<void(const glm::vec3&)> set, glm::vec3 punch, float duration,
                         int vibrato, float elasticity) {
  Tween tween =
      Add(std::make_unique<PunchValue>(std::move(get), std::move(set), punch, vibrato, elasticity),
          duration, Base::LifetimeToken::Forever(), &target);
  // The punch shapes its own decay, so the default ease must not bend it further.
  tween.SetEase(Ease::Linear);
  return tween;
}

Sequence TweenRunner::CreateSequence(const Base::Lifetime& link) {
  return CreateSequence(link.GetToken());
}

Sequence TweenRunner::CreateSequence(Base::LifetimeToken link) {
  Sequence sequence(Add(nullptr, 0, std::move(link), nullptr).core);
  sequence.core->isSequence = true;
  // Linear by default, so parts run at their real pace; another ease would speed up and slow down
  // the whole sequence.
  sequence.core->ease = Ease::Linear;
  return sequence;
}

Tween TweenRunner::DelayedCall(float delay, Base::Delegate<void()> call,
                               const Base::Lifetime& owner) {
  // A tween without value or duration completes as soon as its delay is over, which makes
  // onComplete the delayed call.
  Tween tween = Add(nullptr, 0, owner.GetToken(), nullptr);
  tween.SetDelay(delay).OnComplete(std::move(call), owner);
  return tween;
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta) {
  // Negative and NaN steps count as no time passing.
  if (!(scaledDelta > 0)) scaledDelta = 0;
  if (!(unscaledDelta > 0)) unscaledDelta = 0;
  // Counts nested updates, since a callback may call Update again; only the outermost one removes
  // cores, as the inner ones would shift the list under its index.
  ++updating;
  struct Guard {
    TweenRunner* runner;
    ~Guard() {
      if (--runner->updating > 0) return;
      std::erase_if(runner->tweens, [](const auto& core) { return core->killed || core->nested; });
    }
  } guard{this};
  // Tweens added by callbacks during this pass wait for the next update.
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
    std::shared_ptr<TweenCore> core = tweens[i];
    if (core->killed || core->nested) continue;
    if (!core->Alive()) {
      // The owner or target is gone: the tween ends without completing, its parts are silenced,
      // and onKill fires if that callback's own owner still lives.
      core->Kill(false);
      continue;
    }
    core->Advance(core->unscaled ? unscaledDelta : scaledDelta);
  }
}

void TweenRunner::Attach(Frame& frame, const Time& time) {
  // The time object is captured by reference, so it must outlive the connection.
  frame.Updated.Connect([this, &time] { Update(time.deltaTime, time.unscaledDeltaTime); },
                        lifetime);
}

int TweenRunner::KillTweensOf(const void* id, bool complete) {
  int killed = 0;
  // The size is read afresh on each pass because callbacks may add tweens; added ones with the
  // same id are killed too.
  for (std::size_t i = 0; i < tweens.size(); ++i) {
    std::shared_ptr<TweenCore> core = tweens[i];
    if (core->killed || core->nested || core->id != id) continue;
    core->Kill(complete);
    ++killed;
  }
  // During an update the list must keep its positions, so removal is left to the end of that
  // update.
  if (!updating) std::erase_if(tweens, [](const auto& core) { return core->killed; });
  return killed;
}

int TweenRunner::KillAll(bool complete) {
  int killed = 0;
  for (std::size_t i = 0; i < tweens.size(); ++i) {
    std::shared_ptr<TweenCore> core = tweens[i];
    // Parts are skipped because killing their sequence silences them.
    if (core->killed || core->nested) continue;
    core->Kill(complete);
    ++killed;
  }
  if (!updating) std::erase_if(tweens, [](const auto& core) { return core->killed; });
  return killed;
}

bool TweenRunner::IsTweening(const void* id) const {
  return std::any_of(tweens.begin(), tweens.end(), [id](const auto& core) {
    // Parts of sequences do not count, nor do cores whose owner is gone but which are still in the
    // list.
    return !core->nested && core->id == id && core->Alive();
  });
}

int TweenRunner::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& core) {
    return !core->nested && core->Alive();
  }));
}

}  // namespace Engine
