/*
 * Keeps a single supervisor behind a shared handle and, on each update, moves fulfilled requests
 * out of the watch list before any of their actions run.
 */
#include "framework/audio/Supervisor.h"

#include <algorithm>

#include "base/Handle.h"
#include "engine/scene/GameObject.h"
#include "framework/engine/EngineContext.h"

namespace Tarvello::Audio {

namespace {
Base::Handle<Supervisor>& Current() {
  static Base::Handle<Supervisor> instance;
  return instance;
}
}  // namespace

Supervisor* Supervisor::Instance() {
  if (Supervisor* existing = Current().Get()) return existing;
  ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  if (!scenes) return nullptr;
  auto& object = Tarvello::Engine::EngineContext::CreatePersistentObject(*scenes, "Supervisor");
  Current() = &object.AddComponent<Supervisor>();
  return Current().Get();
}

void Supervisor::Deinitialize() {
  Supervisor* instance = Current().Get();
  if (!instance) return;
  instance->StopWatchingAll();
  instance->Object().Destroy();
  Current() = nullptr;
}

void Supervisor::Update() {
  for (auto& request : observedObjects)
    if (request->IsCompleted()) removeList.push_back(request);
  if (removeList.empty()) return;
  std::erase_if(observedObjects, [this](const auto& request) {
    return std::find(removeList.begin(), removeList.end(), request) != removeList.end();
  });
  // Actions run from a local list because one may call Observe or StopWatchingAll and change the
  // members. With A and C done out of A, B and C, B stays watched while A, then C, run; clearing
  // the watch list from A does not stop C.
  auto fulfilled = std::move(removeList);
  removeList.clear();
  for (auto& request : fulfilled) request->ValidateConditionFulfilled();
}

}  // namespace Tarvello::Audio
