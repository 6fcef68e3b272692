/*
 * Turns sound keys into playing instances and controls how loud they are as a whole, by sound
 * type, by tag and during a temporary mute. A request looks its key up in the config node, builds
 * a CoreAudioSource from the records found and then plays it, fades it in or hands it back
 * unstarted. Volume and mute calls store a value in a shared property or factor first and then ask
 * the live instances to recompute, so the store must come before the refresh. Fades are coroutines
 * run by the engine behaviour host, and they move such a factor a little each frame. OnInitialize
 * has to run before requests find sounds or instances can be registered, and OnDeinitialize
 * empties the registry, the pools and the events again.
 */
#include "framework/audio/AudioService.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/Clock.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/Resources.h"
#include "engine/scene/GameObject.h"
#include "framework/audio/AssetBundleSoundLoader.h"
#include "framework/audio/AudioConfigNode.h"
#include "framework/audio/AudioProperties.h"
#include "framework/audio/CoreAudioSource.h"
#include "framework/audio/Supervisor.h"
#include "framework/engine/Application.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::Audio {

namespace {

// The smallest positive float. A fade time greater than this starts a routine, while zero or a
// negative time takes the immediate path in the SetMute overloads. The master and temporary
// fade-outs also use it as their end level, which in practice is zero.
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
// Type and tag fade-outs stop stepping at this level and drop to 0 from there.
constexpr float kTypeAndTagFadeFloor = 0.05f;
constexpr SoundType kSoundTypes[] = {SoundType::Sfx, SoundType::Music, SoundType::Voice};

double Now() { return Base::Clock::Current().RealTimeSinceStart(); }

// Type fade factors and routine ids are temporary properties, so these two keys matter only within
// the running process.
std::string TypeFadeKey(SoundType type) {
  return fmt::format("AudioMutedFadeTypeProperty_{0}_Volume", SoundTypeName(type));
}
std::string TypeRoutineKey(SoundType type) {
  return fmt::format("AudioMutedTypeFadeEnumerator_{0}", SoundTypeName(type));
}
// The tag mute and tag volume are persisted under these keys. Changing the text would leave
// players' saved values behind under the old key.
std::string TagMuteKey(const std::string& tag) { return "AudioTagProperty_" + tag + "_Mute"; }
std::string TagVolumeKey(const std::string& tag) { return "AudioTagProperty_" + tag + "_Volume"; }
std::string TagFadeKey(const std::string& tag) {
  return "AudioMutedFadeTagProperty_" + tag + "_Volume";
}
std::string TagRoutineKey(const std::string& tag) { return "AudioMutedFadeTagEnumerator_" + tag; }

/// Measures the real time between the steps of a fade, capped at the service's step.
struct FadeClock {
  // Longest step in seconds that one frame may contribute, as given by FadeStepCap.
  float cap;
  double last = Now();
  // With a cap of 0.05, a frame that took 0.4 s counts as 0.05 s, so a hitch slows the fade
  // instead of making the volume jump. The time above the cap is dropped, not carried over,
  // because the last reading moves to the present on each call. The first call comes right after
  // construction and gives nearly 0.
  float Next() {
    double now = Now();
    float delta = static_cast<float>(now - last);
    last = now;
    return std::min(delta, cap);
  }
};

}  // namespace

void AudioService::Describe(Base::TypeBuilder<AudioService> type) {
  type.Named("Tarvello.Audio.AudioService")
      .Module("Tarvello.Core")
      .FormerName("Tarvello.Audio.CoreAudio")
      .Inherits<AsyncCoreService>()
      .Implements<IAudioService>();
}

AudioService::AudioService() = default;

// Stops the two fades whose handles are members. Type and tag fades keep their ids in process-wide
// slots instead and end by themselves when their lifetime token is found dead on the next resume.
AudioService::~AudioService() {
  StopRoutine(muteFade);
  StopRoutine(temporaryMuteIEnumerator);
}

// Takes effect at the next OnInitialize, which is where the node is read.
void AudioService::SetConfigurationSource(std::shared_ptr<PropertyTree> audioNode) {
  configurationSource = std::move(audioNode);
}

// --- life cycle -------------------------------------------------------------------------------

float AudioService::DefaultTypeVolume(SoundType type) const {
  // The first entry for a type wins if the node lists it twice. Needs audioConfigNode to be set,
  // so OnInitialize reads the node before calling this.
  for (const auto& entry : audioConfigNode->defaultSoundsTypesVolumes)
    if (entry.type == type) return entry.volume;
  // A node that leaves a type out gives that type the full level.
  return 1.0f;
}

// An installed source wins over the Config. With neither a Config nor an audio tree in it, the
// node is built from a null tree, and a node the Config can't supply is replaced by a default one.
std::shared_ptr<Configuration::AudioConfigNode> AudioService::ReadConfigNode() const {
  using Configuration::AudioConfigNode;
  if (configurationSource) return AudioConfigNode::FromPropertyTree(configurationSource.get());
  Config* config = Core::GetConfig();
  if (!config || !config->GetPropertyTree(AudioConfigNode::ConfigKey))
    return AudioConfigNode::FromPropertyTree(nullptr);
  auto node = config->GetConfigNode<AudioConfigNode>(AudioConfigNode::ConfigKey);
  return node ? node : std::make_shared<AudioConfigNode>();
}

// The node is read first because it supplies both the storage keys and the default levels of the
// volume properties below.
void AudioService::OnInitialize(std::function<void(bool)> finished) {
  audioConfigNode = ReadConfigNode();
  // Resources already present are kept, so the engine's are only a fallback.
  if (!resources) resources = Engine::EngineContext::GetResources();
  if (streamingAssets.empty() && !Engine::Application::StreamingAssetsPath().empty())
    streamingAssets = Engine::Application::StreamingAssetsPath();
  const auto& node = *audioConfigNode;
  masterVolume = AudioProperties::GetPersistentFloatProperty(node.masterVolumeConfigurationKey,
                                                             node.defaultMasterVolume);
  sfxVolume = AudioProperties::GetPersistentFloatProperty(node.sfxVolumeConfigurationKey,
                                                          DefaultTypeVolume(SoundType::Sfx));
  musicVolume = AudioProperties::GetPersistentFloatProperty(node.musicVolumeConfigurationKey,
                                                            DefaultTypeVolume(SoundType::Music));
  voiceVolume = AudioProperties::GetPersistentFloatProperty(node.voiceVolumeConfigurationKey,
                                                            DefaultTypeVolume(SoundType::Voice));

  // Ends the connections of an earlier initialization before new ones are made. The properties are
  // shared by key, so old handlers would otherwise run alongside the new ones.
  subscriptions.Restart();
  masterMute = AudioProperties::GetPersistentBoolProperty("AudioCoreMute", false);
  sfxMute = AudioProperties::GetPersistentBoolProperty("AudioCoreSfxMute", false);
  musicMute = AudioProperties::GetPersistentBoolProperty("AudioCoreMusicMute", false);
  voiceMute = AudioProperties::GetPersistentBoolProperty("AudioCoreVoiceMute", false);
  // Instances are recomputed before the event goes out, so a listener finds the volumes already
  // matching the new mute state.
  masterMute->ValueChanged.Connect(
      [this](bool muted) {
        UpdateAllVolumes();
        MutedAllAudio.Raise(muted);
      },
      subscriptions);
  for (SoundType type : kSoundTypes)
    TypeMuteProperty(type)->ValueChanged.Connect(
        [this, type](bool muted) { OnTypeMuteChanged(type, muted); }, subscriptions);

  soundTypesAs.clear();
  // Indexing creates an empty list for each type. AddAudioSource ignores a source whose type has
  // no list, so this must happen before the first sound is created.
  for (SoundType type : kSoundTypes) soundTypesAs[type];
  predefinedSounds = node.predefinedSounds;
  temporaryMuteSemaphore.Locked.Connect(this, &AudioService::OnTemporaryLocked, subscriptions);
  temporaryMuteSemaphore.Unlocked.Connect(this, &AudioService::OnTemporaryUnlocked, subscriptions);
  Log::Info("Core Audio service initialized.");
  finished(true);

  auto* host = Core::EngineBehaviourHost();
  // Pause and focus are followed only if the host is initialized by now. The flags are static,
  // which is why these handlers capture nothing.
  if (host && host->IsInitialized()) {
    host->ApplicationPause().Connect([](bool paused) { applicationPaused = paused; },
                                     subscriptions);
    host->ApplicationFocus().Connect([](bool focused) { applicationFocused = focused; },
                                     subscriptions);
  }
}

// Sources are stopped first, while the registry, the pools and the config node still exist. The
// volume and mute properties are not released here, so they can still be read and set afterwards.
void AudioService::OnDeinitialize(std::function<void()> finished) {
  for (SoundType type : kSoundTypes)
    for (auto& source : LiveSources(type)) source->Stop();
  subscriptions.Restart();
  if (audioSourceObjectPool) audioSourceObjectPool->Clear();
  if (audioSceneObjectObjectPool) audioSceneObjectObjectPool->Clear();
  audioSourceObjectPool.reset();
  audioSceneObjectObjectPool.reset();
  Supervisor::Deinitialize();
  MutedAllAudio.Clear();
  MutedAudioType.Clear();
  MutedAudioWithTag.Clear();
  audioConfigNode.reset();
  soundTypesAs.clear();
  predefinedSounds.reset();
  finished();
}

// --- registry and lookup ----------------------------------------------------------------------

void AudioService::AddAudioSource(const std::shared_ptr<CoreAudioSource>& source) {
  // Before OnInitialize and after OnDeinitialize there are no lists, so the source is dropped
  // without an error.
  auto found = soundTypesAs.find(source->Type());
  if (found == soundTypesAs.end()) return;
  found->second.push_back(source);
}

// Searches every type's list by address and never dereferences the pointer, so it doesn't depend
// on the source still reporting the type it was added under. An unknown pointer changes nothing.
void AudioService::RemoveAudioSource(const CoreAudioSource* source) {
  for (auto& [type, list] : soundTypesAs) {
    auto found = std::find_if(list.begin(), list.end(),
                              [source](const auto& entry) { return entry.get() == source; });
    if (found != list.end()) {
      list.erase(found);
      return;
    }
  }
}

// Returns a copy on purpose: stopping or updating a source may add or remove registry entries, and
// a loop over the real list would then have its iterators invalidated. The copied shared pointers
// also keep each source alive until the loop is done.
std::vector<std::shared_ptr<CoreAudioSource>> AudioService::LiveSources(SoundType type) const {
  auto found = soundTypesAs.find(type);
  return found == soundTypesAs.end() ? std::vector<std::shared_ptr<CoreAudioSource>>{}
                                     : found->second;
}

// Groups are searched before single sounds, so a group hides a sound with the same key. Returns
// nullopt for an unknown key or when there is no config node. A group whose members are all
// unknown gives an empty list, which the Create methods treat as a failure too.
std::optional<std::vector<Configuration::SoundData>> AudioService::GetSoundData(
    const std::string& key) {
  if (!audioConfigNode) return std::nullopt;
  const auto& node = *audioConfigNode;
  for (const auto& group : node.soundGroupsData) {
    if (group.groupKey != key) continue;
    // The group's settings go onto copies: the shared records stay as configured for direct
    // requests of the member keys.
    std::vector<SoundData> members;
    // Keeps the group's order and its duplicates. Keys a, b, a with b unknown give two copies of a
    // and one logged error. Only the first record of each member key is taken, unlike the direct
    // lookup below.
    for (const auto& memberKey : group.soundsKeys.keys) {
      auto found = std::find_if(node.soundsData.begin(), node.soundsData.end(),
                                [&](const SoundData& sound) { return sound.key == memberKey; });
      if (found == node.soundsData.end()) {
        Log::Error(fmt::format(
            "The sound group '{0}' names the key '{1}', which has no sound in the Audio Config "
            "Node.",
            key, memberKey));
        continue;
      }
      SoundData member = *found;
      // The playback data is replaced only if the group asks for it, but the play sequence always
      // comes from the group.
      if (group.overridePlaybackDataForSounds) member.soundPlaybackData = group.soundPlaybackData;
      member.sequenceOfPlay = group.sequenceOfPlay;
      members.push_back(std::move(member));
    }
    return members;
  }
  // Several records may share one key, and all of them go to the instance together in the order of
  // the config node.
  std::vector<SoundData> matches;
  for (const auto& sound : node.soundsData)
    if (sound.key == key) matches.push_back(sound);
  if (!matches.empty()) return matches;
  Log::Error(fmt::format("There is no sound with a key: '{0}' in the Audio Config Node.", key));
  return std::nullopt;
}

// --- requests ---------------------------------------------------------------------------------

SoundInstance AudioService::CreateManaged(const std::string& key, MixerGroup group,
                                          SceneObject sceneObject, bool overwriteMixer) {
  auto sounds = GetSoundData(key);
  if (!sounds || sounds->empty()) return nullptr;
  return CoreAudioSource::Create(std::move(*sounds), true, key, sceneObject, std::move(group),
                                 overwriteMixer);
}

// Differs from CreateManaged only in the false flag passed to Create. The instance is returned
// without being started.
SoundInstance AudioService::CreateUnmanaged(const std::string& key, SceneObject sceneObject,
                                            MixerGroup group, bool overwriteMixer) {
  auto sounds = GetSoundData(key);
  if (!sounds || sounds->empty()) return nullptr;
  return CoreAudioSource::Create(std::move(*sounds), false, key, sceneObject, std::move(group),
                                 overwriteMixer);
}

// Guards the Play overloads that take a scene object: null and destroyed objects are both refused
// with an invalid_argument. The callers also return null on false, so no sound starts should Throw
// come back.
bool AudioService::CheckSceneObject(SceneObject sceneObject) const {
  if (sceneObject && !sceneObject->Destroyed()) return true;
  Exceptions::Throw(std::invalid_argument(NullSceneObjectException));
  return false;
}

// Common end of the Play overloads. If the key yields no sound the result is null and the ended
// callback is not called.
SoundInstance AudioService::PlaySound(const std::string& key, float startTime, MixerGroup group,
                                      SceneObject sceneObject, Callback ended,
                                      bool overwriteMixer) {
  SoundInstance instance = CreateManaged(key, std::move(group), sceneObject, overwriteMixer);
  if (instance) instance->Play(std::move(ended), startTime);
  return instance;
}

SoundInstance AudioService::FadeInSound(const std::string& key, float fadeTime, MixerGroup group,
                                        SceneObject sceneObject, Callback ended,
                                        bool overwriteMixer) {
  // A destroyed object is treated as none and the sound still plays, whereas Play refuses such an
  // object.
  if (sceneObject && sceneObject->Destroyed()) sceneObject = nullptr;
  SoundInstance instance = CreateManaged(key, std::move(group), sceneObject, overwriteMixer);
  if (!instance) return nullptr;
  // A fade needs the clip. If it is not there yet, the fade is put off until ClipLoaded instead of
  // running its time down in silence.
  if (instance->Clip()) {
    instance->FadeIn(fadeTime, std::move(ended));
  } else {
    // The handler is stored in the instance's own signal, so a strong pointer here would form a
    // cycle and keep the instance alive for as long as the handler is connected.
    std::weak_ptr<ICoreAudioSource> weak = instance;
    // The handler has to know its own connection to remove it, but that value exists only once
    // Connect returns. The shared holder is captured empty and filled afterwards.
    auto connection = std::make_shared<Base::Connection>();
    *connection = instance->ClipLoaded.Connect(
        [weak, connection, fadeTime, ended = std::move(ended)] {
          // Disconnects before fading, so a later load of the clip doesn't start the fade again.
          if (auto self = weak.lock()) {
            self->ClipLoaded.Disconnect(*connection);
            self->FadeIn(fadeTime, ended);
          }
        },
        lifetime);
  }
  return instance;
}

std::optional<::Engine::ResourceLocation> AudioService::LocateSound(const std::string& path) {
  if (!resources) return std::nullopt;
  // A cached entry needs no search and has a null bundle, since only such locations are stored.
  if (auto known = soundsInFolder.find(path); known != soundsInFolder.end())
    return ::Engine::ResourceLocation{nullptr, known->second};
  std::optional<::Engine::ResourceLocation> location =
      resources->Locate(path, SupportedSoundFileTypes::AudioExtensions());
  // A location inside a bundle is looked up anew each time, so the cache never stands for a bundle
  // that may be gone. A miss isn't cached either, so a file that turns up later can still be
  // found.
  if (location && !location->bundle) soundsInFolder.emplace(path, location->name);
  return location;
}

SoundInstance AudioService::Play(const std::string& key) {
  return PlaySound(key, 0, nullptr, nullptr, nullptr, false);
}
SoundInstance AudioService::Play(const std::string& key, Callback ended) {
  return PlaySound(key, 0, nullptr, nullptr, std::move(ended), false);
}
// Overloads that take a mixer group pass true for overwriteMixer, even if the group given is null;
// those without one pass false. FadeIn and GetAudioSource follow the same rule.
SoundInstance AudioService::Play(const std::string& key, MixerGroup group) {
  return PlaySound(key, 0, std::move(group), nullptr, nullptr, true);
}
SoundInstance AudioService::Play(const std::string& key, float startTime) {
  return PlaySound(key, startTime, nullptr, nullptr, nullptr, false);
}
SoundInstance AudioService::Play(const std::string& key, float startTime, MixerGroup group) {
  return PlaySound(key, startTime, std::move(group), nullptr, nullptr, true);
}
SoundInstance AudioService::Play(const std::string& key, MixerGroup group, Callback ended) {
  return PlaySound(key, 0, std::move(group), nullptr, std::move(ended), true);
}
SoundInstance AudioService::Play(const std::string& key, SceneObject sceneObject) {
  if (!CheckSceneObject(sceneObject)) return nullptr;
  return PlaySound(key, 0, nullptr, sceneObject, nullptr, false);
}
SoundInstance AudioService::Play(const std::string& key, MixerGroup group,
                                 SceneObject sceneObject) {
  if (!CheckSceneObject(sceneObject)) return nullptr;
  return PlaySound(key, 0, std::move(group), sceneObject, nullptr, true);
}
SoundInstance AudioService::Play(const std::string& key, SceneObject sceneObject, Callback ended) {
  if (!CheckSceneObject(sceneObject)) return nullptr;
  return PlaySound(key, 0, nullptr, sceneObject, std::move(ended), false);
}
SoundInstance AudioService::Play(const std::string& key, MixerGroup group, SceneObject sceneObject,
                                 Callback ended) {
  if (!CheckSceneObject(sceneObject)) return nullptr;
  return PlaySound(key, 0, std::move(group), sceneObject, std::move(ended), true);
}

SoundInstance AudioService::FadeIn(const std::string& key, float fadeTime) {
  return FadeInSound(key, fadeTime, nullptr, nullptr, nullptr, false);
}
SoundInstance AudioService::FadeIn(const std::string& key, float fadeTime, MixerGroup group) {
  return FadeInSound(key, fadeTime, std::move(group), nullptr, nullptr, true);
}
SoundInstance AudioService::FadeIn(const std::string& key, float fadeTime, Callback ended) {
  return FadeInSound(key, fadeTime, nullptr, nullptr, std::move(ended), false);
}
SoundInstance AudioService::FadeIn(const std::string& key, float fadeTime, MixerGroup group,
                                   Callback ended) {
  return FadeInSound(key, fadeTime, std::move(group), nullptr, std::move(ended), true);
}
// Scene objects are not checked here as they are in Play, because FadeInSound handles null and
// destroyed ones itself.
SoundInstance AudioService::FadeIn(const std::string& key, float fadeTime,
                                   SceneObject sceneObject) {
  return FadeInSound(key, fadeTime, nullptr, sceneObject, nullptr, false);
}
SoundInstance AudioService::FadeIn(const std::string& key, float fadeTime, MixerGroup group,
                                   SceneObject sceneObject) {
  return FadeInSound(key, fadeTime, std::move(group), sceneObject, nullptr, true);
}
SoundInstance AudioService::FadeIn(const std::string& key, float fadeTime, SceneObject sceneObject,
                                   Callback ended) {
  return FadeInSound(key, fadeTime, nullptr, sceneObject, std::move(ended), false);
}
SoundInstance AudioService::FadeIn(const std::string& key, float fadeTime, MixerGroup group,
                                   SceneObject sceneObject, Callback ended) {
  return FadeInSound(key, fadeTime, std::move(group), sceneObject, std::move(ended), true);
}

SoundInstance AudioService::GetAudioSource(const std::string& key) {
  return CreateUnmanaged(key, nullptr, nullptr, false);
}
SoundInstance AudioService::GetAudioSource(const std::string& key, MixerGroup group) {
  return CreateUnmanaged(key, nullptr, std::move(group), true);
}
SoundInstance AudioService::GetAudioSource(const std::string& key, SceneObject sceneObject) {
  return CreateUnmanaged(key, sceneObject, nullptr, false);
}
SoundInstance AudioService::GetAudioSource(const std::string& key, SceneObject sceneObject,
                                           MixerGroup group) {
  return CreateUnmanaged(key, sceneObject, std::move(group), true);
}

// Destroy runs while the caller's reference still holds the object, and then that reference is
// cleared. A null instance, or one that isn't a CoreAudioSource, is only reset.
void AudioService::DeleteCoreAudioSource(SoundInstance& coreAudioSource) {
  if (auto* source = dynamic_cast<CoreAudioSource*>(coreAudioSource.get())) source->Destroy();
  coreAudioSource.reset();
}

// --- pools ------------------------------------------------------------------------------------

AudioSourceObjectPool& AudioService::GetAudioSourceObjectPool() {
  // Built on first use and dropped by OnDeinitialize, so after a new initialization the pool is
  // filled to the size in the new config node. Without a node it starts unpopulated.
  if (!audioSourceObjectPool) {
    audioSourceObjectPool = std::make_unique<AudioSourceObjectPool>();
    if (audioConfigNode) audioSourceObjectPool->Populate(audioConfigNode->audioSourcePoolSize);
  }
  return *audioSourceObjectPool;
}

AudioSceneObjectObjectPool& AudioService::GetAudioSceneObjectObjectPool() {
  if (!audioSceneObjectObjectPool) {
    audioSceneObjectObjectPool = std::make_unique<AudioSceneObjectObjectPool>();
    if (audioConfigNode) audioSceneObjectObjectPool->Populate(audioConfigNode->audio3DPoolSize);
  }
  return *audioSceneObjectObjectPool;
}

// --- volumes ----------------------------------------------------------------------------------

std::shared_ptr<SmartProperty<float>>& AudioService::TypeVolumeProperty(SoundType type) {
  if (type == SoundType::Music) return musicVolume;
  if (type == SoundType::Voice) return voiceVolume;
  return sfxVolume;
}

std::shared_ptr<SmartProperty<bool>>& AudioService::TypeMuteProperty(SoundType type) {
  if (type == SoundType::Music) return musicMute;
  if (type == SoundType::Voice) return voiceMute;
  return sfxMute;
}

float AudioService::TypeVolume(SoundType type) const {
  // The cast only lets this const method share the selector above; the property is read, not
  // changed. Before initialization a type counts as full volume and not muted.
  auto& property = const_cast<AudioService*>(this)->TypeVolumeProperty(type);
  return property ? property->Value() : 1.0f;
}

bool AudioService::TypeMuted(SoundType type) const {
  auto& property = const_cast<AudioService*>(this)->TypeMuteProperty(type);
  return property && property->Value();
}

void AudioService::UpdateVolume(SoundType type) {
  for (auto& source : LiveSources(type))
    if (source) source->UpdateVolume();
}

void AudioService::UpdateAllVolumes() {
  for (SoundType type : kSoundTypes) UpdateVolume(type);
}

// A tag may be used by sounds of any type, so all lists are searched.
void AudioService::RefreshTag(const std::string& tag) {
  for (SoundType type : kSoundTypes)
    for (auto& source : LiveSources(type))
      if (source && source->Tag() == tag) source->UpdateVolume();
}

// The level argument is unused. Callers store the new value in the tag's property before calling,
// and the instances pick it up when they recompute.
void AudioService::UpdateTagVolume(const std::string& tag, float) {
  // The tag's level and fade reach its instances through their shared tag factors; their own
  // volumes stay as configured, so the tag level is applied once.
  RefreshTag(tag);
}

void AudioService::SetMasterVolume(float value) {
  if (!masterVolume) return;
  masterVolume->SetValue(std::clamp(value, 0.0f, 1.0f));
  UpdateAllVolumes();
}

void AudioService::SetMuteFadeVolume(float value) {
  // The clamp is what lets the master fades end: 0.98 plus a step of 0.05 becomes exactly 1, and a
  // step below zero becomes exactly 0.
  muteFadeVolume.SetValue(std::clamp(value, 0.0f, 1.0f));
  UpdateAllVolumes();
}

void AudioService::SetVolume(float volume) { SetMasterVolume(volume); }

void AudioService::SetVolume(float volume, SoundType soundType) {
  auto& property = TypeVolumeProperty(soundType);
  if (!property) return;
  property->SetValue(std::clamp(volume, 0.0f, 1.0f));
  UpdateVolume(soundType);
}

// The level is saved under the tag's key, so it can be set before any sound with the tag exists.
void AudioService::SetVolume(float volume, const std::string& tag) {
  float clamped = std::clamp(volume, 0.0f, 1.0f);
  AudioProperties::GetPersistentFloatProperty(TagVolumeKey(tag), 1.0f)->SetValue(clamped);
  UpdateTagVolume(tag, clamped);
}

float AudioService::GetVolume() const { return MasterVolume(); }
float AudioService::GetVolume(SoundType soundType) const { return TypeVolume(soundType); }
float AudioService::GetVolume(const std::string& tag) const {
  return AudioProperties::GetPersistentFloatProperty(TagVolumeKey(tag), 1.0f)->Value();
}

// Covers the master and temporary mutes only. The type and tag versions report just their own
// flag, so IsMuted(Music) can be false while the master mute silences everything.
bool AudioService::IsMuted() const { return MasterMuted() || temporaryMuteSemaphore.IsLocked(); }
bool AudioService::IsMuted(SoundType soundType) const { return TypeMuted(soundType); }
bool AudioService::IsMuted(const std::string& tag) const {
  return AudioProperties::GetPersistentBoolProperty(TagMuteKey(tag), false)->Value();
}

void AudioService::OnTypeMuteChanged(SoundType type, bool muted) {
  UpdateVolume(type);
  MutedAudioType.Raise(type, muted);
}

// --- mutes and fades --------------------------------------------------------------------------

float AudioService::FadeStepCap() const {
  // A target below 1 counts as 60 frames per second. Three frames then give a cap of 3 / 60 = 0.05
  // s, and at a target of 30 they give 0.1 s.
  float rate = targetFrameRate < 1 ? 60.0f : static_cast<float>(targetFrameRate);
  int frames = audioConfigNode ? audioConfigNode->maximumFadeStepInFrames : 3;
  return static_cast<float>(frames) / rate;
}

// Without a host the routine is not scheduled and the handle is empty, which StopRoutine accepts
// and ignores.
Base::RoutineHandle AudioService::StartRoutine(Base::Routine routine) {
  auto* host = Core::EngineBehaviourHost();
  if (!host) return {};
  return host->StartRoutine(std::move(routine));
}

void AudioService::StopRoutine(Base::RoutineHandle routine) {
  if (!routine) return;
  if (auto* host = Core::EngineBehaviourHost()) host->StopRoutine(routine);
}

void AudioService::SetMute(bool isMuted, float fadeTime) {
  if (!masterMute) return;
  // A fade still running would go on writing muteFadeVolume and work against the new request, so
  // it is stopped in the immediate case too.
  StopRoutine(muteFade);
  muteFade = {};
  if (fadeTime > kSmallest) {
    muteFade = StartRoutine(isMuted ? MasterFadeOut(fadeTime) : MasterFadeIn(fadeTime));
    return;
  }
  masterMute->SetValue(isMuted);
  // The factor follows the flag, so a later fade-in after an immediate mute starts from 0 and not
  // from full level.
  SetMuteFadeVolume(isMuted ? 0.0f : 1.0f);
}

// Clears the mute before the first step, since the rising factor couldn't be heard under it. The
// speed is fixed at the full range per fadeTime: with 2 s, a 0.02 s frame adds 0.01, and a fade
// starting at 0.5 needs only about 1 s.
Base::Routine AudioService::MasterFadeIn(float fadeTime) {
  Base::LifetimeToken alive = lifetime.GetToken();
  masterMute->SetValue(false);
  FadeClock clock{FadeStepCap()};
  while (true) {
    float delta = clock.Next();
    if (muteFadeVolume.Value() >= 1.0f) {
      SetMuteFadeVolume(1.0f);
      // Forgets the finished routine so that the next SetMute doesn't try to stop it.
      muteFade = {};
      co_return;
    }
    SetMuteFadeVolume(muteFadeVolume.Value() + delta / fadeTime);
    co_await Base::NextFrame{};
    // The service may have been destroyed while the routine was waiting. This test uses only the
    // local token and must come before any member is touched.
    if (!alive.Alive()) co_return;
  }
}

Base::Routine AudioService::MasterFadeOut(float fadeTime) {
  Base::LifetimeToken alive = lifetime.GetToken();
  // Steps are scaled by the starting level, so the fade-out lasts about fadeTime from any level.
  // From 0.5 over 2 s, a 0.02 s frame takes off 0.005, which reaches 0 after 100 frames.
  const float start = muteFadeVolume.Value();
  FadeClock clock{FadeStepCap()};
  while (muteFadeVolume.Value() > kSmallest) {
    float delta = clock.Next();
    SetMuteFadeVolume(muteFadeVolume.Value() - delta / fadeTime * start);
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
  // Cleared before the mute is set, because a listener to that change may call SetMute and start a
  // new fade, whose handle must not be wiped here.
  muteFade = {};
  SetMuteFadeVolume(0.0f);
  // The mute comes last; set at the start it would cut the sound off and the fade would not be
  // heard.
  if (masterMute) masterMute->SetValue(true);
}

void AudioService::SetMute(bool isMuted, SoundType soundType, float fadeTime) {
  // The slot is process-wide, so a fade started before the service was initialized again can still
  // be found and stopped.
  auto slot = AudioProperties::GetTemporaryIEnumeratorProperty(TypeRoutineKey(soundType));
  if (Core::EngineBehaviourHost() && slot->Value() != 0) {
    StopRoutine(Base::RoutineHandle{slot->Value()});
    slot->SetValue(0);
  }
  auto& mute = TypeMuteProperty(soundType);
  if (!mute) return;
  if (fadeTime > kSmallest) {
    auto routine = isMuted ? TypeFadeOut(soundType, fadeTime) : TypeFadeIn(soundType, fadeTime);
    // The id has to be read before the routine is moved into StartRoutine.
    slot->SetValue(routine.Handle().id);
    StartRoutine(std::move(routine));
    return;
  }
  // The factor is written before the flag because the flag's change handler recomputes the
  // instances, which should already see the new factor.
  AudioProperties::GetTemporaryFloatProperty(TypeFadeKey(soundType), 1.0f)
      ->SetValue(isMuted ? 0.0f : 1.0f);
  mute->SetValue(isMuted);
}

Base::Routine AudioService::TypeFadeIn(SoundType type, float fadeTime) {
  Base::LifetimeToken alive = lifetime.GetToken();
  TypeMuteProperty(type)->SetValue(false);
  // The mute is saved between runs but the factor is not. With no factor yet, the fade begins at
  // 0, so a type muted in an earlier session rises from silence.
  auto factor = AudioProperties::GetTemporaryFloatProperty(TypeFadeKey(type), 0.0f);
  FadeClock clock{FadeStepCap()};
  while (true) {
    float delta = clock.Next();
    if (factor->Value() >= 1.0f) {
      factor->SetValue(1.0f);
      // The last step leaves the instances just short of the full level; bring them to it.
      UpdateAllVolumes();
      co_return;
    }
    factor->SetValue(std::clamp(factor->Value() + delta / fadeTime, 0.0f, 1.0f));
    UpdateAllVolumes();
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
}

// From 0.5 over 2 s, a 0.04 s frame takes off 0.04 / 2 * 0.5 = 0.01, so the floor of 0.05 is
// reached after about 45 frames, or 1.8 s. A start at or below the floor skips the loop and mutes
// at once.
Base::Routine AudioService::TypeFadeOut(SoundType type, float fadeTime) {
  Base::LifetimeToken alive = lifetime.GetToken();
  auto factor = AudioProperties::GetTemporaryFloatProperty(TypeFadeKey(type), 1.0f);
  const float start = factor->Value();
  FadeClock clock{FadeStepCap()};
  while (factor->Value() > kTypeAndTagFadeFloor) {
    float delta = clock.Next();
    factor->SetValue(std::clamp(factor->Value() - delta / fadeTime * start, 0.0f, 1.0f));
    UpdateAllVolumes();
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
  UpdateAllVolumes();
  // Zeroed before the mute is set, so the refresh made by the mute's change handler works with a
  // silent factor.
  factor->SetValue(0.0f);
  if (auto& mute = TypeMuteProperty(type)) mute->SetValue(true);
}

void AudioService::SetMute(bool isMuted, const std::string& tag, float fadeTime) {
  auto mute = AudioProperties::GetPersistentBoolProperty(TagMuteKey(tag), false);
  auto slot = AudioProperties::GetTemporaryIEnumeratorProperty(TagRoutineKey(tag));
  if (Core::EngineBehaviourHost() && slot->Value() != 0) {
    StopRoutine(Base::RoutineHandle{slot->Value()});
    slot->SetValue(0);
  }
  if (fadeTime > kSmallest) {
    auto routine = isMuted ? TagFadeOut(tag, fadeTime) : TagFadeIn(tag, fadeTime);
    slot->SetValue(routine.Handle().id);
    StartRoutine(std::move(routine));
    return;
  }
  // This service has no change handler on tag mutes, so the refresh and the event are done by hand
  // here, after both values are stored.
  mute->SetValue(isMuted);
  AudioProperties::GetTemporaryFloatProperty(TagFadeKey(tag), 1.0f)
      ->SetValue(isMuted ? 0.0f : 1.0f);
  RefreshTag(tag);
  MutedAudioWithTag.Raise(tag, isMuted);
}

// The tag is taken by value because the coroutine outlives the SetMute call that starts it; a
// reference could dangle after the first frame.
Base::Routine AudioService::TagFadeIn(std::string tag, float fadeTime) {
  Base::LifetimeToken alive = lifetime.GetToken();
  AudioProperties::GetPersistentBoolProperty(TagMuteKey(tag), false)->SetValue(false);
  auto factor = AudioProperties::GetTemporaryFloatProperty(TagFadeKey(tag), 0.0f);
  FadeClock clock{FadeStepCap()};
  while (true) {
    float delta = clock.Next();
    if (factor->Value() >= 1.0f) {
      factor->SetValue(1.0f);
      RefreshTag(tag);
      co_return;
    }
    factor->SetValue(std::clamp(factor->Value() + delta / fadeTime, 0.0f, 1.0f));
    UpdateTagVolume(tag, factor->Value());
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
}

// Works like the type fade-out, with the same floor and the same scaling by the starting level,
// but refreshes only the instances that carry the tag.
Base::Routine AudioService::TagFadeOut(std::string tag, float fadeTime) {
  Base::LifetimeToken alive = lifetime.GetToken();
  auto factor = AudioProperties::GetTemporaryFloatProperty(TagFadeKey(tag), 1.0f);
  const float start = factor->Value();
  FadeClock clock{FadeStepCap()};
  while (factor->Value() > kTypeAndTagFadeFloor) {
    float delta = clock.Next();
    factor->SetValue(std::clamp(factor->Value() - delta / fadeTime * start, 0.0f, 1.0f));
    UpdateTagVolume(tag, factor->Value());
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
  // Stored before the refresh, which reads the factor from the property and not from the argument.
  factor->SetValue(0.0f);
  UpdateTagVolume(tag, 0.0f);
  AudioProperties::GetPersistentBoolProperty(TagMuteKey(tag), false)->SetValue(true);
}

// Mute requests are counted by a semaphore, so several callers can hold the mute at once. The two
// flags are one-shot: each is cleared when it lets a change through, and until it is set again
// further calls alter only the semaphore.
void AudioService::SetMuteTemporary(bool mute, float fadeTime) {
  if (mute) {
    temporaryMuteSemaphore.Raise();
    if (!shouldTemporaryMuteFadeOut) return;
    shouldTemporaryMuteFadeOut = false;
  } else {
    // The check keeps a surplus unmute from releasing a semaphore that nobody holds.
    if (temporaryMuteSemaphore.IsLocked()) temporaryMuteSemaphore.Release();
    if (!shouldTemporaryMuteFadeIn) return;
    shouldTemporaryMuteFadeIn = false;
  }
  // Both directions write temporaryMuteVolume, so the opposite fade has to stop before a new one
  // begins.
  StopRoutine(temporaryMuteIEnumerator);
  temporaryMuteIEnumerator = {};
  if (std::abs(fadeTime) < kSmallest) {
    temporaryMuteVolume.SetValue(mute ? 0.0f : 1.0f);
    UpdateAllVolumes();
    return;
  }
  temporaryMuteIEnumerator =
      StartRoutine(mute ? TemporaryFadeOut(fadeTime) : TemporaryFadeIn(fadeTime));
}

// Moves a factor of its own and leaves the saved mutes alone, so lifting the temporary mute brings
// back whatever the player had set. There is no early floor: the clamp brings the last step to
// exactly 0 and ends the loop.
Base::Routine AudioService::TemporaryFadeOut(float fadeTime) {
  Base::LifetimeToken alive = lifetime.GetToken();
  const float start = temporaryMuteVolume.Value();
  FadeClock clock{FadeStepCap()};
  while (temporaryMuteVolume.Value() > kSmallest) {
    float delta = clock.Next();
    temporaryMuteVolume.SetValue(
        std::clamp(temporaryMuteVolume.Value() - delta / fadeTime * start, 0.0f, 1.0f));
    UpdateAllVolumes();
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
  temporaryMuteIEnumerator = {};
  temporaryMuteVolume.SetValue(0.0f);
  UpdateAllVolumes();
}

Base::Routine AudioService::TemporaryFadeIn(float fadeTime) {
  Base::LifetimeToken alive = lifetime.GetToken();
  FadeClock clock{FadeStepCap()};
  while (true) {
    float delta = clock.Next();
    if (temporaryMuteVolume.Value() >= 1.0f) {
      temporaryMuteVolume.SetValue(1.0f);
      UpdateAllVolumes();
      temporaryMuteIEnumerator = {};
      co_return;
    }
    temporaryMuteVolume.SetValue(
        std::clamp(temporaryMuteVolume.Value() + delta / fadeTime, 0.0f, 1.0f));
    UpdateAllVolumes();
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
}

// --- bundle sounds and output groups ----------------------------------------------------------

AssetBundleSoundLoader& AudioService::Loader() {
  // Created on first use and kept through OnDeinitialize, so the same loader serves both the
  // loading and the later unloading of a bundle's sounds.
  if (!assetBundleSoundLoader) assetBundleSoundLoader = std::make_unique<AssetBundleSoundLoader>();
  return *assetBundleSoundLoader;
}

std::optional<std::vector<std::string>> AudioService::LoadAssetBundleSounds(
    const ::Engine::Bundle* bundle) {
  if (!bundle) {
    Log::Error("Unable to load sounds assets from a given AssetBundle.");
    return std::nullopt;
  }
  // An empty list that outlives the call, so both branches below are lvalues and the configured
  // sounds are passed without a copy.
  static const std::vector<SoundData> none;
  return Loader().Load(audioConfigNode ? audioConfigNode->soundsData : none, *bundle);
}

void AudioService::LoadAssetBundleSoundsAsync(
    const ::Engine::Bundle* bundle,
    std::function<void(std::optional<std::vector<std::string>>)> audioAssetsLoaded) {
  // A null bundle is only logged; the callback is not called in that case.
  if (!bundle) {
    Log::Error("Unable to load sounds assets a from given AssetBundle.");
    return;
  }
  // Unlike the synchronous load, this expression yields a copy of the sound list, because its
  // other branch is a temporary.
  Loader().LoadAsync(audioConfigNode ? audioConfigNode->soundsData : std::vector<SoundData>{},
                     bundle, std::move(audioAssetsLoaded));
}

void AudioService::UnloadAssetBundleSounds(const std::vector<std::string>* loadedSoundsKeys) {
  Loader().Unload(loadedSoundsKeys);
}

void AudioService::SetGlobalAudioMixerGroup(MixerGroup group) {
  // Null is refused and the current group stays. Clearing it is the job of
  // ResetOutputAudioMixerGroup.
  if (!group) {
    Log::Warning("Unable to find specified AudioMixerGroup.");
    return;
  }
  // Stored before the loop, since the sources are told of the change without being given the
  // group.
  audioMixerGroup = std::move(group);
  for (SoundType type : kSoundTypes)
    for (auto& source : LiveSources(type)) source->SetGlobalAudioMixerGroup();
}

void AudioService::ResetOutputAudioMixerGroup() {
  audioMixerGroup = nullptr;
  for (SoundType type : kSoundTypes)
    for (auto& source : LiveSources(type)) source->SetGlobalAudioMixerGroup();
}

void SoundParameter::Describe(Base::TypeBuilder<SoundParameter> type) {
  type.Named("Tarvello.Audio.SoundParameter")
      .Module("Tarvello.Core")
      .Field("soundKey", &SoundParameter::soundKey);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void AudioParam::Describe(Base::TypeBuilder<AudioParam> type) {
  type.Named("Tarvello.Audio.AudioParam").Module("Tarvello.Core").Inherits<SoundParameter>();
}
#pragma GCC diagnostic pop

void AudioCommands::Describe(Base::TypeBuilder<AudioCommands> type) {
  type.Named("Tarvello.Audio.AudioCommands")
      .Module("Tarvello.Core")
      .Method("Play", &AudioCommands::Play)
      .Method("PlayPredefinedButtonSound", &AudioCommands::PlayPredefinedButtonSound);
}

// Does nothing for a null parameter or when no audio service is available.
void AudioCommands::Play(SoundParameter* soundParameter) {
  if (!soundParameter) return;
  if (IAudioService* service = Core::Audio()) service->Play(soundParameter->soundKey);
}

void AudioCommands::PlayPredefinedButtonSound() {
  // Each link may be absent, the service as well as its predefined sounds, and the click is then
  // skipped silently.
  if (IAudioService* service = Core::Audio())
    if (IPredefinedSounds* sounds = service->PredefinedSounds()) sounds->ButtonClick().Play();
}

void PredefinedSound::Play() {
  // An empty key means the sound was not configured, and catching it here gives a clearer message
  // than a failed lookup would.
  if (key.empty()) {
    Log::Error("PredefinedSound you're trying to play is undefined in the Audio Config Node.");
    return;
  }
  // The explicit empty callback selects the overload below; a bare Play() would call this method
  // again.
  Play(Callback{});
}

// The key is not checked here, so an unknown one is reported by the service's lookup. Without a
// service nothing plays and the callback is not called.
void PredefinedSound::Play(std::function<void()> playbackEndedCallback) {
  if (IAudioService* service = Core::Audio()) service->Play(key, std::move(playbackEndedCallback));
}

}  // namespace Tarvello::Audio
