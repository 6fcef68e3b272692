#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Tarvello::Audio {

/// A named output group that sounds are routed to. The engine mixes every source into one
/// output, so a group only names where a sound belongs.
class AudioMixerGroup {
 public:
  explicit AudioMixerGroup(std::string name) : name(std::move(name)) {}
  const std::string& Name() const { return name; }

 private:
  std::string name;
};

/// The engine audio source of one sound instance, as a component of the scene object that
/// carries it: the voice itself, the settings the engine does not render (kept so they can be
/// read back), and, for positioned sounds, its place taken from the object each frame.
class AudioEmitter : public ::Engine::Component {
 public:
  ::Engine::AudioSource source;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  bool playOnAwake = false;
  bool ignoreListenerPause = false;
  bool spatialize = false;
  std::int32_t priority = 128;
  float spatialBlend = 0.0f;
  float reverbZoneMix = 1.0f;
  float dopplerLevel = 1.0f;
  std::int32_t spread = 0;
  std::int32_t rolloffMode = 0;
  float minDistance = 0.0f;
  float maxDistance = 500.0f;

  /// Positioned from the smallest positive spatial blend on.
  void SetSpatialBlend(float value);
  void LateUpdate() override;
  void OnDisable() override;
};

/// Non-positioned engine sources, all on one holder object that survives scene loads. Idle
/// sources are reused most recently returned first; the pool grows without bound.
class AudioSourceObjectPool {
 public:
  AudioSourceObjectPool();
  ~AudioSourceObjectPool();
  AudioSourceObjectPool(const AudioSourceObjectPool&) = delete;
  AudioSourceObjectPool& operator=(const AudioSourceObjectPool&) = delete;

  AudioEmitter* Get();
  void Release(AudioEmitter* element);
  void Populate(int count);
  /// Destroys the idle sources and the holder with everything on it.
  void Clear();
  ::Engine::GameObject* SceneObject() const { return holder.Get(); }
  int CountAll() const { return count; }
  int CountInactive() const { return static_cast<int>(idle.size()); }

 private:
  AudioEmitter* Create();
  Base::Handle<::Engine::GameObject> holder;
  std::vector<Base::Handle<AudioEmitter>> idle;
  std::vector<AudioEmitter*> active;
  int count = 0;
};
using AudioComponentObjectPool
    [[deprecated("AudioComponentObjectPool is obsolete. Use AudioSourceObjectPool instead.")]] =
        AudioSourceObjectPool;

/// Positioned sounds: scene objects "3dSoundSceneObject", each with one engine source, parented
/// under a holder that survives scene loads. A released object goes back under the holder.
class AudioSceneObjectObjectPool {
 public:
  AudioSceneObjectObjectPool();
  ~AudioSceneObjectObjectPool();
  AudioSceneObjectObjectPool(const AudioSceneObjectObjectPool&) = delete;
  AudioSceneObjectObjectPool& operator=(const AudioSceneObjectObjectPool&) = delete;

  ::Engine::GameObject* Get();
  void Release(::Engine::GameObject* element);
  void Populate(int count);
  void Clear();
  ::Engine::GameObject* SceneObject() const { return holder.Get(); }
  int CountAll() const { return count; }
  int CountInactive() const { return static_cast<int>(idle.size()); }

 private:
  ::Engine::GameObject* Create();
  Base::Handle<::Engine::GameObject> holder;
  std::vector<Base::Handle<::Engine::GameObject>> idle;
  std::vector<::Engine::GameObject*> active;
  int count = 0;
};

}  // namespace Tarvello::Audio
