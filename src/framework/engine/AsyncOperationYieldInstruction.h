#pragma once

#include <memory>
#include <string>

#include "base/Routine.h"
#include "base/Signal.h"

namespace Engine {
class Scene;
class SceneManager;
enum class LoadMode;
}  // namespace Engine

namespace Tarvello::Engine {

/// A wait object over one of the engine's asynchronous operations: a routine that awaits it goes
/// on once the operation is done. While it waits it reports each change of the operation's
/// progress through `ProgressChangedTo`.
class AsyncOperationYieldInstruction : public Base::WaitObject {
 public:
  explicit AsyncOperationYieldInstruction(std::shared_ptr<const Base::AsyncOperation> operation);

  Base::Signal<float> ProgressChangedTo;
  float Progress() const;
  const std::shared_ptr<const Base::AsyncOperation>& Operation() const { return asyncOperation; }

  bool KeepWaiting() override;

 private:
  void UpdateProgress();

  std::shared_ptr<const Base::AsyncOperation> asyncOperation;
  float lastCheckedProgress = 0;
};

/// Starts an asynchronous load of a registered scene on the bound scene manager and waits for it.
class WaitForSceneLoad : public AsyncOperationYieldInstruction {
 public:
  WaitForSceneLoad(const std::string& sceneName, ::Engine::LoadMode loadMode);
  WaitForSceneLoad(::Engine::SceneManager& scenes, const std::string& sceneName,
                   ::Engine::LoadMode loadMode);
};

/// Starts an asynchronous unload of a loaded scene and waits for it.
class WaitForSceneUnload : public AsyncOperationYieldInstruction {
 public:
  explicit WaitForSceneUnload(const ::Engine::Scene& scene);
  explicit WaitForSceneUnload(const std::string& sceneName);
  WaitForSceneUnload(::Engine::SceneManager& scenes, const std::string& sceneName);
};

}  // namespace Tarvello::Engine
