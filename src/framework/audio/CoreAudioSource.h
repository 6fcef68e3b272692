#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "framework/audio/AudioConfigNode.h"
#include "framework/audio/IAudioService.h"
#include "framework/kernel/SmartProperty.h"

namespace Tarvello::Audio {

class AudioEmitter;
class AudioService;

/// One sound instance: the sounds chosen for one request of a key, played one after another on
/// one engine source, with its own volume, fades, pause and output group. A managed instance
/// (from `Play` and `FadeIn`) takes its source from the service's pools and gives it back when
/// its last sound ends; an unmanaged one (from `GetAudioSource`) lives on the caller's scene
/// object or one of its own until the caller deletes it. Made only through `Create`, since the
/// watcher of playing sounds and the service's registry share it.
class CoreAudioSource : public ICoreAudioSource,
                        public std::enable_shared_from_this<CoreAudioSource> {
 public:
  using SoundData = Configuration::SoundData;

  static std::shared_ptr<CoreAudioSource> Create(
      std::vector<SoundData> soundsDataList, bool shouldAudioServiceManage,
      std::string soundKey = {}, SceneObject sceneObject = nullptr, MixerGroup group = nullptr,
      bool overwriteMixer = false, std::function<void(ICoreAudioSource&)> onClipLoaded = nullptr);
  ~CoreAudioSource() override;

  const std::string& Key() const override { return key; }
  bool IsPlaying() const override;
  bool IsPaused() const override { return paused; }
  float Volume() const override { return volume; }
  void SetVolume(float value) override;
  float Time() const override;
  void SetTime(float value) override;
  float SpatialBlend() const override;
  void SetSpatialBlend(float value) override;
  bool Spatialize() const override;
  void SetSpatialize(bool value) override;
  float Pitch() const override;
  void SetPitch(float value) override;
  bool Loop() const override;
  void SetLoop(bool value) override;
  bool Mute() const override;
  void SetMute(bool value) override;
  bool IgnoreListenerPause() const override;
  void SetIgnoreListenerPause(bool value) override;
  const std::string& Tag() const override { return tag; }
  void SetTag(std::string value) override { tag = std::move(value); }
  SceneObject GetSceneObject() const override { return sceneObject.Get(); }
  std::shared_ptr<::Engine::AudioClip> Clip() const override;
  void SetClip(std::shared_ptr<::Engine::AudioClip> clip);
  void Play() override { Play(Callback{}, 0.0f); }
  void Play(Callback callback) override { Play(std::move(callback), 0.0f); }
  void Play(float startTime) override { Play(Callback{}, startTime); }
  void Play(Callback callback, float startTime) override;
  void FadeIn(float fadeTime) override { FadeIn(fadeTime, Callback{}); }
  void FadeIn(float fadeTime, Callback playbackEnded) override;
  void FadeOut(float fadeTime) override;
  void Pause() override;
  void Resume() override;
  void Stop() override;
  void SetAudioMixerGroup(MixerGroup group) override;
  void ResetAudioMixerGroup() override;
  int TimeSamples() const override;
  void SetTimeSamples(int value) override;
  void GetSpectrumData(std::span<float> samples, int channel, int window) const override;

  /// The service this instance is bound to; logs and gives null while unbound.
  AudioService* GetAudioService() const;
  MixerGroup GetMixerGroup() const;
  SoundType Type() const { return soundData.type; }
  /// The engine source in use, or null.
  AudioEmitter* Emitter() const { return audioSource.Get(); }

  /// Sets the engine source's volume from every factor that bears on it.
  void UpdateVolume();
  void SetGlobalAudioMixerGroup();
  void Destroy();

 private:
  CoreAudioSource() = default;
  void Construct(std::vector<SoundData> list, bool managed, std::string soundKey,
                 SceneObject reference, MixerGroup group, bool overwrite,
                 std::function<void(ICoreAudioSource&)> onClipLoaded);
  void Bind();
  void Unbind();
  std::vector<SoundData> BuildPlayList(std::vector<SoundData> list, const std::string& requested);
  AudioEmitter* ObtainSource();
  void ReturnSource();
  void ApplySettings();
  void LoadClip(std::function<void(ICoreAudioSource&)> onClipLoaded);
  void HandClip(std::shared_ptr<::Engine::AudioClip> clip,
                const std::function<void(ICoreAudioSource&)>& onClipLoaded);
  void StartPlaying(Callback callback, float startTime);
  void PlaybackEnded();
  bool Finished() const;
  Base::Routine FadeInRoutine(float fadeTime, Callback playbackEnded);
  Base::Routine FadeOutRoutine(float fadeTime);
  Base::Routine StreamClip(std::string location, std::function<void(ICoreAudioSource&)> done);
  Base::RoutineHandle StartRoutine(Base::Routine routine);
  void StopRoutine(Base::RoutineHandle& routine);

  SoundData soundData;
  AudioService* audioService = nullptr;
  std::vector<SoundData> clipsToPlay;
  bool isManagedByAudioService = false;
  Base::Handle<::Engine::GameObject> referenceSceneObject;
  bool hadReferenceSceneObject = false;
  Configuration::SequenceOfPlay sequenceOfPlay = Configuration::SequenceOfPlay::PlayOneSound;
  Base::Handle<AudioEmitter> audioSource;
  Base::RoutineHandle fade;
  Base::RoutineHandle fadeOut;
  Base::RoutineHandle streaming;
  Callback playCallback;
  std::shared_ptr<SmartProperty<bool>> tagMuted;
  std::shared_ptr<SmartProperty<float>> tagMuteFadeVolume;
  std::shared_ptr<SmartProperty<float>> tagVolume;
  std::shared_ptr<SmartProperty<float>> typeMuteFadeVolume;
  float volume = 1.0f;
  bool overwriteAudioMixerGroup = false;
  MixerGroup audioMixerGroup;
  std::string key;
  std::string tag;
  Base::Handle<::Engine::GameObject> sceneObject;
  bool ownsSceneObject = false;
  bool paused = false;
  bool hasEmitter = false;
  bool watched = false;     // the supervisor is watching for the end of playback
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Audio
