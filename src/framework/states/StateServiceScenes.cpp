// The scene half of the state machine: the reference-counted scene table and the passes that
// unload every scene nobody needs and then load every needed one, one at a time.
#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/AsyncOperationYieldInstruction.h"
#include "framework/kernel/Log.h"
#include "framework/states/StateService.h"
#include "framework/states/StateWindows.h"

namespace Tarvello::States {

namespace {
// Shares of one scene pass: 0.4 for unloading, 0.2 booked between the two halves and 0.4 for
// loading, 1.0 together.
constexpr float kPassUnloadShare = 0.4f;
constexpr float kPassMiddleShare = 0.2f;
constexpr float kPassLoadShare = 0.4f;
}  // namespace

// Raises the count of each scene and creates missing table entries. The position in the list
// becomes the loading order, so ["Level", "Hud"] gives 0 and 1. A name listed twice is raised
// twice and keeps the later position, which the same list balances on release.
void StateService::LockScenes(const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto found = requiredScenes.Find(names[i]);
    if (found == requiredScenes.end()) {
      auto entry = std::make_unique<SceneLoadData>();
      entry->name = names[i];
      found = requiredScenes.Insert(names[i], std::move(entry)).first;
    }
    found->second->lastAssignedPriority = static_cast<int>(i);
    found->second->semaphore.Raise();
  }
}

// Lowers the counts but keeps the entries, because the next pass finds scenes to unload by walking
// the table. Unknown names are logged and skipped.
void StateService::ReleaseScenes(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    auto found = requiredScenes.Find(name);
    if (found == requiredScenes.end()) {
      Log::Info(fmt::format(
          "Can't release '{}' scene since it doesn't belong to required scenes in StateService.",
          name));
      continue;
    }
    // Back to 100, so a scene still held by someone else no longer loads by this list's order.
    found->second->ResetPriority();
    found->second->semaphore.Release();
  }
}

// Brings the loaded scenes into line with the counts: unneeded ones are unloaded first, then
// needed ones are loaded. Each scene is awaited before the next begins.
Base::Routine StateService::UpdateScenes(bool releaseMemoryAfterUnloading,
                                         std::optional<std::string> sceneNameToActivate) {
  CumulativeProgress* op = &operationsProgressTracker->RegisterOperation();
  ::Engine::SceneManager* scenes = Scenes();
  ::Engine::Scene* core = CoreScene();

  std::vector<std::string> toUnload;
  for (const auto& [name, entry] : requiredScenes) {
    // The core scene is never unloaded, whatever its count. Without a scene manager the unload
    // list stays empty.
    if (!scenes || name == CoreSceneName) continue;
    if (entry->semaphore.IsUnlocked() && scenes->IsLoaded(name)) toUnload.push_back(name);
  }

  CumulativeProgress* unloading = &op->StartSubprogress(kPassUnloadShare);
  // If the active scene is about to go, the core scene takes over first and a frame passes, so the
  // scene being unloaded is not the active one.
  if (scenes && core && scenes->ActiveScene() &&
      std::find(toUnload.begin(), toUnload.end(), scenes->ActiveScene()->Name()) !=
          toUnload.end()) {
    scenes->SetActiveScene(*core);
    co_await Base::NextFrame{};
  }
  for (const std::string& name : toUnload) {
    if (name.empty()) continue;
    Log::Info(fmt::format("Unloading scene '{}'", name));
    // Scenes share the stage equally: with two to unload, each covers half of 0.4, or 0.2 of the
    // pass.
    CumulativeProgress* sceneProgress =
        &unloading->StartSubprogress(1.0f / static_cast<float>(toUnload.size()));
    Engine::AsyncOperationYieldInstruction wait(scenes->UnloadSceneAsync(name));
    // Declared after the wait object, so it is destroyed first and the progress handler is
    // disconnected while its source still exists.
    Base::Lifetime waitLife;
    wait.ProgressChangedTo.Connect([sceneProgress](float p) { sceneProgress->SetProgress(p); },
                                   waitLife);
    co_await wait;
    unloading->FinishSubprogress();
  }
  op->FinishSubprogress();
  // The memory step costs several frames, so it is skipped when nothing was unloaded.
  if (releaseMemoryAfterUnloading && !toUnload.empty()) {
    Base::Routine step = TryFreeMemory();
    co_await std::move(step);
  }

  op->AddProgress(kPassMiddleShare);

  std::vector<SceneLoadData*> toLoad;
  // Collected only after unloading, so it reflects what is loaded now. Without a scene manager
  // every needed scene is listed, and the loop below merely advances the progress.
  for (const auto& [name, entry] : requiredScenes)
    if (entry->semaphore.IsLocked() && (!scenes || !scenes->IsLoaded(name)))
      toLoad.push_back(entry.get());
  // A stable sort keeps the table's order among scenes of equal priority, such as the same
  // position in two states' lists.
  std::stable_sort(toLoad.begin(), toLoad.end(),
                   [](const SceneLoadData* a, const SceneLoadData* b) {
                     return a->lastAssignedPriority < b->lastAssignedPriority;
                   });

  CumulativeProgress* loading = &op->StartSubprogress(kPassLoadShare);
  // Covers a target scene that is already loaded. One that still has to be loaded is activated in
  // the loop, right after it arrives.
  if (scenes && sceneNameToActivate)
    if (::Engine::Scene* scene = scenes->GetScene(*sceneNameToActivate))
      scenes->SetActiveScene(*scene);
  for (SceneLoadData* entry : toLoad) {
    const std::string name = entry->name;
    if (name.empty()) {
      Log::Warning("Core is unable to load the scene since its name is empty.");
      continue;
    }
    Log::Info(fmt::format("Loading scene '{}' additively.", name));
    CumulativeProgress* sceneProgress =
        &loading->StartSubprogress(1.0f / static_cast<float>(toLoad.size()));
    if (scenes) {
      Engine::AsyncOperationYieldInstruction wait(
          scenes->LoadSceneAsync(name, ::Engine::LoadMode::Additive));
      Base::Lifetime waitLife;
      wait.ProgressChangedTo.Connect([sceneProgress](float p) { sceneProgress->SetProgress(p); },
                                     waitLife);
      co_await wait;
      if (sceneNameToActivate && name == *sceneNameToActivate)
        if (::Engine::Scene* scene = scenes->GetScene(name)) scenes->SetActiveScene(*scene);
    }
    loading->FinishSubprogress();
  }
  op->FinishSubprogress();
  // Raised only when there was something to load; a pass that just unloads stays silent.
  if (!toLoad.empty()) ScenesWereUpdated.Raise();
  operationsProgressTracker->UnregisterOperation(*op);
}

// Locking comes before the pass, so a scene shared with the old state is counted as needed and not
// unloaded.
Base::Routine StateService::LoadNewScenes(std::optional<std::vector<std::string>> sceneNames,
                                          int activeSceneIndex) {
  if (sceneNames) LockScenes(*sceneNames);
  ::Engine::SceneManager* scenes = Scenes();
  std::optional<std::string> toActivate;
  // The present active scene is the default target. Index 1 with ["Level", "Hud"] picks "Hud"
  // instead, while a negative index or an empty list keeps the default.
  if (scenes && scenes->ActiveScene()) toActivate = scenes->ActiveScene()->Name();
  if (sceneNames && !sceneNames->empty() && activeSceneIndex >= 0) {
    // An index past the list would read beyond it; such an entry keeps the active scene.
    if (activeSceneIndex < static_cast<int>(sceneNames->size()))
      toActivate = (*sceneNames)[static_cast<std::size_t>(activeSceneIndex)];
    else
      Log::Warning(fmt::format(
          "Active scene index {} is beyond the state's {} scenes; the active scene is kept.",
          activeSceneIndex, sceneNames->size()));
  }
  {
    Base::Routine step = UpdateScenes(false, toActivate);
    co_await std::move(step);
  }
  // With no active scene before the pass and none chosen by index, the core scene becomes the
  // active one.
  if (!toActivate && scenes)
    if (::Engine::Scene* core = CoreScene()) scenes->SetActiveScene(*core);
}

// Takes three frame waits in all: one before the canvases are cleaned up and two after.
Base::Routine StateService::TryFreeMemory() {
  co_await Base::NextFrame{};
  if (IStateWindows* windows = StateWindows::Current()) windows->CleanUpCanvases();
  // Assets and garbage are the engine's to free; our engine frees at the end of each frame, so
  // the routine keeps only the frames the callers count on.
  co_await Base::NextFrame{};
  co_await Base::NextFrame{};
}

}  // namespace Tarvello::States
