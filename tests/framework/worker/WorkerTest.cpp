/*
 * Drives a worker that runs queued tasks one at a time, with frames stepped by hand. Tasks write
 * their name to a shared log when they are executed or aborted, so the log shows what ran and in
 * which order. A task that is not instant keeps the worker busy until the test finishes it. Tests
 * that need a whole queue in place before the first start take the worker's lock, register, and
 * then unlock.
 */
#include "framework/worker/Worker.h"

#include <gtest/gtest.h>

#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::Worker {
namespace {

using Log = std::vector<std::string>;

/// Shows or hides one window; a show and a hide of the same window cancel out. It runs until
/// `Finish` unless it is instant.
class WindowTask : public Task {
 public:
  // `log` is held by reference and must outlive the task.
  WindowTask(Log& log, std::string window, bool show, bool instant = false, bool valid = true)
      : log(log), window(std::move(window)), show(show), instant(instant), valid(valid) {}

  void Execute() override {
    Task::Execute();
    log.push_back(Name());
    // An instant task succeeds while the worker is still starting it, so the worker has to cope
    // with an end that comes inside `Execute`.
    if (instant) Success();
  }
  void Abort() override {
    Task::Abort();
    log.push_back("abort " + Name());
  }
  bool IsValidTask() const override { return valid; }
  // True for the same window with the opposite direction: "show a" and "hide a" cancel, "show a"
  // and "hide b" do not. A task of another type fails the cast and cancels nothing.
  bool WouldCancel(const Task& other) const override {
    auto* task = dynamic_cast<const WindowTask*>(&other);
    return task && task->window == window && task->show != show;
  }
  bool IsTheSameAs(const Task& other) const override {
    auto* task = dynamic_cast<const WindowTask*>(&other);
    return task && task->window == window && task->show == show;
  }
  void Finish() { Success(); }
  std::string Name() const { return (show ? "show " : "hide ") + window; }

 private:
  Log& log;
  std::string window;
  bool show, instant, valid;
};

class WorkerTest : public Testing::EngineFixture {
 protected:
  WorkerTest() {
    Step(0);
    host.Initialize();
  }
  // Tasks are instant by default here, the reverse of the constructor's default.
  std::shared_ptr<WindowTask> Make(std::string window, bool show, bool instant = true,
                                   bool valid = true) {
    return std::make_shared<WindowTask>(log, std::move(window), show, instant, valid);
  }

  // Declaration order matters: the worker takes the host's address, and both it and its tasks go
  // before the log the tasks write to.
  Log log;
  Engine::EngineBehaviourHostService host;
  Worker<WindowTask> worker{&host};
};

TEST_F(WorkerTest, RunsItemsOneAfterAnotherAcrossFrames) {
  auto first = Make("shop", true, false);
  ASSERT_TRUE(worker.RegisterTask(first));
  ASSERT_TRUE(worker.RegisterTask(Make("map", true)));
  EXPECT_EQ(log, (Log{"show shop"})) << "the first starts at once";
  EXPECT_EQ(worker.CurrentTask(), first);
  Step();
  Step();
  EXPECT_EQ(log, (Log{"show shop"}));
  // Finishing frees the worker, and the next frame has started "map" at the latest. That task is
  // instant, so no current task is left.
  first->Finish();
  Step();
  EXPECT_EQ(log, (Log{"show shop", "show map"}));
  EXPECT_EQ(worker.CurrentTask(), nullptr);
  EXPECT_TRUE(worker.RegisterTask(Make("inbox", true))) << "an idle worker starts again";
  // No frame is stepped in between: an idle worker starts the task inside `RegisterTask`.
  EXPECT_EQ(log.back(), "show inbox");
}

// Opposite tasks cancel even when they meet only after an inner pair is gone: in a+ b+ b- a- the b
// pair goes first, then the a pair. A repeat folds back to the earlier equal task and takes what
// lies between with it, so a+ b+ a+ runs "show a" alone.
TEST_F(WorkerTest, SimplifiesTheQueueBeforeEachStart) {
  struct Case {
    std::vector<std::pair<std::string, bool>> queued;
    Log ran;
  };
  for (const auto& [queued, ran] :
       {Case{{{"a", true}, {"a", false}}, {}},
        Case{{{"a", true}, {"b", true}, {"a", true}}, {"show a"}},
        Case{{{"a", true}, {"a", false}, {"b", true}}, {"show b"}},
        Case{{{"a", true}, {"b", true}, {"b", false}, {"a", false}}, {}},
        Case{{{"a", true}, {"b", true}, {"c", true}}, {"show a", "show b", "show c"}}}) {
    log.clear();
    // Without the lock the first task would start on registration, before the rest of the queue
    // could cancel it.
    worker.Lock();
    for (const auto& [window, show] : queued) worker.RegisterTask(Make(window, show));
    worker.Unlock();
    Step();
    EXPECT_EQ(log, ran);
    EXPECT_TRUE(worker.Tasks().empty());
  }
}

TEST_F(WorkerTest, RefusesWhatIsAlreadyRunningOrQueued) {
  Testing::ConsoleCapture console;
  auto running = Make("shop", true, false);
  worker.RegisterTask(running);
  // The same request as the running task, with nothing queued, is refused quietly.
  EXPECT_FALSE(worker.RegisterTask(Make("shop", true)));
  EXPECT_TRUE(console.lines.empty()) << "no log for a request already served";

  auto queued = Make("map", true);
  EXPECT_TRUE(worker.RegisterTask(queued));
  // The very same object a second time is a mistake of the caller, so this refusal is logged.
  EXPECT_FALSE(worker.RegisterTask(queued));
  EXPECT_EQ(console.Count("Task already registered!"), 1);
  // With "map" waiting, showing "shop" again afterwards is a new request, though "shop" still
  // runs.
  EXPECT_TRUE(worker.RegisterTask(Make("shop", true))) << "something is queued behind it";
}

TEST_F(WorkerTest, ALockCountsAndHoldsBackNewItems) {
  worker.Lock();
  worker.Lock();
  EXPECT_EQ(worker.LockDepth(), 2);
  worker.RegisterTask(Make("a", true));
  // One of two locks is left, so even a stepped frame starts nothing.
  worker.Unlock();
  Step();
  EXPECT_TRUE(log.empty());
  // The last unlock starts the queue itself, without waiting for a frame.
  worker.Unlock();
  EXPECT_EQ(log, (Log{"show a"}));
  EXPECT_FALSE(worker.IsLocked());
}

TEST_F(WorkerTest, AnInvalidItemIsAbortedAndTheNextStartsInTheSameFrame) {
  worker.Lock();
  // The last argument makes the task invalid: it is aborted and never executed, and "b" starts
  // without a step.
  worker.RegisterTask(Make("a", true, true, false));
  worker.RegisterTask(Make("b", true));
  worker.Unlock();
  EXPECT_EQ(log, (Log{"abort show a", "show b"}));
}

TEST_F(WorkerTest, RemovesAndClearsQueuedItems) {
  auto running = Make("a", true, false);
  worker.RegisterTask(running);
  worker.RegisterTask(Make("b", true));
  worker.RegisterTask(Make("c", true));
  worker.RemoveTask([](const WindowTask& task) { return task.Name() == "show b"; });
  // The running task is not part of `Tasks`, so "c" alone is left.
  ASSERT_EQ(worker.Tasks().size(), 1u);
  EXPECT_EQ(worker.Tasks().front()->Name(), "show c");
  // Clearing leaves the running task alone; it can still finish, and then nothing follows.
  worker.ClearTasks();
  running->Finish();
  Step();
  EXPECT_EQ(log, (Log{"show a"}));
}

}  // namespace
}  // namespace Tarvello::Worker
