#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "engine/animation/AnimationCurve.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Engine {
class GameObject;
}

namespace Tarvello::Effects {

class Effector;

/// The one stored form of every effector record: a typed data class reads its parameters from
/// fixed slots of the value lists. Slots that the data lack read as zero and are filled when
/// written.
struct EffectorData {
  static void Describe(Base::TypeBuilder<EffectorData> type);
  /// 3u² - 2u³ on 0..1: keys (0, 0) and (1, 1), all tangents 0.
  static ::Engine::AnimationCurve DefaultCurve();

  virtual ~EffectorData() = default;

  std::string instanceTypeClass = "EffectorData";
  bool overrideAnimationCurve = false;
  float spanStart = 0;
  float spanEnd = 1;
  int heightInStandardLines = 0;
  bool isInitialized = false;
  ::Engine::AnimationCurve animationCurve = DefaultCurve();
  std::vector<float> floatValues;
  std::vector<int> intValues;
  std::vector<glm::vec3> vectorValues;
  std::vector<std::string> stringValues;
  std::vector<Base::Handle<::Engine::GameObject>> objectValues;

  /// Copies every field of a stored record into this typed one.
  void InitializeWithData(const EffectorData& stored);
  /// Adds the effector component that serves this data class; the plain record serves none.
  virtual Effector* AddEffectorTo(::Engine::GameObject& object) const;

 protected:
  float FloatAt(std::size_t index) const;
  void SetFloatAt(std::size_t index, float value);
  int IntAt(std::size_t index) const;
  /// A missing slot is appended with 0 when read.
  int IntAtOrAppend(std::size_t index);
  void SetIntAt(std::size_t index, int value);
  glm::vec3 VectorAt(std::size_t index) const;
  void SetVectorAt(std::size_t index, glm::vec3 value);
  std::string StringAt(std::size_t index) const;
  void SetStringAt(std::size_t index, std::string value);
  ::Engine::GameObject* ObjectAt(std::size_t index) const;
  void SetObjectAt(std::size_t index, ::Engine::GameObject* value);
};

struct AlphaEffectorData : EffectorData {
  float StartAlpha() const { return FloatAt(0); }
  void SetStartAlpha(float value) { SetFloatAt(0, value); }
  float EndAlpha() const { return FloatAt(1); }
  void SetEndAlpha(float value) { SetFloatAt(1, value); }
  Effector* AddEffectorTo(::Engine::GameObject& object) const override;
};

struct ScaleEffectorData : EffectorData {
  bool UseUnifiedScale() { return IntAtOrAppend(0) != 0; }
  void SetUseUnifiedScale(bool value) { SetIntAt(0, value ? 1 : 0); }
  bool UseRelativeScale() { return IntAtOrAppend(1) != 0; }
  void SetUseRelativeScale(bool value) { SetIntAt(1, value ? 1 : 0); }
  float UnifiedFrom() const { return FloatAt(0); }
  void SetUnifiedFrom(float value) { SetFloatAt(0, value); }
  float UnifiedTo() const { return FloatAt(1); }
  void SetUnifiedTo(float value) { SetFloatAt(1, value); }
  glm::vec3 CustomFrom() const { return VectorAt(0); }
  void SetCustomFrom(glm::vec3 value) { SetVectorAt(0, value); }
  glm::vec3 CustomTo() const { return VectorAt(1); }
  void SetCustomTo(glm::vec3 value) { SetVectorAt(1, value); }
  Effector* AddEffectorTo(::Engine::GameObject& object) const override;
};

struct RotateEffectorData : EffectorData {
  /// Euler angles in degrees.
  glm::vec3 StartRotation() const { return VectorAt(0); }
  void SetStartRotation(glm::vec3 value) { SetVectorAt(0, value); }
  glm::vec3 TargetRotation() const { return VectorAt(1); }
  void SetTargetRotation(glm::vec3 value) { SetVectorAt(1, value); }
  Effector* AddEffectorTo(::Engine::GameObject& object) const override;
};

struct ShakeEffectorData : EffectorData {
  int OctaveCount() const { return IntAt(0); }
  void SetOctaveCount(int value) { SetIntAt(0, value); }
  glm::vec3 PositionAmplitude() const { return VectorAt(0); }
  void SetPositionAmplitude(glm::vec3 value) { SetVectorAt(0, value); }
  /// Degrees.
  glm::vec3 RotationAmplitude() const { return VectorAt(1); }
  void SetRotationAmplitude(glm::vec3 value) { SetVectorAt(1, value); }
  Effector* AddEffectorTo(::Engine::GameObject& object) const override;
};

enum class SlideDirection {
  Top = 0,
  TopRight = 1,
  Right = 2,
  BottomRight = 3,
  Bottom = 4,
  BottomLeft = 5,
  Left = 6,
  TopLeft = 7,
  Custom = 8
};

struct SlideEffectorData : EffectorData {
  SlideDirection Direction() const { return static_cast<SlideDirection>(IntAt(0)); }
  void SetDirection(SlideDirection value) { SetIntAt(0, static_cast<int>(value)); }
  bool OffScreen() const { return IntAt(1) != 0; }
  void SetOffScreen(bool value) { SetIntAt(1, value ? 1 : 0); }
  glm::vec3 Offset() const { return VectorAt(0); }
  void SetOffset(glm::vec3 value) { SetVectorAt(0, value); }
  glm::vec3 CustomDirectionVector() const { return VectorAt(1); }
  void SetCustomDirectionVector(glm::vec3 value) { SetVectorAt(1, value); }
  /// The diagonals are not normalized; a custom vector is, or zero when it is too short.
  glm::vec3 DirectionVector() const;
  Effector* AddEffectorTo(::Engine::GameObject& object) const override;
};

struct PlayParticleEffectorData : EffectorData {
  ::Engine::GameObject* ParticleSystemSceneObject() const { return ObjectAt(0); }
  void SetParticleSystemSceneObject(::Engine::GameObject* value) { SetObjectAt(0, value); }
  Effector* AddEffectorTo(::Engine::GameObject& object) const override;
};

struct PlaySoundEffectorData : EffectorData {
  std::string SoundKey() const { return StringAt(0); }
  void SetSoundKey(std::string value) { SetStringAt(0, std::move(value)); }
  Effector* AddEffectorTo(::Engine::GameObject& object) const override;
};

}  // namespace Tarvello::Effects
