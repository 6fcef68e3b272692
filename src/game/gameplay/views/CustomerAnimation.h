#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>

#include "base/Routine.h"
#include "engine/animation/SpriteResolver.h"
#include "engine/scene/Component.h"
#include "game/config/AssetsConfig.h"

namespace Engine {
class Figure;
class FigureData;
}  // namespace Engine

namespace Simmerak::Gameplay::Enums {

enum class CustomerAnimationType {
  None,
  Idle,
  IdleLoop,
  Impatient,
  Served,
  SingleDish,
  NotServed,
  Walk
};

}  // namespace Simmerak::Gameplay::Enums

namespace Simmerak::Gameplay::Views {

/// Moves one customer figure: its clips on the figure's single track, and its place inside the
/// customer view, walked by frame-stepped routines (walk in, walk out, idle). It knows nothing of
/// orders; the customer view tells it what to play.
///
/// A walk, in or out, goes on real time with its clip: a guest caught on the way when a lesson
/// or the pause stops the kitchen still reaches its spot, or the street, instead of standing
/// frozen half behind the till or behind a guest at the counter. The guest's patience, and so
/// its bubble, still start on game time. So does a guest's leaving, from the clip that answers
/// its order's end to the street.
class CustomerAnimation : public Engine::Component {
 public:
  using Type = Enums::CustomerAnimationType;
  using Callback = std::function<void()>;
  static constexpr float DefaultMix = 0.6f;
  static constexpr float IdleBlend = 0.3f;

  /// The clip each type plays; "single dish" holds a blank.
  static const std::map<Type, std::string> AnimationNames;

  /// The figure on the same object; null when there is none.
  Engine::Figure* Animation();

  void Initialize(std::shared_ptr<const Engine::FigureData> skeleton,
                  Engine::SpriteResolver sprites, const Data::CustomerAnimationSettings& settings,
                  const std::string& skinName);
  void Deinitialize();
  void ResetAnimation();

  /// Plays a clip, or queues it behind the one playing; answers the seconds until it ends.
  float Play(Type type, bool loop, float delay);
  float Play(Type type, float delay = 0) { return Play(type, false, delay); }
  void PlayLoop(Type type) { Play(type, true, 0); }
  void PlayQueuedLoop(Type type);
  void PlayQueued(Type type);
  void BlendInto(Type type, float blendDuration);

  void StartIdleLoop();
  void StopIdleLoop();
  /// The guest is done with the kitchen: from here to the end of its walk out its clips go on
  /// real time, like a walk, so a lesson or the pause does not hold it frozen at the counter.
  void BeginLeaving() { BeginWalk(); }
  bool IdleLoopRunning() const;

  void MoveIn(glm::vec2 localStartPosition, glm::vec2 localEndPosition, float duration,
              Callback callback);
  void MoveOut(glm::vec2 localStartPosition, glm::vec2 localEndPosition, float duration,
               Callback callback);

  bool HasWalkingAnimation();
  bool HasIdleLoopAnimation();
  bool IsAnimationPlaying();
  const Data::CustomerAnimationSettings& Settings() const { return settings; }

  /// The walk-in's length: the customer's delay before its patience starts.
  static float InitializationDelay();

 protected:
  void OnDestroy() override { Deinitialize(); }

 private:
  Base::Routine IdleLoop();
  Base::Routine LinearWalk(glm::vec2 start, glm::vec2 end, float duration, Callback callback,
                           float postMoveDelay);
  Base::Routine BouncingWalk(glm::vec2 start, glm::vec2 end, float duration, bool matchEnd,
                             Callback callback);
  void SetLocalPosition(glm::vec2 position);
  float FrameTime() const;
  float WalkFrameTime() const;
  /// Runs the figure's clips on real time for a walk, and back as they were after it.
  void BeginWalk();
  void EndWalk();

  Base::Handle<Engine::Figure> anim;
  Data::CustomerAnimationSettings settings;
  Base::RoutineHandle idleLoop;
  bool idleLoopRunning = false;
  Base::RoutineHandle walk;
  bool walking = false;
  bool clipsWereUnscaled = false;
};

}  // namespace Simmerak::Gameplay::Views
