/*
 * Puts the game's audio calls through the framework's audio service, which is looked up afresh on
 * each call and may be absent. Initialize checks that the service is ready and applies the saved
 * mutes. Later mute changes go to both the service and the save, while playback goes by sound key.
 */
#include "game/modules/AudioModule.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/audio/IAudioService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "game/modules/Modules.h"
#include "game/save/DeviceSections.h"
#include "game/save/SaveData.h"

namespace Simmerak::Modules {

using Tarvello::Audio::SoundType;

void AudioModule::Describe(Base::TypeBuilder<AudioModule> type) {
  type.Named("Simmerak.Modules.AudioModule").Implements<IAudioModule>().Implements<IAsyncInit>();
}

void AudioModule::Initialize(Callback callback) {
  auto* audio = Tarvello::Core::Audio();
  // The service is not started here; it has to be initialized before this module, or the callback
  // hears false.
  const bool ready = audio && audio->IsInitialized();
  if (ready) {
    initialized = true;
  } else {
    Tarvello::Log::Error(
        "Core Audio is required by Audio Module. Make sure it's initialized before.");
    auto* localization = Tarvello::Core::Localization();
    // Without the localization service the message is the bare text key.
    Modules::ReportInitializationErrorMessage(localization ? localization->GetString("errAudio")
                                                           : std::string("errAudio"));
  }
  if (audio) {
    // The mutes are applied even when the service is not ready yet. Without a current save the
    // service keeps its own mute state.
    if (Save::SaveData* save = Save::Current()) {
      audio->SetMute(save->Local().GetMusicMuted(), SoundType::Music);
      audio->SetMute(save->Local().GetSfxMuted(), SoundType::Sfx);
    }
  }
  if (callback) callback(ready);
}

std::shared_ptr<Tarvello::Audio::ICoreAudioSource> AudioModule::Play(const std::string& key) {
  auto* audio = Tarvello::Core::Audio();
  return audio ? audio->Play(key) : nullptr;
}

void AudioModule::SetMusic(const std::string& clipName) {
  // Asking for the current track again neither restarts nor resumes it.
  if (backgroundMusic && backgroundMusic->Key() == clipName) return;
  if (backgroundMusic) backgroundMusic->Stop();
  // If nothing could be played this becomes null, so the next request for the same clip tries
  // again.
  backgroundMusic = Play(clipName);
}

namespace {

std::shared_ptr<Tarvello::Audio::ICoreAudioSource> SourceOf(const std::string& key) {
  auto* audio = Tarvello::Core::Audio();
  return audio ? audio->GetAudioSource(key) : nullptr;
}

}  // namespace

bool AudioModule::IsPlaying(const std::string& key) {
  auto source = SourceOf(key);
  // False also covers a key without a source, so it does not prove that the sound exists.
  return source && source->IsPlaying();
}

bool AudioModule::IsPaused(const std::string& key) {
  auto source = SourceOf(key);
  return source && source->IsPaused();
}

void AudioModule::Pause(const std::string& key) {
  if (auto source = SourceOf(key)) source->Pause();
}

void AudioModule::Resume(const std::string& key) {
  if (auto source = SourceOf(key)) source->Resume();
}

void AudioModule::SetSfxMute(bool muted) {
  if (auto* audio = Tarvello::Core::Audio()) audio->SetMute(muted, SoundType::Sfx);
  // The two steps do not depend on each other. Without the audio service the choice is still saved
  // and applied at a later start; without a save it lasts only as long as the service keeps it.
  if (Save::SaveData* save = Save::Current()) save->Local().SetSfxMuted(muted);
}

void AudioModule::SetMusicMute(bool muted) {
  if (auto* audio = Tarvello::Core::Audio()) audio->SetMute(muted, SoundType::Music);
  if (Save::SaveData* save = Save::Current()) save->Local().SetMusicMuted(muted);
}

bool AudioModule::IsSfxMuted() const {
  auto* audio = Tarvello::Core::Audio();
  // The answer comes from the service, not the save, so without a service it is false even if the
  // player has muted the effects.
  return audio && audio->IsMuted(SoundType::Sfx);
}

bool AudioModule::IsMusicMuted() const {
  auto* audio = Tarvello::Core::Audio();
  return audio && audio->IsMuted(SoundType::Music);
}

std::optional<std::vector<std::string>> AudioModule::LoadAssetBundleSounds(
    const ::Engine::Bundle* bundle) {
  auto* audio = Tarvello::Core::Audio();
  // Without the service the result is nullopt, which callers can tell from an empty list of
  // sounds.
  return audio ? audio->LoadAssetBundleSounds(bundle) : std::nullopt;
}

}  // namespace Simmerak::Modules
