#include "framework/engine/AsyncOperationYieldInstruction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Engine {

namespace {

/// Equal within a millionth of the larger magnitude, or within a few of the smallest floats.
bool Approximately(float a, float b) {
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
  return std::fabs(b - a) < tolerance;
}

::Engine::SceneManager& BoundScenes() {
  ::Engine::SceneManager* scenes = EngineContext::Scenes();
  if (!scenes) throw std::logic_error("No scene manager is bound to the framework.");
  return *scenes;
}

}  // namespace

AsyncOperationYieldInstruction::AsyncOperationYieldInstruction(
    std::shared_ptr<const Base::AsyncOperation> operation)
    : asyncOperation(std::move(operation)) {
  if (!asyncOperation)
    Log::Error(
        "AsyncOperation that is assigned in the constructor is null. This is not supported.");
}

float AsyncOperationYieldInstruction::Progress() const {
  return asyncOperation ? asyncOperation->Progress() : 0.0f;
}

bool AsyncOperationYieldInstruction::KeepWaiting() {
  if (!asyncOperation) {
    Log::Error(
        "AsyncOperation has to be set in the constructor of the AsyncOperationYieldInstruction.");
    return false;
  }
  UpdateProgress();
  return !asyncOperation->IsDone();
}

void AsyncOperationYieldInstruction::UpdateProgress() {
  const float progress = asyncOperation->Progress();
  if (Approximately(progress, lastCheckedProgress)) return;
  lastCheckedProgress = progress;
  ProgressChangedTo.Raise(progress);
}

WaitForSceneLoad::WaitForSceneLoad(const std::string& sceneName, ::Engine::LoadMode loadMode)
    : WaitForSceneLoad(BoundScenes(), sceneName, loadMode) {}

WaitForSceneLoad::WaitForSceneLoad(::Engine::SceneManager& scenes, const std::string& sceneName,
                                   ::Engine::LoadMode loadMode)
    : AsyncOperationYieldInstruction(scenes.LoadSceneAsync(sceneName, loadMode)) {}

WaitForSceneUnload::WaitForSceneUnload(const ::Engine::Scene& scene)
    : WaitForSceneUnload(scene.Manager(), scene.Name()) {}

WaitForSceneUnload::WaitForSceneUnload(const std::string& sceneName)
    : WaitForSceneUnload(BoundScenes(), sceneName) {}

WaitForSceneUnload::WaitForSceneUnload(::Engine::SceneManager& scenes, const std::string& sceneName)
    : AsyncOperationYieldInstruction(scenes.UnloadSceneAsync(sceneName)) {}

}  // namespace Tarvello::Engine
