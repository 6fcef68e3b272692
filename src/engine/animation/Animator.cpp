/*
 * Runs clips on an object by keeping a current state and, during a cross-fade, a previous one,
 * both bound to live properties. A step moves the times, writes the pose, raises the passed
 * events, reports a finished clip and then tries the transitions. States refer to clips by index
 * into the controller, so the controller is replaced only after stopping. Handlers may start or
 * stop clips in the middle of a step; `plays` goes up with each start or stop, and the step gives
 * up when it has changed.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {

// Passes of a looping clip handled in one step at most, so a tiny length cannot stall a frame.
constexpr int maxPassesPerStep = 100;

// `CurrentClip` returns a reference, so the empty case needs a string that outlives the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

// Copies the setup but not the playback: the bindings in the states belong to the other animator's
// object, so the copy starts with none. Triggers, bools and signal listeners are not copied
// either.
Animator::Animator(const Animator& other)
    : Component(other),
      sprites(other.sprites),
      speed(other.speed),
      unscaled(other.unscaled),
      playOnEnable(other.playOnEnable),
      controller(other.controller) {}

void Animator::SetController(AnimatorController newController) {
  // Must come before the new controller is stored, because the states hold indices into the old
  // one's clips.
  Stop();
  controller = std::move(newController);
  triggers.clear();
  bools.clear();
  if (ActiveAndEnabled() && playOnEnable) OnEnable();
}

int Animator::FindClip(std::string_view name) const {
  for (std::size_t i = 0; i < controller.clips.size(); ++i) {
    if (controller.clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer goes into the clip list, so adding a clip may invalidate it.
AnimationClip* Animator::Clip(std::string_view name) {
  const int index = FindClip(name);
  return index >= 0 ? &controller.clips[static_cast<std::size_t>(index)] : nullptr;
}

void Animator::AddClip(AnimationClip clip) {
  // Replacing in place, like appending, leaves the indices of the other clips unchanged, so a
  // playing state still refers to the same slot.
  if (AnimationClip* existing = Clip(clip.name)) {
    *existing = std::move(clip);
    return;
  }
  controller.clips.push_back(std::move(clip));
}

// Resolves paths and properties once, so that writing a frame needs no lookups by name. Whatever
// cannot be found is skipped, so the bound list may be shorter than the clip's: each entry keeps
// its index in the clip to find its keys again.
void Animator::Bind(State& state, int clip) {
  state = State{};
  state.clip = clip;
  if (clip < 0 || !HasObject()) return;
  const AnimationClip& data = controller.clips[static_cast<std::size_t>(clip)];
  for (std::size_t i = 0; i < data.curves.size(); ++i) {
    const ClipCurve& curve = data.curves[i];
    GameObject* target = curve.path.empty() ? &Object() : Object().FindChild(curve.path);
    if (!target) continue;
    FloatBinding binding = ClipProperties::BindFloat(*target, curve.property);
    if (!binding) continue;
    state.curves.push_back({std::move(binding), i, ClipProperties::IsDiscrete(curve.property)});
  }
  for (std::size_t i = 0; i < data.sprites.size(); ++i) {
    const ClipSpriteTrack& track = data.sprites[i];
    GameObject* target = track.path.empty() ? &Object() : Object().FindChild(track.path);
    if (!target) continue;
    SpriteBinding binding = ClipProperties::BindSprite(*target, track.property);
    if (binding) state.sprites.push_back({std::move(binding), i, -1});
  }
}

// An unknown name returns before anything is touched, so the clip already playing carries on.
bool Animator::Play(std::string_view name, float normalizedTime) {
  const int clip = FindClip(name);
  if (clip < 0) return false;
  ++plays;
  previous = State{};
  fadeTime = fadeLength = 0;
  Bind(current, clip);
  // `Length` reads the current clip, so this must follow `Bind`. Starting at 0.5 in a clip of 2
  // seconds gives 1 second.
  current.time = std::clamp(normalizedTime, 0.0f, 1.0f) * Length();
  Sample();
  // The start of the range is excluded, so -1 is passed to include events at time 0. A start
  // partway through raises none.
  if (current.time == 0) FireEvents(-1, 0);
  return true;
}

bool Animator::CrossFade(std::string_view name, float seconds) {
  // With no time to fade over (NaN included) or nothing to fade from, this is a plain start.
  if (!(seconds > 0) || current.clip < 0) return Play(name);
  const int clip = FindClip(name);
  if (clip < 0) return false;
  ++plays;
  // There is room for one outgoing clip, so a fade begun during another drops the older of the
  // two.
  previous = std::move(current);
  // Forgetting the shown key makes the outgoing clip write its sprite again on the next sample.
  for (BoundSprites& sprite : previous.sprites) sprite.shownKey = -1;
  Bind(current, clip);
  fadeTime = 0;
  fadeLength = seconds;
  Sample();
  FireEvents(-1, 0);
  return true;
}

void Animator::Stop() {
  // Counted as a start too, so a handler that stops the animator also ends the step it was called
  // from.
  ++plays;
  current = State{};
  previous = State{};
  fadeTime = fadeLength = 0;
}

void Animator::SetTrigger(std::string_view name) {
  // Setting a trigger twice before it is used stores it once, so it causes one transition.
  if (std::find(triggers.begin(), triggers.end(), name) == triggers.end())
    triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase_if(triggers, [name](const std::string& trigger) { return trigger == name; });
}

void Animator::SetBool(std::string_view name, bool value) {
  for (auto& [key, stored] : bools) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  bools.emplace_back(std::string(name), value);
}

// A bool that was never set reads false, so a transition that waits for false accepts it.
bool Animator::GetBool(std::string_view name) const {
  for (const auto& [key, stored] : bools) {
    if (key == name) return stored;
  }
  return false;
}

const std::string& Animator::CurrentClip() const {
  return current.clip >= 0 ? controller.clips[static_cast<std::size_t>(current.clip)].name
                           : EmptyText();
}

float Animator::Length() const {
  if (current.clip < 0) return 0;
  return std::max(0.0f, controller.clips[static_cast<std::size_t>(current.clip)].length);
}

// Goes past 1 on later passes of a loop: 3 seconds into a clip of 2 reads 1.5. A clip without
// length, or no clip, reads 1.
float Animator::NormalizedTime() const {
  const float length = Length();
  return length > 0 ? current.time / length : 1;
}

float Animator::SampleTime(const State& state) const {
  const AnimationClip& clip = controller.clips[static_cast<std::size_t>(state.clip)];
  const float length = std::max(0.0f, clip.length);
  if (length <= 0) return 0;
  // At exactly the clip's length a loop is back at 0, while a clip played once stays on its last
  // frame.
  if (clip.loop) return std::fmod(std::max(0.0f, state.time), length);
  return std::clamp(state.time, 0.0f, length);
}

// `switches` decides whether this state may write on/off properties and sprites, which cannot be
// blended.
void Animator::Write(State& state, float weight, bool switches) {
  if (state.clip < 0 || static_cast<std::size_t>(state.clip) >= controller.clips.size()) return;
  const AnimationClip& clip = controller.clips[static_cast<std::size_t>(state.clip)];
  const float time = SampleTime(state);
  for (BoundCurve& bound : state.curves) {
    if (bound.curve >= clip.curves.size()) continue;
    const float value = clip.curves[bound.curve].curve.Evaluate(time);
    if (bound.discrete) {
      if (switches) bound.binding.set(value);
    } else if (weight >= 1) {
      bound.binding.set(value);
    } else {
      // Blends from what the property holds now, so the outgoing clip must be written first. If it
      // wrote 10 and this clip says 20, a weight of 0.25 gives 12.5.
      const float from = bound.binding.get();
      bound.binding.set(from + (value - from) * weight);
    }
  }
  if (!switches) return;
  for (BoundSprites& bound : state.sprites) {
    if (bound.track >= clip.sprites.size()) continue;
    const auto& keys = clip.sprites[bound.track].keys;
    int key = -1;
    // Finds the last key at or before the time, relying on the keys being in time order. With keys
    // at 0, 0.5 and 1, time 0.7 picks index 1; before the first key nothing is written.
    for (std::size_t i = 0; i < keys.size() && keys[i].time <= time; ++i) key = static_cast<int>(i);
    // The resolver is called only when the key changes, not on every sample.
    if (key < 0 || key == bound.shownKey) continue;
    bound.shownKey = key;
    bound.binding.set(sprites ? sprites(keys[static_cast<std::size_t>(key)].sprite) : Sprite{});
  }
}

void Animator::Sample() {
  if (current.clip < 0) return;
  const float weight = fadeLength > 0 ? std::clamp(fadeTime / fadeLength, 0.0f, 1.0f) : 1;
  // Both calls test the same weight, so exactly one of the two clips writes switches; at 0.5 it is
  // the new one.
  if (previous.clip >= 0 && weight < 1) Write(previous, 1, weight < 0.5f);
  Write(current, weight, weight >= 0.5f);
}

// Raises events later than `from` and no later than `to`, so consecutive steps neither repeat nor
// miss one on the boundary. Times count whole passes: in a loop of 2 seconds, a step from 1.9 to
// 2.6 reaches an event at 0.5 in pass 1, at 2.5. False means a handler started or stopped a clip.
bool Animator::FireEvents(float from, float to) {
  if (current.clip < 0) return true;
  const std::uint64_t playing = plays;
  const AnimationClip& clip = controller.clips[static_cast<std::size_t>(current.clip)];
  const float length = std::max(0.0f, clip.length);
  // The -1 passed at a start is raised to 0 here, or the loop would begin at pass -1.
  const int firstPass =
      clip.loop && length > 0 ? static_cast<int>(std::floor(std::max(from, 0.0f) / length)) : 0;
  const int lastPass = clip.loop && length > 0 ? static_cast<int>(std::floor(to / length)) : 0;
  for (int pass = firstPass; pass <= lastPass && pass - firstPass < maxPassesPerStep; ++pass) {
    const float offset = static_cast<float>(pass) * length;
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
      const ClipEvent event = clip.events[i];  // a handler may change the clip
      const float at = offset + event.time;
      if (at <= from || at > to) continue;
      EventFired.Raise(event);
      // The clip reference may no longer be valid once another start or stop has happened, so
      // nothing more is read from it.
      if (plays != playing) return false;
    }
  }
  return true;
}

void Animator::Advance(float seconds) {
  // The negated comparison turns away NaN as well as negative steps.
  if (current.clip < 0 || !(seconds >= 0)) return;
  const std::uint64_t playing = plays;
  const float step = seconds * std::max(0.0f, speed);
  const float from = current.time;
  current.time += step;
  if (previous.clip >= 0) {
    previous.time += step;
    fadeTime += step;
    // Ending the fade before sampling lets this step write the new clip at full weight.
    if (fadeTime >= fadeLength) {
      previous = State{};
      fadeTime = fadeLength = 0;
    }
  }
  Sample();
  if (!FireEvents(from, current.time)) return;
  // Fetched after the events, because a handler may have added a clip and moved the list.
  const AnimationClip& clip = controller.clips[static_cast<std::size_t>(current.clip)];
  const float length = std::max(0.0f, clip.length);
  bool ended;
  if (clip.loop && length > 0) {
    // A pass ends when the whole number of lengths goes up: with a length of 2, from 1.9 to 2.1 it
    // goes from 0 to 1. A step across several passes still reports one end.
    ended = std::floor(current.time / length) > std::floor(from / length);
  } else {
    // True just for the step that crosses the end, so a clip holding its last frame does not
    // report again.
    ended = from < length && current.time >= length;
  }
  if (ended) {
    // Copied because a handler may replace the clip that owns the name.
    const std::string name = clip.name;
    ClipEnded.Raise(name);
    if (plays != playing) return;
  }
  // A clip holding its last frame still counts as ended here, so an `atEnd` transition can wait
  // for a trigger or bool that comes later.
  FollowTransitions(ended || (!clip.loop && current.time >= length));
}

void Animator::FollowTransitions(bool ended) {
  const std::string name = CurrentClip();
  for (const AnimatorTransition& transition : controller.transitions) {
    if (!transition.from.empty() && transition.from != name) continue;
    if (transition.trigger.empty() && transition.condition.empty() && !transition.atEnd) continue;
    // Otherwise a bool that stays true would restart the clip at every step. A trigger may restart
    // the same clip, since it is used up.
    if (transition.trigger.empty() && transition.to == name) continue;
    if (!transition.trigger.empty() &&
        std::find(triggers.begin(), triggers.end(), transition.trigger) == triggers.end())
      continue;
    if (!transition.condition.empty() && GetBool(transition.condition) != transition.conditionValue)
      continue;
    if (transition.atEnd && !ended) continue;
    // Used up only once all the other conditions hold; until then the trigger stays set for later
    // steps.
    if (!transition.trigger.empty()) ResetTrigger(transition.trigger);
    const AnimatorTransition chosen = transition;  // the table may change under a handler
    CrossFade(chosen.to, chosen.fade);
    return;
  }
}

void Animator::OnEnable() {
  if (!playOnEnable || controller.clips.empty()) return;
  const std::string& start =
      controller.defaultClip.empty() ? controller.clips.front().name : controller.defaultClip;
  Play(start);
}

void Animator::Update() {
  const Engine::Time& time = Manager().Time();
  Advance(unscaled ? time.unscaledDeltaTime : time.deltaTime);
}

}  // namespace Engine
