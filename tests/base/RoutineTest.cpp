/*
 * Drives coroutine routines through hand-made frames and checks in which frame each step runs,
 * what ends a routine and when its coroutine frame is freed. The fixture's Frame moves a virtual
 * clock, then calls BeginFrame, Update and EndOfFrame on the runner in that order; FixedUpdate is
 * called separately where a test needs it. Start runs the first step at once and ties the routine
 * to a Lifetime, whose end drops it. Steps write to a log, so order and timing can be compared as
 * plain strings.
 */
#include "base/Routine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Clock.h"
#include "base/ErrorReporter.h"
#include "base/Signal.h"

namespace Base {
namespace {

// Counts frames of routines that are alive, so a test can see that a dropped routine is freed.
struct FrameGuard {
  // Used as a local of a coroutine body, it counts up when the body reaches it and down when the
  // frame is destroyed, whether the routine finished or was dropped while waiting.
  explicit FrameGuard(int* alive) : alive(alive) { ++*alive; }
  ~FrameGuard() { --*alive; }
  int* alive;
};

// Collects reported exceptions for the length of a test.
struct CapturedReports {
  CapturedReports() {
    // The reporter holds this, so the object must stay where it is until the destructor has
    // replaced the reporter.
    SetExceptionReporter([this](std::string_view context, std::exception_ptr error) {
      reports.push_back(std::string(context) + ": " + DescribeException(error));
    });
  }
  ~CapturedReports() { SetExceptionReporter({}); }
  std::vector<std::string> reports;
};

class RoutineTest : public testing::Test {
 protected:
  // One frame as the engine runs it: time moves, update callbacks, routines, late, end of frame.
  void Frame(double delta = 0.25, double timeScale = 1) {
    clock.Advance(delta);
    // Scaled time goes first and real time second, so a timeScale of 0 freezes WaitForSeconds
    // while WaitForRealSeconds goes on.
    runner.BeginFrame(delta * timeScale, delta);
    runner.Update();
    runner.EndOfFrame();
  }

  VirtualClock clock;
  // Built from clock, so it has to be declared after it; members are destroyed in reverse, which
  // lets clock outlast its installation.
  ScopedClock installed{clock};
  RoutineRunner runner;
  Lifetime lifetime;
  std::vector<std::string> log;
};

Routine Record(std::vector<std::string>* log, RoutineRunner* runner) {
  // The reference captures name the coroutine's parameters, which are copied into its frame and
  // stay valid across suspensions. What the two pointers refer to must outlive the routine.
  auto mark = [&](const char* what) {
    log->push_back(std::string(what) + "@" + std::to_string(runner->FrameCount()));
  };
  mark("start");
  co_await NextFrame();
  mark("next");
  co_await EndOfFrame();
  mark("end");
  co_await EndOfFrame();
  mark("end");
  co_await WaitForSeconds{0.5};
  mark("0.5s");
  co_await WaitForSeconds{0};
  mark("0s");
  // Begins in frame 5 and needs four frames of 0.25 s, so the last mark falls in frame 9.
  co_await WaitForRealSeconds{1};
  mark("1s real");
}

TEST_F(RoutineTest, RunsTheFirstStepInsideStartAndEachWaitInItsFrame) {
  RoutineHandle handle = runner.Start(Record(&log, &runner), lifetime);
  EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
  EXPECT_TRUE(runner.IsRunning(handle));
  for (int i = 0; i < 10; ++i) Frame();
  // The end-of-frame wait ends in the frame it began, then in the next one; 0.5 s at 0.25 s a
  // frame is two frames; 0 s still waits for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "end@1", "end@2", "0.5s@4", "0s@5",
                                           "1s real@9"}));
  EXPECT_FALSE(runner.IsRunning(handle));
  EXPECT_EQ(runner.Count(), 0u);
}

Routine WaitBoth(std::vector<std::string>* log, double seconds = 1) {
  co_await WaitForSeconds{seconds};
  log->push_back("scaled");
}

Routine WaitReal(std::vector<std::string>* log, double seconds = 1) {
  co_await WaitForRealSeconds{seconds};
  log->push_back("real");
}

Routine CountFixedSteps(int* steps) {
  for (;;) {
    co_await FixedStep();
    ++*steps;
  }
}

TEST_F(RoutineTest, EachWaitCountsItsOwnTime) {
  runner.Start(WaitBoth(&log), lifetime);
  runner.Start(WaitReal(&log), lifetime);
  // Eight frames bring 2 s of real time but no scaled time, so only the real wait can end. The
  // four frames after them supply exactly the 1 s the scaled wait needs.
  for (int i = 0; i < 8; ++i) Frame(0.25, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  for (int i = 0; i < 4; ++i) Frame(0.25, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));

  // Odd lengths: not a number waits no time, endless real time never ends.
  runner.Start(WaitBoth(&log, std::nan("")), lifetime);
  runner.Start(WaitReal(&log, std::numeric_limits<double>::infinity()), lifetime);
  Frame();
  EXPECT_EQ(log.back(), "scaled");
  // One routine left means that the not-a-number wait is over and the endless one is still held.
  EXPECT_EQ(runner.Count(), 1u);
  runner.StopAll();

  int steps = 0;
  runner.Start(CountFixedSteps(&steps), lifetime);
  runner.FixedUpdate();
  runner.FixedUpdate();
  Frame();
  runner.FixedUpdate();
  // One step for each FixedUpdate; the ordinary frame between them must not end a FixedStep wait,
  // or this would be 4.
  EXPECT_EQ(steps, 3);
}

struct Door final : WaitObject {
  bool open = false;
  // Counts the questions, so the test can tell one question per frame from several.
  int asked = 0;
  bool KeepWaiting() override {
    ++asked;
    return !open;
  }
};

struct Load final : AsyncOperation {
  bool done = false;
  bool IsDone() const override { return done; }
  float Progress() const override { return done ? 1.0f : 0.5f; }
};

Routine PassTwice(Door* door, std::shared_ptr<Load> load, bool* flag, int* passes) {
  // The door is awaited in place, not copied, so it must outlive the wait and can be awaited
  // again.
  co_await *door;
  ++*passes;
  co_await *door;  // the same wait object again
  ++*passes;
  co_await WaitUntil{[flag] { return *flag; }};
  ++*passes;
  // A local of the coroutine lives in its frame and so stays valid while the routine is suspended
  // on it.
  WaitForOperation loading(load);
  co_await loading;
  ++*passes;
}

TEST_F(RoutineTest, WaitObjectsPredicatesAndOperationsAreAskedOncePerFrame) {
  Door door;
  door.open = true;
  auto load = std::make_shared<Load>();
  bool flag = false;
  int passes = 0;
  runner.Start(PassTwice(&door, load, &flag, &passes), lifetime);
  EXPECT_EQ(door.asked, 0);  // not asked in the frame it began
  Frame();
  EXPECT_EQ(passes, 1);
  Frame();
  EXPECT_EQ(passes, 2);
  Frame();
  Frame();
  EXPECT_EQ(passes, 2);
  flag = true;
  Frame();
  EXPECT_EQ(passes, 3);
  Frame();
  Frame();
  EXPECT_EQ(passes, 3);
  load->done = true;
  Frame();
  EXPECT_EQ(passes, 4);
  // One question for each of the two waits on the open door, and none during the later waits on
  // the flag and the load.
  EXPECT_EQ(door.asked, 2);
}

Routine Child(std::vector<std::string>* log, int frames) {
  log->push_back("child begins");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  log->push_back("child ends");
}

Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent begins");
  co_await Child(log, 2);
  log->push_back("parent goes on");
}

TEST_F(RoutineTest, ANestedRoutineRunsAtOnceAndTheWaiterGoesOnAfterIt) {
  runner.Start(Parent(&log), lifetime);
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
  // The waiting parent and its nested child count as separate routines.
  EXPECT_EQ(runner.Count(), 2u);
  Frame();
  Frame();
  EXPECT_EQ(log.back(), "child ends");
  // The child waits two frames and ends in the second, but its waiter is not resumed until the
  // frame after that.
  Frame();
  EXPECT_EQ(log.back(), "parent goes on");
  EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(RoutineTest, StoppingAWaiterStopsItsNestedRoutineAndStoppingTwiceDoesNothing) {
  RoutineHandle parent = runner.Start(Parent(&log), lifetime);
  runner.Stop(parent);
  EXPECT_EQ(runner.Count(), 0u);
  runner.Stop(parent);
  // An empty handle is accepted and changes nothing, so callers need no check before stopping.
  runner.Stop(RoutineHandle{});
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
}

Routine WaitForOther(std::vector<std::string>* log, RoutineHandle other) {
  // Waits by handle on a routine that was started on its own, whereas awaiting a Routine object
  // starts it as a nested one.
  co_await WaitForRoutine{other};
  log->push_back("other is over");
}

TEST_F(RoutineTest, WaitingForAStoppedRoutineGoesOnInTheNextFrame) {
  RoutineHandle child = runner.Start(Child(&log, 100), lifetime);
  runner.Start(WaitForOther(&log, child), lifetime);
  Frame();
  runner.Stop(child);
  // Stop does not resume the waiter on the spot; it is still suspended here.
  EXPECT_EQ(log.back(), "child begins");
  Frame();
  EXPECT_EQ(log.back(), "other is over");
}

// An object that restarts or stops its own routine from inside it, the way game code does.
struct Looper {
  RoutineRunner* runner;
  std::vector<std::string>* log;
  RoutineHandle handle;
  // Also numbers the generations: Restart passes the value from before the decrement, so 4 starts
  // Loop(4) and leaves 3.
  int restartsLeft = 0;
  bool stopInFirstStep = false;
  bool stopCurrentInFirstStep = false;
  Lifetime lifetime;

  void Restart() {
    runner->Stop(handle);
    // Calling Loop runs none of its body; Start does that. If handle were taken from what Start
    // returns, a first step that stops or restarts itself would see the previous handle, and a
    // nested restart's newer handle would be overwritten by the older one on return.
    Routine routine = Loop(restartsLeft--);
    handle = routine.Handle();  // stored before the first step runs
    runner->Start(std::move(routine), lifetime);
  }

  Routine Loop(int generation) {
    log->push_back("begin " + std::to_string(generation));
    if (stopInFirstStep) runner->Stop(handle);
    if (stopCurrentInFirstStep) runner->Stop(runner->Current());
    // Restart stops this routine, but a stop does not unwind the running step. Control comes back
    // here and goes on to the co_await below, from which this generation is never resumed.
    if (restartsLeft > 0 && generation % 2 == 1) Restart();  // restart from the first step
    for (;;) {
      co_await NextFrame();
      log->push_back("tick " + std::to_string(generation));
      if (restartsLeft > 0) Restart();  // restart from a later step
    }
  }
};

TEST_F(RoutineTest, ARoutineRestartsItselfFromItsFirstAndLaterSteps) {
  Looper looper{&runner, &log};
  looper.restartsLeft = 4;
  looper.Restart();
  for (int i = 0; i < 3; ++i) Frame();
  // 4 restarts on its first tick into 3, whose first step restarts into 2 before 3's handle
  // was returned; 2 restarts on its tick into 1, which keeps running.
  EXPECT_EQ(log, (std::vector<std::string>{"begin 4", "tick 4", "begin 3", "begin 2", "tick 2",
                                           "begin 1", "tick 1"}));
  EXPECT_EQ(runner.Count(), 1u);
  EXPECT_TRUE(runner.IsRunning(looper.handle));
}

TEST_F(RoutineTest, ARoutineStopsItselfFromItsFirstStepAndFinishesThatStep) {
  for (bool byCurrent : {false, true}) {
    log.clear();
    Looper looper{&runner, &log};
    looper.stopInFirstStep = !byCurrent;
    looper.stopCurrentInFirstStep = byCurrent;
    // Runs as generation 0 and leaves restartsLeft at -1, which the checks for more than 0 treat
    // as no restarts left.
    looper.Restart();
    EXPECT_FALSE(runner.IsRunning(looper.handle));
    EXPECT_EQ(runner.Count(), 0u);
    // Outside a step there is no current routine, even after one that stopped itself.
    EXPECT_FALSE(runner.Current());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0"}));
  }
}

// self is a pointer because the handle exists only once this coroutine object has been made; the
// caller fills it in before Start.
Routine StopSelfLater(RoutineRunner* runner, RoutineHandle* self, std::vector<std::string>* log) {
  co_await NextFrame();
  runner->Stop(*self);
  log->push_back("rest of the step runs");
  co_await NextFrame();
  log->push_back("never");
}

TEST_F(RoutineTest, ARoutineStopsItselfFromALaterStep) {
  RoutineHandle self;
  Routine routine = StopSelfLater(&runner, &self, &log);
  self = routine.Handle();
  EXPECT_EQ(runner.Start(std::move(routine), lifetime), self);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"rest of the step runs"}));
  EXPECT_EQ(runner.Count(), 0u);
}

struct Owner {
  int value = 1;
  std::vector<std::string>* log;
  // Declared last and so destroyed first: the lifetime ends while the members that the routine
  // reads are still there.
  Lifetime lifetime;

  Routine WatchValue(int* alive) {
    FrameGuard guard(alive);
    co_await WaitUntil{[this] { return value > 1; }};  // reads the owner: asked only while it lives
    log->push_back("resumed");
  }
  void Die(std::unique_ptr<Owner>* self) { self->reset(); }
};

TEST_F(RoutineTest, ARoutineWhoseOwnerDiesMidWaitIsDroppedWithoutResuming) {
  int alive = 0;
  auto owner = std::make_unique<Owner>();
  owner->log = &log;
  runner.Start(owner->WatchValue(&alive), owner->lifetime);
  Frame();
  EXPECT_EQ(alive, 1);
  owner.reset();
  // In this frame the predicate would be asked and would read the destroyed owner, so the routine
  // has to be dropped without asking it.
  Frame();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(runner.Count(), 0u);
  EXPECT_TRUE(log.empty());

  Lifetime ended;
  auto token = ended.GetToken();
  // Restart ends the tokens handed out so far. Start then returns an empty handle and does not run
  // even the first step, so the log stays empty.
  ended.Restart();
  EXPECT_FALSE(runner.Start(Child(&log, 1), token));
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, ASignalHandlerThatDestroysItsOwnerMidRaiseEndsTheOwnersRoutine) {
  int alive = 0;
  Signal<> signal;
  auto owner = std::make_unique<Owner>();
  owner->log = &log;
  runner.Start(owner->WatchValue(&alive), owner->lifetime);
  // Both this handler and the waiting routine hang on the lifetime that the handler destroys in
  // the middle of Raise. The second handler belongs to the fixture's lifetime and must still be
  // called.
  signal.Connect([&] { owner.reset(); }, owner->lifetime);
  signal.Connect([&] { log.push_back("second handler"); }, lifetime);
  Frame();
  signal.Raise();
  EXPECT_EQ(owner, nullptr);
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"second handler"}));
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StopAllOfAnOwnerLeavesOtherOwnersRoutines) {
  Lifetime other;
  runner.Start(Child(&log, 5), lifetime);
  runner.Start(Child(&log, 5), lifetime);
  RoutineHandle kept = runner.Start(Child(&log, 5), other);
  runner.StopAll(lifetime);
  EXPECT_EQ(runner.Count(), 1u);
  EXPECT_TRUE(runner.IsRunning(kept));
  runner.StopAll();
  EXPECT_EQ(runner.Count(), 0u);
}

Routine Throw(int step, std::vector<std::string>* log) {
  log->push_back("before");
  // Step 0 throws before any wait and so inside Start; otherwise the exception comes when the
  // runner resumes the routine.
  if (step == 0) throw std::runtime_error("broken first step");
  co_await NextFrame();
  throw std::runtime_error("broken later step");
}

Routine ThrowingPredicate() {
  // The exception comes from the predicate while the runner asks it, not from the body, so it is
  // reported as a wait and not as a step.
  co_await WaitUntil{[]() -> bool { throw std::runtime_error("broken predicate"); }};
}

TEST_F(RoutineTest, AnExceptionIsReportedAndEndsThatRoutineAlone) {
  CapturedReports captured;
  RoutineHandle first = runner.Start(Throw(0, &log), lifetime);
  // The exception does not leave Start; the caller just gets the handle of a routine that is
  // already over.
  EXPECT_FALSE(runner.IsRunning(first));
  RoutineHandle survivor = runner.Start(Child(&log, 3), lifetime);
  runner.Start(Throw(1, &log), lifetime);
  runner.Start(ThrowingPredicate(), lifetime);
  Frame();
  EXPECT_EQ(captured.reports, (std::vector<std::string>{"routine step: broken first step",
                                                        "routine step: broken later step",
                                                        "routine wait: broken predicate"}));
  EXPECT_TRUE(runner.IsRunning(survivor));
  EXPECT_EQ(runner.Count(), 1u);
}

Routine StartsAnother(RoutineRunner* runner, std::vector<std::string>* log, const Lifetime* life) {
  co_await NextFrame();
  runner->Start(Child(log, 1), *life);  // runs its first step now, its next in a later frame
  log->push_back("started");
}

TEST_F(RoutineTest, ARoutineStartedDuringAPhaseWaitsForTheNextFrame) {
  runner.Start(StartsAnother(&runner, &log, &lifetime), lifetime);
  Frame();
  // The child began its wait while routines were being resumed. If the same pass picked up new
  // waits, "child ends" would already be in the log.
  EXPECT_EQ(log, (std::vector<std::string>{"child begins", "started"}));
  Frame();
  EXPECT_EQ(log.back(), "child ends");
}

// A local whose destructor stops another routine, as a scope guard in game code might.
struct StopsOnDestruction {
  RoutineRunner* runner;
  RoutineHandle other;
  ~StopsOnDestruction() { runner->Stop(other); }
};

Routine StopSelfWithGuard(RoutineRunner* runner, RoutineHandle other) {
  StopsOnDestruction guard{runner, other};
  // The routine is still running when it stops itself, so its frame can go only after the step has
  // suspended. The guard's destructor then calls Stop again while the runner is disposing of this
  // routine.
  runner->Stop(runner->Current());
  co_await NextFrame();
}

TEST_F(RoutineTest, DestructorsOfADroppedRoutineMayStopOthers) {
  RoutineHandle other = runner.Start(Child(&log, 100), lifetime);
  RoutineHandle self = runner.Start(StopSelfWithGuard(&runner, other), lifetime);
  // A routine that ended within Start still gets a non-empty handle; only IsRunning tells that it
  // is over.
  EXPECT_TRUE(self);
  EXPECT_FALSE(runner.IsRunning(self));
  EXPECT_FALSE(runner.IsRunning(other));
  EXPECT_EQ(runner.Count(), 0u);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"child begins"}));
}

TEST_F(RoutineTest, DestroyingTheRunnerFreesItsRoutines) {
  int alive = 0;
  auto owner = std::make_unique<Owner>();
  owner->log = &log;
  {
    // The runner goes first while the owner is alive, so it is the runner's destructor and not the
    // lifetime that frees the waiting frame.
    RoutineRunner local;
    local.Start(owner->WatchValue(&alive), owner->lifetime);
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
  // A routine that was never started is freed with its object.
  { Routine unused = owner->WatchValue(&alive); }
  // The body never began, so its guard was never built and the count stays at 0.
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace Base
