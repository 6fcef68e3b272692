/*
 * Turns the progress of an effect's segment into alpha, scale, rotation, position, particles or
 * sound. Process maps the progress through the record's span and a curve, then calls the concrete
 * effector's forward or reversed play; without an assigned record it does nothing. Transform
 * effectors don't move the object themselves but report values under their id to a
 * TransformationsController on it, found or added on first use. Particle and sound effectors watch
 * for the value leaving zero.
 */
#include "framework/effects/Effector.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/Random.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/TransformationsController.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Effects {

namespace {
// The smallest positive float, so comparisons with it single out zero itself, not a tolerance
// around it: 1e-30 already counts as above zero.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kEmptySpanWidth = 0.001f;
constexpr float kDegreesPerRotateSegment = 80.0f;
constexpr float kShakeStepMin = 0.3f;
constexpr float kShakeStepMax = 0.8f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// The engine's normalized linear interpolation of two rotations.
glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
  // A quaternion and its negation are the same rotation; flipping b when the dot product is
  // negative makes the blend take the shorter way round.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(a * (1 - t) + b * t);
}

glm::quat FromEulerDegrees(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }
}  // namespace

// ---- Effector --------------------------------------------------------------------------------

bool Effector::AssignData(std::shared_ptr<EffectorData> newData) {
  if (!newData) {
    Log::Error(
        "The assigned data is null. Effector can't work properly w/o it. It won't be created.");
    return false;
  }
  internalData = std::move(newData);
  return true;
}

template <typename T>
std::shared_ptr<T> Effector::Typed(const std::shared_ptr<EffectorData>& record,
                                   const char* dataClass) {
  auto typed = std::dynamic_pointer_cast<T>(record);
  if (!typed)
    Log::Error(fmt::format("The assigned data can't be cast to {}. Assuming defaults.", dataClass));
  return typed;
}

void Effector::Process(const ::Engine::AnimationCurve& defaultCurve,
                       const EffectBehaviour& behaviour, bool transition) {
  if (!internalData) return;
  float start = internalData->spanStart;
  float end = internalData->spanEnd;
  // An empty span would divide by zero below. Widened, it acts as a switch: with start 0.5,
  // progress 0.5 gives u = 0, and 0.501 or more gives 1.
  if (std::fabs(end - start) <= kEpsilon) end = start + kEmptySpanWidth;
  // std::clamp needs the lower bound first, and a span may run backwards. From 0.2 to 0.6,
  // progress 0.3 gives u = 0.25; from 0.6 to 0.2, progress 0.5 gives 0.25 and u falls as progress
  // rises.
  const float clamped = std::clamp(behaviour.Progress, std::min(start, end), std::max(start, end));
  const float u = (clamped - start) / (end - start);
  const float t = internalData->overrideAnimationCurve ? internalData->animationCurve.Evaluate(u)
                                                       : defaultCurve.Evaluate(u);
  if (behaviour.Data.behaviour == BehaviourType::PlayReverse)
    ProcessPlayReversed(t, transition);
  else
    ProcessPlayForward(t, transition);
}

// ---- Alpha -----------------------------------------------------------------------------------

bool AlphaEffector::AssignData(std::shared_ptr<EffectorData> newData) {
  // Passes a copy on, since the base moves its parameter away and newData is still needed for the
  // cast.
  if (!Effector::AssignData(newData)) return false;
  auto typed = Typed<AlphaEffectorData>(newData, "AlphaEffectorData");
  if (!typed) return false;
  Data = typed;
  return true;
}

RenderInfo* AlphaEffector::Renderer() {
  // The lookup runs once even when it finds nothing, so the error is logged a single time and a
  // component added later is not picked up.
  if (resolved) return renderer.get();
  resolved = true;
  if (auto* group = Object().GetComponent<::Engine::CanvasGroup>())
    renderer = std::make_unique<CanvasGroupRenderInfo>(*group);
  else if (auto* graphic = Object().GetComponent<::Engine::Graphic>())
    renderer = std::make_unique<GraphicRenderInfo>(*graphic);
  else if (auto* sprite = Object().GetComponent<::Engine::SpriteRenderer>())
    renderer = std::make_unique<RendererRenderInfo>(*sprite);
  else
    Log::Error("Can't find matching renderer in this effect's object!");
  return renderer.get();
}

void AlphaEffector::ProcessPlayForward(float t, bool) {
  if (!Data) return;
  // Clamping holds an overshooting curve at the end values: from 0.2 to 1, t = 0.5 gives 0.6 and t
  // = 1.3 gives 1.
  if (RenderInfo* info = Renderer())
    info->SetAlpha(Data->StartAlpha() + Clamp01(t) * (Data->EndAlpha() - Data->StartAlpha()));
}

void AlphaEffector::ProcessPlayReversed(float t, bool transition) {
  ProcessPlayForward(1 - t, transition);
}

void AlphaEffector::Reset() {
  if (!Data) return;
  if (RenderInfo* info = Renderer()) info->SetAlpha(Data->StartAlpha());
}

// ---- Transform effectors ---------------------------------------------------------------------

TransformationsController& TransformEffector::Controller() {
  // The first call registers this effector and sets its TransformationId, so callers must come
  // through here before they read the id. A controller added here is initialized before the
  // registration.
  if (!controller) {
    auto* found = Object().GetComponent<TransformationsController>();
    if (!found) {
      found = &Object().AddComponent<TransformationsController>();
      found->Initialize();
    }
    controller = found;
    TransformationId = found->Register(*this);
  }
  return *controller;
}

void TransformEffector::OnDestroy() {
  if (controller) controller->Unregister(*this);
}

bool ScaleEffector::AssignData(std::shared_ptr<EffectorData> newData) {
  if (!Effector::AssignData(newData)) return false;
  auto typed = Typed<ScaleEffectorData>(newData, "ScaleEffectorData");
  if (!typed) return false;
  Data = typed;
  return true;
}

void ScaleEffector::Apply(float t) {
  if (!Data) return;
  const bool unified = Data->UseUnifiedScale();
  const glm::vec3 from = unified ? glm::vec3(Data->UnifiedFrom()) : Data->CustomFrom();
  const glm::vec3 to = unified ? glm::vec3(Data->UnifiedTo()) : Data->CustomTo();
  const glm::vec3 scale = from + (to - from) * t;
  TransformationsController& controller = Controller();
  if (Data->UseRelativeScale())
    controller.UpdateRelativeScale(TransformationId, scale);
  else
    controller.SetAbsoluteScale(TransformationId, scale);
}

void ScaleEffector::ProcessPlayForward(float t, bool) { Apply(t); }
void ScaleEffector::ProcessPlayReversed(float t, bool) { Apply(1 - t); }
void ScaleEffector::Reset() { Apply(0); }

bool RotateEffector::AssignData(std::shared_ptr<EffectorData> newData) {
  if (!Effector::AssignData(newData)) return false;
  auto typed = Typed<RotateEffectorData>(newData, "RotateEffectorData");
  if (!typed) return false;
  Data = typed;
  RebuildPoints();
  return true;
}

// Splits the turn into steps that Nlerp can follow, as it takes the shorter way between two
// rotations. From 0 to 200 degrees, floor(200 / 80) = 2 steps give points at 0, 100 and 200; with
// the two ends alone it would turn 160 degrees the other way. Rounding down keeps a step below 160
// degrees on each axis.
void RotateEffector::RebuildPoints() {
  points.clear();
  if (!Data) return;
  const glm::vec3 start = Data->StartRotation();
  const glm::vec3 target = Data->TargetRotation();
  const glm::vec3 difference = glm::abs(target - start);
  const float largest = std::max({difference.x, difference.y, difference.z});
  const int segments =
      std::max(1, static_cast<int>(std::floor(largest / kDegreesPerRotateSegment)));
  points.push_back(FromEulerDegrees(start));
  for (int i = 1; i < segments; ++i)
    points.push_back(
        FromEulerDegrees(start + (target - start) * (static_cast<float>(i) / segments)));
  points.push_back(FromEulerDegrees(target));
}

void RotateEffector::Apply(float s) {
  if (points.size() < 2) return;
  const int last = static_cast<int>(points.size()) - 2;
  // A curve that undershoots 0 (or overshoots 1) would index past the points: the segment is
  // clamped, and the rotation then holds at the nearest end.
  const int k = std::clamp(static_cast<int>(std::floor(s)), 0, last);
  const float within = Clamp01(s - static_cast<float>(k));
  // The object expression is evaluated before the arguments (since C++17), so the id is read after
  // Controller() has registered.
  Controller().UpdateRotation(
      TransformationId,
      Nlerp(points[static_cast<std::size_t>(k)], points[static_cast<std::size_t>(k) + 1], within));
}

void RotateEffector::ProcessPlayForward(float t, bool) {
  // Without points the unsigned subtraction wraps to a huge value; Apply then returns before it
  // uses s.
  Apply(t * static_cast<float>(points.size() - 1));
}
void RotateEffector::ProcessPlayReversed(float t, bool) {
  Apply((1 - t) * static_cast<float>(points.size() - 1));
}
void RotateEffector::Reset() { RebuildPoints(); }

bool ShakeEffector::AssignData(std::shared_ptr<EffectorData> newData) {
  if (!Effector::AssignData(newData)) return false;
  auto typed = Typed<ShakeEffectorData>(newData, "ShakeEffectorData");
  if (!typed) return false;
  Data = typed;
  return true;
}

// Draws the next shake target and makes the old one the origin, so forward play continues without
// a jump.
void ShakeEffector::NextOctave(float p) {
  if (!Data) return;
  ++octavesComputed;
  octave = p < kEpsilon ? 0 : octave + 1;
  Base::Random& random = Base::Random::Default();
  for (int axis = 0; axis < 3; ++axis) {
    const float step = random.Range(kShakeStepMin, kShakeStepMax);
    float value = cubePoint[axis] + (random.Range(0, 100) < 50 ? -step : step);
    // Wraps the walk back into -1 to 1: 0.9 + 0.5 = 1.4 becomes -0.6. A step is at most 0.8, so
    // one correction is enough.
    if (value > 1) value -= 2;
    if (value < -1) value += 2;
    cubePoint[axis] = value;
  }
  const float decay = 1 - Clamp01(p);
  originPoint = targetPoint;
  targetPoint = cubePoint * (Data->PositionAmplitude() * decay);
  originRotation = targetRotation;
  glm::vec3 angles(0);
  for (int axis = 0; axis < 3; ++axis) {
    // signs starts at 0, so the first octave has no rotation; after it, the sides alternate. An
    // amplitude of 10 with decays 1, 0.8 and 0.6 gives 0, -8 and 6.
    angles[axis] = signs[axis] * (Data->RotationAmplitude()[axis] * decay);
    signs[axis] = angles[axis] >= 0 ? -1.0f : 1.0f;
  }
  targetRotation = FromEulerDegrees(angles);
}

void ShakeEffector::Apply(float a) {
  const float within = Clamp01(a);
  TransformationsController& controller = Controller();
  controller.UpdatePosition(TransformationId, originPoint + (targetPoint - originPoint) * within);
  controller.UpdateRotation(TransformationId, Nlerp(originRotation, targetRotation, within));
}

void ShakeEffector::Settle() {
  TransformationsController& controller = Controller();
  controller.UpdatePosition(TransformationId, glm::vec3(0));
  controller.UpdateRotation(TransformationId, glm::quat(1, 0, 0, 0));
  octave = 0;
  NextOctave(0);
}

void ShakeEffector::ProcessPlayForward(float t, bool) {
  if (!Data) return;
  if (t >= 1) {
    Settle();
    return;
  }
  const float count = static_cast<float>(Data->OctaveCount());
  // The position within the current octave: with 10 octaves, t = 0.25 and octave 2, a is 0.5. At 1
  // the octave is used up and the new one starts from its origin.
  float a = t * count - static_cast<float>(octave);
  if (a >= 1) {
    NextOctave(t);
    a = 0;
  }
  Apply(a);
}

void ShakeEffector::ProcessPlayReversed(float t, bool) {
  if (!Data) return;
  const float p = 1 - t;
  if (p <= 0) {
    Settle();
    return;
  }
  const float count = static_cast<float>(Data->OctaveCount());
  // octave counts up while p falls, so the octave's bounds are measured back from count: with 10
  // octaves, octave 1 and p = 0.95, a is 9.5 - 9 = 0.5, reaching 0 at p = 0.9.
  float a = p * count - (count - static_cast<float>(octave));
  if (a <= 0) {
    NextOctave(p);
    a = 1;
  }
  Apply(a);
}

void ShakeEffector::Reset() {
  TransformationsController& controller = Controller();
  controller.UpdatePosition(TransformationId, glm::vec3(0));
  controller.UpdateRotation(TransformationId, glm::quat(1, 0, 0, 0));
  octave = 0;
  originRotation = glm::quat(1, 0, 0, 0);
  originPoint = glm::vec3(0);
}

bool SlideEffector::AssignData(std::shared_ptr<EffectorData> newData) {
  if (!Effector::AssignData(newData)) return false;
  auto typed = Typed<SlideEffectorData>(newData, "SlideEffectorData");
  if (!typed) return false;
  Data = typed;
  return true;
}

void SlideEffector::Recalculate() {
  // The offset is worked out once and kept, even through Reset. While the effector is inactive
  // nothing is marked as done, so a later call tries again.
  if (calculated || !Data || !ActiveAndEnabled()) return;
  calculated = true;
  origin = Data->OffScreen() ? OffScreenOrigin() : Data->Offset();
}

// Finds the offset that puts the element just outside the canvas edge in the slide direction. With
// an unscaled canvas 800 wide, an element 100 wide and both rects centred on their pivots,
// direction +x gives edge 400 and corner 50: the element's centre goes 450 right of the canvas's,
// its left side on the edge. Without rect transforms or a parent canvas the offset is zero.
glm::vec3 SlideEffector::OffScreenOrigin() const {
  auto* own = dynamic_cast<::Engine::RectTransform*>(&GetTransform());
  if (!own) return glm::vec3(0);
  auto* canvas = Object().GetComponentInParent<::Engine::Canvas>(true);
  if (!canvas) return glm::vec3(0);
  auto* canvasRect = dynamic_cast<::Engine::RectTransform*>(&canvas->GetTransform());
  if (!canvasRect) return glm::vec3(0);

  const glm::vec3 dir = Data->DirectionVector();
  const float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
  const glm::vec2 unit = m < kEpsilon ? glm::vec2(0) : glm::vec2(dir.x / m, dir.y / m);
  const ::Engine::Rect area = canvasRect->LocalRect();
  const glm::vec2 pivot = canvasRect->Pivot();
  glm::vec3 edge(0);
  if (std::fabs(unit.x) >= kEpsilon)
    edge.x = area.x + Clamp01((unit.x + 1) / 2) * area.width + area.width * (pivot.x - 0.5f) * 2;
  if (std::fabs(unit.y) >= kEpsilon)
    edge.y = area.y + Clamp01((unit.y + 1) / 2) * area.height + area.height * (pivot.y - 0.5f) * 2;

  const ::Engine::Rect rect = own->LocalRect();
  const glm::vec2 size = own->Size();
  const glm::vec2 ownPivot = own->Pivot();
  glm::vec3 corner(0);
  if (std::fabs(dir.x) >= kEpsilon)
    corner.x = (dir.x > 0 ? rect.x + rect.width : rect.x) + size.x * (ownPivot.x - 0.5f) * 2;
  if (std::fabs(dir.y) >= kEpsilon)
    corner.y = (dir.y > 0 ? rect.y + rect.height : rect.y) + size.y * (ownPivot.y - 0.5f) * 2;

  const glm::mat4 canvasToWorld = canvasRect->LocalToWorld();
  const glm::vec3 edgeWorld = glm::vec3(canvasToWorld * glm::vec4(edge, 1));
  const glm::vec3 cornerWorld = glm::vec3(canvasToWorld * glm::vec4(corner, 1));
  const glm::vec3 canvasPosition = canvasRect->Position();
  const glm::vec3 current = own->Position();
  // Both converted points include the canvas's own position, so it is subtracted once; otherwise
  // it would count twice.
  glm::vec3 target = edgeWorld - canvasPosition + cornerWorld;
  if (std::fabs(dir.x) < kEpsilon) target.x = current.x;
  if (std::fabs(dir.y) < kEpsilon) target.y = current.y;
  return glm::vec3(own->WorldToLocal() * glm::vec4(target, 1));
}

void SlideEffector::Move(glm::vec3 from, glm::vec3 to, float t) {
  Controller().UpdatePosition(TransformationId, from + (to - from) * t);
}

void SlideEffector::ProcessPlayForward(float t, bool transition) {
  Recalculate();
  // A transition or off-screen slide comes in from origin; any other slide goes out to it. With
  // origin x = 100 and t = 0.25 the first gives 75, the second 25.
  if (transition || (Data && Data->OffScreen()))
    Move(origin, glm::vec3(0), t);
  else
    Move(glm::vec3(0), origin, t);
}

void SlideEffector::ProcessPlayReversed(float t, bool transition) {
  Recalculate();
  if (transition || (Data && Data->OffScreen()))
    Move(glm::vec3(0), origin, t);
  else
    Move(origin, glm::vec3(0), t);
}

void SlideEffector::Reset() {
  Recalculate();
  Controller().UpdatePosition(TransformationId, origin);
}

// ---- Particles and sound ---------------------------------------------------------------------

bool PlayParticleEffector::AssignData(std::shared_ptr<EffectorData> newData) {
  if (!Effector::AssignData(newData)) return false;
  auto typed = Typed<PlayParticleEffectorData>(newData, "PlayParticleEffectorData");
  // A record of the wrong class is replaced by a default one, so Data is set although the call
  // returns false; a null record returns earlier and leaves Data alone.
  Data = typed ? typed : std::make_shared<PlayParticleEffectorData>();
  return static_cast<bool>(typed);
}

void PlayParticleEffector::Trigger(float t) {
  if (t <= kEpsilon) {
    armed = true;
    return;
  }
  if (!armed) return;
  ::Engine::GameObject* holder = Data ? Data->ParticleSystemSceneObject() : nullptr;
  // The errors below return with armed still set, so the next value above zero tries again and
  // logs again.
  if (!holder) {
    Log::Error("Particle system object is null");
    return;
  }
  auto* emitter = holder->GetComponent<::Engine::ParticleEmitter>();
  if (!emitter) {
    Log::Error("Particle system not found in object");
    return;
  }
  system = emitter;
  emitter->Play();
  armed = false;
}

void PlayParticleEffector::Reset() {
  if (system) {
    system->Stop(true);
    system->Clear();
  }
  armed = true;
}

bool PlaySoundEffector::AssignData(std::shared_ptr<EffectorData> newData) {
  if (!Effector::AssignData(newData)) return false;
  auto typed = Typed<PlaySoundEffectorData>(newData, "PlaySoundEffectorData");
  Data = typed ? typed : std::make_shared<PlaySoundEffectorData>();
  return static_cast<bool>(typed);
}

void PlaySoundEffector::Trigger(float t) {
  if (t <= kEpsilon) {
    armed = true;
    return;
  }
  if (!armed) return;
  const std::string key = Data ? Data->SoundKey() : std::string();
  if (key.empty()) {
    Log::Error("Audio key is not filled");
    return;
  }
  // The trigger is used up even with no audio service bound, so one bound later stays silent until
  // the value returns to zero or Reset runs. An empty key leaves it armed.
  if (EffectSounds::Available()) sound = EffectSounds::Play(key);
  armed = false;
}

void PlaySoundEffector::Reset() {
  if (sound && sound->IsPlaying()) sound->Stop();
  sound.reset();
  armed = true;
}

}  // namespace Tarvello::Effects
