#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "framework/effects/EffectData.h"
#include "framework/effects/EffectorData.h"
#include "framework/effects/RenderInfo.h"

namespace Engine {
class ParticleEmitter;
}
namespace Tarvello::Effects {

/// A sound started for an effect.
class IEffectSound {
 public:
  virtual ~IEffectSound() = default;
  virtual bool IsPlaying() const = 0;
  virtual void Stop() = 0;
};

/// How the sound effector reaches the audio service: whoever sets up the audio service binds
/// its `Play(key)` here. Unbound, there is no audio service and nothing plays.
class EffectSounds {
 public:
  using Player = std::function<std::shared_ptr<IEffectSound>(const std::string& key)>;
  static void Bind(Player player) { Current() = std::move(player); }
  static bool Available() { return static_cast<bool>(Current()); }
  static std::shared_ptr<IEffectSound> Play(const std::string& key) {
    return Current() ? Current()(key) : nullptr;
  }

 private:
  static Player& Current() {
    static Player player;
    return player;
  }
};

class TransformationsController;

/// The working part of an effect: turns a timeline value into a change of its object. The
/// effect hands it one segment at a time; the effector maps the segment's progress through its
/// own span and curve (or the effect's) and plays forward or reversed.
class Effector : public ::Engine::Component {
 public:
  virtual bool AssignData(std::shared_ptr<EffectorData> newData);
  virtual void Process(const ::Engine::AnimationCurve& defaultCurve,
                       const EffectBehaviour& behaviour, bool transition);
  virtual void ProcessPlayForward(float t, bool transition) = 0;
  virtual void ProcessPlayReversed(float t, bool transition) = 0;
  virtual void Reset() = 0;

 protected:
  /// Logs the mismatch naming `dataClass` when the record is not a `T`.
  template <typename T>
  std::shared_ptr<T> Typed(const std::shared_ptr<EffectorData>& record, const char* dataClass);
  std::shared_ptr<EffectorData> internalData;
};

/// Fades whatever draws its object.
class AlphaEffector : public Effector {
 public:
  std::shared_ptr<AlphaEffectorData> Data;
  bool AssignData(std::shared_ptr<EffectorData> newData) override;
  void ProcessPlayForward(float t, bool transition) override;
  void ProcessPlayReversed(float t, bool transition) override;
  void Reset() override;

 private:
  RenderInfo* Renderer();
  std::unique_ptr<RenderInfo> renderer;
  bool resolved = false;
};

/// A transform effector reports its offset to the object's transformations controller.
class TransformEffector : public Effector {
 public:
  int TransformationId = 0;

 protected:
  TransformationsController& Controller();
  void OnDestroy() override;

 private:
  Base::Handle<TransformationsController> controller;
};

class ScaleEffector : public TransformEffector {
 public:
  std::shared_ptr<ScaleEffectorData> Data;
  bool AssignData(std::shared_ptr<EffectorData> newData) override;
  void ProcessPlayForward(float t, bool transition) override;
  void ProcessPlayReversed(float t, bool transition) override;
  void Reset() override;

 private:
  void Apply(float t);
};

class RotateEffector : public TransformEffector {
 public:
  std::shared_ptr<RotateEffectorData> Data;
  bool AssignData(std::shared_ptr<EffectorData> newData) override;
  void ProcessPlayForward(float t, bool transition) override;
  void ProcessPlayReversed(float t, bool transition) override;
  void Reset() override;
  const std::vector<glm::quat>& ControlPoints() const { return points; }

 private:
  void RebuildPoints();
  void Apply(float s);
  std::vector<glm::quat> points;
};

class ShakeEffector : public TransformEffector {
 public:
  std::shared_ptr<ShakeEffectorData> Data;
  bool AssignData(std::shared_ptr<EffectorData> newData) override;
  void ProcessPlayForward(float t, bool transition) override;
  void ProcessPlayReversed(float t, bool transition) override;
  void Reset() override;
  int Octave() const { return octave; }
  int OctavesComputed() const { return octavesComputed; }

 private:
  void NextOctave(float p);
  void Apply(float a);
  void Settle();
  int octave = 0;
  int octavesComputed = 0;
  glm::vec3 originPoint{0}, targetPoint{0}, cubePoint{0};
  glm::quat originRotation{1, 0, 0, 0}, targetRotation{1, 0, 0, 0};
  glm::vec3 signs{0};
};

class SlideEffector : public TransformEffector {
 public:
  std::shared_ptr<SlideEffectorData> Data;
  bool AssignData(std::shared_ptr<EffectorData> newData) override;
  void ProcessPlayForward(float t, bool transition) override;
  void ProcessPlayReversed(float t, bool transition) override;
  void Reset() override;
  glm::vec3 Origin() const { return origin; }

 private:
  void Recalculate();
  glm::vec3 OffScreenOrigin() const;
  void Move(glm::vec3 from, glm::vec3 to, float t);
  glm::vec3 origin{0};
  bool calculated = false;
};

/// Plays a particle system once each time its value rises above 0 after having been 0 or less.
class PlayParticleEffector : public Effector {
 public:
  std::shared_ptr<PlayParticleEffectorData> Data;
  bool AssignData(std::shared_ptr<EffectorData> newData) override;
  void ProcessPlayForward(float t, bool) override { Trigger(t); }
  void ProcessPlayReversed(float t, bool) override { Trigger(t); }
  void Reset() override;

 private:
  void Trigger(float t);
  Base::Handle<::Engine::ParticleEmitter> system;
  bool armed = true;
};

/// Plays a sound by key through the audio service, with the particle effector's arming rule.
class PlaySoundEffector : public Effector {
 public:
  std::shared_ptr<PlaySoundEffectorData> Data;
  bool AssignData(std::shared_ptr<EffectorData> newData) override;
  void ProcessPlayForward(float t, bool) override { Trigger(t); }
  void ProcessPlayReversed(float t, bool) override { Trigger(t); }
  void Reset() override;
  bool Armed() const { return armed; }

 private:
  void Trigger(float t);
  std::shared_ptr<IEffectSound> sound;
  bool armed = true;
};

}  // namespace Tarvello::Effects
