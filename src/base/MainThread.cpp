/*
 * Moves work between threads in two directions. Callbacks posted from any thread, and timers,
 * gather in one locked Dispatcher and run when the main thread calls Pump: posted callbacks first,
 * then due timers, then the sweep of spawned tasks. Background jobs go the other way, through
 * ThreadPool to a small set of workers. In both, the lock covers only the queues and counters, and
 * is released before a callback or job runs.
 */
#include "base/MainThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/Clock.h"
#include "base/ErrorReporter.h"

namespace Base {
namespace TaskDetail {
void SweepSpawned();
}

namespace {

struct Timer {
  std::int64_t due;
  MainThread::TimerId id;
  MainThread::Callback callback;
};

struct Dispatcher {
  std::mutex lock;
  std::condition_variable posted;
  std::deque<MainThread::Callback> queue;
  std::vector<Timer> timers;
  MainThread::TimerId nextTimer = 1;
  std::atomic<bool> pumped{false};
};

// Never destroyed: workers may post while the process ends.
Dispatcher& TheDispatcher() {
  static Dispatcher* dispatcher = new Dispatcher;
  return *dispatcher;
}

std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};

void RunPosted(Dispatcher& dispatcher) {
  std::deque<MainThread::Callback> batch;
  {
    std::lock_guard guard(dispatcher.lock);
    // Taking the whole queue at once lets callbacks run unlocked and post freely. What they post
    // waits for a later pump, so a callback that reposts itself cannot keep this loop running.
    batch.swap(dispatcher.queue);
  }
  while (!batch.empty()) {
    MainThread::Callback callback = std::move(batch.front());
    batch.pop_front();
    try {
      callback();
    } catch (...) {
      std::lock_guard guard(dispatcher.lock);
      // The unrun rest goes back ahead of anything posted meanwhile: if B of A, B, C posts D and
      // then throws, the queue becomes C, D. B itself is not retried.
      dispatcher.queue.insert(dispatcher.queue.begin(), std::make_move_iterator(batch.begin()),
                              std::make_move_iterator(batch.end()));
      throw;
    }
  }
}

// Fires timers due now, earliest first; timers set while they run wait for the next pump.
void RunDueTimers(Dispatcher& dispatcher) {
  const std::int64_t now = Clock::Current().ElapsedTicks();
  // Ids grow with each timer, so one created by a callback below has an id of at least last and is
  // skipped, even when already due.
  MainThread::TimerId last;
  {
    std::lock_guard guard(dispatcher.lock);
    last = dispatcher.nextTimer;
  }
  for (;;) {
    MainThread::Callback callback;
    {
      std::lock_guard guard(dispatcher.lock);
      auto due = dispatcher.timers.end();
      // The list is scanned afresh on each round because a callback may add or cancel timers,
      // which would invalidate kept iterators. Equal due times are settled by id, in order of
      // creation.
      for (auto timer = dispatcher.timers.begin(); timer != dispatcher.timers.end(); ++timer) {
        if (timer->due > now || timer->id >= last) continue;
        if (due == dispatcher.timers.end() || timer->due < due->due ||
            (timer->due == due->due && timer->id < due->id))
          due = timer;
      }
      if (due == dispatcher.timers.end()) return;
      callback = std::move(due->callback);
      dispatcher.timers.erase(due);
    }
    callback();
  }
}

class Pool {
 public:
  // Workers leave only when stopping is set and the queue is empty, so jobs already queued still
  // run before the joins return.
  ~Pool() {
    {
      std::lock_guard guard(lock);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) worker.join();
  }

  void Submit(std::function<void()> job) {
    {
      std::lock_guard guard(lock);
      jobs.push_back(std::move(job));
      if (workers.empty()) Start();
    }
    wake.notify_one();
  }

  bool WaitUntilIdle(std::int64_t timeoutMilliseconds) {
    std::unique_lock guard(lock);
    // A job just taken is no longer in the queue but counts in running; Work changes both under
    // one lock, so a waiter never sees a gap between them. A negative timeout checks the state
    // without waiting.
    return idle.wait_for(guard,
                         std::chrono::milliseconds(std::max<std::int64_t>(0, timeoutMilliseconds)),
                         [this] { return jobs.empty() && running == 0; });
  }

 private:
  static constexpr unsigned MinWorkers = 2;
  static constexpr unsigned MaxWorkers = 4;

  void Start() {
    // hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 2; a
    // count of 8 becomes 4.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), MinWorkers, MaxWorkers);
    for (unsigned i = 0; i < count; ++i) workers.emplace_back([this] { Work(); });
  }

  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock guard(lock);
        wake.wait(guard, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;
        job = std::move(jobs.front());
        jobs.pop_front();
        ++running;
      }
      try {
        job();
      } catch (...) {
        ReportException("worker job", std::current_exception());
      }
      // The job's captures go before the pool counts as idle: a waiter may rely on them.
      job = nullptr;
      {
        std::lock_guard guard(lock);
        --running;
      }
      idle.notify_all();
    }
  }

  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable idle;
  unsigned running = 0;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> workers;
  bool stopping = false;
};

}  // namespace

void MainThread::SetCurrentThread() { mainThreadId = std::this_thread::get_id(); }

bool MainThread::IsCurrent() { return mainThreadId.load() == std::this_thread::get_id(); }

void MainThread::Post(Callback callback) {
  if (!callback) return;
  Dispatcher& dispatcher = TheDispatcher();
  {
    std::lock_guard guard(dispatcher.lock);
    dispatcher.queue.push_back(std::move(callback));
  }
  dispatcher.posted.notify_all();
}

void MainThread::Execute(Callback callback) {
  if (!callback) return;
  if (IsCurrent()) {
    callback();
    return;
  }
  Post(std::move(callback));
}

void MainThread::Pump() {
  if (!IsCurrent()) throw std::logic_error("only the main thread pumps its queue");
  Dispatcher& dispatcher = TheDispatcher();
  dispatcher.pumped = true;
  // A pump inside a callback must not free tasks whose step may be on the stack.
  static int depth = 0;
  struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
  } nested;
  RunPosted(dispatcher);
  RunDueTimers(dispatcher);
  if (depth == 1) TaskDetail::SweepSpawned();
}

bool MainThread::WasPumped() { return TheDispatcher().pumped; }

// Only posted callbacks end the wait early; a timer falling due does not. Nothing is run here, so
// the caller still has to pump.
bool MainThread::WaitForPosted(std::int64_t timeoutMilliseconds) {
  Dispatcher& dispatcher = TheDispatcher();
  std::unique_lock guard(dispatcher.lock);
  return dispatcher.posted.wait_for(guard, std::chrono::milliseconds(timeoutMilliseconds),
                                    [&] { return !dispatcher.queue.empty(); });
}

MainThread::TimerId MainThread::After(std::int64_t ticks, Callback callback) {
  Dispatcher& dispatcher = TheDispatcher();
  const std::int64_t now = Clock::Current().ElapsedTicks();
  // Negative waits become 0, and the upper bound keeps the sum below in range: with now at 100, a
  // wait of INT64_MAX is cut to INT64_MAX - 100.
  const std::int64_t wait = std::clamp<std::int64_t>(ticks, 0, INT64_MAX - now);
  const std::int64_t due = now + wait;
  std::lock_guard guard(dispatcher.lock);
  const TimerId id = dispatcher.nextTimer++;
  dispatcher.timers.push_back(Timer{due, id, std::move(callback)});
  return id;
}

// An id that is unknown or has already fired is ignored. RunDueTimers removes a timer before
// calling it, so cancelling it from its own callback does nothing.
void MainThread::CancelTimer(TimerId timer) {
  Dispatcher& dispatcher = TheDispatcher();
  MainThread::Callback dropped;  // destroyed outside the lock: it may own things that cancel
  std::lock_guard guard(dispatcher.lock);
  auto found = std::find_if(dispatcher.timers.begin(), dispatcher.timers.end(),
                            [timer](const Timer& t) { return t.id == timer; });
  if (found == dispatcher.timers.end()) return;
  dropped = std::move(found->callback);
  dispatcher.timers.erase(found);
}

namespace {

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

void ThreadPool::Submit(std::function<void()> job) { ThePool().Submit(std::move(job)); }

bool ThreadPool::WaitUntilIdle(std::int64_t timeoutMilliseconds) {
  return ThePool().WaitUntilIdle(timeoutMilliseconds);
}

}  // namespace Base
