#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::Effects {

struct EffectorData;

/// Who plays an effect: its own commands, or its UI element's show and hide transitions.
enum class ControlMode { Independent = 0, Transition = 1, TransitionShow = 2, TransitionHide = 3 };
/// An effect's play direction, and a group's transition (`Forward` shows, `Reverse` hides).
enum class EffectState { Idle = 0, Forward = 1, Reverse = 2 };
enum class BehaviourType { Play = 0, PlayReverse = 1, Wait = 2, Loop = 3 };

/// One segment of an effect's timeline.
struct BehaviourData {
  static void Describe(Base::TypeBuilder<BehaviourData> type);
  BehaviourType behaviour = BehaviourType::Play;
  float lifetimeStart = 0;
  float lifetimeEnd = 1;
  bool editorPriority = false;
  /// For `Loop`: total passes, 0 = endless.
  int loopCount = 0;
};

/// The stored configuration of one effect: timing, curve, segments and effector records.
struct EffectData {
  static void Describe(Base::TypeBuilder<EffectData> type);
  /// u² on 0..1: keys (0, 0, tangents 0) and (1, 1, tangents 2).
  static ::Engine::AnimationCurve DefaultCurve();

  ::Engine::AnimationCurve mainEffectCurve = DefaultCurve();
  bool ignoreTimeScale = true;
  float durationTime = 1;
  bool reverseDurationTimeEqual = true;
  float reverseDurationTime = 1;
  std::vector<std::shared_ptr<EffectorData>> effectorData;
  std::vector<BehaviourData> behaviour;

  /// A deep copy: the effector records are copied too.
  EffectData MemberwiseClone() const;
};

/// A shared data asset, so several effects can use one configuration.
struct EffectDataContainer {
  static void Describe(Base::TypeBuilder<EffectDataContainer> type);
  std::shared_ptr<EffectData> data;
};

/// The run-time state of one segment.
class EffectBehaviour {
 public:
  explicit EffectBehaviour(BehaviourData data) : Data(data) {}
  BehaviourData Data;
  float Progress = 0;
  float lastProgress = -1;
  int LoopCount = 0;
};

}  // namespace Tarvello::Effects
