/*
 * Wraps engine audio sources as scene components and recycles them through two pools, one of bare
 * sources on a shared holder and one of whole scene objects for positioned sounds. Get moves an
 * element from idle to active, creating one if none is left, and Release moves it back. Without a
 * holder, which needs a scene manager at construction, the pools hand out null.
 */
#include "framework/audio/AudioEmitter.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/engine/EngineContext.h"

namespace Tarvello::Audio {

namespace {

::Engine::GameObject* NewHolder(const char* name) {
  ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  if (!scenes) return nullptr;
  return &Tarvello::Engine::EngineContext::CreatePersistentObject(*scenes, name);
}

// Tells the caller whether the element was in the list, which Release uses to recognise elements
// that are currently handed out.
template <typename T>
bool Forget(std::vector<T*>& list, T* element) {
  auto found = std::find(list.begin(), list.end(), element);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

}  // namespace

void AudioEmitter::SetSpatialBlend(float value) {
  spatialBlend = std::clamp(value, 0.0f, 1.0f);
  // The comparison holds for any blend above zero: 0.01 makes the source positioned, while -0.5 is
  // clamped to 0 and does not.
  source.SetPositioned(spatialBlend >= std::numeric_limits<float>::denorm_min());
}

void AudioEmitter::LateUpdate() {
  if (!source.Positioned()) return;
  glm::vec3 place = GetTransform().Position();
  // Only x and y are passed on; depth plays no part.
  source.SetPosition(place.x, place.y);
}

void AudioEmitter::OnDisable() { source.Stop(); }

AudioSourceObjectPool::AudioSourceObjectPool()
    : holder(NewHolder("Tarvello.Audio.AudioSourceObjectPoolRoot")) {}

AudioSourceObjectPool::~AudioSourceObjectPool() { Clear(); }

AudioEmitter* AudioSourceObjectPool::Create() {
  if (!holder) return nullptr;
  ++count;
  return &holder->AddComponent<AudioEmitter>();
}

AudioEmitter* AudioSourceObjectPool::Get() {
  AudioEmitter* element = nullptr;
  // Handles that yield null are discarded, and the search goes on until a live element turns up or
  // the list is empty.
  while (!idle.empty() && !element) {
    element = idle.back().Get();
    idle.pop_back();
  }
  if (!element) element = Create();
  if (element) active.push_back(element);
  return element;
}

void AudioSourceObjectPool::Release(AudioEmitter* element) {
  // A second release finds nothing in active and stops here, so one source cannot be idle twice
  // and be given to two sounds.
  if (!element || !Forget(active, element)) return;
  idle.emplace_back(element);
}

void AudioSourceObjectPool::Populate(int wanted) {
  // Counts idle elements only: with 3 idle and 5 wanted, 2 are created.
  while (static_cast<int>(idle.size()) < wanted) {
    AudioEmitter* element = Create();
    // Without this exit the loop would never end when there is no holder.
    if (!element) return;
    idle.emplace_back(element);
  }
}

void AudioSourceObjectPool::Clear() {
  for (auto& element : idle)
    if (element && element->HasObject()) element->Object().DestroyComponent(*element);
  idle.clear();
  active.clear();
  count = 0;
  if (holder) holder->Destroy();
  // Create returns null from here on, so a cleared pool stays empty.
  holder = nullptr;
}

AudioSceneObjectObjectPool::AudioSceneObjectObjectPool()
    : holder(NewHolder("Tarvello.Audio.AudioSceneObjectObjectPoolRoot")) {}

AudioSceneObjectObjectPool::~AudioSceneObjectObjectPool() { Clear(); }

::Engine::GameObject* AudioSceneObjectObjectPool::Create() {
  if (!holder) return nullptr;
  ::Engine::GameObject& object = holder->AddChild("3dSoundSceneObject");
  object.AddComponent<AudioEmitter>();
  ++count;
  return &object;
}

::Engine::GameObject* AudioSceneObjectObjectPool::Get() {
  ::Engine::GameObject* element = nullptr;
  while (!idle.empty() && !element) {
    element = idle.back().Get();
    idle.pop_back();
  }
  if (!element) element = Create();
  if (element) active.push_back(element);
  return element;
}

void AudioSceneObjectObjectPool::Release(::Engine::GameObject* element) {
  if (!element) return;
  if (holder) element->SetParent(holder.Get(), false);
  // Comes after the change of parent, so that zero is relative to the holder.
  element->Transform().SetLocalPosition({0, 0, 0});
  if (!Forget(active, element)) return;
  idle.emplace_back(element);
}

void AudioSceneObjectObjectPool::Populate(int wanted) {
  while (static_cast<int>(idle.size()) < wanted) {
    ::Engine::GameObject* element = Create();
    if (!element) return;
    idle.emplace_back(element);
  }
}

void AudioSceneObjectObjectPool::Clear() {
  for (auto& element : idle)
    if (element) element->Destroy();
  idle.clear();
  active.clear();
  count = 0;
  if (holder) holder->Destroy();
  holder = nullptr;
}

}  // namespace Tarvello::Audio
