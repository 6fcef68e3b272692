/*
 * Fills the type registry with what audio needs: the two enums, the configuration records, the
 * service contract and the service itself. The enums and the contract are described in place by
 * lambdas, while the other types are added without one. Records come before the service whose
 * configuration they make up.
 */
#include "framework/audio/AudioTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/audio/AudioConfigNode.h"
#include "framework/audio/AudioService.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Audio {

void RegisterTypes(Base::Registry& registry) {
  using namespace Configuration;
  registry.Add<SoundType>([](Base::TypeBuilder<SoundType> type) {
    // The former name sits beside the current one, so both refer to the same enum. The value
    // strings are the names the values go by in the registry, so renaming one changes what stored
    // text has to say.
    type.Named("Tarvello.Audio.SoundType")
        .Module("Tarvello.Core")
        .FormerName("Tarvello.Audio.AudioType")
        .Value("Sfx", SoundType::Sfx)
        .Value("Music", SoundType::Music)
        .Value("Voice", SoundType::Voice);
  });
  registry.Add<SequenceOfPlay>([](Base::TypeBuilder<SequenceOfPlay> type) {
    type.Named("Tarvello.Audio.Configuration.SequenceOfPlay")
        .Module("Tarvello.Core")
        .Value("PlayOneRandomSound", SequenceOfPlay::PlayOneRandomSound)
        .Value("PlayAllSoundsRandomlyOneByOne", SequenceOfPlay::PlayAllSoundsRandomlyOneByOne)
        .Value("PlayOneSound", SequenceOfPlay::PlayOneSound)
        .Value("PlayAllSoundsOneByOne", SequenceOfPlay::PlayAllSoundsOneByOne);
  });
  registry.Add<SoundPlaybackData>();
  registry.Add<SoundData>();
  registry.Add<SoundGroupSoundsKeys>();
  registry.Add<SoundGroupData>();
  registry.Add<SoundTypeVolume>();
  registry.Add<PredefinedSound>();
  registry.Add<PredefinedSounds>();
  registry.Add<AudioConfigNode>();
  registry.Add<AudioConfigNodeExtension>();
  // The markers take the key path, default implementation and failure flag from constants on the
  // interface, so these are changed there and not here.
  registry.Add<IAudioService>([](Base::TypeBuilder<IAudioService> type) {
    type.Named("Tarvello.Audio.IAudioService")
        .Module("Tarvello.Core")
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(
            ServiceTypeKey{IAudioService::ServiceTypeKeyPath, IAudioService::DefaultImplementation})
        .Marker(ServiceIdentifyingType{})
        .Marker(ServiceInitializationConfiguration{
            IAudioService::FailCoreInitializationOnServiceInitializationFail});
  });
  registry.Add<AudioService>();
}

}  // namespace Tarvello::Audio
