/*
 * Moves callbacks to the main thread through one vector guarded by a mutex, and wraps new threads
 * so that their start, result and exceptions are logged. Posting threads append under the lock,
 * while the pump takes the whole vector out and runs it unlocked. An atomic flag, set by the pump,
 * lets a direct call on the main thread warn that no pump has run yet. Both thread starters share
 * one template and differ only in how they call the method.
 */
#include "framework/engine/ThreadUtility.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "base/Cancellation.h"
#include "base/ErrorReporter.h"
#include "base/MainThread.h"
#include "framework/kernel/Log.h"

namespace Tarvello {

namespace {

constexpr const char* kNeverDispatched =
    "The main thread dispatcher method was never called. Make sure that the method "
    "ThreadUtility.InvokeAwaitingCallbacks is invoked, or that EngineBehaviourHost service is "
    "installed for Engine.";

struct Queue {
  std::mutex lock;
  std::vector<ThreadUtility::Callback> callbacks;
};

// Never destroyed: workers may still post while the process ends.
Queue& AwaitingCallbacks() {
  // The language makes this first initialization thread-safe, so several threads may arrive here
  // at once.
  static Queue* queue = new Queue;
  return *queue;
}

std::atomic<bool> wasDispatched{false};

/// Runs `body` and logs the thread's start and result as the framework's threads do.
void RunLogged(const std::string& name, const std::function<std::string()>& body,
               const std::function<void()>& finished) {
  Log::Info(Log::Builder([&] { return "[Thread / " + name + "] Started"; }));
  std::string result;
  try {
    result = body();
  } catch (const Base::OperationCanceled&) {
    // Caught ahead of the catch-all, so a cancellation shows up only in the result line and logs
    // no error.
    result = "Async task cancelled.";
  } catch (...) {
    const std::string what = Base::DescribeException(std::current_exception());
    Log::Error(Log::Builder([&] { return "Exception while executing thread:\n" + what; }));
    result = "Unexpected error";
  }
  Log::Info(Log::Builder([&] { return "[Thread / " + name + "] Result: " + result; }));
  // Reached after success, cancellation and failure alike. It stands outside the try, so
  // `finished` must not throw: an exception leaving a thread's function ends the process through
  // std::terminate.
  if (finished) finished();
}

/// A thread that runs `method` through `call`, logged under `name`; a null method is logged and
/// the thread ends at once.
template <typename Method, typename Call>
std::thread StartLogged(std::string name, Method method, std::function<void()> finished,
                        Call call) {
  return std::thread(
      [name = std::move(name), method = std::move(method), finished = std::move(finished), call] {
        // Tested inside the new thread, so the caller gets a joinable thread even for a null
        // method. Neither the start line nor `finished` is reached then.
        if (!method) {
          Log::Error("Target method passed to the thread is null");
          return;
        }
        RunLogged(
            name,
            [&] {
              call(method);
              return std::string("Success");
            },
            finished);
      });
}

}  // namespace

bool ThreadUtility::IsMainThread() { return Base::MainThread::IsCurrent(); }

void ThreadUtility::SetMainThreadId() { Base::MainThread::SetCurrentThread(); }

bool ThreadUtility::WasDispatched() { return wasDispatched.load(); }

std::size_t ThreadUtility::AwaitingCount() {
  Queue& queue = AwaitingCallbacks();
  std::lock_guard guard(queue.lock);
  return queue.callbacks.size();
}

void ThreadUtility::ExecuteOnMainThread(Callback callback) {
  if (!callback) return;
  if (IsMainThread()) {
    // The warning does not hold the callback back; it runs right after.
    if (!wasDispatched.load()) Log::Warning(kNeverDispatched);
    callback();
    return;
  }
  QueueForMainThread(std::move(callback));
}

void ThreadUtility::QueueForMainThread(Callback callback) {
  if (!callback) return;
  Queue& queue = AwaitingCallbacks();
  std::lock_guard guard(queue.lock);
  queue.callbacks.push_back(std::move(callback));
}

void ThreadUtility::InvokeAwaitingCallbacks() {
  wasDispatched.store(true);
  std::vector<Callback> batch;
  {
    Queue& queue = AwaitingCallbacks();
    std::lock_guard guard(queue.lock);
    // Swapping empties the queue in one step and lets the lock go before anything runs, so a
    // callback can queue more work without blocking on a mutex its own thread holds. With A and B
    // queued, and A queueing C, this pump runs A and B, and C stays for the next.
    batch.swap(queue.callbacks);
  }
  for (Callback& callback : batch) {
    try {
      callback();
    } catch (...) {
      // One faulty callback must not cost the others their turn.
      Base::ReportException("main-thread callback", std::current_exception());
    }
  }
}

std::thread ThreadUtility::RunMethodInThread(std::string name, std::function<void()> method,
                                             std::function<void()> finished) {
  return StartLogged(std::move(name), std::move(method), std::move(finished),
                     [](const std::function<void()>& run) { run(); });
}

std::thread ThreadUtility::RunMethodInThreadAsync(std::string name,
                                                  std::function<std::future<void>()> method,
                                                  std::function<void()> finished) {
  // get() blocks this thread until the future is ready and rethrows a stored exception, which is
  // how an asynchronous failure or cancellation reaches the catch blocks of RunLogged.
  return StartLogged(std::move(name), std::move(method), std::move(finished),
                     [](const std::function<std::future<void>()>& run) { run().get(); });
}

}  // namespace Tarvello
