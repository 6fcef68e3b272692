#include "framework/effects/EffectGroup.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "framework/effects/Effect.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Effects {

namespace {
constexpr float kMaxTransitionStep = 0.1f;
constexpr const char* kRootGone =
    "The target EngineBehaviour of Effect group is null, which means it has been destroyed "
    "outside normal Effect lifetime. Make sure this is intended.";
}  // namespace

EffectGroup::EffectGroup(::Engine::Component& rootBehaviour, ObscuringTest carriesElement)
    : root(&rootBehaviour), carriesElement(std::move(carriesElement)) {}

EffectGroup::~EffectGroup() {
  if (routine && root) root->StopRoutine(routine);
}

void EffectGroup::PlayShowTransition(Callback success, Callback fail) {
  Play(EffectState::Forward, std::move(success), std::move(fail));
}

void EffectGroup::PlayHideTransition(Callback success, Callback fail) {
  Play(EffectState::Reverse, std::move(success), std::move(fail));
}

void EffectGroup::Play(EffectState direction, Callback success, Callback fail) {
  if (currentTransitionMode == EffectState::Idle) {
    progress = 0;
  } else if (currentTransitionMode != direction) {
    progress = 1 - progress;
    Callback interrupted = std::move(failCallback);
    successCallback = {};
    failCallback = {};
    if (interrupted) interrupted();
  }
  currentTransitionMode = direction;
  RecacheEffects();
  successCallback = std::move(success);
  failCallback = std::move(fail);
  if (IsTransitioning()) return;
  ::Engine::Component* behaviour = root.Get();
  if (!behaviour) {
    Log::Warning(kRootGone);
    FailPending();
    return;
  }
  routineOwner = behaviour->ActiveLife().GetToken();
  routine = behaviour->StartRoutine(Transition());
  // Refused on an inactive object: nothing would ever answer the stored callbacks. (A routine
  // that ends within its first step still hands back its handle.)
  if (!routine) FailPending();
}

void EffectGroup::FailPending() {
  Callback failed = std::move(failCallback);
  successCallback = {};
  failCallback = {};
  routine = {};
  currentTransitionMode = EffectState::Idle;
  if (failed) failed();
}

void EffectGroup::FailCutShortTransition() {
  if (currentTransitionMode == EffectState::Idle || IsTransitioning()) return;
  FailPending();
}

void EffectGroup::PlayImmediateShowTransition() { PlayImmediate(EffectState::Forward); }
void EffectGroup::PlayImmediateHideTransition() { PlayImmediate(EffectState::Reverse); }

void EffectGroup::PlayImmediate(EffectState direction) {
  if (currentTransitionMode != EffectState::Idle && currentTransitionMode != direction) {
    // The interrupted transition did not reach its end: it fails, as when a transition in the
    // other direction takes over.
    Callback interrupted = std::move(failCallback);
    successCallback = {};
    failCallback = {};
    if (interrupted) interrupted();
  }
  // The finish below ends the running routine's work; it must not finish again later, when a
  // new transition may have stored callbacks of its own.
  if (routine && root) root->StopRoutine(routine);
  routine = {};
  currentTransitionMode = direction;
  RecacheEffects();
  FinalizeEffect(true);
}

bool EffectGroup::IsTransitioning() const {
  // The routine ends with its object's activity, even when the object is switched back on in
  // the same frame: the handle kept from before then names nothing, and the next transition
  // must start a routine of its own.
  const ::Engine::Component* behaviour = root.Get();
  return routine && routineOwner.Alive() && behaviour && behaviour->HasObject() &&
         behaviour->Manager().Routines().IsRunning(routine);
}

void EffectGroup::StopTransition() {
  if (::Engine::Component* behaviour = root.Get())
    behaviour->StopRoutine(routine);
  else
    Log::Warning(kRootGone);
  routine = {};
  FinalizeEffect(false);
}

void EffectGroup::ResetStatus() {
  successCallback = {};
  failCallback = {};
  currentTransitionMode = EffectState::Idle;
}

void EffectGroup::RecacheEffects() {
  std::vector<Effect*> found = GetComponentsNotObscuredBy<Effect>(root.Get(), carriesElement);
  std::erase_if(effects, [](const Base::Handle<Effect>& effect) { return !effect; });
  for (Effect* effect : found) {
    if (!effect || effect->Destroyed() || effect->controlMode == ControlMode::Independent) continue;
    if (std::any_of(effects.begin(), effects.end(),
                    [effect](const Base::Handle<Effect>& known) { return known.Get() == effect; }))
      break;
    effects.emplace_back(effect);
    effect->Initialize();
  }
}

bool EffectGroup::ShouldApplyEffect(const Effect& effect) const {
  switch (currentTransitionMode) {
    case EffectState::Forward:
      return effect.controlMode == ControlMode::Transition ||
             effect.controlMode == ControlMode::TransitionShow;
    case EffectState::Reverse:
      return effect.controlMode == ControlMode::Transition ||
             effect.controlMode == ControlMode::TransitionHide;
    case EffectState::Idle:
      return false;
  }
  return false;
}

void EffectGroup::Evaluate(float p) {
  const bool showing = currentTransitionMode == EffectState::Forward;
  for (const Base::Handle<Effect>& effect : effects)
    if (effect && ShouldApplyEffect(*effect)) effect->SetProgress(showing ? p : 1 - p);
}

void EffectGroup::FinalizeEffect(bool setProgress) {
  if (setProgress) {
    progress = 1;
    Evaluate(1);
  }
  routine = {};
  Callback success = std::move(successCallback);
  successCallback = {};
  failCallback = {};
  currentTransitionMode = EffectState::Idle;
  if (success) success();
}

Base::Routine EffectGroup::Transition() {
  for (const Base::Handle<Effect>& effect : effects)
    if (effect && !ShouldApplyEffect(*effect)) effect->SetProgress(1);
  while (progress < 1) {
    const float step =
        std::min(root ? root->Manager().Time().unscaledDeltaTime : 0.0f, kMaxTransitionStep);
    const float time =
        currentTransitionMode == EffectState::Reverse ? HideTransitionTime : ShowTransitionTime;
    progress = time > 0 ? progress + step / time : 1.0f;
    Evaluate(std::clamp(progress, 0.0f, 1.0f));
    co_await Base::NextFrame{};
  }
  FinalizeEffect(true);
}

}  // namespace Tarvello::Effects
