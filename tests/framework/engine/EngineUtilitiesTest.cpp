/*
 * Checks the small engine helpers that wait for scene operations, report an object's life and run
 * methods on named threads. The waits are polled once per simulated frame, as a routine scheduler
 * would do, until they stop asking to be kept waiting. Thread helpers are joined before anything
 * is checked, and their outcome is read from the console the fixture captures.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

#include "base/Cancellation.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/AsyncOperationYieldInstruction.h"
#include "framework/engine/EngineBehaviourWatcher.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::Engine {
namespace {

class EngineUtilitiesTest : public Testing::EngineFixture {};

TEST_F(EngineUtilitiesTest, ASceneLoadWaitReportsProgressUntilDone) {
  scenes.RegisterScene("Kitchen", [](::Engine::Scene& scene) { scene.CreateObject("Stove"); });
  WaitForSceneLoad wait(scenes, "Kitchen", ::Engine::LoadMode::Additive);
  std::vector<float> progress;
  Base::Lifetime owner;
  wait.ProgressChangedTo.Connect([&](float value) { progress.push_back(value); }, owner);
  int frames = 0;
  // The frame cap turns a load that does not finish into a failed check below instead of an
  // endless loop.
  while (wait.KeepWaiting() && frames < 10) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(wait.KeepWaiting());
  EXPECT_TRUE(scenes.IsLoaded("Kitchen"));
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // Equal neighbours would pass here; that a value is not reported twice is checked by the extra
  // poll below.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  const std::size_t reports = progress.size();
  wait.KeepWaiting();
  EXPECT_EQ(progress.size(), reports) << "an unchanged progress is not reported again";

  WaitForSceneUnload unload(*scenes.GetScene("Kitchen"));
  // The frame count carries on from the load, which used ten at most, so the unload has at least
  // ten frames left.
  while (unload.KeepWaiting() && frames < 20) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(scenes.IsLoaded("Kitchen"));
}

TEST_F(EngineUtilitiesTest, AWaitWithoutAnOperationEndsWithAnError) {
  // A null operation is reported but does not throw, and the wait ends on its first poll, so a
  // routine yielding on it would not hang.
  AsyncOperationYieldInstruction wait(nullptr);
  EXPECT_TRUE(console.Has("AsyncOperation that is assigned in the constructor is null."));
  EXPECT_FALSE(wait.KeepWaiting());
  EXPECT_TRUE(console.Has("AsyncOperation has to be set in the constructor"));
}

TEST_F(EngineUtilitiesTest, TheWatcherReportsItsObjectsLife) {
  std::vector<std::string> log;
  Base::Lifetime owner;
  ::Engine::GameObject& object = scene.CreateObject("Effect");
  auto& watcher = object.AddComponent<EngineBehaviourWatcher>();
  // The handlers are connected after the component is added, so the log starts with the first
  // deactivation.
  watcher.Enabled.Connect([&] { log.push_back("enabled"); }, owner);
  watcher.Disabled.Connect([&] { log.push_back("disabled"); }, owner);
  watcher.Destroyed.Connect([&] { log.push_back("destroyed"); }, owner);
  object.SetActive(false);
  object.SetActive(true);
  // Destroying an active object disables it first, which accounts for the second "disabled" entry.
  // The step lets the frame finish the destruction before the log is read.
  object.Destroy();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"disabled", "enabled", "disabled", "destroyed"}));
}

TEST_F(EngineUtilitiesTest, MethodsRunOnTheirOwnThreadWithTheirResultLogged) {
  // Written on the started thread and read here, hence atomic. The flag ran holds whether the
  // method was off the main thread, not just that it was called.
  std::atomic<bool> ran = false, finished = false;
  ThreadUtility::RunMethodInThread(
      "Bake", [&] { ran = !ThreadUtility::IsMainThread(); }, [&] { finished = true; })
      .join();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(console.Has("[Thread / Bake] Started"));
  EXPECT_TRUE(console.Has("[Thread / Bake] Result: Success"));

  // The exception is caught on the thread and turned into log lines; one escaping a thread
  // function would terminate the whole test process.
  ThreadUtility::RunMethodInThread("Burn", [] { throw std::runtime_error("smoke"); }).join();
  EXPECT_TRUE(console.Has("Exception while executing thread:\nsmoke"));
  EXPECT_TRUE(console.Has("[Thread / Burn] Result: Unexpected error"));

  ThreadUtility::RunMethodInThreadAsync("Wait", [] {
    std::promise<void> promise;
    // The future carries its stored exception past the end of the promise. A cancellation gets a
    // result line of its own instead of counting as an unexpected error.
    promise.set_exception(std::make_exception_ptr(Base::OperationCanceled()));
    return promise.get_future();
  }).join();
  EXPECT_TRUE(console.Has("[Thread / Wait] Result: Async task cancelled."));

  // An empty method is logged as an error, yet the call still returns something that can be
  // joined.
  ThreadUtility::RunMethodInThread("Nothing", {}).join();
  EXPECT_TRUE(console.Has("Target method passed to the thread is null"));
}

}  // namespace
}  // namespace Tarvello::Engine
