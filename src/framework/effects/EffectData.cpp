/*
 * Describes the effect configuration types to the reflection system and makes independent copies
 * of a configuration. Each Describe lists the type's name and fields, and the type builder is the
 * only thing it touches. MemberwiseClone is what Effect's copy constructor uses to keep a copied
 * effect's own data separate from the source.
 */
#include "framework/effects/EffectData.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/effects/EffectorData.h"

namespace Tarvello::Effects {

namespace {
constexpr const char* kModule = "Tarvello.UI";
}

void BehaviourData::Describe(Base::TypeBuilder<BehaviourData> type) {
  type.Named("Tarvello.Effects.BehaviourData")
      .Module(kModule)
      .Struct()
      .Field("behaviour", &BehaviourData::behaviour)
      .Field("lifetimeStart", &BehaviourData::lifetimeStart)
      .Field("lifetimeEnd", &BehaviourData::lifetimeEnd)
      .Field("editorPriority", &BehaviourData::editorPriority)
      .Field("loopCount", &BehaviourData::loopCount);
}

void EffectData::Describe(Base::TypeBuilder<EffectData> type) {
  type.Named("Tarvello.Effects.EffectData")
      .Module(kModule)
      .Field("mainEffectCurve", &EffectData::mainEffectCurve)
      .Field("ignoreTimeScale", &EffectData::ignoreTimeScale)
      .Field("durationTime", &EffectData::durationTime)
      .Field("reverseDurationTimeEqual", &EffectData::reverseDurationTimeEqual)
      .Field("reverseDurationTime", &EffectData::reverseDurationTime)
      .Field("effectorData", &EffectData::effectorData)
      .Field("behaviour", &EffectData::behaviour);
}

// The curve starts slowly and speeds up: halfway through, at 0.5, it has reached 0.25.
Engine::AnimationCurve EffectData::DefaultCurve() {
  return ::Engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}});
}

EffectData EffectData::MemberwiseClone() const {
  EffectData copy = *this;
  copy.mainEffectCurve = ::Engine::AnimationCurve(mainEffectCurve.Keys());
  // The member copy above shares its record pointers with the source, so they are dropped and
  // replaced by new records.
  copy.effectorData.clear();
  for (const auto& record : effectorData) {
    if (!record) {
      // Null entries are kept, so every record stays at the same index as in the source.
      copy.effectorData.push_back(nullptr);
      continue;
    }
    // Cloned as the generic record type; Effect builds the typed one from the stored class name
    // when it creates its effectors.
    auto cloned = std::make_shared<EffectorData>();
    cloned->InitializeWithData(*record);
    copy.effectorData.push_back(cloned);
  }
  return copy;
}

void EffectDataContainer::Describe(Base::TypeBuilder<EffectDataContainer> type) {
  type.Named("Tarvello.Effects.EffectDataContainer")
      .Module(kModule)
      .Field("data", &EffectDataContainer::data);
}

}  // namespace Tarvello::Effects
