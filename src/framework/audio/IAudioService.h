/*
 * Declares the two interfaces of audio playback: a service that turns a sound key into an
 * instance, and the instance through which that one sound is then steered. Play and FadeIn on the
 * service ask for a sound to start at once, while GetAudioSource hands out an instance for the
 * caller to start and later delete. Volume and mute exist on both levels: the instance setters
 * concern that instance, the service setters the master, a type or a tag.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/audio/AudioConfigNode.h"
#include "framework/kernel/CoreService.h"

namespace Engine {
class AudioClip;
class Bundle;
class GameObject;
}  // namespace Engine

namespace Tarvello::Audio {

class AudioMixerGroup;
using MixerGroup = std::shared_ptr<AudioMixerGroup>;
using SceneObject = ::Engine::GameObject*;
using Callback = std::function<void()>;

/// One sound instance handed out by the audio service: the sounds chosen for one request,
/// played one after another on one engine source.
class ICoreAudioSource {
 public:
  virtual ~ICoreAudioSource() = default;
  Base::Signal<> SoundPlaybackStopped;
  Base::Signal<> ClipLoaded;

  virtual const std::string& Key() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool IsPaused() const = 0;
  // The instance's own factor only. CoreAudioSource works out the engine source's volume from this
  // and the other factors in UpdateVolume, so 1.0 here does not mean full loudness.
  virtual float Volume() const = 0;
  virtual void SetVolume(float value) = 0;
  virtual float Time() const = 0;
  virtual void SetTime(float value) = 0;
  virtual float SpatialBlend() const = 0;
  virtual void SetSpatialBlend(float value) = 0;
  virtual bool Spatialize() const = 0;
  virtual void SetSpatialize(bool value) = 0;
  virtual float Pitch() const = 0;
  virtual void SetPitch(float value) = 0;
  virtual bool Loop() const = 0;
  virtual void SetLoop(bool value) = 0;
  virtual bool Mute() const = 0;
  virtual void SetMute(bool value) = 0;
  virtual bool IgnoreListenerPause() const = 0;
  virtual void SetIgnoreListenerPause(bool value) = 0;
  virtual const std::string& Tag() const = 0;
  virtual void SetTag(std::string value) = 0;
  virtual SceneObject GetSceneObject() const = 0;
  virtual std::shared_ptr<::Engine::AudioClip> Clip() const = 0;
  // CoreAudioSource sends the three shorter forms to the one with callback and start time, filling
  // in an empty callback or 0.0: Play(1.5f) becomes Play(Callback{}, 1.5f). A change in how
  // playback starts therefore belongs in that last overload.
  virtual void Play() = 0;
  virtual void Play(Callback callback) = 0;
  virtual void Play(float startTime) = 0;
  virtual void Play(Callback callback, float startTime) = 0;
  virtual void FadeIn(float fadeTime) = 0;
  virtual void FadeIn(float fadeTime, Callback playbackEnded) = 0;
  virtual void FadeOut(float fadeTime) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
  virtual void SetAudioMixerGroup(MixerGroup group) = 0;
  virtual void ResetAudioMixerGroup() = 0;
  virtual int TimeSamples() const = 0;
  virtual void SetTimeSamples(int value) = 0;
  /// Fills `samples` (a power of two from 64 to 8192 of them) with the spectrum of what the
  /// source plays now on `channel`, weighed by the window of that code: 0 rectangular,
  /// 1 triangle, 2 Hamming, 3 Hanning, 4 Blackman, 5 Blackman-Harris. Leaves them as they are
  /// without an engine source or for a count or channel that does not fit.
  virtual void GetSpectrumData(std::span<float> samples, int channel, int window) const = 0;
};

using SoundInstance = std::shared_ptr<ICoreAudioSource>;

/// The framework's audio service (`Core::Audio`): sounds by key from the "audio" configuration,
/// with persisted volumes and mutes per master, type and tag, and fades.
class IAudioService : public virtual ICoreServiceBase {
 public:
  static constexpr const char* ServiceTypeKeyPath =
      "servicesFacade/servicesConfig/audioServiceType";
  // Held as text, so this header needs no include of the implementation, but the compiler cannot
  // notice when the name no longer fits the type.
  static constexpr const char* DefaultImplementation = "Tarvello.Audio.AudioService";
  /// A failed start of this service fails the whole framework start.
  static constexpr bool FailCoreInitializationOnServiceInitializationFail = true;

  Base::Signal<std::string, bool> MutedAudioWithTag;
  Base::Signal<SoundType, bool> MutedAudioType;
  Base::Signal<bool> MutedAllAudio;

  // Overload choice needs care with bare literals. A nullptr as second argument picks the scene
  // object form, since that is a plain pointer and the other candidates need a class conversion. A
  // literal 0 is ambiguous between the start time and the scene object, so write 0.0f.
  virtual SoundInstance Play(const std::string& key) = 0;
  virtual SoundInstance Play(const std::string& key, Callback playbackEndedCallback) = 0;
  virtual SoundInstance Play(const std::string& key, MixerGroup group) = 0;
  // A start time goes with a mixer group at most. To combine it with an ended callback, take an
  // instance from GetAudioSource and call its Play(callback, startTime).
  virtual SoundInstance Play(const std::string& key, float startTime) = 0;
  virtual SoundInstance Play(const std::string& key, float startTime, MixerGroup group) = 0;
  virtual SoundInstance Play(const std::string& key, MixerGroup group, Callback ended) = 0;
  virtual SoundInstance Play(const std::string& key, SceneObject sceneObject) = 0;
  virtual SoundInstance Play(const std::string& key, MixerGroup group, SceneObject sceneObject) = 0;
  virtual SoundInstance Play(const std::string& key, SceneObject sceneObject, Callback ended) = 0;
  virtual SoundInstance Play(const std::string& key, MixerGroup group, SceneObject sceneObject,
                             Callback ended) = 0;
  virtual SoundInstance FadeIn(const std::string& key, float fadeTime) = 0;
  virtual SoundInstance FadeIn(const std::string& key, float fadeTime, MixerGroup group) = 0;
  virtual SoundInstance FadeIn(const std::string& key, float fadeTime, Callback ended) = 0;
  virtual SoundInstance FadeIn(const std::string& key, float fadeTime, MixerGroup group,
                               Callback ended) = 0;
  virtual SoundInstance FadeIn(const std::string& key, float fadeTime, SceneObject sceneObject) = 0;
  virtual SoundInstance FadeIn(const std::string& key, float fadeTime, MixerGroup group,
                               SceneObject sceneObject) = 0;
  virtual SoundInstance FadeIn(const std::string& key, float fadeTime, SceneObject sceneObject,
                               Callback ended) = 0;
  virtual SoundInstance FadeIn(const std::string& key, float fadeTime, MixerGroup group,
                               SceneObject sceneObject, Callback ended) = 0;
  virtual SoundInstance GetAudioSource(const std::string& key) = 0;
  virtual SoundInstance GetAudioSource(const std::string& key, MixerGroup group) = 0;
  virtual SoundInstance GetAudioSource(const std::string& key, SceneObject sceneObject) = 0;
  // Scene object before group, the reverse of Play and FadeIn. Swapping two typed arguments fails
  // to compile, as a shared pointer and a raw pointer do not convert to each other.
  virtual SoundInstance GetAudioSource(const std::string& key, SceneObject sceneObject,
                                       MixerGroup group) = 0;
  virtual IPredefinedSounds* PredefinedSounds() const = 0;
  // Takes the caller's own pointer by non-const reference, so a named SoundInstance is needed and
  // a temporary is refused by the compiler. Other copies of the shared pointer still keep the
  // object in memory.
  virtual void DeleteCoreAudioSource(SoundInstance& coreAudioSource) = 0;

  virtual void SetMute(bool isMuted) = 0;
  virtual void SetMute(bool isMuted, float fadeTime) = 0;
  virtual void SetMute(bool isMuted, SoundType soundType) = 0;
  virtual void SetMute(bool isMuted, SoundType soundType, float fadeTime) = 0;
  virtual void SetMute(bool isMuted, const std::string& tag) = 0;
  virtual void SetMute(bool isMuted, const std::string& tag, float fadeTime) = 0;
  // Both old forms are non-virtual and only forward, so an implementation overrides
  // SetMuteTemporary and the old name follows it.
  [[deprecated("SetTemporaryMute is obsolete. Use SetMuteTemporary.")]] void SetTemporaryMute(
      bool mute) {
    SetMuteTemporary(mute);
  }
  [[deprecated("SetTemporaryMute is obsolete. Use SetMuteTemporary.")]] void SetTemporaryMute(
      bool mute, float fadeTime) {
    SetMuteTemporary(mute, fadeTime);
  }
  virtual void SetMuteTemporary(bool mute) = 0;
  virtual void SetMuteTemporary(bool mute, float fadeTime) = 0;
  virtual bool IsMuted() const = 0;
  virtual bool IsMuted(SoundType soundType) const = 0;
  virtual bool IsMuted(const std::string& tag) const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void SetVolume(float volume, SoundType soundType) = 0;
  virtual void SetVolume(float volume, const std::string& tag) = 0;
  virtual float GetVolume() const = 0;
  virtual float GetVolume(SoundType soundType) const = 0;
  virtual float GetVolume(const std::string& tag) const = 0;

  /// Keys of the sounds whose clips were taken from the bundle, or nothing when refused.
  virtual std::optional<std::vector<std::string>> LoadAssetBundleSounds(
      const ::Engine::Bundle* bundle) = 0;
  // Gives its answer through the callback, in the same shape as the direct form: no value means
  // refused, while an empty list means that no clip was taken.
  virtual void LoadAssetBundleSoundsAsync(
      const ::Engine::Bundle* bundle,
      std::function<void(std::optional<std::vector<std::string>>)> audioAssetsLoaded) = 0;
  // Wants a pointer to the list, whereas loading yields an optional: check that it holds a value
  // before taking the address of its content.
  virtual void UnloadAssetBundleSounds(const std::vector<std::string>* loadedSoundsKeys) = 0;
  virtual void SetGlobalAudioMixerGroup(MixerGroup group) = 0;
  virtual void ResetOutputAudioMixerGroup() = 0;
};

}  // namespace Tarvello::Audio
