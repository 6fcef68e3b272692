#include "framework/effects/EffectorData.h"

#include <glm/geometric.hpp>

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "framework/effects/Effector.h"

namespace Tarvello::Effects {

namespace {
constexpr float kCustomDirectionMinLength = 1e-5f;
}

void EffectorData::Describe(Base::TypeBuilder<EffectorData> type) {
  type.Named("Tarvello.Effects.EffectorData")
      .Module("Tarvello.UI")
      .Field("instanceTypeClass", &EffectorData::instanceTypeClass)
      .Field("overrideAnimationCurve", &EffectorData::overrideAnimationCurve)
      .Field("spanStart", &EffectorData::spanStart)
      .Field("spanEnd", &EffectorData::spanEnd)
      .Field("heightInStandardLines", &EffectorData::heightInStandardLines)
      .Field("isInitialized", &EffectorData::isInitialized)
      .Field("animationCurve", &EffectorData::animationCurve)
      .Field("floatValues", &EffectorData::floatValues)
      .Field("intValues", &EffectorData::intValues)
      .Field("vectorValues", &EffectorData::vectorValues)
      .Field("stringValues", &EffectorData::stringValues);
}

Engine::AnimationCurve EffectorData::DefaultCurve() {
  return ::Engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

void EffectorData::InitializeWithData(const EffectorData& stored) {
  instanceTypeClass = stored.instanceTypeClass;
  overrideAnimationCurve = stored.overrideAnimationCurve;
  spanStart = stored.spanStart;
  spanEnd = stored.spanEnd;
  heightInStandardLines = stored.heightInStandardLines;
  isInitialized = stored.isInitialized;
  animationCurve = ::Engine::AnimationCurve(stored.animationCurve.Keys());
  floatValues = stored.floatValues;
  intValues = stored.intValues;
  vectorValues = stored.vectorValues;
  stringValues = stored.stringValues;
  objectValues = stored.objectValues;
}

Effector* EffectorData::AddEffectorTo(::Engine::GameObject&) const { return nullptr; }

float EffectorData::FloatAt(std::size_t index) const {
  return index < floatValues.size() ? floatValues[index] : 0.0f;
}
void EffectorData::SetFloatAt(std::size_t index, float value) {
  if (floatValues.size() <= index) floatValues.resize(index + 1);
  floatValues[index] = value;
}
int EffectorData::IntAt(std::size_t index) const {
  return index < intValues.size() ? intValues[index] : 0;
}
int EffectorData::IntAtOrAppend(std::size_t index) {
  if (intValues.size() <= index) intValues.resize(index + 1);
  return intValues[index];
}
void EffectorData::SetIntAt(std::size_t index, int value) {
  if (intValues.size() <= index) intValues.resize(index + 1);
  intValues[index] = value;
}
glm::vec3 EffectorData::VectorAt(std::size_t index) const {
  return index < vectorValues.size() ? vectorValues[index] : glm::vec3(0);
}
void EffectorData::SetVectorAt(std::size_t index, glm::vec3 value) {
  if (vectorValues.size() <= index) vectorValues.resize(index + 1, glm::vec3(0));
  vectorValues[index] = value;
}
std::string EffectorData::StringAt(std::size_t index) const {
  return index < stringValues.size() ? stringValues[index] : std::string();
}
void EffectorData::SetStringAt(std::size_t index, std::string value) {
  if (stringValues.size() <= index) stringValues.resize(index + 1);
  stringValues[index] = std::move(value);
}
::Engine::GameObject* EffectorData::ObjectAt(std::size_t index) const {
  return index < objectValues.size() ? objectValues[index].Get() : nullptr;
}
void EffectorData::SetObjectAt(std::size_t index, ::Engine::GameObject* value) {
  if (objectValues.size() <= index) objectValues.resize(index + 1);
  objectValues[index] = Base::Handle<::Engine::GameObject>(value);
}

glm::vec3 SlideEffectorData::DirectionVector() const {
  static const glm::vec3 directions[] = {{0, 1, 0},  {1, 1, 0},   {1, 0, 0},  {1, -1, 0},
                                         {0, -1, 0}, {-1, -1, 0}, {-1, 0, 0}, {-1, 1, 0}};
  const int index = IntAt(0);
  if (index >= 0 && index < 8) return directions[index];
  if (Direction() != SlideDirection::Custom) return glm::vec3(0);
  const glm::vec3 custom = CustomDirectionVector();
  const float length = glm::length(custom);
  return length <= kCustomDirectionMinLength ? glm::vec3(0) : custom / length;
}

Effector* AlphaEffectorData::AddEffectorTo(::Engine::GameObject& object) const {
  return &object.AddComponent<AlphaEffector>();
}
Effector* ScaleEffectorData::AddEffectorTo(::Engine::GameObject& object) const {
  return &object.AddComponent<ScaleEffector>();
}
Effector* RotateEffectorData::AddEffectorTo(::Engine::GameObject& object) const {
  return &object.AddComponent<RotateEffector>();
}
Effector* ShakeEffectorData::AddEffectorTo(::Engine::GameObject& object) const {
  return &object.AddComponent<ShakeEffector>();
}
Effector* SlideEffectorData::AddEffectorTo(::Engine::GameObject& object) const {
  return &object.AddComponent<SlideEffector>();
}
Effector* PlayParticleEffectorData::AddEffectorTo(::Engine::GameObject& object) const {
  return &object.AddComponent<PlayParticleEffector>();
}
Effector* PlaySoundEffectorData::AddEffectorTo(::Engine::GameObject& object) const {
  return &object.AddComponent<PlaySoundEffector>();
}

}  // namespace Tarvello::Effects
