#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Routine.h"
#include "engine/audio/ClipCache.h"
#include "framework/audio/AudioEmitter.h"
#include "framework/audio/IAudioService.h"
#include "framework/kernel/Semaphore.h"
#include "framework/kernel/SmartProperty.h"
#include "framework/states/events/Event.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Engine {
class Resources;
struct ResourceLocation;
}  // namespace Engine
namespace Tarvello {
class PropertyTree;
}

namespace Tarvello::Audio {

class AssetBundleSoundLoader;
class CoreAudioSource;

/// The framework's audio service. Sounds are asked for by key; the service finds the entries
/// of that key (or of a sound group), makes a sound instance on a pooled or caller-supplied
/// engine source, starts it and keeps every live instance in a registry per sound type, so that
/// volume, mute and output-group changes reach them. How loud an instance is comes from its own
/// volume and the persisted master, type and tag levels and mutes, the fade factors, and the
/// temporary mute other services raise while something covers the game.
class AudioService : public AsyncCoreService, public IAudioService {
 public:
  using SoundData = Configuration::SoundData;
  static constexpr const char* NullSceneObjectException =
      "Referenced SceneObject is null. Pass not null argument or use member with a different "
      "signature.";

  static void Describe(Base::TypeBuilder<AudioService> type);
  /// Started after these services, and only once the first is up.
  static constexpr const char* RequiredServices[] = {"Tarvello.Engine.IEngineBehaviourHostService"};
  static constexpr const char* InitializeAfter[] = {
      "Tarvello.FilteredLoggerConfigurator.ILoggerConfiguratorService",
      "Tarvello.Data.IDataService"};

  AudioService();
  ~AudioService() override;

  /// An "audio" subtree to read in place of the running configuration's node (whose shared
  /// object follows live patches); null for that node. Read once per start.
  void SetConfigurationSource(std::shared_ptr<PropertyTree> audioNode);
  /// The game's resources, for sounds whose source is "Resources"; the engine context's unless
  /// set. Not owned.
  void SetResources(::Engine::Resources* value) {
    resources = value;
    soundsInFolder.clear();
  }
  /// The folder of files shipped with the game, for sounds from "StreamingAssets"; the
  /// application's shipped folder unless set.
  void SetStreamingAssetsFolder(std::filesystem::path folder) {
    streamingAssets = std::move(folder);
  }
  const std::filesystem::path& StreamingAssetsFolder() const { return streamingAssets; }
  ::Engine::Resources* GetResources() const { return resources; }
  /// The decoded clips shared by every sound that plays the same file.
  ::Engine::ClipCache& Clips() { return clips; }
  /// Where the file of a sound from "Resources" is, as the resources find it. What is found in
  /// the resource folder is kept: the folder holds what shipped, which does not change while the
  /// game runs, and a sound plays again and again. A file in a bundle is looked up each time,
  /// as bundles come and go.
  std::optional<::Engine::ResourceLocation> LocateSound(const std::string& path);
  /// Frames per second the game aims at; below 1 counts as 60 for the fade step cap.
  static inline int targetFrameRate = -1;

  SoundInstance Play(const std::string& key) override;
  SoundInstance Play(const std::string& key, Callback playbackEndedCallback) override;
  SoundInstance Play(const std::string& key, MixerGroup group) override;
  SoundInstance Play(const std::string& key, float startTime) override;
  SoundInstance Play(const std::string& key, float startTime, MixerGroup group) override;
  SoundInstance Play(const std::string& key, MixerGroup group, Callback ended) override;
  SoundInstance Play(const std::string& key, SceneObject sceneObject) override;
  SoundInstance Play(const std::string& key, MixerGroup group, SceneObject sceneObject) override;
  SoundInstance Play(const std::string& key, SceneObject sceneObject, Callback ended) override;
  SoundInstance Play(const std::string& key, MixerGroup group, SceneObject sceneObject,
                     Callback ended) override;
  SoundInstance FadeIn(const std::string& key, float fadeTime) override;
  SoundInstance FadeIn(const std::string& key, float fadeTime, MixerGroup group) override;
  SoundInstance FadeIn(const std::string& key, float fadeTime, Callback ended) override;
  SoundInstance FadeIn(const std::string& key, float fadeTime, MixerGroup group,
                       Callback ended) override;
  SoundInstance FadeIn(const std::string& key, float fadeTime, SceneObject sceneObject) override;
  SoundInstance FadeIn(const std::string& key, float fadeTime, MixerGroup group,
                       SceneObject sceneObject) override;
  SoundInstance FadeIn(const std::string& key, float fadeTime, SceneObject sceneObject,
                       Callback ended) override;
  SoundInstance FadeIn(const std::string& key, float fadeTime, MixerGroup group,
                       SceneObject sceneObject, Callback ended) override;
  SoundInstance GetAudioSource(const std::string& key) override;
  SoundInstance GetAudioSource(const std::string& key, MixerGroup group) override;
  SoundInstance GetAudioSource(const std::string& key, SceneObject sceneObject) override;
  SoundInstance GetAudioSource(const std::string& key, SceneObject sceneObject,
                               MixerGroup group) override;
  IPredefinedSounds* PredefinedSounds() const override { return predefinedSounds.get(); }
  void DeleteCoreAudioSource(SoundInstance& coreAudioSource) override;

  void SetMute(bool isMuted) override { SetMute(isMuted, 0.0f); }
  void SetMute(bool isMuted, float fadeTime) override;
  void SetMute(bool isMuted, SoundType soundType) override { SetMute(isMuted, soundType, 0.0f); }
  void SetMute(bool isMuted, SoundType soundType, float fadeTime) override;
  void SetMute(bool isMuted, const std::string& tag) override { SetMute(isMuted, tag, 0.0f); }
  void SetMute(bool isMuted, const std::string& tag, float fadeTime) override;
  void SetMuteTemporary(bool mute) override { SetMuteTemporary(mute, 0.0f); }
  void SetMuteTemporary(bool mute, float fadeTime) override;
  bool IsMuted() const override;
  bool IsMuted(SoundType soundType) const override;
  bool IsMuted(const std::string& tag) const override;
  void SetVolume(float volume) override;
  void SetVolume(float volume, SoundType soundType) override;
  void SetVolume(float volume, const std::string& tag) override;
  float GetVolume() const override;
  float GetVolume(SoundType soundType) const override;
  float GetVolume(const std::string& tag) const override;

  std::optional<std::vector<std::string>> LoadAssetBundleSounds(
      const ::Engine::Bundle* bundle) override;
  void LoadAssetBundleSoundsAsync(
      const ::Engine::Bundle* bundle,
      std::function<void(std::optional<std::vector<std::string>>)> audioAssetsLoaded) override;
  void UnloadAssetBundleSounds(const std::vector<std::string>* loadedSoundsKeys) override;
  void SetGlobalAudioMixerGroup(MixerGroup group) override;
  void ResetOutputAudioMixerGroup() override;

  // Used by the sound instances.
  void AddAudioSource(const std::shared_ptr<CoreAudioSource>& source);
  void RemoveAudioSource(const CoreAudioSource* source);
  /// The sound entries of a key, or of a group of that key; nothing for an unknown key.
  std::optional<std::vector<SoundData>> GetSoundData(const std::string& key);
  /// Master, type and temporary inputs of the effective volume of one instance.
  float MasterVolume() const { return masterVolume ? masterVolume->Value() : 1.0f; }
  float TypeVolume(SoundType type) const;
  bool MasterMuted() const { return masterMute && masterMute->Value(); }
  bool TypeMuted(SoundType type) const;
  float MuteFadeVolume() const { return muteFadeVolume.Value(); }
  float TemporaryMuteVolume() const { return temporaryMuteVolume.Value(); }
  bool TemporaryMuteHeld() const { return temporaryMuteSemaphore.IsLocked(); }
  MixerGroup GlobalMixerGroup() const { return audioMixerGroup; }
  AssetBundleSoundLoader* BundleSoundLoader() const { return assetBundleSoundLoader.get(); }
  AudioSourceObjectPool& GetAudioSourceObjectPool();
  AudioSceneObjectObjectPool& GetAudioSceneObjectObjectPool();
  /// Live instances of a type, in registration order.
  std::vector<std::shared_ptr<CoreAudioSource>> LiveSources(SoundType type) const;
  const Configuration::AudioConfigNode* ConfigNode() const { return audioConfigNode.get(); }

  static bool ApplicationPaused() { return applicationPaused; }
  static bool ApplicationFocused() { return applicationFocused; }

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;
  std::string ServiceTypeName() const override { return "Tarvello.Audio.AudioService"; }

 private:
  std::shared_ptr<Configuration::AudioConfigNode> ReadConfigNode() const;
  SoundInstance PlaySound(const std::string& key, float startTime, MixerGroup group,
                          SceneObject sceneObject, Callback ended, bool overwriteMixer);
  SoundInstance FadeInSound(const std::string& key, float fadeTime, MixerGroup group,
                            SceneObject sceneObject, Callback ended, bool overwriteMixer);
  SoundInstance CreateManaged(const std::string& key, MixerGroup group, SceneObject sceneObject,
                              bool overwriteMixer);
  SoundInstance CreateUnmanaged(const std::string& key, SceneObject sceneObject, MixerGroup group,
                                bool overwriteMixer);
  bool CheckSceneObject(SceneObject sceneObject) const;
  AssetBundleSoundLoader& Loader();

  void UpdateVolume(SoundType type);
  void UpdateAllVolumes();
  /// Every live instance with that tag takes `value` as its own volume and is recomputed.
  void UpdateTagVolume(const std::string& tag, float value);
  void RefreshTag(const std::string& tag);
  void SetMasterVolume(float value);
  void SetMuteFadeVolume(float value);
  std::shared_ptr<SmartProperty<float>>& TypeVolumeProperty(SoundType type);
  std::shared_ptr<SmartProperty<bool>>& TypeMuteProperty(SoundType type);
  float DefaultTypeVolume(SoundType type) const;
  void OnTypeMuteChanged(SoundType type, bool muted);
  void OnTemporaryLocked() { shouldTemporaryMuteFadeOut = true; }
  void OnTemporaryUnlocked() { shouldTemporaryMuteFadeIn = true; }
  float FadeStepCap() const;

  Base::RoutineHandle StartRoutine(Base::Routine routine);
  void StopRoutine(Base::RoutineHandle routine);
  Base::Routine MasterFadeIn(float fadeTime);
  Base::Routine MasterFadeOut(float fadeTime);
  Base::Routine TypeFadeIn(SoundType type, float fadeTime);
  Base::Routine TypeFadeOut(SoundType type, float fadeTime);
  Base::Routine TagFadeIn(std::string tag, float fadeTime);
  Base::Routine TagFadeOut(std::string tag, float fadeTime);
  Base::Routine TemporaryFadeIn(float fadeTime);
  Base::Routine TemporaryFadeOut(float fadeTime);

  static inline bool applicationPaused = false;
  static inline bool applicationFocused = true;

  std::shared_ptr<PropertyTree> configurationSource;
  std::shared_ptr<Configuration::AudioConfigNode> audioConfigNode;
  std::map<SoundType, std::vector<std::shared_ptr<CoreAudioSource>>> soundTypesAs;
  std::unique_ptr<AssetBundleSoundLoader> assetBundleSoundLoader;
  ::Engine::ClipCache clips;
  std::map<std::string, std::string, std::less<>> soundsInFolder;  // path: the file found
  MixerGroup audioMixerGroup;
  std::unique_ptr<AudioSourceObjectPool> audioSourceObjectPool;
  std::unique_ptr<AudioSceneObjectObjectPool> audioSceneObjectObjectPool;
  std::shared_ptr<SmartProperty<float>> masterVolume, sfxVolume, musicVolume, voiceVolume;
  std::shared_ptr<SmartProperty<bool>> masterMute, sfxMute, musicMute, voiceMute;
  SmartProperty<float> muteFadeVolume{1.0f};
  Semaphore temporaryMuteSemaphore;
  SmartProperty<float> temporaryMuteVolume{1.0f};
  bool shouldTemporaryMuteFadeIn = false;
  bool shouldTemporaryMuteFadeOut = false;
  Base::RoutineHandle muteFade;
  Base::RoutineHandle temporaryMuteIEnumerator;
  std::shared_ptr<Tarvello::Audio::PredefinedSounds> predefinedSounds;
  ::Engine::Resources* resources = nullptr;
  std::filesystem::path streamingAssets;
  Base::Lifetime subscriptions;  // mute and host handlers of one initialization
  Base::Lifetime lifetime;       // last member, so it ends first
};

/// Former name of the service class; stored data still names it (see its former-name entry).
class [[deprecated("CoreAudio is obsolete. Use AudioService instead.")]] CoreAudio{};

/// The argument of a sound played from a serialized event action: the sound's key.
class SoundParameter : public Events::EventParameterComponent {
 public:
  static void Describe(Base::TypeBuilder<SoundParameter> type);
  std::string soundKey;
  [[deprecated("Use soundKey instead.")]] std::string& audioKey() { return soundKey; }
};

/// Former name of the sound parameter.
class [[deprecated("AudioParam is obsolete. Use SoundParameter instead.")]] AudioParam
    : public SoundParameter {
 public:
  static void Describe(Base::TypeBuilder<AudioParam> type);
};

/// Static commands that serialized UI event actions call, on the running audio service.
class AudioCommands {
 public:
  static void Describe(Base::TypeBuilder<AudioCommands> type);
  static void Play(SoundParameter* soundParameter);
  static void PlayPredefinedButtonSound();
};

}  // namespace Tarvello::Audio
