/*
 * Fills the reflection registry with the behaviour enum, the effect records and the effector data
 * classes. The enum and the effector data classes are described here under one shared module name,
 * while the other types are added without a builder.
 */
#include "framework/effects/EffectTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/effects/EffectData.h"
#include "framework/effects/EffectorData.h"

namespace Tarvello::Effects {

namespace {
constexpr const char* kModule = "Tarvello.UI";

template <typename T>
void AddData(Base::Registry& registry, const char* name) {
  // The lambda copies only the pointer, so the name must outlive the builder's use of it; the
  // string literals passed below do.
  registry.Add<T>([name](Base::TypeBuilder<T> type) {
    type.Named(name).Module(kModule).template Inherits<EffectorData>();
  });
}
}  // namespace

void RegisterTypes(Base::Registry& registry) {
  registry.Add<BehaviourType>([](Base::TypeBuilder<BehaviourType> type) {
    type.Named("Tarvello.Effects.BehaviourType")
        .Module(kModule)
        .Value("Play", BehaviourType::Play)
        .Value("PlayReverse", BehaviourType::PlayReverse)
        .Value("Wait", BehaviourType::Wait)
        .Value("Loop", BehaviourType::Loop);
  });
  registry.Add<BehaviourData>();
  registry.Add<EffectorData>();
  // Stored records look a class up by this exact string, so changing it cuts them off from their
  // class.
  AddData<AlphaEffectorData>(registry, "Tarvello.Effects.AlphaEffectorData");
  AddData<ScaleEffectorData>(registry, "Tarvello.Effects.ScaleEffectorData");
  AddData<RotateEffectorData>(registry, "Tarvello.Effects.RotateEffectorData");
  AddData<ShakeEffectorData>(registry, "Tarvello.Effects.ShakeEffectorData");
  AddData<SlideEffectorData>(registry, "Tarvello.Effects.SlideEffectorData");
  AddData<PlayParticleEffectorData>(registry, "Tarvello.Effects.PlayParticleEffectorData");
  AddData<PlaySoundEffectorData>(registry, "Tarvello.Effects.PlaySoundEffectorData");
  registry.Add<EffectData>();
  registry.Add<EffectDataContainer>();
}

}  // namespace Tarvello::Effects
