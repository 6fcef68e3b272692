/*
 * Plays an effect by moving a normalized progress from 0 to 1 and handing each timeline segment's
 * share of it to the effectors. Initialize builds the effectors and segments once, and the entry
 * points that need them call it first. Play and PlayReverse go through Begin, which starts the
 * routine Run; Run advances progress every frame and passes it to SetProgress, mirrored when
 * reversed. The fields state, progress and routine are shared by all of these: stopping the
 * routine alone keeps state and progress for a later resume, while ResetRuntimeState clears them.
 */
#include "framework/effects/Effect.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "base/reflection/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/effects/Effector.h"
#include "framework/effects/EffectorData.h"
#include "framework/engine/EngineBehaviourWatcher.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Effects {

namespace {
// The smallest positive float, so the span test in SetProgress matches practically only segments
// whose two ends are equal.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kEmptySpanWidth = 0.001f;
constexpr const char* kDataNamespace = "Tarvello.Effects.";

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

bool ProcessesEffectors(const EffectBehaviour& behaviour) {
  return behaviour.Data.behaviour != BehaviourType::Wait &&
         behaviour.Data.behaviour != BehaviourType::Loop;
}

// Looks the name up as given first, then with the namespace in front, so a stored short name X
// also finds Tarvello.Effects.X. An unknown type or a constructor that throws gives null, which
// CheckEffectors reports before going on to the next record.
std::shared_ptr<EffectorData> CreateTypedData(const std::string& name) {
  const Base::Registry& registry = Base::Registry::Global();
  const Base::Type* type = registry.Resolve(name);
  if (!type) type = registry.Resolve(kDataNamespace + name);
  if (!type) return nullptr;
  try {
    return registry.Create<EffectorData>(*type);
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return nullptr;
  }
}
}  // namespace

// Copies settings only. The container stays shared while the effect's own data is cloned, and
// run-time state such as effectors, segments, progress and the routine starts fresh, so the copy
// builds its own on Initialize.
Effect::Effect(const Effect& other)
    : ::Engine::Component(other),
      container(other.container),
      data(other.data ? std::make_shared<EffectData>(other.data->MemberwiseClone()) : nullptr),
      controlMode(other.controlMode),
      targetSceneObject(other.targetSceneObject),
      durationTime(other.durationTime),
      reverseDurationTimeEqual(other.reverseDurationTimeEqual),
      reverseDurationTime(other.reverseDurationTime),
      playAutomatically(other.playAutomatically),
      overrideDataTime(other.overrideDataTime),
      effectTag(other.effectTag) {}

// A container that holds data takes precedence over the effect's own. Otherwise missing own data
// is created on first use, even through a const effect, so callers always get a valid reference.
EffectData& Effect::Data() const {
  if (container && container->data) return *container->data;
  if (!data) const_cast<Effect*>(this)->data = std::make_shared<EffectData>();
  return *data;
}

float Effect::DurationTime() const { return overrideDataTime ? durationTime : Data().durationTime; }

// Without the override this writes into Data(), so when a container is in use the new duration
// applies to every effect sharing it.
void Effect::SetDurationTime(float value) {
  if (overrideDataTime)
    durationTime = value;
  else
    Data().durationTime = value;
}

float Effect::ReverseDurationTime() const {
  if (overrideDataTime) return reverseDurationTimeEqual ? durationTime : reverseDurationTime;
  const EffectData& own = Data();
  return own.reverseDurationTimeEqual ? own.durationTime : own.reverseDurationTime;
}

::Engine::GameObject& Effect::ExecutingSceneObject() const {
  if (::Engine::GameObject* target = targetSceneObject.Get()) return *target;
  return Object();
}

float Effect::DeltaTime() const {
  const ::Engine::Time& time = Manager().Time();
  return Data().ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
}

Effect* Effect::GetEffectWithTag(const ::Engine::GameObject& object, const std::string& tag) {
  for (Effect* effect : object.GetComponents<Effect>())
    if (effect->effectTag == tag) return effect;
  return nullptr;
}

// ---- Initialization ----------------------------------------------------------------------------

void Effect::Initialize() {
  if (isInitialized) return;
  // Set before the work below, so a nested call returns at once instead of building everything
  // twice.
  isInitialized = true;
  if (controlMode == ControlMode::Independent) WatchObject();
  CheckEffectors();
  behaviours.clear();
  if (controlMode == ControlMode::Independent) {
    for (const BehaviourData& segment : Data().behaviour) behaviours.emplace_back(segment);
    // Shows the starting look. A segment's progress already begins at 0, so a later SetProgress(0)
    // would see no change and apply nothing.
    if (!behaviours.empty()) ApplyBehaviour(behaviours.front());
  } else {
    // A transition effect ignores the stored segments and gets one default Play segment covering 0
    // to 1.
    behaviours.emplace_back(BehaviourData{});
  }
}

void Effect::WatchObject() {
  ::Engine::GameObject& object = ExecutingSceneObject();
  auto* watcher = object.GetComponent<Engine::EngineBehaviourWatcher>();
  if (!watcher) watcher = &object.AddComponent<Engine::EngineBehaviourWatcher>();
  watcher->Disabled.Connect(this, &Effect::OnObjectDisabled, Life());
  watcher->Enabled.Connect(this, &Effect::OnObjectEnabled, Life());
  watcher->Destroyed.Connect([this] { StopRunning(); }, Life());
}

void Effect::OnObjectDisabled() {
  if (!isPlaying) return;
  // StopRunning keeps state and progress, so OnObjectEnabled can call Begin with the same
  // direction and continue where the effect left off. An effect that was not playing is not
  // marked, so enabling the object does not start it.
  wasPaused = true;
  StopRunning();
}

void Effect::OnObjectEnabled() {
  if (!wasPaused) return;
  wasPaused = false;
  if (state != EffectState::Idle) Begin(state);
}

void Effect::CheckEffectors() {
  if (effectorsCreated) return;
  effectorsCreated = true;
  ::Engine::GameObject& object = ExecutingSceneObject();
  for (const std::shared_ptr<EffectorData>& stored : Data().effectorData) {
    if (!stored) continue;
    // Stored records are generic; the effector is added by a typed record that is created from the
    // class name and filled from the stored one.
    std::shared_ptr<EffectorData> typed = CreateTypedData(stored->instanceTypeClass);
    if (typed) typed->InitializeWithData(*stored);
    Effector* effector = typed ? typed->AddEffectorTo(object) : nullptr;
    if (!effector) {
      Log::Warning("Can't instantiate effector for data. The effector type is not supported.");
      continue;
    }
    effector->AssignData(typed);
    effectors.push_back(effector);
  }
}

// ---- Evaluation --------------------------------------------------------------------------------

void Effect::ApplyBehaviour(EffectBehaviour& behaviour) {
  if (!ProcessesEffectors(behaviour)) return;
  const bool transition = controlMode != ControlMode::Independent;
  for (Effector* effector : effectors) {
    if (!effector) continue;
    try {
      effector->Process(Data().mainEffectCurve, behaviour, transition);
    } catch (const std::exception& error) {
      Exceptions::Throw(std::current_exception(), error.what());
      // A failing effector ends this step, so the effectors after it in the list are not processed
      // for this segment.
      return;
    }
  }
}

// Acts only once a pass has reached its end. With loopCount 3, the first and second passes raise
// the counter to 1 and 2 and send progress back to 0; the third leaves progress at its end, so Run
// finishes. A loopCount of 0 rewinds every time.
void Effect::ApplyLoopRule(EffectBehaviour& behaviour) {
  if (controlMode != ControlMode::Independent || progress < 1) return;
  const int loopCount = behaviour.Data.loopCount;
  if (loopCount == 0) {
    progress = 0;
    return;
  }
  ++behaviour.LoopCount;
  if (behaviour.LoopCount < loopCount)
    progress = 0;
  else if (behaviour.LoopCount == loopCount)
    behaviour.LoopCount = -1;
}

// Maps overall time to each segment's own 0 to 1. For a segment from 0.25 to 0.75, t = 0.5 gives
// 0.5 and t = 0.9 is clamped to 1. At most one segment is applied per call, the first visited
// whose progress changed; the others only record their value. Reverse play visits the segments
// from last to first.
void Effect::SetProgress(float t) {
  Initialize();
  const float clamped = Clamp01(t);
  bool processed = false;
  auto visit = [&](EffectBehaviour& behaviour) {
    behaviour.lastProgress = behaviour.Progress;
    const float start = behaviour.Data.lifetimeStart;
    float end = behaviour.Data.lifetimeEnd;
    // Avoids dividing by zero: an empty segment at 0.5 becomes a quick step, giving 0 at t = 0.5
    // and 1 at t = 0.6.
    if (std::fabs(end - start) <= kEpsilon) end = start + kEmptySpanWidth;
    behaviour.Progress = Clamp01((clamped - start) / (end - start));
    if (!processed && behaviour.Progress != behaviour.lastProgress) {
      processed = true;
      ApplyBehaviour(behaviour);
    }
    if (triggerLoop && behaviour.Data.behaviour == BehaviourType::Loop) ApplyLoopRule(behaviour);
  };
  if (state == EffectState::Reverse)
    std::for_each(behaviours.rbegin(), behaviours.rend(), visit);
  else
    std::for_each(behaviours.begin(), behaviours.end(), visit);
}

// ---- Commands ----------------------------------------------------------------------------------

bool Effect::RefuseTransition() const {
  if (controlMode == ControlMode::Independent) return false;
  Log::Warning(
      "Can't execute Effect command for independent effects, because it's a transition effect "
      "instance");
  return true;
}

void Effect::Play() {
  if (RefuseTransition()) return;
  Begin(EffectState::Forward);
}

void Effect::PlayReverse() {
  if (RefuseTransition()) return;
  Begin(EffectState::Reverse);
}

void Effect::Begin(EffectState direction) {
  Initialize();
  if (state == EffectState::Idle) {
    progress = 0;
    // Every play counts its loops from zero, however the last one ended.
    for (EffectBehaviour& behaviour : behaviours) behaviour.LoopCount = 0;
  } else if (state != direction) {
    // Turning round keeps the visible position. Forward at 0.3 becomes 0.7 of the reverse run,
    // which Run evaluates as 1 - 0.7 = 0.3.
    progress = 1 - progress;
  }
  state = direction;
  triggerLoop = true;
  // A routine already under way reads state and progress anew each frame, so it follows the new
  // direction without a second routine.
  if (routine) return;
  Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost();
  routine = host ? host->StartRoutine(Run()) : Base::RoutineHandle{};
  // A routine that ends within its first step has already set state back to Idle, and the effect
  // must then not count as playing.
  isPlaying = static_cast<bool>(routine) && state != EffectState::Idle;
}

Base::Routine Effect::Run() {
  CheckEffectors();
  auto evaluate = [this] { SetProgress(state == EffectState::Reverse ? 1 - progress : progress); };
  evaluate();
  while (progress < 1) {
    const float duration = state == EffectState::Reverse ? ReverseDurationTime() : DurationTime();
    // A duration of zero or less completes the run in one step instead of dividing by it.
    progress = duration > 0 ? progress + DeltaTime() / duration : 1.0f;
    evaluate();
    co_await Base::NextFrame{};
  }
  // Kept aside because ResetRuntimeState sets state to Idle, and the choice of finish signal
  // depends on the direction.
  const EffectState finished = state;
  SetProgress(finished == EffectState::Reverse ? 0.0f : 1.0f);
  routine = {};
  // Resets before raising the signal, so a handler that calls Play finds an idle effect and starts
  // a new run from 0.
  ResetRuntimeState();
  if (finished == EffectState::Reverse)
    PlayReverseFinished.Raise();
  else
    PlayFinished.Raise();
}

void Effect::ResetRuntimeState() {
  routine = {};
  progress = 0;
  for (EffectBehaviour& behaviour : behaviours) {
    behaviour.Progress = 0;
    behaviour.lastProgress = -1;
  }
  state = EffectState::Idle;
  isPlaying = false;
  wasPaused = false;
  triggerLoop = true;
}

// Ends the routine but leaves state and progress alone; callers that want a full stop also call
// ResetRuntimeState.
void Effect::StopRunning() {
  if (routine)
    if (Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost())
      host->StopRoutine(routine);
  routine = {};
  isPlaying = false;
}

void Effect::Stop() {
  if (RefuseTransition()) return;
  StopRunning();
  ResetRuntimeState();
}

// A later Play in the same direction resumes from the kept progress. Disabling and enabling the
// object does not resume a paused effect.
void Effect::Pause() {
  if (RefuseTransition()) return;
  StopRunning();
}

void Effect::Restart() {
  if (RefuseTransition()) return;
  // An idle effect has no direction to keep: it restarts forward.
  const EffectState direction = state == EffectState::Idle ? EffectState::Forward : state;
  StopRunning();
  // Leaves state Idle, so Begin starts from 0 rather than continuing the interrupted run.
  ResetRuntimeState();
  Begin(direction);
}

void Effect::StopLoop() {
  if (RefuseTransition()) return;
  // The current pass still runs to its end. The loop rule then no longer rewinds progress, so Run
  // finishes and raises its signal.
  triggerLoop = false;
}

void Effect::ResetEffect() {
  if (RefuseTransition()) return;
  Initialize();
  // A running routine is not stopped; it carries on from 0.
  progress = 0;
  for (EffectBehaviour& behaviour : behaviours) {
    behaviour.Progress = 0;
    if (ProcessesEffectors(behaviour))
      for (Effector* effector : effectors)
        if (effector) effector->Reset();
    ApplyBehaviour(behaviour);
  }
}

void Effect::Skip() {
  if (RefuseTransition()) return;
  Initialize();
  // A running routine leaves its loop on its next step and raises the finish signal. With no
  // routine running, no signal follows.
  progress = 1;
  for (EffectBehaviour& behaviour : behaviours) {
    behaviour.Progress = 1;
    ApplyBehaviour(behaviour);
  }
}

void Effect::Start() {
  Initialize();
  if (controlMode == ControlMode::Independent && playAutomatically) Play();
}

// Run works on this object's members, so its routine must not outlive the effect.
void Effect::OnDestroy() { StopRunning(); }

const std::type_info& Effect::ClassOf(const Effector& effector) { return typeid(effector); }

}  // namespace Tarvello::Effects
