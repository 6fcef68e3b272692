#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Signal.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/SpriteResolver.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A move from one clip to another that the animator makes by itself. It applies while `from`
/// plays (empty: any clip) and when all its conditions hold: `trigger` was set (and is used up),
/// the bool `condition` has `conditionValue`, and with `atEnd` the clip has run to its end (a
/// looping clip: finished a pass). A transition needs at least one condition.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string trigger;
  std::string condition;
  bool conditionValue = true;
  bool atEnd = false;
  float fade = 0;
};

/// What an animator plays: its clips, the one it starts with (empty: the first clip), and the
/// transitions between them, tried in order. Plain data, loadable from baked files.
struct AnimatorController {
  std::vector<AnimationClip> clips;
  std::string defaultClip;
  std::vector<AnimatorTransition> transitions;
};

/// Plays keyframed clips on its object and the objects below it. One clip plays at a time; a
/// cross-fade blends the old clip's values into the new one's over the fade (switches such as
/// "active" and sprites change halfway). A clip played once holds its last frame. Each frame it
/// steps by scaled time, or unscaled time when `unscaled` is set, times `speed`, then writes the
/// pose, raises the events passed, raises `ClipEnded` when a clip finishes (each pass of a loop),
/// and follows the first transition whose conditions hold. Handlers may play other clips.
///
/// Each time it is enabled it starts over with the default clip when `playOnEnable` is set.
/// Properties are found when a clip starts playing; a property that cannot be found is skipped.
class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other);

  void SetController(AnimatorController controller);
  const AnimatorController& Controller() const { return controller; }
  /// A clip to change at run time (the change shows from its next play); null when absent.
  AnimationClip* Clip(std::string_view name);
  bool HasClip(std::string_view name) const { return FindClip(name) >= 0; }
  /// Adds a clip, or replaces the one of the same name.
  void AddClip(AnimationClip clip);

  /// Plays a clip from `normalizedTime` (0..1 of its length) without a fade; false when absent.
  bool Play(std::string_view clip, float normalizedTime = 0);
  bool CrossFade(std::string_view clip, float seconds);
  void Stop();

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  /// The playing clip's name; empty when none plays.
  const std::string& CurrentClip() const;
  bool IsPlaying() const { return current.clip >= 0; }
  /// Seconds into the playing clip, passes of a loop included.
  float Time() const { return current.time; }
  float Length() const;
  float NormalizedTime() const;

  /// Steps by `seconds` (already scaled) and writes the pose: what `Update` does each frame.
  void Advance(float seconds);
  /// Writes the pose at the current time.
  void Sample();

  SpriteResolver sprites;
  float speed = 1;
  bool unscaled = false;
  bool playOnEnable = true;

  Base::Signal<const ClipEvent&> EventFired;
  Base::Signal<const std::string&> ClipEnded;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct BoundCurve {
    FloatBinding binding;
    std::size_t curve;
    bool discrete;
  };
  struct BoundSprites {
    SpriteBinding binding;
    std::size_t track;
    int shownKey = -1;
  };
  struct State {
    int clip = -1;
    float time = 0;
    std::vector<BoundCurve> curves;
    std::vector<BoundSprites> sprites;
  };

  int FindClip(std::string_view name) const;
  void Bind(State& state, int clip);
  void Write(State& state, float weight, bool switches);
  float SampleTime(const State& state) const;
  bool FireEvents(float from, float to);
  void FollowTransitions(bool ended);

  AnimatorController controller;
  State current;
  State previous;
  float fadeTime = 0;
  float fadeLength = 0;
  std::vector<std::string> triggers;
  std::vector<std::pair<std::string, bool>> bools;
  std::uint64_t plays = 0;  // counts starts, so a handler that plays something is noticed
};

}  // namespace Engine
