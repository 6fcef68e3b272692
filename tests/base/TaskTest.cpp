/*
 * Tests coroutine tasks, cancellation and the main thread's queue and timers, mostly against a
 * virtual clock that the tests advance by hand. A coroutine starts inside the call that creates it
 * and stops at the first wait that is not over; a completion source, a cancel or a pump then
 * resumes it. A completion set on the main thread resumes its waiters before the setter returns,
 * while one set on another thread goes through the queue and needs a pump. Queue, clock and
 * exception reporter are shared state, so what one test leaves there would reach the next.
 */
#include "base/Task.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/Clock.h"
#include "base/ErrorReporter.h"

namespace Base {
namespace {

// As a local of a coroutine it lives as long as the body runs or stays suspended, so the counter
// tells how many frames are neither finished nor destroyed.
struct FrameGuard {
  explicit FrameGuard(int* alive) : alive(alive) { ++*alive; }
  ~FrameGuard() { --*alive; }
  int* alive;
};

// The reporter captures `this`, so the object must stay where it is while installed. The
// destructor puts an empty reporter in place before `reports` goes away.
struct CapturedReports {
  CapturedReports() {
    SetExceptionReporter([this](std::string_view context, std::exception_ptr error) {
      reports.push_back(std::string(context) + ": " + DescribeException(error));
    });
  }
  ~CapturedReports() { SetExceptionReporter({}); }
  std::vector<std::string> reports;
};

class TaskTest : public testing::Test {
 protected:
  ~TaskTest() override { MainThread::Pump(); }  // leave nothing queued for the next test

  // Moves the clock on and pumps the main thread, as a frame would.
  void Frame(double seconds = 0.1) {
    // The clock moves first, so that a timer due exactly at the new time fires in this same frame.
    clock.Advance(seconds);
    MainThread::Pump();
  }

  // Pumps until `done` holds, blocking on the queue between pumps; for work on other threads.
  template <typename Done>
  void PumpUntil(Done done) {
    // The bound turns a completion that never comes into a failed test instead of a hang.
    for (int i = 0; i < 1000 && !done(); ++i) {
      MainThread::WaitForPosted(100);
      MainThread::Pump();
    }
    // A fatal assertion returns from this helper only; the calling test goes on after it.
    ASSERT_TRUE(done());
  }

  VirtualClock clock;
  // Declared after `clock` and so destroyed before it: the installed clock never outlives the
  // object it refers to. The fixture's destructor body pumps while both, and `log`, still exist.
  ScopedClock installed{clock};
  std::vector<std::string> log;
};

// The tasks are taken by value, so the coroutine's frame holds them across its waits. The log is
// only pointed to and must outlive the coroutine.
Task<int> AddAfter(Task<int> first, Task<int> second, std::vector<std::string>* log) {
  log->push_back("before the first wait");
  int a = co_await first;
  log->push_back("got first");
  int b = co_await second;
  co_return a + b;
}

TEST_F(TaskTest, RunsAtOnceUpToTheFirstWaitThatIsNotOver) {
  TaskCompletionSource<int> second;
  // The first task has already ended, so its wait does not suspend, and both log lines are written
  // before this call returns.
  Task<int> sum = AddAfter(FromResult(2), second.GetTask(), &log);
  EXPECT_EQ(log, (std::vector<std::string>{"before the first wait", "got first"}));
  EXPECT_FALSE(sum.IsCompleted());
  // Asking for a result too early throws; it does not block until there is one.
  EXPECT_THROW(sum.Result(), std::logic_error);
  // Resumes the waiting coroutine within the call, so the sum 2 + 3 can be read without a pump.
  second.SetResult(3);
  EXPECT_TRUE(sum.IsCompletedSuccessfully());
  EXPECT_EQ(sum.Result(), 5);
}

// The gate decides when the throw happens: inside the call if it has already ended, otherwise when
// it is set.
Task<int> Fail(Task<> gate) {
  co_await gate;
  throw std::runtime_error("broken");
}

Task<std::string> Catch(Task<int> failing) {
  try {
    co_await failing;
  } catch (const std::runtime_error& error) {
    co_return std::string("caught ") + error.what();
  }
  co_return "nothing";
}

TEST_F(TaskTest, AFaultIsStoredAndThrownAgainToTheAwaiter) {
  // The exception does not leave the call to Fail; it is kept in the returned task and comes out
  // at Result().
  Task<int> immediate = Fail(CompletedTask());
  EXPECT_TRUE(immediate.IsFaulted());
  EXPECT_THROW(immediate.Result(), std::runtime_error);
  EXPECT_NE(immediate.Exception(), nullptr);

  TaskCompletionSource<> gate;
  Task<int> later = Fail(gate.GetTask());
  // Setting the gate ends a chain of two coroutines: Fail throws into `later`, and that wakes
  // Catch, whose await throws the same error again.
  Task<std::string> caught = Catch(later);
  gate.SetResult();
  EXPECT_EQ(caught.Result(), "caught broken");
}

// The await binds tighter than the plus, so the value is awaited first and `more` is added to it.
Task<int> Plus(Task<int> value, int more) { co_return co_await value + more; }

TEST_F(TaskTest, ACompletionSourceTakesOnlyTheFirstSettingAndWakesEveryWaiter) {
  TaskCompletionSource<int> source;
  Task<int> one = Plus(source.GetTask(), 1);
  Task<int> two = Plus(source.GetTask(), 2);
  // The Try forms answer false once the source is settled, whatever the kind of the second
  // setting, while SetResult throws. Both waiters therefore see 10 and give 11 and 12.
  EXPECT_TRUE(source.TrySetResult(10));
  EXPECT_FALSE(source.TrySetResult(20));
  EXPECT_FALSE(source.TrySetCanceled());
  EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
  EXPECT_THROW(source.SetResult(30), std::logic_error);
  EXPECT_EQ(one.Result(), 11);
  EXPECT_EQ(two.Result(), 12);

  TaskCompletionSource<bool> canceled;
  canceled.SetCanceled();
  EXPECT_TRUE(canceled.GetTask().IsCanceled());
  EXPECT_THROW(canceled.GetTask().Result(), OperationCanceled);
}

// Turns both ways a delay can end into a log line, so the tests can check which came and in what
// order.
Task<> Wait(int milliseconds, CancellationToken token, std::vector<std::string>* log) {
  try {
    co_await Delay(milliseconds, token);
    log->push_back("waited " + std::to_string(milliseconds));
  } catch (const OperationCanceled&) {
    log->push_back("canceled " + std::to_string(milliseconds));
  }
}

TEST_F(TaskTest, DelaysEndOnTheClockAndObeyTheirToken) {
  CancellationSource source;
  // A delay of -1 has no due time; only its token can end it.
  Task<> endless = Wait(-1, source.Token(), &log);
  Task<> short_ = Wait(250, {}, &log);
  Task<> long_ = Wait(1000, source.Token(), &log);
  // A delay of 0 is over at once, so its line is in the log before any frame has run.
  Task<> none = Wait(0, {}, &log);
  EXPECT_EQ(log, (std::vector<std::string>{"waited 0"}));
  // The frames add up to 200 ms, then 250 ms, where the short delay is due exactly, then 750 ms,
  // which leaves the 1000 ms delay still waiting when the cancel comes.
  Frame(0.2);
  EXPECT_EQ(log.size(), 1u);
  Frame(0.05);
  EXPECT_EQ(log.back(), "waited 250");
  Frame(0.5);
  // Wakes both waiters on this token before it returns, in the order in which they began to wait.
  source.Cancel();
  EXPECT_EQ(log,
            (std::vector<std::string>{"waited 0", "waited 250", "canceled -1", "canceled 1000"}));
  // Runs well past the 1000 ms mark: a canceled delay must not wake its waiter a second time when
  // its time comes.
  for (int i = 0; i < 20; ++i) Frame(1);
  EXPECT_EQ(log.size(), 4u);
  // With a token that is already canceled the task comes back canceled. A length of -2 is refused,
  // although -1 is a valid one.
  EXPECT_TRUE(Delay(10, source.Token()).IsCanceled());
  EXPECT_THROW(Delay(-2), std::invalid_argument);
}

TEST_F(TaskTest, AnUnobservedDelayWithoutTokenNeverEnds) {
  Task<> endless = Delay(-1);
  for (int i = 0; i < 5; ++i) Frame(1000);
  EXPECT_FALSE(endless.IsCompleted());
}

Task<> Ticks(std::vector<std::string>* log) {
  log->push_back("tick 0");
  co_await Yield();
  log->push_back("tick 1");
  co_await Yield();
  log->push_back("tick 2");
}

TEST_F(TaskTest, YieldGoesOnInTheNextPump) {
  // The call itself runs up to the first yield, so one tick is logged before any pump.
  Task<> ticks = Ticks(&log);
  EXPECT_EQ(log.size(), 1u);
  MainThread::Pump();
  EXPECT_EQ(log.size(), 2u);  // the second yield was posted during the pump: it waits
  MainThread::Pump();
  EXPECT_TRUE(ticks.IsCompleted());
}

// Logs after the gate opens, which shows that the coroutine ran on even when nobody reads its
// result.
Task<std::string> Finish(Task<> gate, std::string name, std::vector<std::string>* log) {
  co_await gate;
  log->push_back(name + " ran on");
  co_return name;
}

TEST_F(TaskTest, WhenAnyPicksTheFirstListedOfTheEndedAndLetsTheOthersRunOn) {
  struct Case {
    std::vector<bool> ended;
    std::size_t winner;
  };
  // The winner is the lowest index among the ended tasks: for {false, true, true} that is 1,
  // though 2 has ended as well.
  for (auto [ended, winner] : {Case{{false, true, true}, 1}, Case{{true, false, true}, 0},
                               Case{{false, false, true}, 2}}) {
    std::vector<AnyTask> tasks;
    for (bool done : ended) tasks.push_back(done ? CompletedTask() : Delay(-1));
    // One task in each list has already ended, so the result is there without a pump.
    EXPECT_EQ(WhenAny(tasks).Result(), winner);
  }

  TaskCompletionSource<> first, second;
  Task<std::size_t> any =
      WhenAny(Finish(first.GetTask(), "first", &log), Finish(second.GetTask(), "second", &log));
  EXPECT_FALSE(any.IsCompleted());
  // The second coroutine logs and ends inside this call, which in turn ends `any` with index 1.
  second.SetResult();
  EXPECT_EQ(any.Result(), 1u);
  // The loser was a temporary; it still runs to its end.
  first.SetResult();
  EXPECT_EQ(log, (std::vector<std::string>{"second ran on", "first ran on"}));
  EXPECT_THROW(WhenAny(std::vector<AnyTask>{}), std::invalid_argument);
}

// Gives the prepared value if it comes in time and false if the delay ends first.
Task<bool> PrepareOrTimeout(Task<bool> prepare, int timeout, CancellationToken token) {
  Task<> delay = Delay(timeout, token);
  std::size_t winner = co_await WhenAny(prepare, delay);
  // The index is tested first because reading the result of an unfinished task throws; after a
  // timeout `prepare` is still waiting.
  co_return winner == 0 && prepare.Result();
}

TEST_F(TaskTest, WhenAnyWithADelayBoundsAWait) {
  TaskCompletionSource<bool> slow, fast;
  CancellationSource source;
  Task<bool> timedOut = PrepareOrTimeout(slow.GetTask(), 500, source.Token());
  Task<bool> answered = PrepareOrTimeout(fast.GetTask(), 500, source.Token());
  fast.SetResult(true);
  EXPECT_TRUE(answered.Result());
  // No time passes for the answered one. The other is still open at 400 ms and times out at
  // exactly 500 ms.
  Frame(0.4);
  EXPECT_FALSE(timedOut.IsCompleted());
  Frame(0.1);
  EXPECT_FALSE(timedOut.Result());
}

TEST_F(TaskTest, LinkedSourcesAndTimeOutsCancel) {
  CancellationSource parent, other;
  // Cancellation runs one way, from any one parent down to the linked source: canceling `other`
  // leaves `parent` untouched.
  CancellationSource linked = CancellationSource::CreateLinked({parent.Token(), other.Token()});
  std::vector<std::string> order;
  auto first = linked.Token().Register([&] { order.push_back("first"); });
  auto second = linked.Token().Register([&] { order.push_back("second"); });
  auto dropped = linked.Token().Register([&] { order.push_back("dropped"); });
  // Disposed before the cancel, so this callback must not appear in the order below.
  dropped.Dispose();
  other.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
  EXPECT_FALSE(parent.IsCancellationRequested());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  // The token is already canceled, so the callback runs inside Register instead of being kept.
  auto late = linked.Token().Register([&] { order.push_back("late runs at once"); });
  EXPECT_EQ(order.back(), "late runs at once");
  EXPECT_THROW(linked.Token().ThrowIfCancellationRequested(), OperationCanceled);

  CancellationSource timed(300);
  CancellationSource linkedToTimed = CancellationSource::CreateLinked({timed.Token()});
  // 290 ms of the 300 have passed here; the next 10 ms reach the limit, and the linked source
  // follows in the same pump.
  Frame(0.29);
  EXPECT_FALSE(linkedToTimed.IsCancellationRequested());
  Frame(0.01);
  EXPECT_TRUE(timed.IsCancellationRequested());
  EXPECT_TRUE(linkedToTimed.IsCancellationRequested());

  CancellationSource extended;
  extended.CancelAfter(100);
  // Takes back the 100 ms limit set just before, so ten seconds later nothing has been canceled.
  extended.CancelAfter(-1);
  Frame(10);
  EXPECT_FALSE(extended.IsCancellationRequested());
  EXPECT_FALSE(CancellationToken().CanBeCanceled());
  EXPECT_THROW(extended.CancelAfter(-5), std::invalid_argument);
}

// An owner whose coroutines read its members: resuming one after the owner is gone would be a
// use after free, which the sanitizers catch.
struct Owner {
  Owner(std::vector<std::string>* log, int* alive) : log(log), alive(alive) {}
  std::vector<std::string>* log;
  int* alive;
  std::string name = "owner";
  // As the last member it is destroyed first, so the tasks bound to it count as ownerless before
  // `name` is gone.
  Lifetime lifetime;

  Task<int> Inner(Task<int> reply) {
    FrameGuard guard(alive);
    int value = co_await reply;
    log->push_back(name + " inner got " + std::to_string(value));
    co_return value;
  }
  Task<> Outer(Task<int> reply) {
    FrameGuard guard(alive);
    int value = co_await Inner(reply);
    log->push_back(name + " outer got " + std::to_string(value));
  }
};

TEST_F(TaskTest, ASpawnedTaskWhoseOwnerDiesIsNeverResumedAndIsFreed) {
  int alive = 0;
  TaskCompletionSource<int> reply;
  auto owner = std::make_unique<Owner>(&log, &alive);
  Spawn(owner->Outer(reply.GetTask()), owner->lifetime);  // the owner passes to the inner task
  // Two frames are suspended: Outer, waiting for Inner, and Inner, waiting for the reply.
  EXPECT_EQ(alive, 2);
  owner.reset();
  // The reply finds the owner gone: neither body goes on, so the log stays empty, and both frames
  // are freed by the time this returns.
  reply.SetResult(7);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(alive, 0);

  // With nothing to wake it, the next pump frees it.
  owner = std::make_unique<Owner>(&log, &alive);
  TaskCompletionSource<int> never;
  Spawn(owner->Outer(never.GetTask()), owner->lifetime);
  EXPECT_EQ(alive, 2);
  owner.reset();
  MainThread::Pump();
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(TaskTest, ASpawnedTaskRunsOnWithoutAHolderAndItsFaultIsReported) {
  int alive = 0;
  CapturedReports captured;
  Owner owner{&log, &alive};
  TaskCompletionSource<int> reply;
  // The test keeps no task object here; the spawn alone keeps the coroutines going until the
  // reply.
  Spawn(owner.Outer(reply.GetTask()), owner.lifetime);
  reply.SetResult(3);
  EXPECT_EQ(log, (std::vector<std::string>{"owner inner got 3", "owner outer got 3"}));
  EXPECT_EQ(alive, 0);

  TaskCompletionSource<> gate;
  Spawn(Fail(gate.GetTask()), owner.lifetime);
  gate.SetResult();
  // Nobody awaits the spawned task, so its error would be lost without the reporter. The text is
  // the context, a colon and the exception's message.
  EXPECT_EQ(captured.reports, (std::vector<std::string>{"spawned task: broken"}));
}

TEST_F(TaskTest, DroppingTheLastHolderFreesAWaitingTask) {
  int alive = 0;
  Owner owner{&log, &alive};
  TaskCompletionSource<int> reply;
  { Task<> held = owner.Outer(reply.GetTask()); }
  // A waiting coroutine does not keep itself alive. Dropping `held` destroys Outer's frame and
  // with it the task of Inner, so both guards are gone and the later reply wakes nobody.
  EXPECT_EQ(alive, 0);
  reply.SetResult(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(TaskTest, ContinuationsRunOnEndUnlessTheirOwnerHasEnded) {
  TaskCompletionSource<int> source;
  auto gone = std::make_unique<Lifetime>();
  Lifetime kept;
  source.GetTask().ContinueWith([&] { log.push_back("kept"); }, kept);
  source.GetTask().ContinueWith([&] { log.push_back("gone"); }, *gone);
  // Ends the second continuation's owner while its callback is still registered, so the completion
  // below must pass over it.
  gone.reset();
  source.SetResult(1);
  // The source has ended already, so the callback runs inside this call.
  source.GetTask().ContinueWith([&] { log.push_back("at once"); }, kept);
  EXPECT_EQ(log, (std::vector<std::string>{"kept", "at once"}));
}

// Takes the main thread's id as an argument so that the job can compare it with the thread it runs
// on.
Task<std::string> OnWorker(std::thread::id main, std::vector<std::string>* log) {
  int value = co_await RunOnWorker([main] {
    if (std::this_thread::get_id() == main) throw std::logic_error("ran on the main thread");
    return 41;
  });
  log->push_back(MainThread::IsCurrent() ? "resumed on main" : "resumed elsewhere");
  try {
    // The return type is spelled out because a body that only throws would be deduced as void.
    co_await RunOnWorker([]() -> int { throw std::runtime_error("worker failed"); });
  } catch (const std::runtime_error& error) {
    co_return std::to_string(value + 1) + ", then " + error.what();
  }
  co_return "no fault";
}

TEST_F(TaskTest, WorkerRunsDeliverResultsAndFaultsOnTheMainThread) {
  Task<std::string> task = OnWorker(std::this_thread::get_id(), &log);
  // A real thread does the work, so the number of pumps needed is not known beforehand.
  PumpUntil([&] { return task.IsCompleted(); });
  EXPECT_EQ(task.Result(), "42, then worker failed");
  EXPECT_EQ(log, (std::vector<std::string>{"resumed on main"}));
}

TEST_F(TaskTest, ACompletionSetOnAnotherThreadResumesOnTheMainThread) {
  TaskCompletionSource<int> source;
  Task<int> plus = Plus(source.GetTask(), 1);
  // The join makes sure the result is set before the check, so an unfinished `plus` means it is
  // waiting for a pump and not for the thread.
  std::thread([&] { source.SetResult(1); }).join();
  EXPECT_FALSE(plus.IsCompleted());  // the waiter waits for the main thread's pump
  MainThread::Pump();
  EXPECT_EQ(plus.Result(), 2);
}

TEST(MainThread, RunsAtOnceOnTheMainThreadAndQueuesFromOthers) {
  std::vector<std::string> log;
  MainThread::Execute([&] { log.push_back("at once"); });
  EXPECT_TRUE(MainThread::IsCurrent());
  // From another thread even Execute only queues, so nothing is logged until the main thread
  // pumps, and then in the order queued.
  std::thread([&] {
    MainThread::Execute([&] { log.push_back(MainThread::IsCurrent() ? "main" : "worker"); });
    MainThread::Post([&] {
      log.push_back("posted");
      MainThread::Post([&] { log.push_back("next pump"); });
    });
  }).join();
  EXPECT_EQ(log, (std::vector<std::string>{"at once"}));
  bool refused = false;
  std::thread([&] {
    // Caught inside the thread, because an exception that leaves a thread's function ends the
    // whole program.
    try {
      MainThread::Pump();
    } catch (const std::logic_error&) {
      refused = true;
    }
  }).join();
  EXPECT_TRUE(refused);
  MainThread::Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"at once", "main", "posted"}));
  MainThread::Pump();
  EXPECT_EQ(log.back(), "next pump");
  EXPECT_TRUE(MainThread::WasPumped());
}

TEST(MainThread, AThrowingCallbackEndsThePumpAndKeepsTheRestQueued) {
  std::vector<std::string> log;
  MainThread::Post([&] { log.push_back("first"); });
  MainThread::Post([] { throw std::runtime_error("bad callback"); });
  MainThread::Post([&] { log.push_back("third"); });
  // The throwing callback is used up: the next pump goes straight on to the third one and does not
  // throw again.
  EXPECT_THROW(MainThread::Pump(), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  MainThread::Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST(MainThread, TimersFireInDueOrderOnTheClock) {
  VirtualClock clock;
  ScopedClock installed(clock);
  std::vector<int> fired;
  MainThread::After(3 * Clock::TicksPerMillisecond, [&] { fired.push_back(3); });
  MainThread::After(1 * Clock::TicksPerMillisecond, [&] { fired.push_back(1); });
  auto cancelled = MainThread::After(2 * Clock::TicksPerMillisecond, [&] { fired.push_back(2); });
  // Due at the same tick as the timer that pushes 1; equal due times fire in the order they were
  // set, so 11 follows 1.
  MainThread::After(1 * Clock::TicksPerMillisecond, [&] {
    fired.push_back(11);
    MainThread::After(0, [&] { fired.push_back(0); });  // waits for the next pump
  });
  MainThread::CancelTimer(cancelled);
  MainThread::Pump();
  // Without an advance of the clock no timer is due, even though the queue is pumped.
  EXPECT_TRUE(fired.empty());
  // At 5 ms all the timers left are due together and still fire by due time, not in the order they
  // were set: 1, 11, then 3.
  clock.Advance(0.005);
  MainThread::Pump();
  EXPECT_EQ(fired, (std::vector<int>{1, 11, 3}));
  MainThread::Pump();
  EXPECT_EQ(fired.back(), 0);
}

}  // namespace
}  // namespace Base
