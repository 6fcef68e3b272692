/*
 * Implements one sound instance: it picks the entries to play, gets an emitter, loads the clip,
 * and plays, fades and finally gives up the emitter. Creation runs through source, settings and
 * clip in that order, since settings and clip are written to the emitter. After a start, a
 * supervisor watch notices the end and runs the end handling, which either moves on to the next
 * entry, repeating those steps, or reports the end. The instance's own volume is only one factor
 * of what is heard; the rest comes from the service and from named tag and type properties.
 */
#include "framework/audio/CoreAudioSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/bundles/Resources.h"
#include "engine/platform/SafePath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/audio/AssetBundleSoundLoader.h"
#include "framework/audio/AudioEmitter.h"
#include "framework/audio/AudioProperties.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/Supervisor.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Audio {

namespace {

// The smallest positive float, so comparing with it separates zero from practically every audible
// level.
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
constexpr const char* kNoService =
    "There's no Audio Service available. 'CoreAudioSource' may only be used with Audio Service.";

double Now() { return Base::Clock::Current().RealTimeSinceStart(); }

// Null when no audio service is there, and also when the one there is another implementation of
// the interface.
AudioService* RunningService() { return dynamic_cast<AudioService*>(Core::Audio()); }

/// Waits one frame and tells how long it lasted in real time.
struct FrameTimer {
  double last = Now();
  // Measures from the previous call, or from construction the first time, so the first step of a
  // fade is close to zero. The waiting itself is done by the caller's co_await.
  float Next() {
    double now = Now();
    float delta = static_cast<float>(now - last);
    last = now;
    return delta;
  }
};

}  // namespace

// Construction is split in two because ApplySettings calls shared_from_this, which works only once
// a shared_ptr owns the object. The result is not null even when the list is empty or no source
// was found; such an instance simply has no emitter.
std::shared_ptr<CoreAudioSource> CoreAudioSource::Create(
    std::vector<SoundData> soundsDataList, bool shouldAudioServiceManage, std::string soundKey,
    SceneObject sceneObject, MixerGroup group, bool overwriteMixer,
    std::function<void(ICoreAudioSource&)> onClipLoaded) {
  std::shared_ptr<CoreAudioSource> instance(new CoreAudioSource());
  instance->Construct(std::move(soundsDataList), shouldAudioServiceManage, std::move(soundKey),
                      sceneObject, std::move(group), overwriteMixer, std::move(onClipLoaded));
  return instance;
}

// The fades and the streaming load run on the host and use this object, so they are stopped before
// its members go.
CoreAudioSource::~CoreAudioSource() {
  StopRoutine(fade);
  StopRoutine(fadeOut);
  StopRoutine(streaming);
}

void CoreAudioSource::Construct(std::vector<SoundData> list, bool managed, std::string soundKey,
                                SceneObject reference, MixerGroup group, bool overwrite,
                                std::function<void(ICoreAudioSource&)> onClipLoaded) {
  if (list.empty()) return;
  AudioService* service = RunningService();
  if (!service) {
    Log::Error(kNoService);
    return;
  }
  // An instance made before the service is up gets its service pointer from the success event
  // instead; until then audioService is null. Both subscriptions are tied to the lifetime, so they
  // end with the instance.
  if (service->IsInitialized()) Bind();
  service->InitializationSucceeded.Connect([this] { Bind(); }, lifetime);
  service->Deinitialized.Connect(
      [this] {
        // Destroy returns at once for a managed instance, so for those this only drops the service
        // pointer.
        Unbind();
        Destroy();
      },
      lifetime);

  isManagedByAudioService = managed;
  // The first entry decides the order for the whole list; the setting on later entries is not
  // read.
  sequenceOfPlay = list.front().sequenceOfPlay;
  // The first entry becomes the current one and the rest wait in clipsToPlay. BuildPlayList
  // returns at least one entry because an empty list was turned away above.
  clipsToPlay = BuildPlayList(std::move(list), soundKey);
  soundData = clipsToPlay.front();
  clipsToPlay.erase(clipsToPlay.begin());
  referenceSceneObject = reference;
  // Remembered once, so that ReturnSource picks the pool the source was taken from even if the
  // reference object is gone by then.
  hadReferenceSceneObject = referenceSceneObject.Get() != nullptr;
  overwriteAudioMixerGroup = overwrite;
  audioMixerGroup = std::move(group);
  key = soundData.key;

  if (!ObtainSource()) {
    Log::Error(fmt::format("Audio Source is empty. The Sound with a key: '{0}' won't be played.",
                           soundData.key));
    return;
  }
  ApplySettings();
  LoadClip(std::move(onClipLoaded));
}

void CoreAudioSource::Bind() { audioService = RunningService(); }
void CoreAudioSource::Unbind() { audioService = nullptr; }

// Turns the entries of a key into the queue to play: one entry for the two single-sound modes, the
// whole list for the others. The list must not be empty.
std::vector<Configuration::SoundData> CoreAudioSource::BuildPlayList(std::vector<SoundData> list,
                                                                     const std::string& requested) {
  using Configuration::SequenceOfPlay;
  auto& random = Base::Random::Default();
  const int count = static_cast<int>(list.size());
  switch (sequenceOfPlay) {
    case SequenceOfPlay::PlayOneRandomSound:
      return {list[static_cast<std::size_t>(random.Range(0, count))]};
    case SequenceOfPlay::PlayAllSoundsRandomlyOneByOne:
      // Shuffles from the back: the last open position is swapped with a pick from the positions
      // up to and including it. With three entries, position 2 is settled first, then position 1,
      // and position 0 is what remains.
      for (int n = count; n >= 2; --n)
        std::swap(list[static_cast<std::size_t>(random.Range(0, n))],
                  list[static_cast<std::size_t>(n - 1)]);
      return list;
    case SequenceOfPlay::PlayAllSoundsOneByOne:
      return list;
    case SequenceOfPlay::PlayOneSound:
      break;
  }
  // A persisted counter steps through the entries, one per created instance. With three entries
  // and a stored 0, successive instances take 0, 1 and 2 and leave 3 behind; 3 is out of range, so
  // the next takes 0 and stores 1. The check also covers a list that has become shorter since the
  // value was saved. The counter is named after the requested key, so a group has its own.
  auto position = AudioProperties::GetPersistentIntProperty(requested + "_PlayOneSound", 0);
  std::int32_t index = position->Value();
  if (index < 0 || index >= count) index = 0;
  SoundData chosen = list[static_cast<std::size_t>(index)];
  position->SetValue(index + 1);
  return {chosen};
}

// Gives the instance an emitter and returns it, or null if none could be had. Managed instances
// borrow from a pool: a bare source, or a whole pooled object when there is a reference object to
// attach to. Unmanaged ones use the caller's object, or make one.
AudioEmitter* CoreAudioSource::ObtainSource() {
  if (isManagedByAudioService) {
    if (AudioService* service = GetAudioService()) {
      // When moving to the next entry, the earlier source goes back first, so an instance holds
      // one pooled source at a time.
      if (hasEmitter) ReturnSource();
      if (!hadReferenceSceneObject) {
        audioSource = service->GetAudioSourceObjectPool().Get();
      } else if (::Engine::GameObject* pooled = service->GetAudioSceneObjectObjectPool().Get()) {
        sceneObject = pooled;
        audioSource = pooled->GetComponent<AudioEmitter>();
      }
    }
  } else {
    // The object is chosen in this order: the caller's, one kept from an earlier entry, then a new
    // one in the active scene or, without an active scene, the persistent one. A new object is
    // marked as owned so that Destroy removes it whole.
    if (referenceSceneObject) sceneObject = referenceSceneObject;
    if (!sceneObject) {
      ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
      if (scenes) {
        ::Engine::Scene* scene = scenes->ActiveScene();
        if (!scene) scene = &scenes->PersistentScene();
        sceneObject = &scene->CreateObject(soundData.key);
        ownsSceneObject = true;
      }
    }
    // The next entry of an unmanaged list reuses the emitter; the old clip is taken off so that
    // Clip() does not report it while the new one loads.
    if (audioSource) {
      audioSource->source.SetClip(nullptr);
    } else if (sceneObject) {
      AudioEmitter* existing = sceneObject->GetComponent<AudioEmitter>();
      audioSource = existing ? existing : &sceneObject->AddComponent<AudioEmitter>();
    }
  }
  hasEmitter = audioSource.Get() != nullptr;
  return audioSource.Get();
}

// Cleans the emitter of clip and output group before it is released, so the next taker does not
// inherit them. The running service is looked up when the bound pointer is null.
void CoreAudioSource::ReturnSource() {
  AudioService* service = audioService ? audioService : RunningService();
  if (AudioEmitter* emitter = audioSource.Get()) {
    emitter->source.Stop();
    emitter->source.SetClip(nullptr);
    emitter->outputAudioMixerGroup = nullptr;
  }
  if (service) {
    if (!hadReferenceSceneObject) {
      service->GetAudioSourceObjectPool().Release(audioSource.Get());
    } else {
      service->GetAudioSceneObjectObjectPool().Release(sceneObject.Get());
    }
  }
  if (hadReferenceSceneObject) sceneObject = nullptr;
  audioSource = nullptr;
  hasEmitter = false;
}

// Copies the current entry's settings to the emitter and registers the instance with the service.
// It runs again for each entry of a list, so volume, pitch, loop and blend set by a caller are
// replaced by the next entry's defaults.
void CoreAudioSource::ApplySettings() {
  key = soundData.key;
  tag = soundData.tag;
  // A sound without a tag gets neutral properties of its own, so UpdateVolume can multiply them in
  // without testing for null. With a tag, mute and volume are persistent and the fade factor is
  // temporary.
  if (tag.empty()) {
    tagMuted = std::make_shared<SmartProperty<bool>>(false);
    tagVolume = std::make_shared<SmartProperty<float>>(1.0f);
    tagMuteFadeVolume = std::make_shared<SmartProperty<float>>(1.0f);
  } else {
    tagMuted =
        AudioProperties::GetPersistentBoolProperty("AudioTagProperty_" + tag + "_Mute", false);
    tagVolume =
        AudioProperties::GetPersistentFloatProperty("AudioTagProperty_" + tag + "_Volume", 1.0f);
    tagMuteFadeVolume = AudioProperties::GetTemporaryFloatProperty(
        "AudioMutedFadeTagProperty_" + tag + "_Volume", 1.0f);
  }
  typeMuteFadeVolume = AudioProperties::GetTemporaryFloatProperty(
      fmt::format("AudioMutedFadeTypeProperty_{0}_Volume", SoundTypeName(soundData.type)), 1.0f);

  AudioEmitter* emitter = Emitter();
  if (!emitter) return;
  const auto& playback = soundData.soundPlaybackData;
  emitter->source.SetLoop(playback.loop);
  emitter->source.SetPitch(playback.defaultPitch);
  volume = std::clamp(playback.defaultVolume, 0.0f, 1.0f);
  UpdateVolume();
  emitter->playOnAwake = false;
  emitter->bypassEffects = playback.bypassEffects;
  emitter->bypassListenerEffects = playback.bypassListenerEffects;
  emitter->bypassReverbZones = playback.bypassReverbZones;
  emitter->priority = playback.priority;
  emitter->source.SetPan(playback.stereoPan);
  emitter->SetSpatialBlend(playback.spatialBlend);
  emitter->ignoreListenerPause = false;
  emitter->source.SetTime(0.0f);
  // A null group leaves the emitter's present output alone.
  if (MixerGroup group = GetMixerGroup()) emitter->outputAudioMixerGroup = group;
  // Any blend above zero counts as spatial; for a flat sound the emitter keeps its earlier
  // distance settings.
  if (playback.spatialBlend >= kSmallest) {
    emitter->reverbZoneMix = playback.reverbZoneMix;
    emitter->dopplerLevel = playback.dopplerLevel;
    emitter->spread = playback.spread;
    emitter->rolloffMode = playback.roloffMode;
    emitter->minDistance = static_cast<float>(playback.minDistance);
    emitter->maxDistance = static_cast<float>(playback.maxDistance);
  }
  // A pooled object is hung under the caller's object at its origin, so the sound follows it. An
  // unmanaged instance already sits on the caller's object and needs no parent.
  if (isManagedByAudioService && referenceSceneObject && sceneObject &&
      sceneObject != referenceSceneObject) {
    sceneObject->SetParent(referenceSceneObject.Get(), false);
    sceneObject->Transform().SetLocalPosition({0, 0, 0});
  }
  // From here on the service can reach the instance for volume and output changes. The volume is
  // then computed once more, now as a registered instance.
  if (AudioService* service = GetAudioService()) service->AddAudioSource(shared_from_this());
  UpdateVolume();
}

// Finds the clip by the entry's source. Resources and bundles are answered within this call,
// whereas shipped files arrive at least a frame later through StreamClip, so callers cannot count
// on a clip on return. An unknown source ends with a null clip, which HandClip reports.
void CoreAudioSource::LoadClip(std::function<void(ICoreAudioSource&)> onClipLoaded) {
  const std::string& path = soundData.pathToAudioFile;
  const std::string& source = soundData.soundSource;
  std::shared_ptr<::Engine::AudioClip> clip;
  if (source == SoundSource::Resources) {
    ::Engine::Resources* resources = audioService ? audioService->GetResources() : nullptr;
    if (resources) {
      if (auto location = audioService->LocateSound(path)) {
        // Every sound of one file shares its clip; a bundle's entry is told apart by its bundle.
        std::string shared = location->bundle
                                 ? fmt::format("{}:{}", location->bundle->Serial(), location->name)
                                 : location->name;
        auto decoded = audioService->Clips().Get(
            shared, [&]() -> ::Engine::Result<std::shared_ptr<::Engine::AudioClip>> {
              auto bytes = resources->Read(*location);
              if (!bytes) return bytes.GetStatus();
              return ::Engine::AudioClip::Decode(bytes.Take(), location->name);
            });
        if (decoded)
          clip = decoded.Take();
        else
          Log::Warning(decoded.Error());
      }
    }
  } else if (source == SoundSource::StreamingAssets) {
    if (!Core::EngineBehaviourHost() || !audioService) return;
    // The path comes from configuration that can be patched remotely: it must name a file
    // inside the shipped folder.
    auto location = ::Engine::PathInside(audioService->StreamingAssetsFolder(), path);
    if (!location) {
      Log::Error(location.Error());
      return;
    }
    // A load still pending is stopped first, so that it cannot hand over its clip after the newer
    // one.
    StopRoutine(streaming);
    streaming = StartRoutine(StreamClip(location->string(), std::move(onClipLoaded)));
    return;
  } else if (source == SoundSource::AssetBundle) {
    AssetBundleSoundLoader* loader = audioService ? audioService->BundleSoundLoader() : nullptr;
    if (!loader || loader->LoadedAudioClips().empty()) {
      Log::Error(fmt::format(
          "You're trying to load a sound from the AssetBundle, but it appears that you forgot to "
          "load the Asset Bundle first. Requested asset: '{0}'.",
          path));
      return;
    }
    // Bundle clips are found by the sound's key; the path appears only in messages.
    auto found = loader->LoadedAudioClips().find(key);
    if (found == loader->LoadedAudioClips().end()) {
      Log::Warning(fmt::format(
          "You're trying to load a sound with a key: '{0}' from the AssetBundle, but it appears "
          "that there is no sound with a given key.",
          key));
    } else {
      clip = found->second;
    }
  }
  HandClip(std::move(clip), onClipLoaded);
}

// The callback runs after the clip is on the emitter, and not at all when there is no clip.
void CoreAudioSource::HandClip(std::shared_ptr<::Engine::AudioClip> clip,
                               const std::function<void(ICoreAudioSource&)>& onClipLoaded) {
  if (!clip) {
    Log::Warning(
        fmt::format("There is no sound with a key: '{0}' and a source: '{1}' at a path: '{2}'.",
                    key, soundData.soundSource, soundData.pathToAudioFile));
    return;
  }
  SetClip(std::move(clip));
  if (onClipLoaded) onClipLoaded(*this);
}

// Both parameters are taken by value because the routine outlives the call that started it.
Base::Routine CoreAudioSource::StreamClip(std::string location,
                                          std::function<void(ICoreAudioSource&)> done) {
  // The token is taken before the wait, since the instance may be destroyed meanwhile. No member
  // may be touched after the wait until the token has been checked.
  Base::LifetimeToken alive = lifetime.GetToken();
  co_await Base::NextFrame{};
  if (!alive.Alive()) co_return;
  // The handle is cleared because this routine is about to end by itself and needs no stopping.
  streaming = {};
  auto clip = audioService ? audioService->Clips().Get(
                                 location, [&] { return ::Engine::AudioClip::Load(location); })
                           : ::Engine::AudioClip::Load(location);
  if (!clip) {
    Log::Error(clip.Error());
    co_return;
  }
  HandClip(clip.Take(), done);
  // Raised after HandClip, so those waiting in Play find the clip in place.
  ClipLoaded.Raise();
}

void CoreAudioSource::SetClip(std::shared_ptr<::Engine::AudioClip> clip) {
  if (AudioEmitter* emitter = Emitter()) emitter->source.SetClip(std::move(clip));
}

std::shared_ptr<::Engine::AudioClip> CoreAudioSource::Clip() const {
  AudioEmitter* emitter = Emitter();
  return emitter ? emitter->source.Clip() : nullptr;
}

// Logs when no service is bound, so it is meant for steps that need one. Places where a missing
// service is acceptable read the field directly.
AudioService* CoreAudioSource::GetAudioService() const {
  if (!audioService) Log::Error(kNoService);
  return audioService;
}

// With the override on, the instance's own group wins even when it is null; otherwise the
// service's global group applies.
MixerGroup CoreAudioSource::GetMixerGroup() const {
  if (overwriteAudioMixerGroup) return audioMixerGroup;
  return audioService ? audioService->GlobalMixerGroup() : nullptr;
}

void CoreAudioSource::UpdateVolume() {
  AudioEmitter* emitter = Emitter();
  // The tag properties are still null before ApplySettings has run, in which case there is nothing
  // to compute yet.
  if (!emitter || !audioService || !tagMuted) return;
  const AudioService& service = *audioService;
  const SoundType type = soundData.type;
  // A temporary mute silences outright only once its fade has reached zero; before that its
  // falling factor is multiplied in below, which keeps the fade audible.
  const bool silent = service.MasterMuted() || service.TypeMuted(type) || tagMuted->Value() ||
                      (service.TemporaryMuteHeld() && service.TemporaryMuteVolume() <= kSmallest);
  float heard = 0.0f;
  if (!silent)
    heard = volume * service.TypeVolume(type) * service.MasterVolume() * tagVolume->Value() *
            tagMuteFadeVolume->Value() * typeMuteFadeVolume->Value() * service.MuteFadeVolume() *
            service.TemporaryMuteVolume();
  // As an example, an own volume of 0.8 with type and master at 0.5 and all other factors at 1
  // gives 0.2.
  emitter->source.SetVolume(std::clamp(heard, 0.0f, 1.0f));
}

// Starts at once if the clip is there; otherwise waits for ClipLoaded and starts then.
void CoreAudioSource::Play(Callback callback, float startTime) {
  if (Clip()) {
    StartPlaying(std::move(callback), startTime);
    return;
  }
  // The handler has to disconnect itself, but its connection exists only after Connect returns.
  // The shared holder is captured first and filled afterwards.
  auto connection = std::make_shared<Base::Connection>();
  *connection = ClipLoaded.Connect(
      [this, connection, callback = std::move(callback), startTime] {
        ClipLoaded.Disconnect(*connection);
        StartPlaying(callback, startTime);
      },
      lifetime);
}

void CoreAudioSource::StartPlaying(Callback callback, float startTime) {
  AudioEmitter* emitter = Emitter();
  if (!emitter || !emitter->source.Clip()) {
    Log::Error(fmt::format("Error while trying to start playing sound with a key: '{0}'.", key));
    return;
  }
  // Starting a paused sound resumes it where it stood; the new callback and start time are not
  // used, and the earlier callback stays.
  if (paused) {
    Resume();
    return;
  }
  // A start while playing is ignored along with its callback.
  if (emitter->source.IsPlaying()) return;
  playCallback = std::move(callback);
  if (startTime > 0.0f) emitter->source.SetTime(startTime);
  // A sound effect started under a master or Sfx mute is skipped rather than played silently. Its
  // callback is dropped, but the end handling still runs, so a managed source goes back to the
  // pool.
  if (soundData.type == SoundType::Sfx && audioService &&
      (audioService->IsMuted() || audioService->IsMuted(SoundType::Sfx))) {
    playCallback = nullptr;
    PlaybackEnded();
    return;
  }
  if (!emitter->Enabled()) emitter->SetEnabled(true);
  emitter->source.Play();
  // One watch per instance: a stop and a new start before the watcher's next look keep it.
  if (watched) return;
  if (Supervisor* supervisor = Supervisor::Instance()) {
    watched = true;
    // The watch holds a weak pointer so that it does not keep the instance alive; an expired
    // instance counts as finished, which ends the watch.
    std::weak_ptr<CoreAudioSource> self = weak_from_this();
    supervisor->Observe<std::weak_ptr<CoreAudioSource>>(
        self,
        [](const std::weak_ptr<CoreAudioSource>& observed) {
          auto instance = observed.lock();
          return !instance || instance->Finished();
        },
        [self] {
          if (auto instance = self.lock()) {
            // Cleared before the end handling, because that may start the next entry, which needs
            // a new watch.
            instance->watched = false;
            instance->PlaybackEnded();
          }
        });
  }
}

bool CoreAudioSource::Finished() const {
  AudioEmitter* emitter = Emitter();
  if (!emitter) return true;
  // While the application is paused or out of focus, a quiet source is not taken for an ended one,
  // so lists do not advance and callbacks do not fire then. A lost emitter counts as finished
  // regardless.
  if (emitter->source.IsPlaying() || paused) return false;
  return !AudioService::ApplicationPaused() && AudioService::ApplicationFocused();
}

void CoreAudioSource::PlaybackEnded() {
  // Removal from the registry or a callback may drop the last other reference, so one is held
  // until this method returns.
  auto self = shared_from_this();
  AudioService* service = audioService;
  if (!Emitter()) {
    SoundPlaybackStopped.Raise();
    if (auto callback = std::exchange(playCallback, nullptr)) callback();
    if (isManagedByAudioService && service) service->RemoveAudioSource(this);
    return;
  }
  if (!clipsToPlay.empty()) {
    // The registry is kept by sound type, so the instance is removed while soundData still
    // describes the entry that ended. ApplySettings registers it again for the next.
    if (service) service->RemoveAudioSource(this);
    soundData = clipsToPlay.front();
    clipsToPlay.erase(clipsToPlay.begin());
    if (!ObtainSource()) return;
    ApplySettings();
    // The stored callback is passed along from entry to entry, so it runs after the last one and
    // not between them.
    LoadClip([this](ICoreAudioSource&) { StartPlaying(playCallback, 0.0f); });
    return;
  }
  SoundPlaybackStopped.Raise();
  // The callback is taken out before it is called, so it runs once, and a new one stored during
  // the call is not wiped.
  if (auto callback = std::exchange(playCallback, nullptr)) callback();
  // An unmanaged instance keeps its emitter, clip and registration, so it can be started again
  // until it is destroyed.
  if (!isManagedByAudioService) return;
  if (service) service->RemoveAudioSource(this);
  if (hasEmitter) ReturnSource();
}

Base::RoutineHandle CoreAudioSource::StartRoutine(Base::Routine routine) {
  auto* host = Core::EngineBehaviourHost();
  if (!host) return {};
  return host->StartRoutine(std::move(routine));
}

void CoreAudioSource::StopRoutine(Base::RoutineHandle& routine) {
  if (!routine) return;
  if (auto* host = Core::EngineBehaviourHost()) host->StopRoutine(routine);
  routine = {};
}

void CoreAudioSource::FadeIn(float fadeTime, Callback playbackEnded) {
  fade = StartRoutine(FadeInRoutine(fadeTime, std::move(playbackEnded)));
}

Base::Routine CoreAudioSource::FadeInRoutine(float fadeTime, Callback playbackEnded) {
  Base::LifetimeToken alive = lifetime.GetToken();
  // The volume at this moment is the goal, and the rise starts from zero. With a goal of 0.8, a
  // fade of 2 seconds and frames of 0.5 seconds, each frame adds 0.2, so about four frames reach
  // it. Real time is used, so uneven frames do not change the length.
  const float target = volume;
  volume = 0.0f;
  UpdateVolume();
  Play(std::move(playbackEnded), 0.0f);
  FrameTimer timer;
  while (true) {
    float delta = timer.Next();
    if (volume >= target) {
      volume = std::clamp(target, 0.0f, 1.0f);
      UpdateVolume();
      fade = {};
      co_return;
    }
    volume = std::clamp(volume + target * delta / fadeTime, 0.0f, 1.0f);
    UpdateVolume();
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
}

void CoreAudioSource::FadeOut(float fadeTime) {
  // Both fades write the same volume, so a running fade-in is stopped first.
  StopRoutine(fade);
  fadeOut = StartRoutine(FadeOutRoutine(fadeTime));
}

Base::Routine CoreAudioSource::FadeOutRoutine(float fadeTime) {
  Base::LifetimeToken alive = lifetime.GetToken();
  const float start = volume;
  FrameTimer timer;
  while (volume > kSmallest) {
    float delta = timer.Next();
    // The step is a share of the starting volume, so the fade takes fadeTime whatever the level it
    // began at.
    volume = std::clamp(volume - start * delta / fadeTime, 0.0f, 1.0f);
    UpdateVolume();
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
  }
  fadeOut = {};
  // The former volume is put back, so a later start is heard at that level instead of at zero.
  volume = std::clamp(start, 0.0f, 1.0f);
  UpdateVolume();
  Stop();
}

void CoreAudioSource::Pause() {
  AudioEmitter* emitter = Emitter();
  if (!emitter || !emitter->source.IsPlaying() || paused) return;
  // The flag keeps Finished from taking the halted source for an ended one. Resume clears it only
  // after the source runs again, for the same reason.
  paused = true;
  emitter->source.Pause();
}

void CoreAudioSource::Resume() {
  AudioEmitter* emitter = Emitter();
  if (!emitter || !paused) return;
  emitter->source.UnPause();
  paused = false;
}

void CoreAudioSource::Stop() {
  // With the flag cleared, the watch can see the sound as finished; the end handling comes from
  // there and not from this call.
  paused = false;
  if (AudioEmitter* emitter = Emitter()) emitter->source.Stop();
}

void CoreAudioSource::SetAudioMixerGroup(MixerGroup group) {
  overwriteAudioMixerGroup = true;
  audioMixerGroup = std::move(group);
  if (AudioEmitter* emitter = Emitter()) emitter->outputAudioMixerGroup = GetMixerGroup();
}

void CoreAudioSource::ResetAudioMixerGroup() {
  overwriteAudioMixerGroup = false;
  audioMixerGroup = nullptr;
  if (AudioEmitter* emitter = Emitter()) emitter->outputAudioMixerGroup = GetMixerGroup();
}

// Called for a new global group; an instance with its own override keeps that one.
void CoreAudioSource::SetGlobalAudioMixerGroup() {
  if (AudioEmitter* emitter = Emitter()) emitter->outputAudioMixerGroup = GetMixerGroup();
}

void CoreAudioSource::Destroy() {
  // A managed emitter belongs to the pool and must not be destroyed here.
  if (isManagedByAudioService) return;
  StopRoutine(fade);
  StopRoutine(fadeOut);
  StopRoutine(streaming);
  // An object made by this instance goes as a whole, emitter included; on a caller's object only
  // the emitter component is removed.
  if (ownsSceneObject && sceneObject) {
    sceneObject->Destroy();
  } else if (AudioEmitter* emitter = Emitter()) {
    emitter->source.Stop();
    if (emitter->HasObject()) emitter->Object().DestroyComponent(*emitter);
  }
  audioSource = nullptr;
  hasEmitter = false;
}

bool CoreAudioSource::IsPlaying() const {
  AudioEmitter* emitter = Emitter();
  return emitter && emitter->source.IsPlaying();
}

void CoreAudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  UpdateVolume();
}

float CoreAudioSource::Time() const {
  AudioEmitter* emitter = Emitter();
  return emitter ? emitter->source.Time() : 0.0f;
}

void CoreAudioSource::SetTime(float value) {
  AudioEmitter* emitter = Emitter();
  if (!emitter) return;
  // A position equal to the length is refused too: for a clip of 3 seconds, 3.0 is rejected and
  // 2.9 is set. Without a clip there is no length to compare with, and the value goes straight to
  // the source.
  if (auto clip = emitter->source.Clip(); clip && value >= clip->Length()) {
    Log::Warning(fmt::format(
        "Playback position you are trying to set ({0}) is greater than the Audio Clip's length "
        "({1}).",
        value, clip->Length()));
    return;
  }
  emitter->source.SetTime(value);
}

// The accessors from here on work on the current emitter and keep no copy. Without an emitter,
// getters give zero or false, pitch included, and setters do nothing.
float CoreAudioSource::SpatialBlend() const {
  AudioEmitter* emitter = Emitter();
  return emitter ? emitter->spatialBlend : 0.0f;
}
void CoreAudioSource::SetSpatialBlend(float value) {
  if (AudioEmitter* emitter = Emitter()) emitter->SetSpatialBlend(value);
}
bool CoreAudioSource::Spatialize() const {
  AudioEmitter* emitter = Emitter();
  return emitter && emitter->spatialize;
}
void CoreAudioSource::SetSpatialize(bool value) {
  if (AudioEmitter* emitter = Emitter()) emitter->spatialize = value;
}
float CoreAudioSource::Pitch() const {
  AudioEmitter* emitter = Emitter();
  return emitter ? emitter->source.Pitch() : 0.0f;
}
void CoreAudioSource::SetPitch(float value) {
  if (AudioEmitter* emitter = Emitter()) emitter->source.SetPitch(value);
}
bool CoreAudioSource::Loop() const {
  AudioEmitter* emitter = Emitter();
  return emitter && emitter->source.Loop();
}
void CoreAudioSource::SetLoop(bool value) {
  if (AudioEmitter* emitter = Emitter()) emitter->source.SetLoop(value);
}
bool CoreAudioSource::Mute() const {
  AudioEmitter* emitter = Emitter();
  return emitter && emitter->source.Mute();
}
// This is the source's own mute switch, separate from the master, type and tag mutes that
// UpdateVolume weighs.
void CoreAudioSource::SetMute(bool value) {
  if (AudioEmitter* emitter = Emitter()) emitter->source.SetMute(value);
}
bool CoreAudioSource::IgnoreListenerPause() const {
  AudioEmitter* emitter = Emitter();
  return emitter && emitter->ignoreListenerPause;
}
void CoreAudioSource::SetIgnoreListenerPause(bool value) {
  if (AudioEmitter* emitter = Emitter()) emitter->ignoreListenerPause = value;
}
int CoreAudioSource::TimeSamples() const {
  AudioEmitter* emitter = Emitter();
  return emitter ? emitter->source.TimeSamples() : 0;
}
void CoreAudioSource::SetTimeSamples(int value) {
  if (AudioEmitter* emitter = Emitter()) emitter->source.SetTimeSamples(value);
}

void CoreAudioSource::GetSpectrumData(std::span<float> samples, int channel, int window) const {
  AudioEmitter* emitter = Emitter();
  // Without an emitter the caller's samples stay as they were.
  if (!emitter) return;
  if (!emitter->source.GetSpectrumData(samples, channel, static_cast<::Engine::FftWindow>(window)))
    Log::Warning(fmt::format(
        "Cannot read the spectrum of {0} samples on channel {1}: the count must be a power of two "
        "from 64 to 8192 and the clip must have that channel.",
        samples.size(), channel));
}

}  // namespace Tarvello::Audio
