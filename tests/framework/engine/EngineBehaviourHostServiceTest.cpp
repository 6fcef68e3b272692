/*
 * Drives an engine behaviour host through simulated frames and checks when the work handed to it
 * runs. The fixture initialises the host; tests then subscribe to its events, start routines or
 * schedule delayed calls, step frames, and compare a shared log or a call counter with the
 * expected order. Work from other threads enters through ThreadUtility and surfaces in a later
 * step or an explicit pump. Subscriptions and pending calls are tied to a lifetime, and some tests
 * end that lifetime or deinitialise the host to check that nothing fires afterwards.
 */
#include "framework/engine/EngineBehaviourHostService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "base/reflection/Registry.h"
#include "framework/engine/EngineTypes.h"
#include "framework/engine/HostEngineBehaviour.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::Engine {
namespace {

using Log = std::vector<std::string>;

class HostTest : public Testing::EngineFixture {
 protected:
  HostTest() {
    Step(0);
    host.Initialize();
  }

  // Declared before host and log, so it is destroyed after both, and what is connected with it
  // stays connected for the whole test body.
  Base::Lifetime owner;
  EngineBehaviourHostService host;
  Log log;
};

struct Counter {
  int calls = 0;
  void Call() { ++calls; }
};

// Writes its entry only after count frame waits have been resumed, so Frames(3, log) stepped once
// leaves no trace. The log is held by raw pointer and has to outlive the routine.
Base::Routine Frames(int count, Log* log) {
  for (int i = 0; i < count; ++i) co_await Base::NextFrame{};
  log->push_back("ended");
}

TEST_F(HostTest, HostObjectSurvivesSceneLoadsAndGoesAtDeinitialize) {
  ::Engine::GameObject* object = scenes.Find("EngineBehaviourHost");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(&object->Scene(), &scenes.PersistentScene());
  ASSERT_NE(host.Behaviour(), nullptr);
  host.Deinitialize();
  EXPECT_EQ(host.Behaviour(), nullptr);
  EXPECT_EQ(scenes.Find("EngineBehaviourHost"), nullptr);
  // After deinitialisation a routine is turned down with a false result, while asking for an event
  // throws; callers meet two kinds of refusal.
  EXPECT_FALSE(host.StartRoutine(Frames(1, &log)));
  EXPECT_THROW(host.Update(), std::logic_error);
}

TEST_F(HostTest, WorkerCallbacksRunAfterTheUpdateSubscribersAndBeforeTheLatePhase) {
  host.Update().Connect([this] { log.push_back("update"); }, owner);
  host.LateUpdate().Connect([this] { log.push_back("late"); }, owner);
  std::thread worker(
      [this] { ThreadUtility::ExecuteOnMainThread([this] { log.push_back("worker"); }); });
  // Joining guarantees the callback is already queued, so the empty log below means it is waiting
  // for a frame, not that the worker was slow.
  worker.join();
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(log, (Log{"update", "worker", "late"}));

  // On the main thread nothing is queued: the entry is expected without another step.
  ThreadUtility::ExecuteOnMainThread([this] { log.push_back("at once"); });
  EXPECT_EQ(log.back(), "at once");
}

TEST_F(HostTest, ACallbackThatThrowsLeavesTheRestOfItsBatchToRun) {
  std::thread worker([this] {
    ThreadUtility::ExecuteOnMainThread([this] { log.push_back("first"); });
    ThreadUtility::ExecuteOnMainThread([] { throw std::runtime_error("burnt"); });
    ThreadUtility::ExecuteOnMainThread([this] {
      log.push_back("third");
      // Queues a callback while the pump is still working through its batch. The join makes it
      // arrive before the batch ends, and would hang if queuing had to wait for the pump. Its
      // entry is expected only after the second pump, so a pump runs just what was waiting when it
      // began.
      std::thread([this] {
        ThreadUtility::ExecuteOnMainThread([this] { log.push_back("next pump"); });
      }).join();
    });
  });
  worker.join();
  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(log, (Log{"first", "third"}));
  EXPECT_TRUE(console.Has("burnt"));
  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(log.back(), "next pump");
}

TEST_F(HostTest, DelayedCallsCountFrameDeltas) {
  struct Case {
    float seconds;
    float timeScale;
    bool realtime;
    int firesAtStep;  // 0: not within ten steps
  };
  // With steps of 0.1, a delay of 0.25 is still short after two steps (0.2) and passed after the
  // third (0.3). Zero and negative delays fire on the first step, even at time scale 0. At that
  // scale a scaled delay of 0.25 makes no progress, while the realtime one still fires at step 3.
  for (auto [seconds, timeScale, realtime, firesAtStep] :
       {Case{0, 1, false, 1}, Case{-1, 1, false, 1}, Case{0.25f, 1, false, 3},
        Case{0.25f, 0, false, 0}, Case{0.25f, 0, true, 3}, Case{0, 0, false, 1}}) {
    scenes.Time().SetTimeScale(timeScale);
    Counter counter;
    // A zero delay is scheduled and cancelled at once through a separately built, equal delegate.
    // Were cancelling to compare anything but target and method, this call would fire at step 1
    // and spoil the rows that expect 3 or 0.
    host.InvokeAfter(Base::Delegate<void()>(&counter, &Counter::Call), 0, owner.GetToken());
    host.CancelInvokeAfter(Base::Delegate<void()>(&counter, &Counter::Call));
    auto callback = Base::Delegate<void()>(&counter, &Counter::Call);
    realtime ? host.InvokeAfterRealtime(callback, seconds, owner.GetToken())
             : host.InvokeAfter(callback, seconds, owner.GetToken());
    EXPECT_EQ(counter.calls, 0) << seconds << " never fires inside the call";
    int firedAt = 0;
    for (int step = 1; step <= 10 && firedAt == 0; ++step) {
      Step(0.1);
      if (counter.calls) firedAt = step;
    }
    EXPECT_EQ(firedAt, firesAtStep) << seconds << " at scale " << timeScale;
    EXPECT_LE(counter.calls, 1);
    // The counter lives for one iteration but owner lives on, so a call left pending would later
    // reach a dead object.
    if (!firedAt) host.CancelInvokeAfter(callback);
  }
}

TEST_F(HostTest, TwoDelaysOfOneCallbackBothFireAndCancelTogether) {
  Counter counter;
  auto callback = Base::Delegate<void()>(&counter, &Counter::Call);
  host.InvokeAfter(callback, 0.1f, owner.GetToken());
  host.InvokeAfter(callback, 0.3f, owner.GetToken());
  // Six steps add up to 0.6, well past 0.3, so rounding in the summed deltas cannot decide the
  // result.
  for (int i = 0; i < 6; ++i) Step(0.1);
  EXPECT_EQ(counter.calls, 2);

  host.InvokeAfter(callback, 0.1f, owner.GetToken());
  host.InvokeAfter(callback, 0.3f, owner.GetToken());
  // One cancel removes both entries of the same delegate; the counter stays at the 2 reached
  // above.
  host.CancelInvokeAfter(callback);
  for (int i = 0; i < 6; ++i) Step(0.1);
  EXPECT_EQ(counter.calls, 2);
  EXPECT_EQ(host.PendingDelayedCalls(), 0u);

  // Checked before the second cancel, to show that the warning comes from cancelling with nothing
  // pending and not from the successful cancel.
  EXPECT_FALSE(console.Has("Impossible to cancel"));
  host.CancelInvokeAfter(callback);
  EXPECT_TRUE(console.Has("Could not find delegate. Impossible to cancel invokation."));
}

TEST_F(HostTest, NothingPendingFiresOnceTheOwnerOrTheHostIsGone) {
  Counter counter;
  {
    Base::Lifetime shortLived;
    host.InvokeAfter(Base::Delegate<void()>(&counter, &Counter::Call), 0, shortLived.GetToken());
  }
  host.InvokeAfter(Base::Delegate<void()>(&counter, &Counter::Call), 0.1f, owner.GetToken());
  bool completed = false;
  host.StartRoutine(
      Frames(3, &log), [&](Base::RoutineHandle) { completed = true; }, owner.GetToken());
  // One step is too little for either: the routine needs three frame waits and the call 0.1
  // seconds. Both are still pending when the host goes, and the six steps after it would give them
  // time to run.
  Step();
  host.Deinitialize();
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_EQ(counter.calls, 0);
  EXPECT_FALSE(completed);
}

TEST_F(HostTest, ACompletionFollowsItsRoutineUnlessTheRoutineIsStopped) {
  Base::RoutineHandle finished;
  Base::Routine routine = Frames(2, &log);
  // The handle is read before the routine is moved into the host, as the moved-from object can no
  // longer be relied on for it.
  const Base::RoutineHandle id = routine.Handle();
  host.StartRoutine(
      std::move(routine), [&](Base::RoutineHandle done) { finished = done; }, owner.GetToken());
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_EQ(log, (Log{"ended"}));
  EXPECT_EQ(finished, id);

  // Cleared so that a handle left from the first routine cannot pass for a completion of the
  // second.
  finished = {};
  Base::Routine stopped = Frames(2, &log);
  const Base::RoutineHandle stoppedId = stopped.Handle();
  host.StartRoutine(
      std::move(stopped), [&](Base::RoutineHandle done) { finished = done; }, owner.GetToken());
  host.StopRoutine(stoppedId);
  // Stopping a routine that is already stopped is allowed and does nothing more.
  host.StopRoutine(stoppedId);
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_FALSE(finished);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(HostTest, ApplicationEventsComeFromTheFrame) {
  host.ApplicationPause().Connect([this](bool p) { log.push_back(p ? "pause" : "resume"); }, owner);
  host.ApplicationFocus().Connect([this](bool f) { log.push_back(f ? "focus" : "blur"); }, owner);
  host.ApplicationQuit().Connect([this] { log.push_back("quit"); }, owner);
  host.Disable().Connect([this] { log.push_back("disable"); }, owner);
  frame.SetPaused(true);
  frame.SetFocused(false);
  frame.RequestQuit();
  host.Behaviour()->SetEnabled(false);
  // No step lies between the triggers and this check, so the handlers run inside the triggering
  // calls.
  EXPECT_EQ(log, (Log{"pause", "blur", "quit", "disable"}));
}

TEST(HostRegistration, TheServiceIsMadeByItsName) {
  Base::Registry registry;
  RegisterKernelTypes(registry);
  RegisterTypes(registry);
  ::Engine::SceneManager scenes;
  // The binding is static state, so it is undone right after creation, before the local scene
  // manager goes out of scope. The second Create relies on it being gone.
  EngineContext::Bind(&scenes, nullptr);
  auto service = registry.Create<ICoreService>("Tarvello.Engine.EngineBehaviourHostService");
  EngineContext::Bind(nullptr, nullptr);
  ASSERT_NE(service, nullptr);
  EXPECT_NE(dynamic_cast<IEngineBehaviourHostService*>(service.get()), nullptr);
  EXPECT_THROW(registry.Create<ICoreService>("Tarvello.Engine.EngineBehaviourHostService"),
               std::logic_error)
      << "without a bound scene manager";
}

}  // namespace
}  // namespace Tarvello::Engine
